/*
 * Decides, for the number fields, whether a typed key is swallowed (true) or left for the field to
 * take (false).
 */
#include "field_keys.h"

#include "entry_keys.h"
#include "message_service.h"
#include "setting_keys.h"

namespace kz::core {

bool wholeNumberKeySwallowed(QChar key) {
    if (integerKeyPasses(key))
        return false;
    warn(kNumericKeyMessage);
    return true;
}

bool decimalKeySwallowed(Control& field, QChar key, bool (*passes)(const QString&, QChar)) {
    // A refused key is swallowed silently, unlike the whole-number filter, which warns.
    if (!passes(field.text, key))
        return true;
    if (key == kBackspaceKey) {
        field.text.chop(1);
        return true;
    }
    return false;
}

} // namespace kz::core
