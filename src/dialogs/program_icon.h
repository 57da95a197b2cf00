#pragma once

#include <QIcon>
#include <QPixmap>

namespace kz {

// The program's icon, the same drawing the desktop entry shows (48 x 48 and 256 x 256): the
// picture of the about box and wherever the drawing is shown large.
QIcon programIcon();
// The windows' own icon: the 48-pixel drawing alone. The window manager is sent the pixels of
// every size an icon holds when the window is first mapped; the 256-pixel drawing would add a
// quarter megabyte to the first frame for the large icons of the desktop, which take the
// installed icon through the desktop entry instead.
QIcon programWindowIcon();

// The icon at `side` x `side` pixels, centred on a transparent `width` x `height` picture.
QPixmap programPicture(int width, int height, int side);

} // namespace kz
