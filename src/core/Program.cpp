#include "core/Program.h"

#include <QApplication>

#include "core/Fonts.h"
#include "core/FrmMain.h"
#include "core/FrmStart.h"
#include "core/Pictures.h"
#include "core/QtPlatform.h"
#include "core/SettingsFile.h"

void SetUpApplication() {
  InstallFontSubstitutions();
  QApplication::setFont(PGothicFont(9));
  QApplication::setWindowIcon(QIcon(PictureAt(Picture::ProgramIcon, QSize(32, 32))));
  InstallPlatform(std::make_unique<QtPlatform>());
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
  SetUpApplication();
  const std::unique_ptr<FrmMain> main = StartProgram();
  if (!main) return 0;
  return QApplication::exec();
}
