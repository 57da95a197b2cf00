#include "recorded_attempts.h"

#include "program_identity.h"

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
    return R::Interrupted;
}

namespace {

EarlierAttempt earlierOf(const records::Attempt& row) {
    return EarlierAttempt{row.id, row.time, row.station, row.port,
                          row.result == records::AttemptResult::Success};
}

} // namespace

RecordedAttempts::RecordedAttempts(QString databaseUrl, QString station, QString operatorName)
    : url_(std::move(databaseUrl)), station_(std::move(station)),
      operator_(std::move(operatorName)) {}

RecordedAttempts::~RecordedAttempts() = default;

bool RecordedAttempts::failed() {
    error_ = store_->errorString();
    return false;
}

bool RecordedAttempts::ready() {
    if (store_)
        return true;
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
    if (failedToAsk) {
        holder.failed = true;
        failed();
    }
    return holder;
}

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
    row.templateFile = templateSource_ ? templateSource_() : QString();
    row.rework = facts.rework;
    return row;
}

AttemptJournal::Begin RecordedAttempts::begin(const AttemptFacts& facts,
                                              std::optional<EarlierAttempt>* taker) {
    interruption_.clear();
    if (!ready())
        return Begin::Failed;
    begun_ = rowOf(facts);
    const bool claims = facts.kind != AttemptKind::Write;
    switch (store_->begin(begun_, records::SerialClaim{claims, facts.replacing})) {
    case records::RecordStore::Begin::Begun:
        return Begin::Begun;
    case records::RecordStore::Begin::SerialTaken:
        if (taker) {
            if (const auto row = store_->claimHolder(facts.serial))
                *taker = earlierOf(*row);
        }
        return Begin::SerialTaken;
    case records::RecordStore::Begin::Failed:
        break;
    }
    failed();
    return Begin::Failed;
}

bool RecordedAttempts::finish(AttemptEnd end, qint64 durationMs) {
    if (!store_ || begun_.id == 0)
        return false;
    begun_.result = recordedResultOf(end);
    begun_.durationMs = durationMs;
    const bool done = store_->finish(begun_);
    begun_ = records::Attempt{};
    return done || failed();
}

bool RecordedAttempts::add(const AttemptFacts& facts, AttemptEnd end, qint64 durationMs) {
    interruption_.clear();
    if (!ready())
        return false;
    records::Attempt row = rowOf(facts);
    row.result = recordedResultOf(end);
    row.durationMs = durationMs;
    return store_->add(row) || failed();
}

bool RecordedAttempts::interrupt(const AttemptFacts& facts, const QString& reason,
                                 qint64 durationMs) {
    // The row's result says `interrupted`; the records have no column for the reason yet, so it
    // is kept here for the outcome the operator sees.
    const bool begun = store_ && begun_.id != 0;
    const bool done = begun ? finish(AttemptEnd::Interrupted, durationMs)
                            : add(facts, AttemptEnd::Interrupted, durationMs);
    interruption_ = reason;
    return done;
}

} // namespace kz
