#pragma once

#include <QString>

#include <optional>

namespace kz::records {

class StoreConnection;

// The version of the production records' tables this program reads and writes. A later
// version of KZ904 that changes them raises it, and this one then refuses such a database
// instead of writing rows the newer program would misread.
//
// Version 2 adds the indexes of the questions a line asks often (a day's yield, a station's or an
// operator's day), and the columns that trace a unit: the template's own hash, the attempt a
// rework or a release replaced, the reason an attempt ended so, and an unfinished attempt's last
// sign of life. A reader refuses a database of version 1 (a writer of this version brings it up
// to date at its first opening).
inline constexpr int kSchemaVersion = 2;

// Makes sure the connection's database holds this program's production records: uses one of
// this version, brings one of an older version up to date (upgradeSchema), creates them (in one
// transaction) in a database without tables, and refuses a newer version or another program's
// tables without changing anything.
bool prepareSchema(StoreConnection& connection, QString* reason);

// The random number that names the database (0 when it has none); nothing on a failure.
std::optional<qint64> identityOf(StoreConnection& connection, QString* reason);

// Brings the tables of `version` up to this program's version, inside the caller's transaction
// that holds the write lock: it adds what the newer version adds and stores the new version.
bool upgradeSchema(StoreConnection& connection, qint64 version, QString* reason);

} // namespace kz::records
