#pragma once

#include <QString>

namespace kz::records {

class StoreConnection;

// The version of the production records' tables this program reads and writes. A later
// version of KZ904 that changes them raises it, and this one then refuses such a database
// instead of writing rows the newer program would misread.
inline constexpr int kSchemaVersion = 1;

// Makes sure the connection's database holds this program's production records: uses one of
// this version, creates them (in one transaction) in a database without tables, and refuses a
// newer version or another program's tables without changing anything.
bool prepareSchema(StoreConnection& connection, QString* reason);

} // namespace kz::records
