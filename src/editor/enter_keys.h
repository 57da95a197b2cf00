#pragma once

namespace kz {

class FormView;

namespace core {
class Form;
}

// What Enter does in each edit field of the editor: most fields end the entry at the focus sink;
// the voltage fields of the System page and the squelch level fields of the Advance page check
// at once and keep the focus; Delay Time and the alert times check at once and end an accepted
// entry at the focus sink.
void setEnterKeys(FormView& view, const core::Form& form);

} // namespace kz
