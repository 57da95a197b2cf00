#include "operation_result.h"

namespace kz {

namespace {

using Kind = OperationResult::Kind;
using Failure = ProgrammerLink::Failure;

// What went wrong with a block of a transfer, in the words the records and the station keep.
QString blockFailureText(Kind kind, Failure failure) {
    switch (failure) {
    case Failure::None:
    case Failure::NoAnswer:
        if (kind == Kind::WriteFailed)
            return QStringLiteral("the programmer did not answer the write");
        if (kind == Kind::ReadFailed)
            return QStringLiteral("the programmer did not answer the read");
        return QStringLiteral("the programmer did not answer the read-back");
    case Failure::NotAcknowledged:
        return QStringLiteral("the write was not acknowledged");
    case Failure::WrongSum:
        return kind == Kind::ReadFailed ? QStringLiteral("the reply came with a wrong sum")
                                        : QStringLiteral("the read-back came with a wrong sum");
    case Failure::Different:
        return QStringLiteral("the pager read back other bytes");
    }
    return {};
}

} // namespace

OperationResult OperationResult::failure(Kind kind) {
    return failure(kind, Block{});
}

OperationResult OperationResult::failure(Kind kind, Block block, Failure linkFailure) {
    QString reason;
    switch (kind) {
    case Kind::Success:
        break;
    case Kind::NoProgrammer:
        reason = QStringLiteral("the programmer did not answer the board check");
        break;
    case Kind::PortUnusable:
        reason = QStringLiteral("the port could not be opened");
        break;
    case Kind::VersionReadFailed:
        reason = QStringLiteral("the pager's version block could not be read");
        break;
    case Kind::HeaderReadFailed:
        reason = QStringLiteral("the pager's header block could not be read");
        break;
    case Kind::SerialReadFailed:
        reason = QStringLiteral("the pager's serial-number block could not be read");
        break;
    case Kind::SerialChecksumError:
        reason = QStringLiteral("the pager's serial-number block has a wrong sum");
        break;
    case Kind::ImageChecksumError:
        reason = QStringLiteral("the pager's image sum is wrong");
        break;
    case Kind::ReadFailed:
    case Kind::WriteFailed:
    case Kind::VerifyFailed:
        reason = QStringLiteral("block at bytes %1-%2: %3")
                     .arg(block.address)
                     .arg(block.address + block.count - 1)
                     .arg(blockFailureText(kind, linkFailure));
        break;
    case Kind::SingleChannelRefused:
        reason = QStringLiteral("a single-channel pager cannot take a two-channel configuration");
        break;
    case Kind::DuplicateRefused:
        reason = QStringLiteral("the serial number is held by another attempt");
        break;
    case Kind::RecordsUnusable:
        reason = QStringLiteral("the production records cannot be used");
        break;
    case Kind::ProductionLogUnusable:
        reason = QStringLiteral("the production log cannot be created");
        break;
    case Kind::Interrupted:
        reason = QStringLiteral("stopped");
        break;
    }
    OperationResult result;
    result.kind = kind;
    result.block = block;
    result.linkFailure = linkFailure;
    result.reason = reason;
    return result;
}

OperationResult OperationResult::failureWith(Kind kind, const QString& reason) {
    OperationResult result;
    result.kind = kind;
    result.reason = reason;
    return result;
}

std::optional<AttemptEnd> OperationResult::attemptEndOf(Kind kind) {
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
