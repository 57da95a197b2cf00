#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// The access dialog in front of the Advance Setting page. Its settings can stop a pager from
// receiving, so they are kept out of the way of everyday programming behind an access code.
//
// The dialog is created once and kept for the whole run, and so is its count of wrong entries:
// Cancel does not reset it, and the third wrong entry in a row closes the dialog. It is accepted
// only when the code was right.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    // `accepts`: which codes open the way; none: the Advance access code. The production
    // station asks for its supervisor's code with this dialog.
    using CodeCheck = std::function<bool(const QString&)>;
    explicit TPasswordDlg(QWidget* parent = nullptr, CodeCheck accepts = {});

    static bool isAdvanceAccessCode(const QString& code);

    QLineEdit* edtPwd = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOKClick();
    // Every time the dialog comes up the code field starts empty, with the focus.
    void FormActivate();

    int wrongEntries() const { return wrongEntries_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CodeCheck accepts_;
    int wrongEntries_ = 0;
};
