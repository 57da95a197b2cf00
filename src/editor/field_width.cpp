#include "field_width.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kz {

namespace {

// The gap QLineEdit keeps between its frame and its text on each side.
constexpr int kLineEditTextMargin = 2;

} // namespace

int fieldWidthFor(const QLineEdit* field, const QString& text) {
    const QFontMetrics metrics = field->fontMetrics();
    const QMargins textMargins = field->textMargins();
    const QMargins contentsMargins = field->contentsMargins();
    // One character more than the text: room for the caret and a little air.
    const int contentWidth = metrics.horizontalAdvance(text) + metrics.horizontalAdvance(u'0') +
                             2 * kLineEditTextMargin + textMargins.left() + textMargins.right() +
                             contentsMargins.left() + contentsMargins.right();
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QSize size(contentWidth, metrics.height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, size, field).width();
}

void fitFieldTo(QLineEdit* field, const QString& longest) {
    field->setFixedWidth(fieldWidthFor(field, longest));
}

} // namespace kz
