// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PrintSystem.h"

#include <cups/cups.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kConnectTimeoutMs = 5000;

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// A connection to the print service; none when it cannot be reached (errno
// says why).
Connection Connect() {
  return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectTimeoutMs, nullptr));
}

QString OptionOf(const cups_dest_t& dest, const char* name) {
  return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// What the print service says of a printer: whether it has it (the service's
// answer in cupsLastError) and the printer's own message about its state
// ("用紙切れ", the reason given when it was told to refuse jobs).
struct PrinterState {
  bool found = false;
  QString message;
};

PrinterState AskPrinterState(http_t* http, const QString& printer) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", printer.toUtf8().constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ipp_t* response = cupsDoRequest(http, request, "/");
  PrinterState state;
  state.found = response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
  if (state.found) {
    if (ipp_attribute_t* message =
            ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
      state.message = QString::fromUtf8(ippGetString(message, 0, nullptr));
    }
  }
  ippDelete(response);
  return state;
}

// Why the print service did not take a job, in the user's words, then the
// service's own and the printer's message about its state.
QString RefusalText(const QString& printer, const QString& stateMessage) {
  const ipp_status_t status = cupsLastError();
  QString what;
  switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
      what = u"プリンタ \"%1\" が見つかりません。印刷設定でプリンタを選び直してください。"_s;
      break;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      what = u"プリンタ \"%1\" は受け付けていません。"_s;
      break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL: what = u"印刷システム (CUPS) に接続できません。"_s; break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
      what = u"プリンタ \"%1\" へ印刷する権限がありません。"_s;
      break;
    default: what = u"プリンタ \"%1\" がジョブを受け付けませんでした。"_s; break;
  }
  QString text = what.contains(u"%1"_s) ? what.arg(printer) : what;
  QString system = QString::fromUtf8(cupsLastErrorString());
  if (!stateMessage.isEmpty()) system = stateMessage + u" / "_s + system;
  if (!system.isEmpty()) text += u"\n（システムの理由：%1）"_s.arg(system);
  return text;
}

QString UnreachableText() {
  return u"印刷システム (CUPS) に接続できません。\n（システムの理由：%1）"_s.arg(
      QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace

std::optional<QList<SystemPrinterEntry>> ListSystemPrinters() {
  QList<SystemPrinterEntry> printers;
  const Connection http = Connect();
  if (!http) return std::nullopt;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http.get(), &dests);
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    if (dest.instance) continue;  // an instance is its printer with other options
    SystemPrinterEntry entry;
    entry.name = QString::fromUtf8(dest.name);
    entry.description = OptionOf(dest, "printer-info");
    entry.isDefault = dest.is_default != 0;
    entry.accepting = OptionOf(dest, "printer-is-accepting-jobs") != u"false"_s;
    printers.append(entry);
  }
  cupsFreeDests(count, dests);
  return printers;
}

PrintOutcome SubmitPrintFile(const QString& printer, const QString& file, const QString& title,
                             const QByteArray& media) {
  PrintOutcome outcome;
  outcome.destination = printer;
  const Connection http = Connect();
  if (!http) {
    outcome.reason = UnreachableText();
    return outcome;
  }
  // A printer the service does not have is told as missing, whatever the
  // service would make of a job for it.
  const PrinterState state = AskPrinterState(http.get(), printer);
  if (!state.found) {
    outcome.reason = RefusalText(printer, QString());
    return outcome;
  }
  cups_option_t* options = nullptr;
  const int optionCount = cupsAddOption("media", media.constData(), 0, &options);
  const QByteArray name = printer.toUtf8();
  const QByteArray path = QFile::encodeName(file);
  const QByteArray jobTitle = title.toUtf8();
  outcome.jobId = cupsPrintFile2(http.get(), name.constData(), path.constData(),
                                 jobTitle.constData(), optionCount, options);
  cupsFreeOptions(optionCount, options);
  outcome.sent = outcome.jobId > 0;
  if (!outcome.sent) outcome.reason = RefusalText(printer, state.message);
  return outcome;
}
