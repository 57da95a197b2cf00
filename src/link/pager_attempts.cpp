// The production records of Write and the serial-number run: every attempt is recorded, one that
// cannot be does not start, an attempt is recorded as begun before the first frame that writes,
// and a serial number that an earlier attempt holds is programmed again only when the operator
// says so.
#include "configuration_digest.h"
#include "message_service.h"
#include "operation_scope.h"
#include "pager_host.h"
#include "pager_operations.h"
#include "serial_run_host.h"
#include "stop_request.h"
#include "transfer_steps.h"

namespace kz {

namespace {

// The records keep times in UTC; the messages show them in this machine's local time, e.g.
// "2024-…" style "yyyy-MM-dd hh:mm:ss" with a 24-hour clock.
QString localTimeText(const QDateTime& utc) {
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

// Shown by startAttempt, settleEarlierHolder and beginAttempt, each time before any frame that
// writes, which is why the closing line can say nothing was written.
QString PagerOperations::recordsUnusableText(const QString& reason) {
    return QStringLiteral("The production records cannot be used:\n%1\n\nNothing was written to "
                          "the pager.")
        .arg(reason);
}

// The earlier attempt's time, station and port fill %2 to %4; settleEarlierHolder shows this as a
// Yes/No question whose default is No.
QString PagerOperations::reprogramQuestionText(const QString& serial,
                                               const EarlierAttempt& earlier) {
    return QStringLiteral("Serial No. %1 was programmed on %2 at station %3, port %4.")
               .arg(serial, localTimeText(earlier.timeUtc), earlier.station, earlier.port) +
           QStringLiteral("\n\nProgram this pager again with the same serial number?");
}

// The serial fills both %1 markers, so the release command it names carries the same serial number
// as the first sentence.
QString PagerOperations::unfinishedHolderText(const QString& serial,
                                              const EarlierAttempt& earlier) {
    return QStringLiteral("Serial No. %1 has an unfinished attempt of %2 at station %3, port "
                          "%4.\n\nThat station may still be writing it. If it stopped, release "
                          "the number first (kz904-cli records release %1 --reason TEXT).\n"
                          "Nothing was written to the pager.")
        .arg(serial, localTimeText(earlier.timeUtc), earlier.station, earlier.port);
}

// When the journal names no taker, beginAttempt passes a default EarlierAttempt, so the time,
// station and port are that default's.
QString PagerOperations::serialTakenText(const QString& serial, const EarlierAttempt& taker) {
    return QStringLiteral("Serial No. %1 was taken by another attempt on %2 at station %3, port "
                          "%4.\n\nNothing was written to the pager.")
        .arg(serial, localTimeText(taker.timeUtc), taker.station, taker.port);
}

QString PagerOperations::resultNotRecordedText(const QString& reason) {
    return QStringLiteral("The result of this attempt is missing from the production records:\n"
                          "%1\n\nIt stays recorded as interrupted.")
        .arg(reason);
}

QString PagerOperations::attemptNotRecordedText(const QString& reason) {
    return QStringLiteral("This attempt is missing from the production records:\n%1").arg(reason);
}

// attempt_ is reset on every call, so a previous run's active or begun flags never carry over;
// with no journal the attempt stays inactive and every later record step returns at once. The
// clock starts before the readiness check, so the elapsed time counts from here. When the records
// are not ready, active stays false: nothing is recorded and the caller must not start.
bool PagerOperations::startAttempt(AttemptKind kind, const QString& serial) {
    attempt_ = Attempt{};
    if (!journal_)
        return true;
    attempt_.clock.start();
    attempt_.facts.kind = kind;
    attempt_.facts.startedUtc = QDateTime::currentDateTimeUtc();
    attempt_.facts.serial = serial;
    attempt_.facts.port = selectedPortName();
    if (!journal_->ready()) {
        setResult(recordsUnusableResult());
        warn(recordsUnusableText(journal_->errorString()));
        return false;
    }
    attempt_.active = true;
    return true;
}

// Only called with a journal set. The result's reason carries a prefix for people; recordsReason
// keeps the journal's bare error text.
OperationResult PagerOperations::recordsUnusableResult() const {
    OperationResult result = OperationResult::failureWith(
        Kind::RecordsUnusable,
        QStringLiteral("the production records cannot be used: ") + journal_->errorString());
    result.recordsFailure = OperationResult::RecordsFailure::Unusable;
    result.recordsReason = journal_->errorString();
    return result;
}

// The link gets the same request, so its waits can fail at their next poll once a stop is asked.
void PagerOperations::setStopRequest(const StopRequest* stop) {
    stop_ = stop;
    link_.setStopRequest(stop);
}

// Only an attempt that is recorded and not yet begun lands here; a begun one is completed by
// recordAttemptEnd instead, so no attempt is stored twice.
void PagerOperations::recordUnwrittenAttempt() {
    if (!attempt_.active || attempt_.begun)
        return;
    if (link_.stopAsked()) {
        // The step failed because the run was told to stop, not because of the pager.
        recordInterruption();
        return;
    }
    // Cleared before the journal call, so a second call returns at once even if adding fails.
    attempt_.active = false;
    // Every end before the first frame that writes is one the records keep.
    const std::optional<AttemptEnd> end = OperationResult::attemptEndOf(lastResult_.kind);
    // In a release build the assertion is gone and an end the records do not keep is stored as
    // NoProgrammer.
    Q_ASSERT(end);
    lastResult_.recorded = end.value_or(AttemptEnd::NoProgrammer);
    attempt_.facts.reason = lastResult_.reason;
    // Nothing was sent: the attempt has no configuration of its own to name.
    attempt_.facts.configurationSha256.clear();
    // The whole attempt goes in with one add; on failure the result gets AttemptNotRecorded and
    // the operator is warned.
    if (!journal_->add(attempt_.facts, *lastResult_.recorded, attempt_.clock.elapsed()))
        recordingFailed(OperationResult::RecordsFailure::AttemptNotRecorded,
                        attemptNotRecordedText(journal_->errorString()));
}

// Outcomes: the records cannot be asked (refused, nothing recorded since active is cleared first);
// no holder (go on); an unfinished holder (refused without asking); a programmed holder (the
// operator decides). Every refusal puts the focus back on the serial field.
bool PagerOperations::settleEarlierHolder(SerialRunHost& runHost) {
    if (!attempt_.active)
        return true;
    const AttemptJournal::Holder holder = journal_->holderOf(attempt_.facts.serial);
    if (holder.failed) {
        attempt_.active = false;
        setResult(recordsUnusableResult());
        warn(recordsUnusableText(journal_->errorString()));
        runHost.focusSerialField();
        return false;
    }
    if (!holder.earlier)
        return true;
    // Refused and recorded as a DuplicateRefused attempt through recordUnwrittenAttempt, since the
    // attempt is still active and not begun.
    if (!holder.earlier->succeeded) {
        // No question: taking over an attempt that may still be writing would put the number
        // into two pagers.
        warn(unfinishedHolderText(attempt_.facts.serial, *holder.earlier));
        setResult(OperationResult::failureWith(
            Kind::DuplicateRefused,
            OperationResult::unfinishedHolderReason(holder.earlier->id, holder.earlier->station,
                                                    attempt_.facts.serial)));
        recordUnwrittenAttempt();
        runHost.focusSerialField();
        return false;
    }
    const MessageButton answer =
        messages().show(Message{kMessageTitle,
                                reprogramQuestionText(attempt_.facts.serial, *holder.earlier),
                                MessageIcon::Question,
                                MessageButtons::YesNoNoDefault,
                                {}});
    // Anything but Yes, such as No or closing the box, is a refusal.
    if (answer != MessageButton::Yes) {
        setResult(OperationResult::failureWith(
            Kind::DuplicateRefused,
            OperationResult::programmedBeforeReason(holder.earlier->id, holder.earlier->station)));
        recordUnwrittenAttempt();
        runHost.focusSerialField();
        return false;
    }
    // Rework of the same unit: recorded as such, and it takes the number over from exactly the
    // attempt the operator was shown.
    attempt_.facts.rework = true;
    // begin can then take the serial number over from this one attempt only.
    attempt_.facts.replacing = holder.earlier->id;
    return true;
}

// The digest is taken here, just before the begin, so it names the image this transfer will send.
bool PagerOperations::beginAttempt(const QString& readyStatus) {
    if (!attempt_.active)
        return true;
    attempt_.facts.configurationSha256 = configurationSha256(host_.workingImage());
    std::optional<EarlierAttempt> taker;
    switch (journal_->begin(attempt_.facts, &taker)) {
    case AttemptJournal::Begin::Begun:
        attempt_.begun = true;
        return true;
    // Another attempt took the serial number between settleEarlierHolder and this begin.
    // failureEnd ends the operation first; the attempt is then stored with the DuplicateRefused
    // result set just above.
    case AttemptJournal::Begin::SerialTaken:
        setResult(taker ? OperationResult::failureWith(
                              Kind::DuplicateRefused,
                              OperationResult::takenMeanwhileReason(taker->id, taker->station))
                        : OperationResult::failure(Kind::DuplicateRefused));
        failureEnd(serialTakenText(attempt_.facts.serial, taker.value_or(EarlierAttempt{})),
                   readyStatus, true, QStringLiteral("Serial No. taken !"));
        recordUnwrittenAttempt();
        return false;
    // active is cleared before failureEnd, so this attempt is never added: the records could not
    // take it.
    case AttemptJournal::Begin::Failed:
        attempt_.active = false;
        setResult(recordsUnusableResult());
        failureEnd(recordsUnusableText(journal_->errorString()), readyStatus, true,
                   QStringLiteral("Not recorded !"));
        return false;
    }
    // Every Begin value returns above; this line only covers a value outside the enumeration.
    return false;
}

void PagerOperations::finishAttempt() {
    if (!recordAttemptEnd())
        warn(resultNotRecordedText(lastResult_.recordsReason));
}

// Only a begun attempt is completed here; returns true when nothing needed recording.
bool PagerOperations::recordAttemptEnd() {
    if (!attempt_.active || !attempt_.begun)
        return true;
    attempt_.active = false;
    const std::optional<AttemptEnd> end = OperationResult::attemptEndOf(lastResult_.kind);
    Q_ASSERT(end); // a transfer ends in success, a write failure or a read-back failure
    // In a release build an unexpected kind is stored as WriteFail.
    lastResult_.recorded = end.value_or(AttemptEnd::WriteFail);
    if (journal_->finish(*lastResult_.recorded, attempt_.clock.elapsed(), lastResult_.reason))
        return true;
    // The begun attempt keeps the interrupted state the journal gave it, as resultNotRecordedText
    // tells the operator.
    lastResult_.recordsFailure = OperationResult::RecordsFailure::ResultNotRecorded;
    lastResult_.recordsReason = journal_->errorString();
    return false;
}

// Replaces the whole result with Interrupted, so an earlier failure reason of this operation is
// dropped. The reason is empty when no stop request was set.
void PagerOperations::recordInterruption() {
    if (!attempt_.active)
        return;
    attempt_.active = false;
    const QString reason = stop_ ? stop_->reason() : QString();
    setResult(OperationResult::failureWith(Kind::Interrupted, reason));
    lastResult_.recorded = AttemptEnd::Interrupted;
    // An attempt stopped before it wrote sent no configuration of its own.
    if (!attempt_.begun)
        attempt_.facts.configurationSha256.clear();
    // Works for a begun and an unbegun attempt alike, since the facts are passed along.
    if (!journal_->interrupt(attempt_.facts, reason, attempt_.clock.elapsed()))
        recordingFailed(OperationResult::RecordsFailure::ResultNotRecorded,
                        resultNotRecordedText(journal_->errorString()));
}

// recordsReason takes the journal's current error text, not `message`, so front ends get the bare
// cause.
void PagerOperations::recordingFailed(OperationResult::RecordsFailure failure,
                                      const QString& message) {
    lastResult_.recordsFailure = failure;
    lastResult_.recordsReason = journal_->errorString();
    warn(message);
}

} // namespace kz
