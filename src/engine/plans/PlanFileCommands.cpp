// SPDX-License-Identifier: GPL-3.0-or-later
#include "plans/PlanFileCommands.h"

#include "core/Platform.h"
#include "core/Store.h"
#include "plans/PlanFile.h"

using namespace Qt::StringLiterals;

namespace {

// Lets the user choose the plan file to work on, which is held as a path in the store's
// CurrentSekkeiFile. Both dialogs start from the same request, and each command adds its own check
// to it. A cancelled dialog leaves the path as it was.
FileDialogRequest PlanFileRequest(const QString& title, const QString& initialName) {
  FileDialogRequest request;
  request.title = title;
  request.filter = u"設計ファイル(RVP)|*.rvp|全てのファイル|*.*|"_s;
  request.defaultExt = u"RVP"_s;
  request.initialName = initialName;
  return request;
}

}  // namespace

void NewPlanFileCommand() {
  FileDialogRequest request = PlanFileRequest(u"新規設計ファイル作成"_s, u"新規.RVP"_s);
  request.confirmOverwrite = true;
  const std::optional<QString> path = platform().AskSaveFileName(request);
  if (!path) return;
  if (!CreatePlanFile(*path)) {
    ShowPlanFileError();
    return;
  }
  // Set only after the file was written, so a failed creation keeps the previous plan file
  // current.
  store().CurrentSekkeiFile = *path;
}

void ChangePlanFileCommand() {
  FileDialogRequest request = PlanFileRequest(u"設計ファイル読込"_s, store().CurrentSekkeiFile);
  request.fileMustExist = true;
  const std::optional<QString> path = platform().AskOpenFileName(request);
  if (path) store().CurrentSekkeiFile = *path;
}

void OpenPlanFileCommand(const QString& path) { store().CurrentSekkeiFile = path; }
