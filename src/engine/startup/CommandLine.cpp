// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/Files.h"
#include "core/Platform.h"

using namespace Qt::StringLiterals;

CommandLine::CommandLine() {
  parser_.setApplicationDescription(
      QStringLiteral("乳牛飼料計算 — 乳牛 1 頭の飼料給与を設計します。"));
  // The program's own wording of the two options Qt would add in English.
  parser_.addOption({{u"h"_s, u"help"_s}, u"この説明を表示して終了します。"_s});
  parser_.addOption({{u"v"_s, u"version"_s}, u"バージョンを表示して終了します。"_s});
  parser_.addPositionalArgument(
      QStringLiteral("ファイル"),
      QStringLiteral("この起動で開く飼料成分ファイル (.rvf) または給与設計ファイル (.rvp)。"),
      QStringLiteral("[ファイル...]"));
}

CommandLine::Request CommandLine::Parse(const QStringList& arguments) {
  const bool parsed = parser_.parse(arguments);
  if (parser_.isSet(u"help"_s)) return Request::Help;
  if (parser_.isSet(u"version"_s)) return Request::Version;
  if (!parsed) {
    mistake_ = parser_.errorText();
    return Request::Mistake;
  }
  for (const QString& name : parser_.positionalArguments()) {
    if (!TakeFile(name)) return Request::Mistake;
  }
  return Request::Start;
}

QString CommandLine::VersionText() {
  return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion();
}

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
  if (!slot->isEmpty()) {
    mistake_ = name + QStringLiteral(": 同じ種類のファイルは一つだけ開けます。");
    return false;
  }
  *slot = file.absoluteFilePath();
  return true;
}

namespace {

QString ExistingOrEmpty(const QString& path) {
  if (path.isEmpty() || FileExists(path)) return path;
  platform().ShowMessage(QStringLiteral("ファイルが見つかりません。\r") + path,
                         QStringLiteral("Ruvo Win"), MsgButtons::Ok, MsgIcon::Exclamation);
  return {};
}

}  // namespace

StartFiles ExistingStartFiles(const StartFiles& named) {
  return {ExistingOrEmpty(named.feedFile), ExistingOrEmpty(named.planFile)};
}
