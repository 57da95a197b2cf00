#pragma once

#include "station_setup.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace kz {

// The station's set-up: which cradles' ports are sockets, the template, and a new supervisor's
// access code if one is wanted. Reached only with the access code, so that nobody changes the
// template of a running line by accident.
class StationSetupDialog final : public QDialog {
    Q_OBJECT
public:
    StationSetupDialog(const StationSetup& current, QWidget* parent = nullptr);
    StationSetup chosenSetup() const;
    // The new access code the supervisor typed twice; empty: keep the one there is.
    QString newAccessCode() const;

    // Refuses a new code typed differently twice or too short, and stays open.
    void accept() override;

private:
    void addPort(const QString& port, bool chosen);

    StationSetup current_;
    QListWidget* ports_ = nullptr;
    QLineEdit* extraPort_ = nullptr;
    QLineEdit* template_ = nullptr;
    QLineEdit* newCode_ = nullptr;
    QLineEdit* repeatCode_ = nullptr;
};

} // namespace kz
