#pragma once

#include "message_service.h"

#include <deque>
#include <functional>
#include <vector>

// Records every message the program shows and answers from a script (OK / Yes when the script
// is empty). Installed for the lifetime of the object.
class MessageRecorder final : public kz::MessageService {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    kz::MessageButton show(const kz::Message& message) override;

    // The next messages are answered with these buttons, in order.
    void answer(std::initializer_list<kz::MessageButton> buttons);
    // Runs `action` while each message shows, as a message box lets things happen while it is
    // open: the window manager giving it the activation (and the main window's back), the box's
    // own event loop running queued calls.
    void whileShown(std::function<void()> action) { whileShown_ = std::move(action); }

    const std::vector<kz::Message>& messages() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    std::vector<kz::Message> shown_;
    std::deque<kz::MessageButton> script_;
    std::function<void()> whileShown_;
    kz::MessageService* previous_ = nullptr;
};
