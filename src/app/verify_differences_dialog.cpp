#include "verify_differences_dialog.h"

#include "image_text.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kz {

namespace {

// What was compared: the whole pager, or the blocks up to the first that differs.
QString headOf(const PagerOperations::VerifyFinding& finding) {
    QString head = QStringLiteral("The pager differs from the working image in these fields.");
    if (finding.bytesRead < TPagerImage::kSize)
        head += QStringLiteral(" Verify stops at the first block that differs: bytes 0 to %1 "
                               "were compared, bytes %2 to 511 were not.")
                    .arg(finding.bytesRead - 1)
                    .arg(finding.bytesRead);
    return head;
}

QString listOf(const PagerOperations::VerifyFinding& finding) {
    const QString list = listing::diffText(
        finding.compared, finding.pager, QStringLiteral("working image"), QStringLiteral("pager:"));
    return list.isEmpty() ? QStringLiteral("(no field differs: a reply was damaged)\n") : list;
}

} // namespace

QString VerifyDifferencesDialog::textOf(const PagerOperations::VerifyFinding& finding) {
    return headOf(finding) + QStringLiteral("\n\n") + listOf(finding);
}

VerifyDifferencesDialog::VerifyDifferencesDialog(const PagerOperations::VerifyFinding& finding,
                                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("VerifyDifferences"));
    setWindowTitle(QStringLiteral("Differences found by Verify"));
    auto* layout = new QVBoxLayout(this);
    // The explanation wraps; the listing keeps its columns.
    auto* head = new QLabel(headOf(finding), this);
    head->setObjectName(QStringLiteral("lblCompared"));
    head->setWordWrap(true);
    layout->addWidget(head);
    auto* text = new QPlainTextEdit(listOf(finding), this);
    text->setObjectName(QStringLiteral("memDifferences"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 420);
}

} // namespace kz
