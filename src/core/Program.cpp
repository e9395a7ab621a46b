#include "core/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/Fonts.h"
#include "core/FrmMain.h"
#include "core/FrmStart.h"
#include "core/Pictures.h"
#include "core/QtPlatform.h"
#include "core/SettingsFile.h"

namespace {

// Qt's own dialogs and buttons (file dialogs, page setup, Yes / No) speak
// Japanese like the rest of the program, whatever the desktop's language.
void InstallQtTranslations() {
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

QtPlatform* SetUpApplication() {
  InstallFontSubstitutions();
  InstallQtTranslations();
  QApplication::setFont(PGothicFont(9));
  QApplication::setWindowIcon(QIcon(PictureAt(Picture::ProgramIcon, QSize(32, 32))));
  auto platform = std::make_unique<QtPlatform>();
  QtPlatform* installed = platform.get();
  InstallPlatform(std::move(platform));
  return installed;
}

std::unique_ptr<FrmMain> StartProgram() {
  if (!ReadSettings(QCoreApplication::applicationDirPath())) return nullptr;

  FrmStart splash;
  splash.ShowCentered();
  QCoreApplication::processEvents();

  auto main = std::make_unique<FrmMain>();
  main->Load();
  splash.close();
  return main;
}

int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  const QtPlatform* platform = SetUpApplication();
  const std::unique_ptr<FrmMain> main = StartProgram();
  // The program may have been told to end while it started.
  if (!main || platform->EndRequested()) return 0;
  return QApplication::exec();
}
