// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/QtPlatform.h"
#include "app/SingleCopy.h"
#include "app/SplashWindow.h"
#include "core/Platform.h"
#include "startup/CommandLine.h"
#include "startup/DisplayCheck.h"
#include "startup/FilePlaces.h"
#include "startup/FirstRun.h"
#include "widgets/Fonts.h"
#include "widgets/ItemViewAccessible.h"
#include "widgets/Pictures.h"
#include "widgets/ProgramStyle.h"

using namespace Qt::StringLiterals;

void NameApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("ruvo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(RUVO_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(RUVO_DESKTOP_ID));
}

void InstallQtTranslations() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(PictureAt(Picture::ProgramIcon, QSize(size, size)));
  return icon;
}

QtPlatform* SetUpApplication() {
  InstallFontSubstitutions();
  InstallQtTranslations();
  QApplication::setStyle(new ProgramStyle);
  InstallItemViewAccessibility();
  QApplication::setFont(PGothicFont(9));
  QApplication::setWindowIcon(ProgramIcon());
  auto platform = std::make_unique<QtPlatform>();
  QtPlatform* installed = platform.get();
  InstallPlatform(std::move(platform));
  return installed;
}

std::unique_ptr<MainWindow> StartProgram(const StartFiles& files) {
  if (!OpenSettings(FilePlacesOfThisRun())) return nullptr;
  const StartFiles existing = ExistingStartFiles(files);

  SplashWindow splash;
  splash.ShowCentered();
  QCoreApplication::processEvents();

  auto main = std::make_unique<MainWindow>();
  // The splash goes once the main window is laid out, before any message of
  // its loading.
  QObject::connect(main.get(), &MainWindow::laidOut, &splash, &QWidget::close);
  main->Load(existing);
  return main;
}

int RunEventLoop(const QtPlatform& platform) {
  if (platform.EndRequested()) return 0;
  return QApplication::exec();
}

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

// A start the command line or the missing display ends: the message goes to
// the terminal as "ruvo: ...", status 2.
int RefuseStart(const QString& text) {
  std::fprintf(stderr, "ruvo: %s\n", text.toLocal8Bit().constData());
  return 2;
}

// The main window comes forward (from the task bar if minimised) and opens
// the files a later start handed over.
void ReceiveHandedFiles(MainWindow& main, const StartFiles& files) {
  main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
  QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &main;
  front->raise();
  front->activateWindow();
  if (files.feedFile.isEmpty() && files.planFile.isEmpty()) return;
  // A dialog in front works on what the files would replace: the user opens
  // them again once it is closed.
  if (QApplication::activeModalWidget()) {
    platform().ShowMessage(u"開いている画面を閉じてから、もう一度ファイルを開いてください。"_s,
                           u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  OpenHandedFiles(files);
}

}  // namespace

int RunProgram(int argc, char** argv) {
  NameApplication();
  // Help, version and the command line's mistakes are answered before any
  // display is asked for: Qt ends the process when it cannot reach one.
  CommandLine commandLine;
  const CommandLine::Request asked = commandLine.Parse(ArgumentsOf(argc, argv));
  if (asked == CommandLine::Request::Help) {
    Print(stdout, CommandLine::HelpText());
    return 0;
  }
  if (asked == CommandLine::Request::Version) {
    Print(stdout, CommandLine::VersionText() + u'\n');
    return 0;
  }
  if (!CanReachDisplay(commandLine.platformName())) {
    return RefuseStart(asked == CommandLine::Request::Mistake ? commandLine.mistake()
                                                              : NoDisplayText());
  }

  QApplication app(argc, argv);
  const QtPlatform* platform = SetUpApplication();
  if (asked == CommandLine::Request::Mistake) {
    const int status = RefuseStart(commandLine.mistake());
    ::platform().ShowMessage(commandLine.mistake(), u"Ruvo Win"_s, MsgButtons::Ok,
                             MsgIcon::Exclamation);
    return status;
  }
  SingleCopy copy(FilePlacesOfThisRun().settingsFolder,
                  QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
  if (!copy.BecomeFirst()) {
    if (copy.HandOver(commandLine.files())) return 0;
    ::platform().ShowMessage(u"乳牛飼料計算はすでに起動していますが、応答がありません。"_s,
                             u"Ruvo Win"_s, MsgButtons::Ok, MsgIcon::Exclamation);
    return 1;
  }
  const std::unique_ptr<MainWindow> main = StartProgram(commandLine.files());
  if (!main) return 0;
  copy.DeliverTo([&main](const StartFiles& files) { ReceiveHandedFiles(*main, files); });
  return RunEventLoop(*platform);
}
