// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <array>

#include "core/Files.h"
#include "core/Platform.h"
#include "feeds/FeedFileCommands.h"
#include "plans/PlanFileCommands.h"

using namespace Qt::StringLiterals;

namespace {

// Qt's own options, which QApplication takes out of the arguments, written
// -name or --name: those followed by a value (or joined to it with '=') and
// those that stand alone.
constexpr std::array kQtOptionsWithValue{"platform",
                                         "platformpluginpath",
                                         "platformtheme",
                                         "plugin",
                                         "qwindowgeometry",
                                         "qwindowicon",
                                         "qwindowtitle",
                                         "display",
                                         "geometry",
                                         "style",
                                         "stylesheet",
                                         "session",
                                         "name",
                                         "title"};
// None of these takes a value, so in "-reverse a.rvf" the second argument is still read as a file.
constexpr std::array kQtFlags{"reverse", "widgetcount", "nograb", "dograb"};

// Compares the whole name, case included; the caller has already cut off the dashes and any
// "=value". N is deduced, so both lists can be passed although their lengths differ.
template <std::size_t N>
bool Names(const std::array<const char*, N>& names, QStringView name) {
  for (const char* known : names) {
    if (name == QLatin1StringView(known)) return true;
  }
  return false;
}

}  // namespace

// Keeps the first mistake only: once mistake_ is set, later files and unknown options no longer
// touch it. The loop still runs to the end, because a --help or --version further on outranks the
// mistake.
CommandLine::Request CommandLine::Parse(const QStringList& arguments) {
  bool help = false;
  bool version = false;
  bool optionsEnd = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // A lone "-" counts as a file name, and so does everything after "--": "-- -a.rvp" names the
    // plan file "-a.rvp" instead of an unknown option.
    if (optionsEnd || argument == u"-" || !argument.startsWith(u'-')) {
      if (mistake_.isEmpty()) TakeFile(argument);
      continue;
    }
    if (argument == u"--") {
      optionsEnd = true;
    } else if (argument == u"-h" || argument == u"--help") {
      help = true;
    } else if (argument == u"-v" || argument == u"--version") {
      version = true;
    } else {
      // For "--style=fusion" the option is "style=fusion", equals is 5 and the name is "style";
      // for "-style" equals is -1 and the whole option is the name.
      const QStringView option = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
      const qsizetype equals = option.indexOf(u'=');
      const QStringView name = equals < 0 ? option : option.first(equals);
      if (Names(kQtOptionsWithValue, name)) {
        // Without '=' the value is the next argument, and ++i steps over it so that it is not
        // taken for a file. value() gives an empty string when the option comes last, where
        // operator[] would read past the end.
        QString value = equals < 0 ? arguments.value(++i) : option.mid(equals + 1).toString();
        if (name == u"platform") platformName_ = value;
      } else if (!Names(kQtFlags, name) && mistake_.isEmpty()) {
        mistake_ = argument + u": 不明なオプションです。使い方は ruvo --help で表示します。"_s;
      }
    }
  }
  // The order sets the priority: help before version, and both before a mistake.
  if (help) return Request::Help;
  if (version) return Request::Version;
  return mistake_.isEmpty() ? Request::Start : Request::Mistake;
}

QString CommandLine::HelpText() {
  // Japanese characters take two columns of a terminal: the descriptions are
  // aligned by hand and no line is wider than 80 columns.
  return u"使い方: ruvo [オプション] [ファイル...]\n"
         u"乳牛飼料計算: 乳牛 1 頭の飼料給与を設計します。\n"
         u"\n"
         u"オプション:\n"
         u"  -h, --help     この説明を表示して終了します。\n"
         u"  -v, --version  バージョンを表示して終了します。\n"
         u"\n"
         u"引数:\n"
         u"  ファイル       この起動で開く飼料成分ファイル (.rvf) または\n"
         u"                 給与設計ファイル (.rvp)。すでに起動しているときは、\n"
         u"                 そのウィンドウで開きます。\n"
         u"\n"
         u"終了ステータス:\n"
         u"  0              正常に終了しました。\n"
         u"  1              すでに起動しているコピーが応答しません。\n"
         u"  2              コマンド行の誤りか、画面に接続できません。\n"_s;
}

// Both parts come from the application object's static properties, so the name and version have to
// be set before this is called.
QString CommandLine::VersionText() {
  return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion();
}

// Sorts a file by its last suffix in lower case: "A.RVF" goes to feedFile, while "a.rvp.txt" has
// the suffix "txt" and is refused. Whether the file exists is not checked here; ExistingStartFiles
// does that later. On false, mistake_ says why.
bool CommandLine::TakeFile(const QString& name) {
  const QFileInfo file(name);
  const QString suffix = file.suffix().toLower();
  QString* slot = suffix == u"rvf"   ? &files_.feedFile
                  : suffix == u"rvp" ? &files_.planFile
                                     : nullptr;
  if (!slot) {
    mistake_ =
        name +
        QStringLiteral(": 飼料成分ファイル (.rvf) か給与設計ファイル (.rvp) を指定してください。");
    return false;
  }
  // A filled slot is never overwritten: with "a.rvf b.rvf" the second is the mistake and feedFile
  // keeps the first. Naming the same file twice is refused too.
  if (!slot->isEmpty()) {
    mistake_ = name + QStringLiteral(": 同じ種類のファイルは一つだけ開けます。");
    return false;
  }
  *slot = file.absoluteFilePath();
  return true;
}

namespace {

// An empty path passes through without a message, since no file was named. A missing file is
// reported and becomes empty, so callers need to test only for empty.
QString ExistingOrEmpty(const QString& path) {
  if (path.isEmpty() || FileExists(path)) return path;
  platform().ShowMessage(QStringLiteral("ファイルが見つかりません。\r") + path,
                         QStringLiteral("Ruvo Win"), MsgButtons::Ok, MsgIcon::Exclamation);
  return {};
}

}  // namespace

// Braced initializers are evaluated from left to right, so a missing feed file is reported before
// a missing plan file.
StartFiles ExistingStartFiles(const StartFiles& named) {
  return {ExistingOrEmpty(named.feedFile), ExistingOrEmpty(named.planFile)};
}

// Both files are checked before either is opened, and each is opened on its own: a missing feed
// file does not hold back the plan file.
void OpenHandedFiles(const StartFiles& files) {
  const StartFiles existing = ExistingStartFiles(files);
  if (!existing.feedFile.isEmpty()) OpenFeedFileCommand(existing.feedFile);
  if (!existing.planFile.isEmpty()) OpenPlanFileCommand(existing.planFile);
}
