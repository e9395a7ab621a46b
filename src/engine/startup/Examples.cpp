// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/Examples.h"

#include <QDir>
#include <QFile>

#include "core/Files.h"
#include "core/Platform.h"
#include "core/Store.h"
#include "feeds/FeedFileCommands.h"
#include "plans/PlanFile.h"

using namespace Qt::StringLiterals;

namespace {

const QString kFeedExample = u"例_飼料成分.rvf"_s;
const QString kPlanExample = u"例_給与設計.rvp"_s;

}  // namespace

// The examples are compiled into this static library; registering them here
// keeps the linker from dropping them. Outside the anonymous namespace, since
// the registration function is declared in the enclosing one.
static void RegisterExamples() {
  // A function-local static is initialized once, so repeated calls register the resources a single
  // time.
  static const bool registered = [] {
    Q_INIT_RESOURCE(examples);
    return true;
  }();
  Q_UNUSED(registered);
}

// The paths returned are built from the same folder and names as those checked in the loop, so on
// success each one was either found or just written.
std::optional<StartFiles> ProvideExampleFiles(const QString& dataFolder) {
  RegisterExamples();
  const QDir data(dataFolder.isEmpty() ? QDir::currentPath() : dataFolder);
  const QString folder = QString::fromUtf16(kExampleFolder);
  const StartFiles files{data.filePath(folder + u'/' + kFeedExample),
                         data.filePath(folder + u'/' + kPlanExample)};
  for (const QString& name : {kFeedExample, kPlanExample}) {
    const QString path = data.filePath(folder + u'/' + name);
    if (QFile::exists(path)) continue;
    QFile example(u":/examples/"_s + name);
    // The && chain stops at the first failure: the target is written only after its folder exists
    // and the built-in example has been opened.
    const bool copied = data.mkpath(folder) && example.open(QIODevice::ReadOnly) &&
                        ReplaceFile(path, example.readAll());
    if (!copied) {
      platform().ShowMessage(u"サンプルファイルを作成できません。\r"_s + path, u"Ruvo Win"_s,
                             MsgButtons::Ok, MsgIcon::Exclamation);
      // A feed example copied before the plan example failed stays on disk; the next call finds it
      // and skips it.
      return std::nullopt;
    }
  }
  return files;
}

std::optional<QString> OpenExampleFiles(const StartFiles& files) {
  SwitchToFeedFile(files.feedFile);
  // The store shows whether the switch took place: if CurrentFoodFile is not the example, the plan
  // file is left alone and no plan is read.
  if (store().CurrentFoodFile != files.feedFile) return std::nullopt;
  store().CurrentSekkeiFile = files.planFile;
  return ReadPlan(files.planFile, 1).mainWindowTitle;
}
