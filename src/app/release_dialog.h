#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

namespace kz {

// Asks which serial number to release and why: a supervisor frees the number an unfinished
// attempt of a stopped station holds. Both are needed; the reason goes into the records.
class ReleaseDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ReleaseDialog(QWidget* parent = nullptr);
    QString serial() const;
    QString reason() const;

private:
    void enableRelease();

    QLineEdit* serial_ = nullptr;
    QLineEdit* reason_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace kz
