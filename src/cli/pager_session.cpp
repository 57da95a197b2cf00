#include "pager_session.h"

#include "exit_status.h"
#include "port_list.h"
#include "port_opening.h"
#include "progress_display.h"

#ifdef KZ904_HAVE_PTY_CRADLE
#include "cradle_memory.h"
#include "pty_cradle.h"
#else
namespace kz::sim {
// Without pseudo-terminals there is no simulated cradle; a session never makes one.
class PtyCradle {};
} // namespace kz::sim
#endif

#include <QDir>

namespace kz::cli {

namespace {

// The system's reason first: on a terminal there is no message box whose title says what failed.
QString openFailureText(const ECommError& error) {
    QString text = QStringLiteral("cannot open the port: ") + error.reason();
    if (error.permissionDenied())
        text += QStringLiteral(" (this user may not use it: serial ports belong to the group "
                               "\"dialout\")");
    else if (error.code() == ECommError::OpenFailed)
        text += QStringLiteral(" (absent, or in use by another program)");
    return text;
}

} // namespace

PagerSession::PagerSession(const LinkOptions& options, ProgressDisplay& progress)
    : options_(options), progress_(progress), host_(progress, options.startupDirectory),
      operations_(port_, host_) {}

PagerSession::~PagerSession() {
    // The port goes before the cradle it may be talking to.
    port_.close();
}

Outcome PagerSession::connect() {
    QStringList leading;
    if (options_.simulate) {
#ifdef KZ904_HAVE_PTY_CRADLE
        // The window's --simulate: a cradle paced like the real line, its port first.
        cradle_ = std::make_unique<sim::PtyCradle>(sim::defaultCradleMemory(), true);
        if (!cradle_->start())
            return {kPortUnusable, QStringLiteral("the simulated programmer could not be "
                                                  "started: %1")
                                       .arg(cradle_->errorString())};
        leading << cradle_->portPath();
#else
        return {kPortUnusable, QStringLiteral("the simulated programmer needs a pseudo-terminal, "
                                              "which this system does not offer")};
#endif
    }
    if (!options_.port.isEmpty())
        leading << options_.port;
    operations_.setPortNames(ports::buildPortNames(ports::systemPortNames(), leading));
    host_.selectPortIndex(0);

    if (cradle_)
        return {}; // the cradle's port is the first of the list and the one chosen
    if (!options_.port.isEmpty()) {
        // A port that cannot be opened is told apart from a programmer that does not answer.
        try {
            openProgrammerPort(port_, options_.port);
        } catch (const ECommError& error) {
            port_.close();
            return {kPortUnusable, options_.port + QStringLiteral(": ") + openFailureText(error)};
        }
        port_.close();
        return {};
    }
    progress_.step(QStringLiteral("Searching the ports for the programmer ..."));
    if (!operations_.boardSearch()) {
        port_.close();
        return {kNoAnswer, QStringLiteral("no port answers (%1): %2")
                               .arg(operations_.portNames().join(QStringLiteral(", ")),
                                    oneLine(Message{{},
                                                    PagerOperations::boardNotRespondingText(),
                                                    MessageIcon::Warning,
                                                    MessageButtons::Ok,
                                                    {}}))};
    }
    progress_.step(QStringLiteral("Programmer on ") + operations_.selectedPortName());
    return {};
}

Outcome PagerSession::judge(bool differenceIsFailure, const QString& context) {
    progress_.finish();
    using Kind = OperationResult::Kind;
    using RecordsFailure = OperationResult::RecordsFailure;
    const OperationResult& result = operations_.lastResult();
    const QString port = operations_.selectedPortName();
    const auto failure = [&](int status, const QString& reason) {
        return Outcome{status, port + QStringLiteral(": ") + reason};
    };
    const auto line = [](const QString& text) {
        return oneLine(Message{{}, text, MessageIcon::Warning, MessageButtons::Ok, {}});
    };
    switch (result.kind) {
    case Kind::NoProgrammer:
        return failure(kNoAnswer, line(PagerOperations::boardNotRespondingText()));
    case Kind::PortUnusable:
        if (result.portError)
            return failure(kPortUnusable, oneLine(portOpenFailureMessage(*result.portError)));
        return failure(kPortUnusable, result.reason);
    case Kind::RecordsUnusable:
        return {kRecordsUnusable, line(PagerOperations::recordsUnusableText(result.recordsReason))};
    default:
        break;
    }
    // An attempt whose record is incomplete: a successful one is a failure of the records (the
    // pager is programmed, the records do not say so); a failed one keeps its own status, and
    // its line tells of the records too.
    QString missingRecord;
    if (result.recordsFailure == RecordsFailure::AttemptNotRecorded)
        missingRecord = line(PagerOperations::attemptNotRecordedText(result.recordsReason));
    else if (result.recordsFailure == RecordsFailure::ResultNotRecorded)
        missingRecord = line(PagerOperations::resultNotRecordedText(result.recordsReason));
    if (result.succeeded()) {
        if (!missingRecord.isEmpty())
            return failure(kRecordsUnusable, host_.outcome() + u' ' + missingRecord);
        return {};
    }
    // The words are those the operation showed; the decision is the result's.
    QString reason = host_.outcome();
    if (reason.isEmpty() && !messages_.shown().empty())
        reason = oneLine(messages_.shown().back());
    // Other bytes read back are a difference; a block that did not come (or came with a wrong
    // sum) says nothing of what the pager holds: that is a failed transfer.
    if (result.kind == Kind::VerifyFailed && differenceIsFailure &&
        result.link.failure == ProgrammerLink::Failure::Different)
        return failure(kDifferent, reason + QStringLiteral(" the pager holds other bytes"));
    // What went wrong, in the words the station and the records use for the same failure.
    if (!context.isEmpty() || !result.reason.isEmpty()) {
        const QString separator =
            !context.isEmpty() && !result.reason.isEmpty() ? QStringLiteral(": ") : QString();
        reason += QStringLiteral(" (%1%2%3)").arg(context, separator, result.reason);
    }
    if (result.kind == Kind::ReadFailed || result.kind == Kind::ImageChecksumError) {
        // The dump of what was read is told of, or why there is none.
        const QString dump = QDir::toNativeSeparators(
            QDir(options_.startupDirectory).filePath(QStringLiteral("errtbl.tbl")));
        reason +=
            result.dumpFailure.isEmpty()
                ? QStringLiteral(" (what was read is in %1)").arg(dump)
                : QStringLiteral(" (%1 could not be written: %2)").arg(dump, result.dumpFailure);
    }
    if (!missingRecord.isEmpty())
        reason += QStringLiteral("; ") + missingRecord;
    return failure(kTransferFailed, reason);
}

Outcome PagerSession::read(TPagerImage& image) {
    messages_.clear();
    operations_.Read1Click();
    const Outcome outcome = judge(false);
    if (outcome.ok())
        image = host_.image;
    return outcome;
}

Outcome PagerSession::write(const core::OpenedConfiguration& opened, AttemptJournal* journal) {
    messages_.clear();
    host_.image = opened.image;
    host_.state = opened.state;
    operations_.setAttemptJournal(journal);
    operations_.Write1Click();
    operations_.setAttemptJournal(nullptr);
    return judge(false);
}

Outcome PagerSession::verify(const TPagerImage& image) {
    messages_.clear();
    host_.image = image;
    operations_.Verify1Click();
    return judge(true);
}

Outcome PagerSession::verifyAsWritten(const core::OpenedConfiguration& opened, TPagerImage& written,
                                      std::optional<TPagerImage>& pager) {
    messages_.clear();
    host_.image = opened.image;
    host_.state = opened.state;
    pager = operations_.verifyAsWritten();
    written = host_.image;
    // Without the pager's memory a failed comparison is a failed transfer, not a difference.
    const bool unread =
        !pager && operations_.lastResult().kind == OperationResult::Kind::VerifyFailed;
    return judge(pager.has_value(),
                 unread ? QStringLiteral("the pager's memory could not be read") : QString());
}

} // namespace kz::cli
