#pragma once

#include <QIcon>
#include <QString>

// The pictures of toolbar buttons and tree nodes come from the desktop's
// freedesktop icon theme, not from files of the program: the Adwaita theme that
// Debian installs under /usr/share/icons (its full-colour 16 and 24 pixel
// PNGs, which need no SVG support), named explicitly so that they show under
// any window system, offscreen and Xvfb included. Where the theme is not
// installed a picture is null, and the button or node shows its text alone.
namespace Pictures {

// The theme's picture of a freedesktop icon name ("document-open",
// "folder-open"); a null icon when the theme has none.
QIcon Get(const QString& name);

// The theme used, "" when none is installed.
QString ThemeName();

}  // namespace Pictures
