// The serial-number run: a scanned label starts it, and it writes the whole working image with
// the new serial number into the pager, reads every block back, and logs the pager. It reads as
// its steps: the day's log, start (board check), version and header blocks, the single-channel
// check, the transfer, the outcome and its log line, the end.
#include "battery_levels.h"
#include "comm_port.h"
#include "link_frames.h"
#include "message_service.h"
#include "operation_scope.h"
#include "pager_host.h"
#include "pager_image.h"
#include "pager_operations.h"
#include "production_log.h"
#include "program_identity.h"
#include "serial_run_host.h"
#include "serial_scan.h"
#include "setting_rules.h"
#include "transfer_steps.h"

#include <QDateTime>

namespace kz {

namespace {

using namespace transfer;

// The run moves the image in four blocks of this size, each read back before the next.
constexpr int kRunBlock = 128;
constexpr int kVersionGaugeMax = 16;
constexpr int kRunOutcomePauseMs = 500;

} // namespace

void PagerOperations::programSerialNumber(const QString& serial, SerialRunHost& runHost,
                                          AttemptKind kind) {
    if (busy_)
        return; // a key that reached us while another operation waits for the programmer
    takeScannedSerialNumber(serial);
    // The day's log is opened (or started) before anything reaches the pager. A day's file that
    // cannot be created stops the run: a pager must not leave the line without its line in the
    // log. An existing file that cannot be opened does not; the operator is told afterwards
    // that the line is missing, with the file and the reason.
    ProductionLog log(host_.startupDirectory());
    if (log.open(QDate::currentDate()) == ProductionLog::Opening::CreateFailed) {
        const QString why = QStringLiteral("%1: %2").arg(log.path(), log.errorString());
        setResult(OperationResult::failureWith(Kind::ProductionLogUnusable,
                                               QStringLiteral("the production log cannot be "
                                                              "created: ") +
                                                   why));
        warn(QStringLiteral("Save Error!"), why);
        return;
    }

    OperationScope scope(*this);
    if (!startAttempt(kind, trimmedSerialText(serial))) {
        runHost.focusSerialField();
        return scope.ended();
    }
    if (!settleEarlierHolder(runHost))
        return scope.ended();
    QByteArray versionBlock;
    QByteArray header;
    if (!startSerialRun(runHost) || !readVersionBlock(&versionBlock)) {
        recordUnwrittenAttempt();
        return scope.ended();
    }
    takeBatteryLevelsOfOldImages(versionBlock);
    host_.setGaugeRange(kVersionGaugeMax);
    if (!readHeaderBlock(header)) {
        runHost.focusSerialField();
        recordUnwrittenAttempt();
        return scope.ended();
    }
    if (refuseSingleChannelPager(header, runHost)) {
        recordUnwrittenAttempt();
        return scope.ended();
    }
    host_.workingImage().replace(spanOf(header), PagerField::headerBlock);

    prepareWholeImageWrite();
    if (link_.stopAsked()) {
        recordUnwrittenAttempt(); // nothing written: recorded as interrupted
        return;                   // the scope closes the port and the progress window
    }
    if (!beginAttempt(kReadyAfterFailure)) {
        runHost.focusSerialField();
        return scope.ended();
    }
    setResult(writeWholeImage());
    if (!lastResult_.succeeded() && link_.stopAsked()) {
        // Cut short on purpose: no outcome, no line in the day's log (the pager was not
        // programmed), no pause; the record says interrupted, and why.
        recordInterruption();
        return;
    }
    showWriteOutcome(lastResult_);
    const bool logged =
        log.appendLine(QDateTime::currentDateTime(), serial, writeOutcomeText(lastResult_));
    // The record follows the log line at once, before the outcome's pause: a program killed
    // during the pause leaves a log and records that agree.
    const bool recorded = recordAttemptEnd();
    endSerialRun(runHost);
    scope.ended();

    if (!recorded)
        warn(resultNotRecordedText(lastResult_.recordsReason));
    if (!logged) {
        // The log is the line's record of what went into which pager: a missing line is told,
        // with where it should have gone and why it is not there.
        warn(QStringLiteral("The production log has no line for Serial No. %1.\n%2: %3")
                 .arg(trimmedSerialText(serial), log.path(), log.errorString()));
    }
}

void PagerOperations::takeScannedSerialNumber(const QString& serial) {
    // The characters, then zero bytes up to the sum, which the transfer fills in. They stay in
    // the working image whatever becomes of the run.
    QByteArray block(PagerField::serialBlockSize, '\0');
    const QByteArray characters = serial.toLatin1().left(PagerField::serialNumberWidth);
    block.replace(0, characters.size(), characters);
    host_.workingImage().replace(spanOf(block), PagerField::serialBlock);
}

bool PagerOperations::startSerialRun(SerialRunHost& runHost) {
    stampToolVersion(host_.workingImage());
    host_.setMainWindowEnabled(false);
    host_.setStatusLine(kTesting);
    const bool portFailureTold = !port_.isOpen() && !openSelectedPort();
    if (!boardCheck()) {
        boardCheckFailed(kReady, portFailureTold);
        runHost.focusSerialField();
        return false;
    }
    return true;
}

void PagerOperations::takeBatteryLevelsOfOldImages(const QByteArray& versionBlock) {
    // The tool version the pager's image was last written with: the block's last two bytes.
    const auto major = static_cast<std::uint8_t>(versionBlock.at(PagerField::versionBlockSize - 2));
    const auto minorPatch =
        static_cast<std::uint8_t>(versionBlock.at(PagerField::versionBlockSize - 1));
    if (!hasPreTableBatteryLevels(major, minorPatch))
        return;
    TPagerImage& image = host_.workingImage();
    image.setByte(PagerField::batteryGaugeLow, kProductionGaugeLow);
    image.setByte(PagerField::batteryGaugeMedium, kProductionGaugeMed);
    image.setByte(PagerField::batteryGaugeHigh, kProductionGaugeHigh);
}

bool PagerOperations::refuseSingleChannelPager(const QByteArray& header, SerialRunHost& runHost) {
    TPagerImage pager = host_.workingImage();
    pager.replace(spanOf(header), PagerField::headerBlock);
    const bool singleChannelPager =
        isSingleChannelHeader(pager.byte(PagerField::oneChannelMark), pager.firmwareVersionValue());
    const bool twoChannelImage =
        host_.workingImage().byte(PagerField::oneChannelMark2) == PagerValue::twoChannelPager;
    if (!singleChannelPager || !twoChannelImage)
        return false;
    setResult(OperationResult::failure(Kind::SingleChannelRefused));
    failureEnd(
        QStringLiteral(
            "You cannot turn your single channel pager into a 2-channel scan-capable model!"),
        kReadyAfterFailure, true);
    runHost.checkOneChannel();
    runHost.focusSerialField();
    return true;
}

void PagerOperations::prepareWholeImageWrite() {
    TPagerImage& image = host_.workingImage();
    showWriteProgress();
    // A newly labelled pager: no serial prefix of a known production batch.
    serialPrefixFlag_ = false;
    host_.applySquelchPresets(serialPrefixFlag_);
    image.storeSerialSum();
    image.storeImageSum();
}

OperationResult PagerOperations::writeWholeImage() {
    purgeQuietly(port_);

    // All of it this time, the header, the serial-number block and the version block included.
    link_.setProgressTotal(kRunBlock);
    for (int address = 0; address < TPagerImage::kSize; address += kRunBlock)
        if (OperationResult result = writeAndReadBack(address, kRunBlock, address / kRunBlock + 1);
            !result.succeeded())
            return result;
    return {};
}

void PagerOperations::endSerialRun(SerialRunHost& runHost) {
    ProgrammerLink::pause(kRunOutcomePauseMs);
    port_.close();
    setGauge(0);
    host_.closeProgress();
    host_.setMainWindowEnabled(true);
    runHost.focusSerialField();
    host_.setStatusLine(kReady);
}

} // namespace kz
