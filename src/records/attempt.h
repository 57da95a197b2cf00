#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// One programming attempt as the production records keep it: which unit, when, where, by whom,
// with which configuration, and how it ended.
namespace kz::records {

// What started the attempt: the window's scan of a label, a Write of the window or of
// `kz904-cli write`, or a program run of `kz904-cli program` and the production station.
// A release is no attempt at a pager: the recorded act of freeing the serial number an
// unfinished attempt of a crashed station still held.
enum class AttemptKind { SerialRun, Write, Program, Release };

enum class AttemptResult {
    Success,
    WriteFail,
    VerifyFail,
    SingleChannelRefused,
    NoProgrammer,
    VersionReadFail,
    HeaderReadFail,
    SerialReadFail,
    SerialChecksumError,
    DuplicateRefused,
    // The attempt began writing and has not ended (or never will: the program was stopped).
    Interrupted,
    // A release: the serial number of the attempt it replaces is free again.
    Released,
};

// The names stored in the database and shown to the user: "serial-run", "write", "program";
// "success", "write-fail", ... "interrupted".
QString kindName(AttemptKind kind);
std::optional<AttemptKind> kindFromName(const QString& name);
QString resultName(AttemptResult result);
std::optional<AttemptResult> resultFromName(const QString& name);
// Every result name, in the order of the enumeration.
QStringList resultNames();

// Whether an attempt that ended so counts as a pager that failed. A number refused before
// anything was written (programmed before, or held by another attempt), an attempt that has not
// ended or was stopped, and a release are no failed pager.
bool countsAsFailure(AttemptResult result);

struct Attempt {
    qint64 id = 0;  // set by the store
    QDateTime time; // when the attempt began, UTC, to the millisecond
    QString station;
    QString port; // the device path as opened
    QString operatorName;
    AttemptKind kind = AttemptKind::Write;
    QString serial; // empty when it is not known
    AttemptResult result = AttemptResult::Interrupted;
    qint64 durationMs = 0;
    QString firmware;            // "1.2.1"; empty when the header was never read
    QString configurationSha256; // 64 lower-case hexadecimal digits
    QString toolVersion;         // "1.0.8"
    QString templateFile;        // the table file the configuration came from; empty when none
    bool rework = false;         // a serial number programmed again on purpose
    QString templateSha256;      // of the table file as read; empty when there was none
    qint64 replaces = 0;         // a rework: the attempt it took the serial number over from;
                                 // a release: the attempt whose claim it freed
    QString reason;              // why it ended so, in words; empty for a plain success

    bool operator==(const Attempt&) const = default;
};

} // namespace kz::records
