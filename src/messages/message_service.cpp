/*
 * Routes every message box through a replaceable MessageService. messages() picks the calling
 * thread's installed service first, then the program-wide one, then a built-in one that prints to
 * standard error. Each install function swaps one pointer and returns the old one, so a caller can
 * put it back when done.
 */
#include "message_service.h"

#include <QTextStream>

namespace kz {

namespace {

class StderrMessages final : public MessageService {
public:
    // Prints the title, the text and any detail as one line, then answers at once without waiting
    // for input.
    MessageButton show(const Message& message) override {
        QTextStream err(stderr);
        err << message.title << ": " << message.text;
        if (!message.detail.isEmpty())
            err << " (" << message.detail << ")";
        err << Qt::endl;
        switch (message.buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoNoDefault:
        case MessageButtons::YesNoCancel:
            return MessageButton::No; // never agree to anything nobody saw
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            break;
        }
        return MessageButton::Ok;
    }
};

StderrMessages fallback;
MessageService* current = nullptr;
thread_local MessageService* threadCurrent = nullptr;

} // namespace

MessageService& messages() {
    if (threadCurrent)
        return *threadCurrent;
    return current ? *current : fallback;
}

MessageService* installThreadMessageService(MessageService* service) {
    MessageService* previous = threadCurrent;
    threadCurrent = service;
    return previous;
}

MessageService* installMessageService(MessageService* service) {
    MessageService* previous = current;
    current = service;
    return previous;
}

MessageButton warn(const QString& text, const QString& detail) {
    return messages().show({kMessageTitle, text, MessageIcon::Warning, MessageButtons::Ok, detail});
}

} // namespace kz
