#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a window shows in words: its title, and the texts of its labels, buttons, group boxes,
// tabs, lists, tables, menus and text boxes, the hidden ones included (they are shown at some
// moment). Each as the user reads it: a control's mnemonic '&' taken out.
QStringList shownTexts(const QWidget& window);

// What a shown window shows badly, one line per fault naming the control: a text cut off at the
// control's present size or by the window's edge (a control that cuts in the middle on purpose,
// and keeps the whole text in its tooltip, is no fault), a title the title bar cannot show whole,
// and an '&' shown as it is where a mnemonic was meant (a label without a buddy, a title, a lone
// '&').
QStringList textFaults(const QWidget& window);
