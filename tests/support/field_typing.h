#pragma once

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

// Starts a fresh entry in an edit field, as a user does before typing a new value. A field
// without the focus is clicked into (its enter step runs). A field that still has the focus, as
// after a refusal that kept the typed text, has that text selected and deleted.
inline void startEntry(QLineEdit* field) {
    if (!field->hasFocus()) {
        field->setFocus();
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
