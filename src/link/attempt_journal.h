#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What the pager operations tell the production records about each programming attempt, and
// ask of them. The operations know the pager and the link; the journal knows the database, the
// station and the operator. Without a journal nothing is recorded and nothing is refused.
namespace kz {

// What started the attempt: a scanned label in the window, a Write, or a program run of the
// command line and the production station.
enum class AttemptKind { SerialRun, Write, Program };

// How an attempt ended.
enum class AttemptEnd {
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
    // Stopped on purpose before it ended (the program was told to stop at once).
    Interrupted,
};

// What is known of an attempt when it is recorded.
struct AttemptFacts {
    AttemptKind kind = AttemptKind::Write;
    QDateTime startedUtc;
    QString serial;
    QString port;
    QString firmware;            // "1.2.1"; empty until the header was read
    QString configurationSha256; // of the configuration sent; empty when nothing was sent
    bool rework = false;         // a serial number programmed again on purpose
    qint64 replacing = 0;        // the earlier attempt whose serial number this one takes over
    QString reason;              // an attempt that ended before writing: why, in words
};

// An earlier attempt that holds a serial number: the last one that programmed it, or one that
// is writing it now or was stopped while it did.
struct EarlierAttempt {
    qint64 id = 0;
    QDateTime timeUtc;
    QString station;
    QString port;
    // It programmed the unit. Otherwise it is unfinished: writing now at its station, or left
    // by a station that stopped; only a recorded release frees its number.
    bool succeeded = false;
};

class AttemptJournal {
public:
    virtual ~AttemptJournal() = default;

    // Whether attempts can be recorded now (the database opens and takes rows). False:
    // errorString() says why, and no attempt starts.
    virtual bool ready() = 0;

    struct Holder {
        bool failed = false; // the database could not be asked: errorString()
        std::optional<EarlierAttempt> earlier;
    };
    // Who holds `serial` now.
    virtual Holder holderOf(const QString& serial) = 0;

    enum class Begin { Begun, SerialTaken, Failed };
    // Records the attempt as begun (and as interrupted until it ends), before the first frame
    // that writes. Serial-number and program runs claim their serial number with it: of two
    // claims at the same moment exactly one is Begun. SerialTaken: `taker` names the attempt
    // that holds the number.
    virtual Begin begin(const AttemptFacts& facts, std::optional<EarlierAttempt>* taker) = 0;
    // Completes the begun attempt; `reason` says in words why it ended so (empty for a plain
    // success).
    virtual bool finish(AttemptEnd end, qint64 durationMs, const QString& reason) = 0;
    // Records an attempt that ended before it wrote anything.
    virtual bool add(const AttemptFacts& facts, AttemptEnd end, qint64 durationMs) = 0;
    // Records the attempt as interrupted on purpose, and why ("stopped by a second signal"):
    // the begun attempt is completed so; when none was begun (nothing was written yet), one
    // is added so, from `facts`.
    virtual bool interrupt(const AttemptFacts& facts, const QString& reason, qint64 durationMs) = 0;

    // The last failure, naming the database and the reason.
    virtual QString errorString() const = 0;
};

} // namespace kz
