/*
 * Loads the program icon from compiled-in resources, either with its 48- and 256-pixel files or
 * with the 48-pixel file alone, and draws it centred on a transparent picture of a given size.
 */
#include "program_icon.h"

#include <QPainter>

namespace kz {

QIcon programIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/kz904-48.png"), QSize(48, 48));
    icon.addFile(QStringLiteral(":/icons/kz904-256.png"), QSize(256, 256));
    return icon;
}

QIcon programWindowIcon() {
    return QIcon(QStringLiteral(":/icons/kz904-48.png"));
}

QPixmap programPicture(int width, int height, int side) {
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    const QPixmap drawing = programIcon().pixmap(QSize(side, side));
    QPainter painter(&picture);
    // Odd leftover space rounds down, so the extra pixel goes below or to the right.
    painter.drawPixmap((width - drawing.width()) / 2, (height - drawing.height()) / 2, drawing);
    return picture;
}

} // namespace kz
