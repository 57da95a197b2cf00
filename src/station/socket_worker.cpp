#include "socket_worker.h"

#include "link_frames.h"
#include "opened_configuration.h"
#include "pager_fields.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QStringList>

namespace kz {

namespace {

// How often a socket that waits for the next pager looks at the cradle.
constexpr int kPagerPollMs = 300;

// The first line of a message, as one line of a report.
QString firstLine(const QString& text) {
    return text.section(u'\n', 0, 0).trimmed();
}

} // namespace

void SocketSetup::useTemplate(const TPagerImage& file) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(file.data()), TPagerImage::kSize);
    templateSha256 =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    core::OpenedConfiguration opened = core::openConfiguration(file);
    templateImage = opened.image;
    templateState = opened.state;
}

SocketWorker::Parts::Parts(const SocketSetup& setup, const StopRequest& stopNow)
    : host(setup.directory), operations(port, host),
      records(setup.databaseUrl, setup.station, setup.operatorName) {
    operations.setStopRequest(&stopNow);
    // Every unit is programmed from the one copy loaded at the start: its bytes are the
    // template the records name, whatever becomes of the file meanwhile.
    const QString templateFile = setup.templateFile;
    records.setTemplateSource([templateFile] { return templateFile; }, setup.templateSha256);
    operations.setAttemptJournal(&records);
    operations.setPortNames({setup.port});
    operations.link().setTiming(setup.timing);
}

SocketWorker::SocketWorker(int index, SocketSetup setup)
    : index_(index), setup_(std::move(setup)) {}

SocketWorker::~SocketWorker() {
    if (parts_) {
        parts_->operations.setAttemptJournal(nullptr);
        parts_->port.close();
    }
}

SocketWorker::Parts& SocketWorker::parts() {
    if (!parts_) {
        parts_ = std::make_unique<Parts>(setup_, stops_->now);
        StationHost& host = parts_->host;
        host.setOnChange([this, &host] { reportProgress(host); });
    }
    return *parts_;
}

void SocketWorker::reportProgress(const StationHost& host) {
    // A new state at once; the gauge's steps within a state a few times a second at most: every
    // report wakes the thread that shows it, and two dozen sockets report every block.
    constexpr qint64 kGaugeReportMs = 250;
    // Only a pager's run is progress: the wait for the next pager reads the cradle too.
    if (!programming_)
        return;
    if (host.state == reportedState_ && reported_.isValid() && reported_.elapsed() < kGaugeReportMs)
        return;
    reportedState_ = host.state;
    reported_.start();
    emit progressed(index_, host.state, host.gauge, host.gaugeMaximum);
}

MessageButton SocketWorker::show(const Message& message) {
    if (message.buttons == MessageButtons::YesNoNoDefault && setup_.askOperator) {
        // The operator answers on the socket's tile; the question is no failure of the pager.
        stops_->answer.ask();
        emit questionAsked(index_, message.text);
        const bool programAgain = stops_->answer.await(
            [stops = stops_.get()] { return stops->noMorePagers.load() || stops->now.asked(); });
        return programAgain ? MessageButton::Yes : MessageButton::No;
    }
    shown_ << message.text;
    switch (message.buttons) {
    case MessageButtons::YesNoNoDefault:
        return setup_.allowReprogram ? MessageButton::Yes : MessageButton::No;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageButton::No;
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        break;
    }
    return MessageButton::Ok;
}

void SocketWorker::program(const QString& serial) {
    if (stops_->now.asked()) {
        // Asked for before the stop and never begun: nothing written, nothing recorded.
        SocketOutcome outcome;
        outcome.socket = index_;
        outcome.port = setup_.port;
        outcome.serial = serial;
        outcome.result = QStringLiteral("not-recorded");
        outcome.reason = stops_->now.reason() + QStringLiteral(" before it began");
        emit programmed(outcome);
        return;
    }
    Parts& p = parts();
    MessageService* previous = installThreadMessageService(this);
    shown_.clear();
    p.host.image = setup_.templateImage;
    p.host.editorState = setup_.templateState;
    // The last pager's state and gauge are not this one's.
    p.host.state.clear();
    p.host.gauge = 0;
    reportedState_.clear();
    programming_ = true;
    QElapsedTimer clock;
    clock.start();
    p.operations.programSerialNumber(serial, p.host, AttemptKind::Program);
    programming_ = false;

    SocketOutcome outcome;
    outcome.socket = index_;
    outcome.port = setup_.port;
    outcome.serial = serial;
    outcome.durationMs = clock.elapsed();
    const OperationResult& result = p.operations.lastResult();
    outcome.result = result.recorded ? records::resultName(recordedResultOf(*result.recorded))
                                     : QStringLiteral("not-recorded");
    outcome.recordsFailure = result.recordsReason;
    if (result.recorded == AttemptEnd::Interrupted)
        outcome.reason = p.records.interruption(); // what the run showed was the stop's doing
    else if (!outcome.succeeded())
        outcome.reason = reasonOfFailure();
    else if (!shown_.isEmpty())
        outcome.reason = firstLine(shown_.join(u'\n')); // programmed, but told something
    lastSerialBlock_ =
        QByteArray(reinterpret_cast<const char*>(p.host.image.data()) + PagerField::serialBlock,
                   PagerField::serialBlockSize);
    installThreadMessageService(previous);
    emit programmed(outcome);
}

QString SocketWorker::reasonOfFailure() const {
    // The result's own words, as the records keep them: the window and the command line show
    // the same text for the same failure. The messages the run gave are for people at a window
    // (one asks a question nobody here can answer); one is used only where the result has no
    // words of its own.
    const QString why = parts_ ? parts_->operations.lastResult().reason : QString();
    if (!why.isEmpty())
        return why;
    return shown_.join(u' ').simplified();
}

void SocketWorker::awaitNextPager() {
    Parts& p = parts();
    MessageService* previous = installThreadMessageService(this);
    QByteArray block(PagerField::serialBlockSize, '\0');
    while (!stops_->noMorePagers) {
        if (!p.port.isOpen())
            p.operations.openSelectedPort();
        if (p.port.isOpen() &&
            p.operations.link().read(frames::kPagerUnit, PagerField::serialBlock,
                                     PagerField::serialBlockSize,
                                     reinterpret_cast<std::uint8_t*>(block.data())) &&
            block != lastSerialBlock_)
            break;
        ProgrammerLink::pause(kPagerPollMs);
    }
    p.port.close();
    shown_.clear();
    installThreadMessageService(previous);
    if (!stops_->noMorePagers)
        emit nextPager(index_);
}

} // namespace kz
