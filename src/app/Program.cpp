/*
 * Brings the application up in a fixed order: fonts, translations and platform first, then
 * settings, splash and main window, then the event loop. SetUpApplication has to run before
 * StartProgram, whose first-run question goes through the installed platform.
 */
#include "app/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "widgets/Fonts.h"
#include "app/MainWindow.h"
#include "app/SplashWindow.h"
#include "widgets/Pictures.h"
#include "app/QtPlatform.h"
#include "app/FirstRun.h"

void InstallQtTranslations() {
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    // Not installed, so it is dropped now rather than kept until qApp goes.
    delete translator;
  }
}

QtPlatform* SetUpApplication() {
  InstallFontSubstitutions();
  InstallQtTranslations();
  QApplication::setFont(PGothicFont(9));
  QApplication::setWindowIcon(QIcon(PictureAt(Picture::ProgramIcon, QSize(32, 32))));
  auto platform = std::make_unique<QtPlatform>();
  // Taken before the move, which leaves the unique_ptr empty.
  QtPlatform* installed = platform.get();
  InstallPlatform(std::move(platform));
  return installed;
}

std::unique_ptr<MainWindow> StartProgram() {
  if (!OpenSettings(QCoreApplication::applicationDirPath())) return nullptr;

  SplashWindow splash;
  splash.ShowCentered();
  // The event loop is not running yet, so pending events are handled here to let the splash paint.
  QCoreApplication::processEvents();

  auto main = std::make_unique<MainWindow>();
  // The splash goes once the main window is laid out, before any message of
  // its loading.
  QObject::connect(main.get(), &MainWindow::laidOut, &splash, &QWidget::close);
  main->Load();
  return main;
}

int RunEventLoop(const QtPlatform& platform) {
  // An exit request made before exec() does not stop a loop started later, so it is checked here.
  if (platform.EndRequested()) return 0;
  return QApplication::exec();
}

int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  const QtPlatform* platform = SetUpApplication();
  const std::unique_ptr<MainWindow> main = StartProgram();
  if (!main) return 0;
  return RunEventLoop(*platform);
}
