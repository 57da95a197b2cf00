#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace kz {

// What the station works with: its sockets' ports, the template every pager gets, the folder of
// the day's log, and the production records with the station and operator that record.
struct StationSetup {
    QStringList ports;
    QString templateFile;
    QString folder;
    QString databaseUrl;
    QString station;
    QString operatorName;
};

// The ports and the template a supervisor chose last, kept in the program's settings so that the
// next start of the station is ready without a new set-up.
struct ChosenStationSetup {
    QStringList ports;
    QString templateFile;
};
ChosenStationSetup chosenStationSetup(const QSettings& settings);
void keepChosenStationSetup(QSettings& settings, const StationSetup& setup);

} // namespace kz
