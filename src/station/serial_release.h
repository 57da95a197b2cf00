#pragma once

#include <QString>

// Freeing the serial number an unfinished attempt of a stopped station still holds: the
// supervisor's act, from the station window or kz904-cli records release, recorded with who did
// it and why. Both say the outcome in the same words.
namespace kz {

struct SerialRelease {
    enum Outcome {
        Released,     // the number is free; the release is recorded
        Free,         // no attempt holds the number
        Programmed,   // a programmed unit holds it: a rework, not a release
        Alive,        // its station showed a sign of life lately: it may still be writing
        RecordsFailed // the records could not be opened, read or written
    };
    Outcome outcome = RecordsFailed;
    QString text; // one line for the person who asked
};

// Releases `serial` in the records at `databaseUrl`, as `station` and `operatorName`, for
// `reason` (which must not be empty).
SerialRelease releaseSerial(const QString& databaseUrl, const QString& serial,
                            const QString& reason, const QString& station,
                            const QString& operatorName);

} // namespace kz
