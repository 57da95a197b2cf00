#pragma once

#include "configuration_core.h"

#include <QChar>

#include <functional>
#include <utility>

// The two shapes of handlers the pages register: a list's or a box's choice, and an edit
// field's exit check with its key filter (and, for a field that takes the focus back after a
// refusal, what shows its stored value instead when it cannot).
namespace kz::core {

inline Handlers choiceHandlers(std::function<void()> choice) {
    Handlers handlers;
    handlers.choice = std::move(choice);
    return handlers;
}

inline Handlers fieldHandlers(std::function<void()> exit, std::function<bool(QChar)> key,
                              std::function<void()> showStored = {}) {
    Handlers handlers;
    handlers.exit = std::move(exit);
    handlers.key = std::move(key);
    handlers.showStored = std::move(showStored);
    return handlers;
}

} // namespace kz::core
