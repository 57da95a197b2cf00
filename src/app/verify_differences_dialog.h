#pragma once

#include "pager_operations.h"

#include <QDialog>

class QPlainTextEdit;

namespace kz {

// What a failed Verify found: the fields in which the pager differs from the working image, by
// name with both values, as kz904-cli diff lists them. Only the blocks the Verify read are
// compared: it stops at the first block that differs, and the dialog says so.
class VerifyDifferencesDialog final : public QDialog {
    Q_OBJECT
public:
    VerifyDifferencesDialog(const PagerOperations::VerifyFinding& finding, QWidget* parent);

    // The dialog's text for `finding`.
    static QString textOf(const PagerOperations::VerifyFinding& finding);
};

} // namespace kz
