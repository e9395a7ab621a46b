// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

// The user manual compiled into the program: a few HTML pages under
// qrc:/manual/, one section per window named by the window's object name.

// One entry of the manual's contents: a page (level 0) or one of its
// sections (level 1).
struct ManualEntry {
  QString title;
  QUrl url;
  int level;
};

// The manual's first page.
QUrl ManualStart();
// False when the manual is missing from the program.
bool ManualAvailable();
// The manual's pages, in reading order, as qrc URLs.
std::vector<QUrl> ManualPages();
// The pages and their sections (headings with an id), in reading order.
std::vector<ManualEntry> ManualContents();
// The HTML text of a page of the manual; empty when there is no such page.
QString ManualPageText(const QUrl& page);
// The anchors a text browser finds in a page's HTML.
QStringList ManualAnchors(const QString& html);
// The section of the window with the object name `windowName`; the start
// page for a window the manual has no section for.
QUrl WindowSection(const QString& windowName);
