// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/Platform.h"
#include "core/Store.h"

namespace {

// Lets the program's code run under a fuzzer with nobody to answer: message boxes get a fixed
// answer, dialogs count as cancelled and printing yields nothing. The functions below install this
// platform, clear the plan state in the global store, wrap the raw input and end the run when a
// check fails.
class SilentPlatform : public Platform {
 public:
  MsgAnswer ShowMessage(const QString&, const QString&, MsgButtons buttons, MsgIcon,
                        std::optional<MsgAnswer> defaultAnswer) override {
    // The caller's own default wins. Without one, a YesNo box gets Yes and every other set of
    // buttons, OkCancel included, gets Ok.
    if (defaultAnswer) return *defaultAnswer;
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
  }
  std::optional<QString> AskOpenFileName(const FileDialogRequest&) override { return {}; }
  std::optional<QString> AskSaveFileName(const FileDialogRequest&) override { return {}; }
  std::optional<SaveFileChoice> AskSaveFileAndType(const FileDialogRequest&) override { return {}; }
  bool PutClipboardText(const QString&) override { return false; }
  QString PrinterDeviceName() override { return {}; }
  QSizeF PrintableSizeTwips() override { return {}; }
  void ShowPrintSetup() override {}
  std::unique_ptr<PrintJob> StartPrintJob(const QString&) override { return nullptr; }
  // Returns to the caller, so code after a request to end keeps running.
  void EndProcess() override {}
};

}  // namespace

void InstallSilentPlatform() { InstallPlatform(std::make_unique<SilentPlatform>()); }

void ResetPlanState() {
  Store& s = store();
  s.CurrentCow = {};
  s.Ration = {};
  s.PriceTable = {};
  s.RationChanged = 0;
}

QByteArray InputBytes(const std::uint8_t* data, std::size_t size) {
  // The array only points at the fuzzer's buffer, so it must not be used after that buffer is
  // gone.
  return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

void FuzzCheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  // Ends the process abnormally, which a fuzzer records as a crash together with the input.
  std::abort();
}
