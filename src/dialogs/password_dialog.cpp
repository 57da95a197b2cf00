/*
 * Runs the modal code check. The constructor builds a password field with OK and Cancel, and every
 * showing clears the field and gives it the focus. OK tests the text with the given check, or with
 * the built-in code when none was given. A right code resets the count of wrong entries and
 * accepts. A wrong one shows a warning, clears the field and adds to the count; reaching the limit
 * resets the count and rejects.
 */
#include "password_dialog.h"

#include "message_service.h"
#include "window_title_fit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One code for every technician; it keeps casual hands off, it is no protection.
const QString kAccessCode = QStringLiteral("RJ318");
// The number of wrong entries in a row allowed before the dialog closes itself; the count lives in
// wrongEntries_.
constexpr int kWrongEntriesAllowed = 3;

} // namespace

bool TPasswordDlg::isAdvanceAccessCode(const QString& code) {
    return code == kAccessCode;
}

TPasswordDlg::TPasswordDlg(QWidget* parent, CodeCheck accepts)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      accepts_(std::move(accepts)) {
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Password Dialog"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter password:"), this));
    edtPwd = new QLineEdit(this);
    edtPwd->setObjectName(QStringLiteral("edtPwd"));
    edtPwd->setEchoMode(QLineEdit::Password);
    layout->addWidget(edtPwd);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &TPasswordDlg::btnOKClick);
    // Cancel (and Escape) closes the dialog; the wrong entries so far still count next time.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // As narrow as its field, the title bar would read "Passw… Dialog".
    kz::keepTitleWhole(*this);
}

void TPasswordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TPasswordDlg::FormActivate() {
    edtPwd->clear();
    edtPwd->setFocus();
}

void TPasswordDlg::btnOKClick() {
    // An empty CodeCheck tests false, which falls back to the built-in code. The field's text is
    // compared exactly as typed, without trimming.
    if (accepts_ ? accepts_(edtPwd->text()) : isAdvanceAccessCode(edtPwd->text())) {
        wrongEntries_ = 0;
        accept();
        return;
    }
    kz::messages().show({QStringLiteral("Password"),
                         QStringLiteral("Password Error!"),
                         kz::MessageIcon::Warning,
                         kz::MessageButtons::Ok,
                         {}});
    edtPwd->clear();
    edtPwd->setFocus();
    // Pre-increment: with two wrong entries counted, the third makes the count 3 and reaches the
    // limit, and the dialog rejects with the count back at 0.
    if (++wrongEntries_ >= kWrongEntriesAllowed) {
        wrongEntries_ = 0;
        reject();
    }
}
