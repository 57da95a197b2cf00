#pragma once

#include "store_url.h"

#include <QDateTime>
#include <QString>
#include <QTextStream>

#include <functional>
#include <optional>
#include <vector>

// The production records of a line at a million attempts of some 250,000 serial numbers (four
// each, far apart in time), one every 30 seconds from the first, of eight stations and twenty
// operators; the first attempt of each serial number holds it, as a programmed unit does; one
// attempt in ten failed verification.
inline constexpr int kAttempts = 1'000'000;
inline constexpr int kSerials = 250'000;
inline constexpr int kAttemptEverySeconds = 30;

// The serial number of the n-th unit: "948GH3d0000042".
QString serialNumber(int n);
double median(std::vector<double> values);

// Writes the attempts, from `first` on, into the records at `url` (made by a store first) and
// reports how long it took on `out`; the first failure, empty when none.
QString fillRecords(const QString& url, const QDateTime& first, QTextStream& out);

// The PostgreSQL server a benchmark is also run on: --postgres URL, else KZ904_BENCH_POSTGRES;
// empty for none. Parses the benchmark's command line (`description`, --help).
QString postgresServer(const QString& description);

// Fills the records with the million attempts from `first` on SQLite in a temporary folder and,
// when `postgresUrl` names a server, in a database of the benchmark's own there (dropped at the
// end), and runs `measure` on each with the backend's name and the records' URL. False when
// records could not be made (the reason printed on `out`).
bool onEachBackend(const QString& postgresUrl, const QDateTime& first, QTextStream& out,
                   const std::function<void(const QString& backend, const QString& url)>& measure);

// A database of the benchmark's own on the server of `url`: its location (the password goes to
// PGPASSWORD, where the children find it); nothing, with the failure in `error`.
std::optional<kz::records::StoreLocation> scratchPostgres(const QString& url, QString* error);
// Its URL without the password.
QString urlOf(const kz::records::StoreLocation& location);
// Runs `statements` on a connection of its own; the first failure, empty when none.
QString runStatements(const kz::records::StoreLocation& location, const QStringList& statements);
