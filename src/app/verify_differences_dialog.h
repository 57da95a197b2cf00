#pragma once

#include "entry_differences.h"
#include "pager_operations.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kz {

// What a failed Verify found, as a technician reads it: each field in which the pager differs
// from the working image, by the editor's page and caption, with both values in the editor's
// notation. Verify stops at the first block that differs; "Compare the whole pager" reads the
// blocks it did not reach (about a second) and lists every difference. A double click on a
// field shows it in the editor.
class VerifyDifferencesDialog final : public QDialog {
    Q_OBJECT
public:
    // Reads the rest of the pager into the finding; the finding then, or nothing on failure.
    using ReadRest = std::function<std::optional<PagerOperations::VerifyFinding>()>;
    // Shows the control of that name in the editor, on its page, with the focus.
    using ShowField = std::function<void(const QString& control)>;

    VerifyDifferencesDialog(const PagerOperations::VerifyFinding& finding, QWidget* parent,
                            ReadRest readRest = {}, ShowField showField = {});

    // The dialog's words for `finding`: what was compared, then a line per difference.
    static QString textOf(const PagerOperations::VerifyFinding& finding);

private:
    void showFinding(const PagerOperations::VerifyFinding& finding);
    void compareWholePager();

    ReadRest readRest_;
    ShowField showField_;
    std::vector<config::EntryDifference> differences_;
    QLabel* head_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* compareWhole_ = nullptr;
};

} // namespace kz
