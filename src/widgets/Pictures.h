// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>

// The program's pictures, drawn from the vector drawings in its resources.
enum class Picture { Cow, ProgramIcon, OkButton, Splash };

QPixmap PictureAt(Picture picture, const QSize& size);
