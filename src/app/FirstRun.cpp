/*
 * Chooses at start-up between settings already on disk and a confirmed first run that fills the
 * shared store and writes the starting files.
 */
#include "app/FirstRun.h"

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
  // NewOnly makes the open fail when the file exists, so content already there is not truncated.
  file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

}  // namespace

bool OpenSettings(const QString& programFolder) {
  const QString path = SettingsPathIn(programFolder);
  if (FileExists(path)) {
    ReadSettings(programFolder);
    return true;
  }
  if (!AskFirstRun()) return false;
  AppSettings& settings = store().Settings;
  settings = FirstRunSettings();
  // Set after the assignment above, which replaces the whole structure and would wipe a path
  // stored earlier.
  settings.SettingsPath = path;
  WriteSettings();
  if (!FileExists(settings.FoodFile)) CreateEmptyFile(settings.FoodFile);
  if (!FileExists(settings.SekkeiFile)) CreatePlanFile(settings.SekkeiFile);
  return true;
}
