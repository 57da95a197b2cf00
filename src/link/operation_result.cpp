/*
 * Turns the outcome of a pager operation into an OperationResult whose reason is a readable
 * sentence, and maps result kinds onto the AttemptEnd values the attempt journal records.
 * failure() builds the reason from three parts: the kind picks the sentence, the block names the
 * bytes involved, and the link fault adds what the line saw, such as how long it waited. The
 * helpers for serial-number holders build fixed phrases. isProgrammedBeforeReason recognises one
 * of them by its prefix, so the two share kProgrammedBefore.
 */
#include "operation_result.h"

namespace kz {

namespace {

using Kind = OperationResult::Kind;
using Failure = ProgrammerLink::Failure;

// What the link saw of a request that failed, as the end of a reason ("no answer after
// 5.05 s"); empty when it saw nothing more to say. The wait is the one the link's timing gave
// the reply, so a shortened timing shows its own.
QString whatHappened(const ProgrammerLink::Fault& link) {
    switch (link.failure) {
    case Failure::NoAnswer: {
        // A fault with no recorded wait gives only "no answer", with no time.
        if (link.waitedMs <= 0)
            return QStringLiteral("no answer");
        // Milliseconds are shown as seconds with two decimals: 5050 ms becomes 5.05, and 7 of 31
        // bytes received gives "the reply stopped after 7 of 31 bytes, nothing more after 5.05 s".
        const QString waited = QString::number(link.waitedMs / 1000.0, 'f', 2);
        // A reply that broke off is no silence: the programmer answered, the line lost the rest.
        return link.bytesReceived > 0
                   ? QStringLiteral(
                         "the reply stopped after %1 of %2 bytes, nothing more after %3 s")
                         .arg(link.bytesReceived)
                         .arg(link.bytesExpected)
                         .arg(waited)
                   : QStringLiteral("no answer after %1 s").arg(waited);
    }
    case Failure::WrongSum:
        return QStringLiteral("the reply came with a wrong sum");
    case Failure::LineFailed:
        return QStringLiteral("the line to the cradle was lost");
    // These faults add no line detail; blockFailureText words the block-level ones itself.
    case Failure::None:
    case Failure::NotAcknowledged:
    case Failure::Different:
        break;
    }
    return {};
}

// An empty detail adds no dangling colon: "not read" instead of "not read: ".
QString joined(const QString& failure, const QString& happened) {
    return happened.isEmpty() ? failure : failure + QStringLiteral(": ") + happened;
}

// "block 3 (bytes 64–95)"; a block outside a transfer's count by its bytes alone.
QString blockText(const OperationResult::Block& block) {
    // The last byte is address + count - 1: address 64 with count 32 gives "bytes 64–95".
    const QString bytes =
        QStringLiteral("bytes %1–%2").arg(block.address).arg(block.address + block.count - 1);
    return block.number > 0 ? QStringLiteral("block %1 (%2)").arg(block.number).arg(bytes) : bytes;
}

// What became of a block of a transfer: written and not acknowledged, read back other than
// sent, or not read at all.
QString blockFailureText(Kind kind, const ProgrammerLink::Fault& link) {
    // Faults that say what happened to the block's bytes are worded here directly; the others fall
    // through to a phrase chosen by the kind, followed by the line's detail.
    switch (link.failure) {
    case Failure::NotAcknowledged:
        return QStringLiteral("not acknowledged");
    case Failure::Different:
        // A negative differingAddress leaves the position out.
        return link.differingAddress >= 0
                   ? QStringLiteral("read back different at byte %1").arg(link.differingAddress)
                   : QStringLiteral("read back different");
    case Failure::WrongSum:
        return kind == Kind::ReadFailed ? QStringLiteral("read with a wrong sum")
                                        : QStringLiteral("read back with a wrong sum");
    case Failure::None:
    case Failure::NoAnswer:
    case Failure::LineFailed:
        break;
    }
    // A VerifyFailed block with no answer after 5050 ms gives "not read back: no answer after 5.05
    // s".
    const QString failure = kind == Kind::WriteFailed  ? QStringLiteral("not acknowledged")
                            : kind == Kind::ReadFailed ? QStringLiteral("not read")
                                                       : QStringLiteral("not read back");
    return joined(failure, whatHappened(link));
}

// A block read before the transfer that did not come: "the pager's header block (bytes 0–15)
// could not be read: no answer after 5.05 s".
QString stepFailureText(const QString& block, const OperationResult::Block& bytes,
                        const ProgrammerLink::Fault& link) {
    // A block with count 0 is named without a byte range.
    const QString failure =
        bytes.count > 0
            ? QStringLiteral("the pager's %1 (%2) could not be read").arg(block, blockText(bytes))
            : QStringLiteral("the pager's %1 could not be read").arg(block);
    return joined(failure, whatHappened(link));
}

QString reasonOf(Kind kind, const OperationResult::Block& block,
                 const ProgrammerLink::Fault& link) {
    switch (kind) {
    case Kind::Success:
        return {};
    case Kind::NoProgrammer:
        return joined(QStringLiteral("the programmer did not answer the board check"),
                      whatHappened(link));
    case Kind::PortUnusable:
        return QStringLiteral("the port could not be opened");
    case Kind::VersionReadFailed:
        return stepFailureText(QStringLiteral("version block"), block, link);
    case Kind::HeaderReadFailed:
        return stepFailureText(QStringLiteral("header block"), block, link);
    case Kind::SerialReadFailed:
        return stepFailureText(QStringLiteral("serial-number block"), block, link);
    case Kind::SerialChecksumError:
        return block.count > 0
                   ? QStringLiteral("the pager's serial-number block (%1) has a wrong sum")
                         .arg(blockText(block))
                   : QStringLiteral("the pager's serial-number block has a wrong sum");
    case Kind::ImageChecksumError:
        return QStringLiteral("the pager's image sum is wrong");
    case Kind::ReadFailed:
    case Kind::WriteFailed:
    case Kind::VerifyFailed:
        // Transfer failures lead with the block: "block 3 (bytes 64–95) not acknowledged".
        return blockText(block) + u' ' + blockFailureText(kind, link);
    case Kind::SingleChannelRefused:
        return QStringLiteral("a single-channel pager cannot take a two-channel configuration");
    case Kind::DuplicateRefused:
        return QStringLiteral("the serial number is held by another attempt");
    case Kind::RecordsUnusable:
        return QStringLiteral("the production records cannot be used");
    case Kind::ProductionLogUnusable:
        return QStringLiteral("the production log cannot be created");
    case Kind::Interrupted:
        return QStringLiteral("stopped");
    }
    // Reached only by a value outside the listed kinds, which gets an empty reason.
    return {};
}

} // namespace

OperationResult OperationResult::failure(Kind kind) {
    // With an empty block, the reasons that name bytes leave out the byte range.
    return failure(kind, Block{});
}

OperationResult OperationResult::failure(Kind kind, Block block,
                                         const ProgrammerLink::Fault& link) {
    OperationResult result;
    result.kind = kind;
    result.block = block;
    result.link = link;
    // The reason is worked out once, here, from the same block and link stored beside it.
    result.reason = reasonOf(kind, block, link);
    return result;
}

namespace {

const QString kProgrammedBefore = QStringLiteral("programmed before by attempt ");

} // namespace

QString OperationResult::programmedBeforeReason(qint64 attempt, const QString& station) {
    // The text starts with kProgrammedBefore, which isProgrammedBeforeReason checks: attempt 42 of
    // station B gives "programmed before by attempt 42 of station B".
    return kProgrammedBefore + QStringLiteral("%1 of station %2").arg(attempt).arg(station);
}

bool OperationResult::isProgrammedBeforeReason(const QString& reason) {
    // Only the prefix is compared, so any attempt number and station match.
    return reason.startsWith(kProgrammedBefore);
}

QString OperationResult::unfinishedHolderReason(qint64 attempt, const QString& station,
                                                const QString& serial) {
    // arg(station, serial) fills %2 and %3 in one pass, so a station name that contains "%3" is
    // not replaced a second time.
    return QStringLiteral("attempt %1 of station %2 has not ended; once that station has "
                          "stopped, kz904-cli records release %3 --reason TEXT frees the number")
        .arg(attempt)
        .arg(station, serial);
}

QString OperationResult::takenMeanwhileReason(qint64 attempt, const QString& station) {
    return QStringLiteral("taken meanwhile by attempt %1 of station %2").arg(attempt).arg(station);
}

// Unlike failure(), the reason is taken as given, and block and link keep their defaults.
OperationResult OperationResult::failureWith(Kind kind, const QString& reason) {
    OperationResult result;
    result.kind = kind;
    result.reason = reason;
    return result;
}

std::optional<AttemptEnd> OperationResult::attemptEndOf(Kind kind) {
    // PortUnusable and NoProgrammer both end as NoProgrammer, so the records cannot tell them
    // apart; four kinds have no attempt end and give nullopt.
    switch (kind) {
    case Kind::Success:
        return AttemptEnd::Success;
    case Kind::NoProgrammer:
    case Kind::PortUnusable:
        return AttemptEnd::NoProgrammer;
    case Kind::VersionReadFailed:
        return AttemptEnd::VersionReadFail;
    case Kind::HeaderReadFailed:
        return AttemptEnd::HeaderReadFail;
    case Kind::SerialReadFailed:
        return AttemptEnd::SerialReadFail;
    case Kind::SerialChecksumError:
        return AttemptEnd::SerialChecksumError;
    case Kind::WriteFailed:
        return AttemptEnd::WriteFail;
    case Kind::VerifyFailed:
        return AttemptEnd::VerifyFail;
    case Kind::SingleChannelRefused:
        return AttemptEnd::SingleChannelRefused;
    case Kind::DuplicateRefused:
        return AttemptEnd::DuplicateRefused;
    case Kind::Interrupted:
        return AttemptEnd::Interrupted;
    case Kind::ReadFailed:
    case Kind::ImageChecksumError:
    case Kind::RecordsUnusable:
    case Kind::ProductionLogUnusable:
        break;
    }
    return std::nullopt;
}

} // namespace kz
