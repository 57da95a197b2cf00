#pragma once

#include "station_setup.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace kz {

// The station's set-up: which cradles' ports are sockets, and the template. Reached only with
// the access code, so that nobody changes the template of a running line by accident.
class StationSetupDialog final : public QDialog {
    Q_OBJECT
public:
    StationSetupDialog(const StationSetup& current, QWidget* parent = nullptr);
    StationSetup chosenSetup() const;

private:
    void addPort(const QString& port, bool chosen);

    StationSetup current_;
    QListWidget* ports_ = nullptr;
    QLineEdit* extraPort_ = nullptr;
    QLineEdit* template_ = nullptr;
};

} // namespace kz
