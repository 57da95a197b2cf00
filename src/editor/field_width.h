#pragma once

#include <QString>

class QLineEdit;

namespace kz {

// The width an edit field needs to show `text` whole in its own font and style, with room for
// the caret and one more character, so the text never scrolls inside the field.
int fieldWidthFor(const QLineEdit* field, const QString& text);

// Makes `field` exactly as wide as its longest text needs. A layout then leaves it at that width
// instead of stretching it across the page.
void fitFieldTo(QLineEdit* field, const QString& longest);

} // namespace kz
