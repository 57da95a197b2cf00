#pragma once

#include "configuration_core.h"
#include "core_pages.h"
#include "message_service.h"
#include "pager_image.h"

#include <QStringList>

// A configuration core of its own for one job of the command line (an export, an import, a
// `set`): messages the rules give while an entry is applied are kept, not shown, the first one
// being the refusal of that entry; the focus requests are dropped, there is nobody to focus.
namespace kz::core {

// How a message is answered while an entry is given: a question (the Enable Fixed Alert Time box
// asks before it changes the calls) as the entry asks, for it names the value it wants; a plain
// message is the refusal of the entry and goes to `refusals`.
MessageButton answerForAnEntry(const Message& message, QStringList& refusals);

class CoreSession final : private MessageService {
public:
    CoreSession();
    ~CoreSession() override;
    CoreSession(const CoreSession&) = delete;
    CoreSession& operator=(const CoreSession&) = delete;

    // Makes `image` the working image and runs the loading pass, as Open does in an editor just
    // started.
    void load(const TPagerImage& image);
    const TPagerImage& image() const { return core_.image(); }
    ConfigurationCore& core() { return core_; }
    CorePages& pages() { return pages_; }

    // The messages the rules gave since the last call, emptied.
    QStringList takeMessages();

    // While it lives, the messages of this thread come to the session: only while the session
    // works, so that it never takes the messages of anybody else in the thread.
    class Listening {
    public:
        explicit Listening(CoreSession& session)
            : previous_(installThreadMessageService(&session)) {}
        ~Listening() { installThreadMessageService(previous_); }
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;

    private:
        MessageService* previous_;
    };

private:
    MessageButton show(const Message& message) override;

    ConfigurationCore core_;
    CorePages pages_{core_};
    QStringList messages_;
};

} // namespace kz::core
