// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The program's style: the platform's own, except that the menu bar's and tool
// bars' extension buttons get a chevron drawn when first shown. The style's
// stock picture for them is a file whose format Qt finds by trying every image
// plugin, which loads them all while the main window is being built.
class ProgramStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
