#pragma once

#include <QString>

class QWidget;

// The caption the user sees for a control of a window, so that the program can speak of the
// control as the window shows it (the Edit menu names its steps so).
namespace kz {

// The label right before `control` on its line; else the caption at the start of its row in a
// grid (a label, or the check box that heads the row); else the same for the panel that holds it
// (the cells of a call row are named after the row); else the title of its group box; else the
// title of the tab page it lies on. Empty for a control outside all of them.
QString captionOf(const QWidget* control);

// A caption as a name: without its mnemonic '&', with single blanks, and without a trailing ':'
// or '.'.
QString cleanedCaption(QString text);

} // namespace kz
