/*
 * Records each pager attempt in a records::RecordStore, which ready() opens on first need and
 * keeps. An attempt either runs begin and then finish, with its row held in begun_ and a heartbeat
 * timer reporting elapsed time while it lasts, or is written whole by add. interrupt chooses
 * between the two by whether a row is begun. rowOf builds every row from the attempt's facts plus
 * the station, operator, tool version and template file held here. Store failures are copied into
 * error_ by failed(), and interruption_ keeps the reason of the last deliberate stop.
 */
#include "recorded_attempts.h"

#include "program_identity.h"

#include <QCryptographicHash>
#include <QFile>

namespace kz {

namespace {

records::AttemptKind kindOf(AttemptKind kind) {
    switch (kind) {
    case AttemptKind::SerialRun:
        return records::AttemptKind::SerialRun;
    case AttemptKind::Write:
        return records::AttemptKind::Write;
    case AttemptKind::Program:
        return records::AttemptKind::Program;
    }
    // Only a value outside the enumeration reaches this return.
    return records::AttemptKind::Write;
}

} // namespace

records::AttemptResult recordedResultOf(AttemptEnd end) {
    using R = records::AttemptResult;
    switch (end) {
    case AttemptEnd::Success:
        return R::Success;
    case AttemptEnd::WriteFail:
        return R::WriteFail;
    case AttemptEnd::VerifyFail:
        return R::VerifyFail;
    case AttemptEnd::SingleChannelRefused:
        return R::SingleChannelRefused;
    case AttemptEnd::NoProgrammer:
        return R::NoProgrammer;
    case AttemptEnd::VersionReadFail:
        return R::VersionReadFail;
    case AttemptEnd::HeaderReadFail:
        return R::HeaderReadFail;
    case AttemptEnd::SerialReadFail:
        return R::SerialReadFail;
    case AttemptEnd::SerialChecksumError:
        return R::SerialChecksumError;
    case AttemptEnd::DuplicateRefused:
        return R::DuplicateRefused;
    case AttemptEnd::Interrupted:
        return R::Interrupted;
    }
    // Reached only by a value the switch does not name.
    return R::Interrupted;
}

namespace {

EarlierAttempt earlierOf(const records::Attempt& row) {
    // The last field is true only for a Success result.
    return EarlierAttempt{row.id, row.time, row.station, row.port,
                          row.result == records::AttemptResult::Success};
}

} // namespace

RecordedAttempts::RecordedAttempts(QString databaseUrl, QString station, QString operatorName)
    : url_(std::move(databaseUrl)), station_(std::move(station)),
      operator_(std::move(operatorName)) {}

RecordedAttempts::~RecordedAttempts() = default;

// Always false, so a caller can write `done || failed()` and get false with the store's error
// kept. Called only once store_ exists.
bool RecordedAttempts::failed() {
    error_ = store_->errorString();
    return false;
}

bool RecordedAttempts::ready() {
    if (store_)
        return true;
    // A store that cannot be opened leaves store_ null and error_ set, so the next call tries
    // again.
    store_ = records::RecordStore::open(url_, &error_);
    return store_ != nullptr;
}

AttemptJournal::Holder RecordedAttempts::holderOf(const QString& serial) {
    Holder holder;
    if (!ready()) {
        holder.failed = true;
        return holder;
    }
    bool failedToAsk = false;
    if (const auto row = store_->claimHolder(serial, &failedToAsk))
        holder.earlier = earlierOf(*row);
    // failedToAsk is set by the store apart from the row it returns; when set, the holder is
    // marked failed and the store's error kept.
    if (failedToAsk) {
        holder.failed = true;
        failed();
    }
    return holder;
}

namespace {

// The SHA-256 of a table file's bytes; empty when there is no file or it cannot be read.
QString fileSha256(const QString& path) {
    // No template file: no hash.
    if (path.isEmpty())
        return {};
    QFile file(path);
    // A table file is 512 bytes; anything much larger is no template and gets no hash.
    constexpr qint64 kLargest = 1 << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargest)
        return {};
    return QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

} // namespace

records::Attempt RecordedAttempts::rowOf(const AttemptFacts& facts) const {
    records::Attempt row;
    row.time = facts.startedUtc;
    row.station = station_;
    row.port = facts.port;
    row.operatorName = operator_;
    row.kind = kindOf(facts.kind);
    row.serial = facts.serial;
    row.firmware = facts.firmware;
    row.configurationSha256 = facts.configurationSha256;
    row.toolVersion = programVersionNumber();
    // The template file is asked at every row, so a source that changes is followed.
    row.templateFile = templateSource_ ? templateSource_() : QString();
    // A hash given to setTemplateSource wins; otherwise the file is read and hashed now.
    row.templateSha256 = templateSha256_.isEmpty() ? fileSha256(row.templateFile) : templateSha256_;
    row.rework = facts.rework;
    return row;
}

AttemptJournal::Begin RecordedAttempts::begin(const AttemptFacts& facts,
                                              std::optional<EarlierAttempt>* taker) {
    // Cleared first so the reason of an earlier interruption is never reported for this attempt.
    interruption_.clear();
    if (!ready())
        return Begin::Failed;
    begun_ = rowOf(facts);
    // A Write claims no serial number; the other kinds ask the store to claim it, passing on
    // whether the attempt replaces a holder.
    const bool claims = facts.kind != AttemptKind::Write;
    switch (store_->begin(begun_, records::SerialClaim{claims, facts.replacing})) {
    case records::RecordStore::Begin::Begun:
        begunClock_.start();
        // The timer is made and connected once, then restarted at each attempt, so beats are never
        // doubled.
        if (!heartbeat_) {
            heartbeat_ = std::make_unique<QTimer>();
            heartbeat_->setInterval(kHeartbeatMs);
            QObject::connect(heartbeat_.get(), &QTimer::timeout, [this] { beat(); });
        }
        heartbeat_->start();
        return Begin::Begun;
    case records::RecordStore::Begin::SerialTaken:
        // The taker is filled only when the caller asked and the holder could be read; otherwise
        // it is left as it was.
        if (taker) {
            if (const auto row = store_->claimHolder(facts.serial))
                *taker = earlierOf(*row);
        }
        return Begin::SerialTaken;
    case records::RecordStore::Begin::Failed:
        // Falls through to failed(), which keeps the store's error.
        break;
    }
    failed();
    return Begin::Failed;
}

void RecordedAttempts::beat() {
    // The pager operations pump events while they wait for the programmer, so the beats go on
    // through the whole transfer. A beat that fails is no failure of the attempt: the end is
    // what must be recorded, and its own failure is told.
    if (store_ && begun_.id != 0)
        store_->heartbeat(begun_.id, begunClock_.elapsed());
}

bool RecordedAttempts::finish(AttemptEnd end, qint64 durationMs, const QString& reason) {
    // Stopped first, so no beat is sent for a row that is being closed.
    if (heartbeat_)
        heartbeat_->stop();
    // An id of 0 means no row is begun, so there is nothing to finish.
    if (!store_ || begun_.id == 0)
        return false;
    begun_.result = recordedResultOf(end);
    begun_.durationMs = durationMs;
    begun_.reason = reason;
    const bool done = store_->finish(begun_);
    // Cleared whether or not the store took it, so later beats and an interrupt leave the closed
    // row alone.
    begun_ = records::Attempt{};
    return done || failed();
}

// Writes the whole row in one step, with no heartbeat, for an attempt that never began in the
// store.
bool RecordedAttempts::add(const AttemptFacts& facts, AttemptEnd end, qint64 durationMs) {
    interruption_.clear();
    if (!ready())
        return false;
    records::Attempt row = rowOf(facts);
    row.result = recordedResultOf(end);
    row.durationMs = durationMs;
    row.reason = facts.reason;
    return store_->add(row) || failed();
}

bool RecordedAttempts::interrupt(const AttemptFacts& facts, const QString& reason,
                                 qint64 durationMs) {
    // The row keeps the reason, and so does the outcome the operator sees.
    const bool begun = store_ && begun_.id != 0;
    AttemptFacts stopped = facts;
    stopped.reason = reason;
    // A begun row is closed as Interrupted. Otherwise a new Interrupted row is added, carrying the
    // reason in its facts.
    const bool done = begun ? finish(AttemptEnd::Interrupted, durationMs, reason)
                            : add(stopped, AttemptEnd::Interrupted, durationMs);
    // Set after the call, because add clears interruption_ on entry.
    interruption_ = reason;
    return done;
}

} // namespace kz
