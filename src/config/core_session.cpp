#include "core_session.h"

namespace kz::core {

CoreSession::CoreSession() = default;

CoreSession::~CoreSession() = default;

void CoreSession::load(const TPagerImage& image) {
    // As Open in an editor just started: what an earlier image left in the editor's own state
    // (channel steps, the band, the remembered switch modes) must not change what this one shows,
    // so that the same image always gives the same text.
    core_.state() = EditorState{};
    messages_.clear();
    const Listening listening(*this);
    core_.load(image);
    core_.focus().take();
}

QStringList CoreSession::takeMessages() {
    // Nobody here can take the focus: a refused field keeps its text, as a refused entry ends
    // the job anyway.
    core_.focus().take();
    return std::exchange(messages_, {});
}

MessageButton answerForAnEntry(const Message& message, QStringList& refusals) {
    switch (message.buttons) {
    case MessageButtons::Ok:
        refusals << message.text;
        return MessageButton::Ok;
    case MessageButtons::OkCancel:
        return MessageButton::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoNoDefault:
    case MessageButtons::YesNoCancel:
        return MessageButton::Yes;
    }
    return MessageButton::Ok;
}

MessageButton CoreSession::show(const Message& message) {
    return answerForAnEntry(message, messages_);
}

} // namespace kz::core
