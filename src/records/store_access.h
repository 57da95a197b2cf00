#pragma once

namespace kz::records {

// A reader (history, stats, a tally) opens the database so that it neither creates nor changes
// anything: it works on a read-only file, mount or PostgreSQL role.
enum class StoreAccess { ReadWrite, ReadOnly };

} // namespace kz::records
