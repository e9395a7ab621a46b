// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>

// The program's pictures, drawn from the vector drawings in its resources.
enum class Picture { Cow, ProgramIcon, OkButton, Splash };

// `picture` filling `size` (in the windows' logical pixels), drawn at the
// screens' device pixel ratio so that it stays sharp on a high-density screen.
QPixmap PictureAt(Picture picture, const QSize& size);

// The vector drawing `resource` drawn the same way.
QPixmap DrawingAt(const QString& resource, const QSize& size);
