#include "verify_differences_dialog.h"

#include "image_text.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kz {

QString VerifyDifferencesDialog::textOf(const PagerOperations::VerifyFinding& finding) {
    QString head = QStringLiteral("The pager differs from the working image in these fields.");
    if (finding.bytesRead < TPagerImage::kSize)
        head += QStringLiteral(" Verify stops at the first block that differs: bytes 0 to %1 "
                               "were compared, bytes %2 to 511 were not.")
                    .arg(finding.bytesRead - 1)
                    .arg(finding.bytesRead);
    const QString list = listing::diffText(
        finding.compared, finding.pager, QStringLiteral("working image"), QStringLiteral("pager:"));
    return head + QStringLiteral("\n\n") +
           (list.isEmpty() ? QStringLiteral("(no field differs: a reply was damaged)\n") : list);
}

VerifyDifferencesDialog::VerifyDifferencesDialog(const PagerOperations::VerifyFinding& finding,
                                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("VerifyDifferences"));
    setWindowTitle(QStringLiteral("Differences found by Verify"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QPlainTextEdit(textOf(finding), this);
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
