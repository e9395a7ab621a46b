// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/QtPlatform.h"
#include "app/SplashWindow.h"
#include "startup/CommandLine.h"
#include "startup/FirstRun.h"
#include "widgets/Fonts.h"
#include "widgets/Pictures.h"
#include "widgets/ProgramStyle.h"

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

QtPlatform* SetUpApplication() {
  InstallFontSubstitutions();
  InstallQtTranslations();
  QApplication::setStyle(new ProgramStyle);
  QApplication::setFont(PGothicFont(9));
  QApplication::setWindowIcon(QIcon(PictureAt(Picture::ProgramIcon, QSize(32, 32))));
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

// Prints the help or the version, in Japanese like the program, with no
// display needed.
int AnswerOnTerminal(int argc, char** argv, CommandLine::Request request) {
  QCoreApplication app(argc, argv);
  InstallQtTranslations();
  const QString text = request == CommandLine::Request::Help ? CommandLine().HelpText()
                                                             : CommandLine::VersionText() + u'\n';
  std::fputs(text.toLocal8Bit().constData(), stdout);
  return 0;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  NameApplication();
  // Qt's own options (-platform, -style) are only known once QApplication
  // has taken them away; help and version are answered before any display.
  const CommandLine::Request asked = CommandLine().Parse(ArgumentsOf(argc, argv));
  if (asked == CommandLine::Request::Help || asked == CommandLine::Request::Version)
    return AnswerOnTerminal(argc, argv, asked);

  QApplication app(argc, argv);
  CommandLine commandLine;
  if (commandLine.Parse(QCoreApplication::arguments()) == CommandLine::Request::Mistake) {
    std::fputs((commandLine.mistake() + u'\n').toLocal8Bit().constData(), stderr);
    return 2;
  }
  const QtPlatform* platform = SetUpApplication();
  const std::unique_ptr<MainWindow> main = StartProgram(commandLine.files());
  if (!main) return 0;
  return RunEventLoop(*platform);
}
