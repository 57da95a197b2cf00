#pragma once

#include "record_store.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kz::web {

// One unit's whole history as JSON: {"serial": SERIAL, "attempts": [...]}, every attempt of the
// serial number, oldest first, as `history --json` writes it (with the station, port, operator,
// result, reason, firmware, configuration digest, rework and the attempt it replaced). Nothing
// when the records cannot be read.
std::optional<QByteArray> unitHistory(records::RecordStore& store, const QString& serial);

} // namespace kz::web
