#pragma once

#include "attempt.h"
#include "store_access.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The production records: one row per programming attempt, in SQLite (one PC, the default) or
// PostgreSQL (the stations of a line share one database). A store belongs to the thread that
// opened it; every thread that records opens its own.
namespace kz::records {

class StoreConnection;

// Which attempts a question is about; every condition that is set must hold.
struct HistoryFilter {
    QString serial{};                  // empty: every serial number
    std::optional<QDateTime> from{};   // attempts that began at or after this instant
    std::optional<QDateTime> before{}; // attempts that began before this instant
    std::optional<AttemptResult> result{};
    QString station{};      // empty: every station
    QString operatorName{}; // empty: every operator
};

// Minute: the UTC minute "2026-12-13T14:05", from which a chart counts the hours of any time
// zone (an offset of half or three quarters of an hour, a day with a change of summer time).
enum class StatsGrouping { None, Day, Station, Operator, Minute };

struct StatsRow {
    QString group; // the UTC day "2026-12-13", the station, the operator or the UTC minute;
                   // empty for None
    qint64 attempts = 0;
    // Attempts by result, every result that occurs; success among them.
    std::map<AttemptResult, qint64> byResult;
    // When the group's first and last attempts began; invalid without attempts.
    QDateTime first{};
    QDateTime last{};
};

// How many failed attempts of one result ended with one reason (the reason in words as the
// records keep it; empty for the attempts recorded before reasons were).
struct ReasonCount {
    QString reason;
    AttemptResult result = AttemptResult::WriteFail;
    qint64 attempts = 0;
};

// The longest text of each field among the attempts of a filter, in characters (Unicode code
// points), 0 when there is none: what a table of them needs for its columns, without reading
// them twice.
struct AttemptLengths {
    qint64 attempts = 0;
    int serial = 0;
    int station = 0;
    int port = 0;
    int operatorName = 0;
    int kind = 0;
    int durationMs = 0; // digits
    int firmware = 0;
    int toolVersion = 0;
    int result = 0;       // among the attempts that were no rework
    int reworkResult = 0; // among the reworks
    int templateFile = 0;
};

// Who may program a serial number in `begin`.
struct SerialClaim {
    // False: the attempt claims no serial number (a Write keeps the pager's own).
    bool claim = false;
    // The attempt that holds the serial number now and that the operator agreed to replace (the
    // unit is programmed again): its id. 0: the serial number must be free.
    qint64 replacing = 0;
};

// How long an unfinished attempt counts as alive after its station's last sign of life. Stations
// beat every few seconds while they write (RecordedAttempts); this is several beats, and longer
// than any wait of the link for the programmer.
inline constexpr qint64 kAliveWindowMs = 30000;

class RecordStore {
public:
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Opens the store at `url`: "sqlite:PATH", a plain PATH (SQLite), or
    // "postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME". A password left out comes from
    // PGPASSWORD or the password file, as libpq has it. An empty database gets the schema; a
    // database with a newer schema, or with tables of another program, is refused and left as
    // it is. Returns nothing when the store cannot be used; `error` then names the database and
    // the reason, never the password. Opened for reading, the store creates, changes and locks
    // nothing (an empty or missing database is refused): it serves on a read-only file, mount
    // or PostgreSQL role, and writing through it fails.
    static std::unique_ptr<RecordStore> open(const QString& url, QString* error,
                                             StoreAccess access = StoreAccess::ReadWrite);

    // The database as it may be shown: the SQLite file's path or the URL without its password.
    QString name() const;
    // The last failure: "<name>: <reason>".
    QString errorString() const;

    enum class Begin { Begun, SerialTaken, Failed };
    // Stores `attempt` with the result `interrupted`, committed before the first frame that
    // writes is sent; sets attempt.id. With `claim.claim`, the attempt takes its serial number
    // in the same transaction: when another attempt holds it (and is not `claim.replacing`),
    // nothing is stored and the result is SerialTaken. Of two processes or stations claiming one
    // serial number at the same moment, exactly one gets Begun.
    Begin begin(Attempt& attempt, SerialClaim claim = {});
    // Completes a begun attempt: its result and duration. An attempt that did not succeed gives
    // its serial number back.
    bool finish(const Attempt& attempt);
    // Notes that the begun attempt `id` goes on (its station's sign of life, on the database's
    // clock) and how long it has run so far. A station beats while it writes; another one
    // treats an unfinished attempt as alive while its last beat is recent.
    bool heartbeat(qint64 id, qint64 durationMs);

    // Frees the serial number an unfinished attempt holds, once its station shows no sign of
    // life for `aliveWindowMs`: the attempt stays `interrupted`, and the release is recorded as
    // a row of its own (kind release, result released) that names the attempt it freed, the
    // station, the operator and `release.reason`. Sets release.id.
    struct Release {
        enum Kind { Released, Free, Ended, Alive, Failed } kind = Failed;
        Attempt holder;      // the attempt that held the number (Released, Ended, Alive)
        qint64 silentMs = 0; // how long the holder has shown no sign of life (Released, Alive)
    };
    Release release(Attempt& release, qint64 aliveWindowMs = kAliveWindowMs);

    // Stores an attempt that ended before it wrote anything (its result and duration set);
    // sets attempt.id.
    bool add(Attempt& attempt);

    // The attempt that holds `serial`: the last one that programmed it, or one that is writing
    // it now or was stopped while it did. Nothing when the serial number is free (or on a
    // failure: errorString() is then set and `failed` true).
    std::optional<Attempt> claimHolder(const QString& serial, bool* failed = nullptr);

    // Reads the attempts `filter` selects, oldest first, and hands each to `visit` as the
    // database returns it: none is kept, so an export of millions of attempts needs no more
    // memory than one. Stops reading when `visit` returns false. False on a failure of the
    // database (errorString() is then set), also when some attempts were visited already.
    bool eachAttempt(const HistoryFilter& filter, const std::function<bool(const Attempt&)>& visit);
    // The attempts `filter` selects, oldest first, collected: for the few of one unit or one
    // shift; an export uses eachAttempt().
    std::optional<std::vector<Attempt>> history(const HistoryFilter& filter);
    // The number of attempts `filter` selects and the longest text of their fields.
    std::optional<AttemptLengths> lengths(const HistoryFilter& filter);
    // Attempts by result in each group, among those `filter` selects; groups in text order.
    std::optional<std::vector<StatsRow>> stats(StatsGrouping grouping,
                                               const HistoryFilter& filter = {});
    // The newest `limit` attempts `filter` selects, the newest first: what a station did last.
    std::optional<std::vector<Attempt>> latest(const HistoryFilter& filter, int limit);
    // The failed attempts (countsAsFailure) among those `filter` selects, counted by result and
    // reason, the most frequent first.
    std::optional<std::vector<ReasonCount>> failureReasons(const HistoryFilter& filter);

private:
    RecordStore();
    // For the questions of record_queries.cpp.
    StoreConnection& connection();
    void fail(const QString& what, const QString& reason);

    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace kz::records
