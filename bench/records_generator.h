#pragma once

#include "store_url.h"

#include <QDateTime>
#include <QString>
#include <QTextStream>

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

// A database of the benchmark's own on the server of `url`: its location (the password goes to
// PGPASSWORD, where the children find it); nothing, with the failure in `error`.
std::optional<kz::records::StoreLocation> scratchPostgres(const QString& url, QString* error);
// Its URL without the password.
QString urlOf(const kz::records::StoreLocation& location);
// Runs `statements` on a connection of its own; the first failure, empty when none.
QString runStatements(const kz::records::StoreLocation& location, const QStringList& statements);
