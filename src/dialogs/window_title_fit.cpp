#include "window_title_fit.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace kz {

namespace {
// The icon, the minimise, maximise and close buttons and the bar's margins, as common window
// managers (Openbox, Xfwm, Mutter) draw them at the usual sizes.
constexpr int kTitleBarFurniture = 130;
} // namespace

int widthForTitle(const QWidget& window) {
    // Title bars use a bold face about a tenth larger than a window's own text.
    QFont font = window.font();
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.1);
    else
        font.setPixelSize(font.pixelSize() * 11 / 10);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarFurniture;
}

void keepTitleWhole(QWidget& window) {
    window.setMinimumWidth(std::max(window.minimumWidth(), widthForTitle(window)));
}

} // namespace kz
