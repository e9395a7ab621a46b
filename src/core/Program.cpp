#include "core/Program.h"

#include <QApplication>

#include "core/Fonts.h"
#include "core/FrmMain.h"
#include "core/FrmStart.h"
#include "core/Pictures.h"
#include "core/QtPlatform.h"
#include "core/SettingsFile.h"

int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  QApplication::setFont(PGothicFont(9));
  QApplication::setWindowIcon(QIcon(PictureAt(Picture::ProgramIcon, QSize(32, 32))));
  InstallPlatform(std::make_unique<QtPlatform>());

  if (!ReadSettings(QCoreApplication::applicationDirPath())) return 0;

  FrmStart splash;
  splash.ShowCentered();
  QCoreApplication::processEvents();

  FrmMain main;
  main.Load();
  splash.close();
  return QApplication::exec();
}
