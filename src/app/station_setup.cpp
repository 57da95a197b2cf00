/*
 * Reads and writes the supervisor's last ports and template under two keys of the given settings;
 * keys that are absent read as an empty list and an empty string.
 */
#include "station_setup.h"

#include <QSettings>

namespace kz {

namespace {

const QString kPortsKey = QStringLiteral("station/ports");
const QString kTemplateKey = QStringLiteral("station/template");

} // namespace

ChosenStationSetup chosenStationSetup(const QSettings& settings) {
    return {settings.value(kPortsKey).toStringList(), settings.value(kTemplateKey).toString()};
}

void keepChosenStationSetup(QSettings& settings, const StationSetup& setup) {
    settings.setValue(kPortsKey, setup.ports);
    settings.setValue(kTemplateKey, setup.templateFile);
    settings.sync();
}

} // namespace kz
