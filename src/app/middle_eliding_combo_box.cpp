/*
 * Draws the closed box with the current item cut in the middle to fit, keeps the whole item as the
 * tooltip, and widens the open list to its longest item. textArea takes the edit field's rectangle
 * from the style, shownText elides the current text to that width, and paintEvent draws the frame
 * first and the shortened label over it.
 */
#include "middle_eliding_combo_box.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace kz {

MiddleElidingComboBox::MiddleElidingComboBox(QWidget* parent) : QComboBox(parent) {
    // Items in the open list are cut in the middle too while the list is narrower than they are.
    view()->setTextElideMode(Qt::ElideMiddle);
    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { setToolTip(text); });
}

QRect MiddleElidingComboBox::textArea() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                   this);
}

QString MiddleElidingComboBox::shownText() const {
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, textArea().width());
}

void MiddleElidingComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void MiddleElidingComboBox::showPopup() {
    // Wide enough for the longest item, as far as the screen allows.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    // The widest text gets room for the frame and the scroll bar, is capped at the screen width,
    // and never goes below the box's own width: widest 300 plus 40 on a 1920-wide screen gives
    // 340, raised to 400 for a box 400 wide.
    const int frame = 4 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 16;
    int wanted = widest + frame;
    if (const QScreen* desktop = screen())
        wanted = std::min(wanted, desktop->availableGeometry().width());
    view()->setMinimumWidth(std::max(wanted, width()));
    QComboBox::showPopup();
}

} // namespace kz
