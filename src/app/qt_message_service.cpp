/*
 * Turns a Message into a modal QMessageBox, runs it, and maps the button that ended it back to a
 * MessageButton.
 */
#include "qt_message_service.h"

#include <QMessageBox>

namespace kz {

MessageButton QtMessageService::show(const Message& message) {
    // A chooser, when set and when it returns a window, wins over the fixed parent; otherwise the
    // box sits over parent_.
    QWidget* chosen = chooser_ ? chooser_() : nullptr;
    QMessageBox box(chosen ? chosen : parent_);
    box.setWindowTitle(message.title);
    box.setText(message.text);
    // An empty detail adds no details section to the box.
    if (!message.detail.isEmpty())
        box.setDetailedText(message.detail);
    switch (message.icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (message.buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    // The same two buttons as YesNo, but Enter picks No.
    case MessageButtons::YesNoNoDefault:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    // exec blocks in its own event loop until the box is ended, and returns the standard button
    // that ended it.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageButton::Yes;
    case QMessageBox::No:
        return MessageButton::No;
    case QMessageBox::Cancel:
        return MessageButton::Cancel;
    // Ok, and every result not listed above, comes back as Ok.
    default:
        return MessageButton::Ok;
    }
}

} // namespace kz
