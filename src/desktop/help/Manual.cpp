// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/Manual.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The pages in reading order; the window sections are on windows.html.
constexpr const char16_t* kPages[] = {u"index.html",       u"start.html",   u"windows.html",
                                      u"calculation.html", u"files.html",   u"keys.html",
                                      u"faq.html",         u"glossary.html"};
constexpr const char16_t* kWindowPage = u"windows.html";

QUrl PageUrl(const QString& page) { return QUrl(u"qrc:/manual/"_s + page); }

// Tags go first and whitespace is collapsed after, so line breaks and gaps left between tags
// shrink to single spaces: "A\n <b>B</b>" gives "A B". Entities such as &amp; stay as written.
QString PlainText(QString html) {
  return html.remove(QRegularExpression(u"<[^>]*>"_s)).simplified();
}

}  // namespace

// The manual is compiled into this static library; registering it here keeps
// the linker from dropping it. Outside the anonymous namespace, since the
// registration function is declared in the enclosing one.
static void RegisterManual() {
  // The function-local static runs the registration on the first call only. Whatever reads the
  // resource must call this first; building URLs needs no registration.
  static const bool registered = [] {
    Q_INIT_RESOURCE(manual);
    return true;
  }();
  Q_UNUSED(registered);
}

QUrl ManualStart() { return PageUrl(QString::fromUtf16(kPages[0])); }

bool ManualAvailable() {
  RegisterManual();
  return QFile::exists(u":/manual/"_s + QString::fromUtf16(kPages[0]));
}

std::vector<QUrl> ManualPages() {
  std::vector<QUrl> pages;
  for (const char16_t* page : kPages) pages.push_back(PageUrl(QString::fromUtf16(page)));
  return pages;
}

QString ManualPageText(const QUrl& page) {
  RegisterManual();
  // The path of a qrc URL begins with a slash, so qrc:/manual/keys.html is opened as
  // :/manual/keys.html. A fragment is not part of the path, so a section's URL yields the text of
  // its whole page.
  QFile file(u":"_s + page.path());
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

std::vector<ManualEntry> ManualContents() {
  // The back reference makes an h1 end at </h1> and an h2 at </h2>, and the lazy group stops at
  // the nearest one. The dot option lets a heading span several lines.
  static const QRegularExpression heading(u"<h([12])([^>]*)>(.*?)</h\\1>"_s,
                                          QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression id(u"id=\"([^\"]+)\""_s);
  std::vector<ManualEntry> entries;
  for (const QUrl& page : ManualPages()) {
    for (const QRegularExpressionMatch& h : heading.globalMatch(ManualPageText(page))) {
      const QString title = PlainText(h.captured(3));
      if (h.captured(1) == u"1"_s) {
        entries.push_back({title, page, 0});
        continue;
      }
      const QRegularExpressionMatch anchor = id.match(h.captured(2));
      // An h2 without an id has nothing to link to and is left out, whereas an h1 is listed
      // without one because its entry opens the page itself.
      if (!anchor.hasMatch()) continue;
      QUrl section = page;
      section.setFragment(anchor.captured(1));
      entries.push_back({title, section, 1});
    }
  }
  return entries;
}

// Qt's own HTML import decides which anchors exist. A name can sit on a block's format or on a
// text fragment within it, so both are collected and repeats dropped.
QStringList ManualAnchors(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  QStringList anchors;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    anchors += block.charFormat().anchorNames();
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
      anchors += fragment.fragment().charFormat().anchorNames();
  }
  anchors.removeDuplicates();
  return anchors;
}

QUrl WindowSection(const QString& windowName) {
  const QUrl page = PageUrl(QString::fromUtf16(kWindowPage));
  // The name is matched case-sensitively against the page's anchors. A page that can't be read has
  // empty text and so no anchors, which also leads to the start page.
  if (windowName.isEmpty() || !ManualAnchors(ManualPageText(page)).contains(windowName))
    return ManualStart();
  QUrl section = page;
  section.setFragment(windowName);
  return section;
}
