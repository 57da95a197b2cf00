#pragma once

class QWidget;

namespace kz {

// The width a window needs for a window manager to show its whole title: the title in the bold
// font title bars use, beside the bar's icon and its three buttons. A dialog made as narrow as
// its fields would otherwise read "Passw… Dialog".
int widthForTitle(const QWidget& window);

// Keeps `window` at least that wide, now and whatever its layout asks for later.
void keepTitleWhole(QWidget& window);

} // namespace kz
