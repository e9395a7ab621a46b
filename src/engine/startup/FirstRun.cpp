// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/FirstRun.h"

#include <QDir>
#include <QFile>

#include "core/Files.h"
#include "core/Platform.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "plans/PlanFile.h"

namespace {

bool AskFirstRun() {
  const QString text = QStringLiteral(
      "           はじめまして！\r"
      "      Ruvo Win32 へようこそ\r"
      "\r"
      "    初期ファイルを作成します");
  return platform().ShowMessage(text, QStringLiteral("Ruvo Win"), MsgButtons::OkCancel,
                                MsgIcon::None) == MsgAnswer::Ok;
}

void CreateEmptyFile(const QString& path) {
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

// Makes the data folder the working folder, so that the relative names of the
// settings lead into it. A folder that cannot be made or entered is reported
// and false: the working folder stays as it is.
bool EnterDataFolder(const QString& folder) {
  if (folder.isEmpty()) return true;
  if (QDir().mkpath(folder) && QDir::setCurrent(folder)) return true;
  platform().ShowMessage(QStringLiteral("データフォルダを作成できません。\r") + folder,
                         QStringLiteral("Ruvo Win"), MsgButtons::Ok, MsgIcon::Exclamation);
  return false;
}

}  // namespace

bool OpenSettings(const FilePlaces& places) {
  const QString path = SettingsPathIn(places.settingsFolder);
  if (FileExists(path)) {
    EnterDataFolder(places.dataFolder);
    ReadSettings(places.settingsFolder);
    return true;
  }
  if (!AskFirstRun()) return false;
  // The user's configuration folder may not exist yet; WriteSettings reports
  // a folder that could not be made.
  QDir().mkpath(places.settingsFolder);
  AppSettings& settings = store().Settings;
  settings = FirstRunSettings();
  settings.SettingsPath = path;
  WriteSettings();
  // Without its data folder the installed program creates no files loose in
  // whatever folder it was started in.
  if (!EnterDataFolder(places.dataFolder)) return true;
  if (!FileExists(settings.FoodFile)) CreateEmptyFile(settings.FoodFile);
  if (!FileExists(settings.SekkeiFile)) CreatePlanFile(settings.SekkeiFile);
  return true;
}
