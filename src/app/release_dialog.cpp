/*
 * Builds the release form: an explanation, a serial field capped at the longest serial number, a
 * reason field, and Cancel plus a Release button. enableRelease runs on every edit of either field
 * and once at the end of construction, so Release starts disabled and is on only while both fields
 * hold text.
 */
#include "release_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz {

namespace {

// The longest serial number a pager holds.
constexpr int kSerialWidth = 14;

} // namespace

ReleaseDialog::ReleaseDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReleaseDialog"));
    setWindowTitle(QStringLiteral("Release a serial number"));
    // Wide enough for its title and a reason of a sentence, in whatever font the desktop has.
    constexpr int kWidthInCharacters = 64;
    // Sixty-four average characters: at an average width of 7 pixels the dialog is at least 448
    // pixels wide.
    setMinimumWidth(fontMetrics().averageCharWidth() * kWidthInCharacters);
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(
        QStringLiteral(
            "A station that stopped while it wrote a pager (a crash, a power cut) leaves "
            "its serial number held. Release it once that pager has been checked; "
            "the release is recorded with your reason."),
        this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* form = new QFormLayout;
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("edtReleaseSerial"));
    serial_->setMaxLength(kSerialWidth);
    reason_ = new QLineEdit(this);
    reason_->setObjectName(QStringLiteral("edtReleaseReason"));
    form->addRow(QStringLiteral("&Serial No.:"), serial_);
    form->addRow(QStringLiteral("&Reason:"), reason_);
    layout->addLayout(form);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // The added button takes the accept role, so pressing it emits accepted and ends the dialog
    // with accept.
    buttons_->addButton(QStringLiteral("&Release"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(serial_, &QLineEdit::textChanged, this, &ReleaseDialog::enableRelease);
    connect(reason_, &QLineEdit::textChanged, this, &ReleaseDialog::enableRelease);
    enableRelease();
}

// Blanks around the serial are dropped, so a field of spaces counts as empty.
QString ReleaseDialog::serial() const {
    return serial_->text().trimmed();
}

QString ReleaseDialog::reason() const {
    // simplified also folds inner runs of whitespace, so "  bad   cable " is kept as "bad cable".
    return reason_->text().simplified();
}

void ReleaseDialog::enableRelease() {
    // Only the button with the accept role, Release, is switched; Cancel stays enabled.
    for (QAbstractButton* button : buttons_->buttons())
        if (buttons_->buttonRole(button) == QDialogButtonBox::AcceptRole)
            button->setEnabled(!serial().isEmpty() && !reason().isEmpty());
}

} // namespace kz
