#pragma once

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

// Gives `widget` the focus as the user's click into it does, with the mouse's reason: an edit
// field is entered. A plain setFocus() carries Qt::OtherFocusReason, the reason of the program's
// own focus moves (and of Qt's, when a page in front gets its last focused field back), which are
// no entry by the user.
inline void focusAsClick(QWidget* widget) {
    widget->setFocus(Qt::MouseFocusReason);
}

// Starts a fresh entry in an edit field, as a user does before typing a new value. A field
// without the focus is clicked into (its enter step runs). A field that still has the focus, as
// after a refusal that kept the typed text, has that text selected and deleted.
inline void startEntry(QLineEdit* field) {
    if (!field->hasFocus()) {
        focusAsClick(field);
        return;
    }
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
}

// Gives up a refused entry, as a user does who keeps the stored value: empties the field that
// kept the refused text and leaves it for `sink`; the field shows the stored value again.
inline void giveUpEntry(QLineEdit* field, QWidget* sink) {
    startEntry(field);
    sink->setFocus();
    QCoreApplication::processEvents();
}
