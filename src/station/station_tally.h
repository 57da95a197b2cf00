#pragma once

#include <QDateTime>
#include <QString>

#include <deque>
#include <map>
#include <optional>

// A station's pass, fail and total since the start of the day or of the shift, whichever came
// later, its units per hour, and the last results of each of its sockets. Loaded from the
// production records (so a restart keeps them), then kept up to date from the station's own
// results as they come, without asking the records again for every unit. The shift's start is
// kept in a small file of the station's folder.
namespace kz {

// One result of a socket, as the station shows it in the socket's recent results.
struct RecentResult {
    QDateTime time; // when the attempt began, UTC
    QString serial;
    QString result; // the records' result word: "success", "write-fail", ...
    QString reason;
};

class Tally {
public:
    // How many of a socket's results are kept.
    static constexpr std::size_t kRecentPerSocket = 10;

    // One attempt of the station ended. A pass counts as passed; a pager that failed as
    // failed; a number refused before anything was written (programmed before and skipped, or
    // held by another attempt), an attempt stopped by the station's end and one the records
    // could not keep are neither: no pager failed. Every one of them is a recent result.
    void add(const QString& port, const RecentResult& result);

    qint64 passed() const { return passed_; }
    qint64 failed() const { return failed_; }
    qint64 total() const { return passed_ + failed_; }
    // The passes of the last hour before `now`; empty while the station has worked less than
    // five minutes of the shift, too little to tell a rate from.
    std::optional<double> unitsPerHour(const QDateTime& now) const;
    // The socket's last results, the newest first.
    const std::deque<RecentResult>& recent(const QString& port) const;

    static bool countsAsPassed(const QString& result);
    static bool countsAsFailed(const QString& result);

private:
    qint64 passed_ = 0;
    qint64 failed_ = 0;
    QDateTime firstAttempt_;
    std::deque<QDateTime> passTimes_; // of the last hour at most
    std::map<QString, std::deque<RecentResult>> recent_;
};

class StationTally {
public:
    StationTally(QString databaseUrl, QString station, QString folder);

    // The program attempts of this station since since(); nothing (errorString()) when the
    // records cannot be read.
    std::optional<Tally> load();
    // A new shift starts now: the counts start from zero. False when it cannot be kept.
    bool startShift();
    QDateTime since() const;
    QString errorString() const { return error_; }

private:
    QString shiftFile() const;

    QString url_;
    QString station_;
    QString folder_;
    QString error_;
};

} // namespace kz
