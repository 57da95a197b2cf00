/*
 * Notes, for one combo box, which item was selected when a user action began, and lets `onChoice`
 * run its handler only when the activated item differs from that one. The event filter records the
 * index before the list handles a press, key or wheel event. `sameAsBefore` compares the activated
 * index with it and then clears it.
 */
#include "list_choice.h"

#include <QComboBox>
#include <QEvent>

namespace kz {

// Parented to the list, so it is deleted together with the list whose events it watches.
ListChoice::ListChoice(QComboBox* list) : QObject(list), list_(list) {
    list->installEventFilter(this);
}

bool ListChoice::sameAsBefore(int index) {
    const bool same = before_ && *before_ == index;
    before_.reset();
    return same;
}

bool ListChoice::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // Before the list acts on it: the selection the user starts from.
        before_ = list_->currentIndex();
        break;
    default:
        break;
    }
    // Never consumes the event, so the list still opens, moves or scrolls as usual.
    return QObject::eventFilter(watched, event);
}

void onChoice(QComboBox* list, QObject* context, std::function<void()> handler) {
    auto* choice = new ListChoice(list);
    QObject::connect(list, &QComboBox::activated, context,
                     [choice, handler = std::move(handler)](int index) {
                         if (!choice->sameAsBefore(index))
                             handler();
                     });
}

} // namespace kz
