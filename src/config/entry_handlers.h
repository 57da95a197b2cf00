#pragma once

#include "configuration_core.h"

#include <QChar>

#include <functional>
#include <utility>

// The handlers of the two kinds of control a page registers with the configuration core.
namespace kz::core {

// A list or a box: what its choice or click does.
inline Handlers choiceHandlers(std::function<void()> choice) {
    Handlers h;
    h.choice = std::move(choice);
    return h;
}

// An edit field: its exit check, what shows its stored value again, and its key filter.
inline Handlers fieldHandlers(std::function<void()> exit, std::function<void()> showStored,
                              std::function<bool(QChar)> key) {
    Handlers h;
    h.exit = std::move(exit);
    h.showStored = std::move(showStored);
    h.key = std::move(key);
    return h;
}

} // namespace kz::core
