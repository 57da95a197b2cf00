#pragma once

#include "form.h"

namespace kz::core {

// Shows item `position` of `list` as a QComboBox's setCurrentIndex does: a position outside its
// items shows no item (-1). The list's choice handler does not run.
inline void showPosition(Control& list, int position) {
    list.position = position >= 0 && position < list.items.size() ? position : -1;
}

} // namespace kz::core
