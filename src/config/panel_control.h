#pragma once

#include "form.h"

namespace kz::core {

// A panel or group box whose enabled state the rules set: a call row's panel, a channel's "Call
// Tone" or "Frequency" group. It shows no value of its own, so the form keeps it as a label; a
// view carries its enabled state over to the container, whose controls follow it as they always
// have (a disabled row panel disables every control on it, whatever their own state).
inline Control& panelControl(Form& form, const QString& name) {
    return form.label(name);
}

} // namespace kz::core
