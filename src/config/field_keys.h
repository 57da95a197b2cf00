#pragma once

#include "form.h"

#include <QChar>
#include <QString>

// The key filters of the settings pages' number fields, as the configuration core runs them: each
// returns true when the key is swallowed. Enter is no key of theirs: the window handles it.
namespace kz::core {

// A whole-number field: a digit passes; any other key, backspace included, is swallowed after
// "Please insert a numeric!" (the text stays as it is).
bool wholeNumberKeySwallowed(QChar key);

// A number field with decimals: `passes` judges the key against the field's whole text (see
// setting_keys.h). A refused key is swallowed without a message. A backspace that passes removes
// the field's last character here, as the field itself would: the core adds typed characters only.
bool decimalKeySwallowed(Control& field, QChar key, bool (*passes)(const QString&, QChar));

} // namespace kz::core
