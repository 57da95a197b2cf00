/*
 * Edits a copy of the station's set-up: ports as a checkable list, a template path, and an
 * optional new access code typed twice. The constructor lists the current ports checked, then the
 * system's other ports unchecked. accept() checks only the two code fields. After exec() the
 * caller reads chosenSetup() and newAccessCode(). The folder, records, station and operator pass
 * through unchanged from the set-up given.
 */
#include "station_setup_dialog.h"

#include "message_service.h"
#include "port_list.h"
#include "station_access_code.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz {

StationSetupDialog::StationSetupDialog(const StationSetup& current, QWidget* parent)
    : QDialog(parent), current_(current) {
    setObjectName(QStringLiteral("StationSetupDialog"));
    setWindowTitle(QStringLiteral("Production station set-up"));
    auto* layout = new QFormLayout(this);
    ports_ = new QListWidget(this);
    ports_->setObjectName(QStringLiteral("lstPorts"));
    // Current ports are listed first and checked even when the system no longer reports them, so a
    // chosen port stays visible.
    for (const QString& port : current.ports)
        addPort(port, true);
    // Only system ports not already chosen are added. A port typed in with Add can still repeat a
    // listed name; chosenSetup() keeps each name once.
    for (const QString& port : ports::systemPortNames())
        if (!current.ports.contains(port))
            addPort(port, false);
    layout->addRow(QStringLiteral("&Sockets (ports):"), ports_);

    auto* extraRow = new QHBoxLayout;
    extraPort_ = new QLineEdit(this);
    extraPort_->setObjectName(QStringLiteral("edtExtraPort"));
    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    extraRow->addWidget(extraPort_, 1);
    extraRow->addWidget(add);
    // A label beside a row of several controls gets no buddy by itself: without one its '&'
    // would show instead of marking the key that reaches the field.
    auto* extraLabel = new QLabel(QStringLiteral("Another &port:"), this);
    extraLabel->setBuddy(extraPort_);
    layout->addRow(extraLabel, extraRow);
    connect(add, &QPushButton::clicked, this, [this] {
        // The typed port is trimmed and added checked. A blank entry adds nothing, and the field
        // is cleared either way.
        if (!extraPort_->text().trimmed().isEmpty())
            addPort(extraPort_->text().trimmed(), true);
        extraPort_->clear();
    });

    auto* templateRow = new QHBoxLayout;
    template_ = new QLineEdit(current.templateFile, this);
    template_->setObjectName(QStringLiteral("edtTemplate"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    templateRow->addWidget(template_, 1);
    templateRow->addWidget(browse);
    auto* templateLabel = new QLabel(QStringLiteral("&Template:"), this);
    templateLabel->setBuddy(template_);
    layout->addRow(templateLabel, templateRow);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getOpenFileName(this, QStringLiteral("Template"), template_->text(),
                                         QStringLiteral("Table files (*.tbl);;All files (*)"));
        // A cancelled file dialog returns an empty name, which leaves the template field as it
        // was.
        if (!chosen.isEmpty())
            template_->setText(chosen);
    });

    newCode_ = new QLineEdit(this);
    newCode_->setObjectName(QStringLiteral("edtNewAccessCode"));
    newCode_->setEchoMode(QLineEdit::Password);
    // newAccessCode() hands this text on as typed, and the caller changes the code only when it is
    // not empty.
    newCode_->setPlaceholderText(QStringLiteral("empty: keep the access code"));
    repeatCode_ = new QLineEdit(this);
    repeatCode_->setObjectName(QStringLiteral("edtRepeatAccessCode"));
    repeatCode_->setEchoMode(QLineEdit::Password);
    layout->addRow(QStringLiteral("New access code:"), newCode_);
    layout->addRow(QStringLiteral("The new code again:"), repeatCode_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

void StationSetupDialog::addPort(const QString& port, bool chosen) {
    auto* item = new QListWidgetItem(port, ports_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
}

QString StationSetupDialog::newAccessCode() const {
    return newCode_->text();
}

void StationSetupDialog::accept() {
    const QString code = newCode_->text();
    // Two checks, in order: the fields must match, and a non-empty code needs at least kShortest
    // characters. "abc" typed twice is refused, while two empty fields pass.
    QString refusal;
    if (code != repeatCode_->text())
        refusal = QStringLiteral("The new access code was typed differently the second time.");
    else if (!code.isEmpty() && code.size() < StationAccessCode::kShortest)
        refusal = QStringLiteral("An access code has at least %1 characters.")
                      .arg(StationAccessCode::kShortest);
    if (!refusal.isEmpty()) {
        // On refusal both fields are emptied and the focus goes back to the first, and the dialog
        // stays open. The ports and the template keep what was entered.
        warn(refusal);
        newCode_->clear();
        repeatCode_->clear();
        newCode_->setFocus();
        return;
    }
    QDialog::accept();
}

StationSetup StationSetupDialog::chosenSetup() const {
    // Starting from the set-up given keeps the fields this dialog does not show. The ports are
    // rebuilt from the checked items in list order, each name once, and the template path is
    // trimmed.
    StationSetup setup = current_;
    setup.ports.clear();
    for (int i = 0; i < ports_->count(); ++i)
        if (ports_->item(i)->checkState() == Qt::Checked &&
            !setup.ports.contains(ports_->item(i)->text()))
            setup.ports << ports_->item(i)->text();
    setup.templateFile = template_->text().trimmed();
    return setup;
}

} // namespace kz
