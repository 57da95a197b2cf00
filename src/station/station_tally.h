#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A station's pass, fail and total since the start of the day or of the shift, whichever came
// later, counted from the production records (so a restart keeps them). The shift's start is
// kept in a small file of the station's folder.
namespace kz {

struct Tally {
    qint64 passed = 0;
    qint64 failed = 0;
    qint64 total() const { return passed + failed; }
};

class StationTally {
public:
    StationTally(QString databaseUrl, QString station, QString folder);

    // Counts the program attempts of this station; nothing (errorString()) when the records
    // cannot be read.
    std::optional<Tally> count();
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
