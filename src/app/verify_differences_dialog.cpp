/*
 * Shows a failed Verify's finding as a table of differing fields, under a line that tells how much
 * of the pager was read. showFinding fills the label, the table and differences_ together, so row
 * n of the table is always element n of differences_; the double-click handler relies on that to
 * find the control to show. When a ReadRest callback is given and the finding stopped short, the
 * Compare button reads the rest and calls showFinding again with the fuller finding. textOf builds
 * the same heading and differences as plain text, without a dialog.
 */
#include "verify_differences_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kz {

namespace {

// What was compared: the whole pager, or the blocks up to the first that differs.
QString headOf(const PagerOperations::VerifyFinding& finding) {
    QString head = QStringLiteral("The pager differs from the working image in these fields.");
    // Example: bytesRead 128 gives "bytes 0 to 127 were compared, bytes 128 to 511 were not";
    // bytesRead equal to kSize gives the whole-pager sentence instead.
    if (finding.bytesRead < TPagerImage::kSize)
        head += QStringLiteral(" Verify stops at the first block that differs: bytes 0 to %1 "
                               "were compared, bytes %2 to 511 were not.")
                    .arg(finding.bytesRead - 1)
                    .arg(finding.bytesRead);
    else
        head += QStringLiteral(" The whole pager was compared.");
    return head;
}

// The differences within the bytes read; beyond them the working image's own bytes stand in
// for the pager's, so nothing differs there.
std::vector<config::EntryDifference> differencesOf(const PagerOperations::VerifyFinding& finding) {
    // The working image's side goes first, so d.first is its value and d.second the pager's,
    // matching the table's column order and the wording of textOf.
    return config::entryDifferences(finding.compared, finding.pager);
}

} // namespace

QString VerifyDifferencesDialog::textOf(const PagerOperations::VerifyFinding& finding) {
    QString text = headOf(finding) + QStringLiteral("\n\n");
    const auto differences = differencesOf(finding);
    // An empty list still gets a line, so the text never ends at the heading alone.
    if (differences.empty())
        text += QStringLiteral("(no field differs: a reply was damaged)\n");
    for (const config::EntryDifference& d : differences)
        text += QStringLiteral("%1, %2: %3 in the working image, %4 in the pager\n")
                    .arg(d.page, d.caption, d.first, d.second);
    return text;
}

// Both callbacks may be empty: without readRest the Compare button stays disabled, and without
// showField a double click does nothing.
VerifyDifferencesDialog::VerifyDifferencesDialog(const PagerOperations::VerifyFinding& finding,
                                                 QWidget* parent, ReadRest readRest,
                                                 ShowField showField)
    : QDialog(parent), readRest_(std::move(readRest)), showField_(std::move(showField)) {
    setObjectName(QStringLiteral("VerifyDifferences"));
    setWindowTitle(QStringLiteral("Differences found by Verify"));
    auto* layout = new QVBoxLayout(this);
    head_ = new QLabel(this);
    head_->setObjectName(QStringLiteral("lblCompared"));
    head_->setWordWrap(true);
    layout->addWidget(head_);

    // Starts with no rows and four columns; showFinding sets the row count.
    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName(QStringLiteral("tblDifferences"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Page"), QStringLiteral("Field"),
                                       QStringLiteral("Working image"), QStringLiteral("Pager")});
    table_->verticalHeader()->hide();
    // Cells are read-only, since the table only reports and a double click is used to jump to the
    // field.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setToolTip(QStringLiteral("Double-click a field to see it in the editor."));
    layout->addWidget(table_);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The row indexes differences_ directly, which holds because showFinding rebuilds both
        // together; a difference with an empty control is ignored.
        const QString control = differences_.at(static_cast<std::size_t>(row)).control;
        if (control.isEmpty() || !showField_)
            return;
        // The dialog is accepted before the editor is asked to show the field, so it is already
        // closed when the editor takes the focus.
        accept();
        showField_(control);
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // ActionRole keeps this button from closing the dialog; its clicks go only to
    // compareWholePager.
    compareWhole_ = buttons->addButton(QStringLiteral("&Compare the whole pager"),
                                       QDialogButtonBox::ActionRole);
    compareWhole_->setObjectName(QStringLiteral("btnCompareWhole"));
    connect(compareWhole_, &QPushButton::clicked, this,
            &VerifyDifferencesDialog::compareWholePager);
    // Only rejected is connected: the Close button has the reject role, so it closes the dialog
    // through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Called last, once head_, table_ and compareWhole_ exist, since showFinding writes to all
    // three.
    showFinding(finding);
    resize(760, 440);
}

void VerifyDifferencesDialog::showFinding(const PagerOperations::VerifyFinding& finding) {
    head_->setText(headOf(finding));
    differences_ = differencesOf(finding);
    // Setting the row count drops rows beyond the new size, so a second call after Compare leaves
    // no stale rows behind.
    table_->setRowCount(static_cast<int>(differences_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const config::EntryDifference& d = differences_.at(static_cast<std::size_t>(row));
        const QStringList cells = {d.page, d.caption, d.first, d.second};
        for (int column = 0; column < cells.size(); ++column) {
            // The table takes ownership of each item, and on a repeat call setItem replaces the
            // item already in that cell.
            auto* item = new QTableWidgetItem(cells.at(column));
            // The tooltip repeats the cell, so a value cut off by a narrow column can still be
            // read.
            item->setToolTip(cells.at(column));
            table_->setItem(row, column, item);
        }
    }
    table_->resizeColumnsToContents();
    // Enabled only when there is a callback and the finding stopped short; after a whole-pager
    // finding it turns off, since nothing is left to read.
    compareWhole_->setEnabled(readRest_ && finding.bytesRead < TPagerImage::kSize);
}

void VerifyDifferencesDialog::compareWholePager() {
    // Disabled while readRest_ runs so a second click cannot start another read; on success
    // showFinding decides the button's new state.
    compareWhole_->setEnabled(false);
    if (const auto whole = readRest_())
        showFinding(*whole);
    else
        compareWhole_->setEnabled(true); // the cradle did not answer: it can be tried again
}

} // namespace kz
