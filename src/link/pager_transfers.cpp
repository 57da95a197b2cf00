// Write, Read and Verify: the three commands of the Pager menu. Each reads as its steps: start
// (board check), header and serial intake, transfer, outcome, end.
#include "comm_port.h"
#include "firmware_version.h"
#include "link_frames.h"
#include "message_service.h"
#include "operation_scope.h"
#include "pager_host.h"
#include "pager_image.h"
#include "pager_operations.h"
#include "program_identity.h"
#include "transfer_steps.h"
#include "whole_file.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace kz {

namespace {

using namespace transfer;

// Write sends 0..415 in blocks of this size, each read back before the next.
constexpr int kWriteBlock = 32;
constexpr int kWriteGaugeMax = 1728;
// Read and Verify move the image in four blocks of this size.
constexpr int kLargeBlock = 128;
constexpr int kImageGaugeMax = TPagerImage::kSize;
// After the thirteen 32-byte blocks covering 0..415: the call attributes up to the version
// block, then the version block. The serial-number block 416..431 is never written: it belongs
// to the unit.
constexpr std::array<std::pair<int, int>, 2> kTailBlocks = {
    {{PagerField::f1CallAttributes, PagerField::versionBlock - PagerField::f1CallAttributes},
     {PagerField::versionBlock, PagerField::versionBlockSize}}};
// How long the outcome stays in the progress window before it closes.
constexpr int kWriteOutcomePauseMs = 600;
constexpr int kReadOutcomePauseMs = 800;

// Pagers that never stored the second-tone durations get their defaults.
void fillUnsetToneDurations(QByteArray& image) {
    const auto fill = [&](int offset, std::uint8_t value) {
        if (static_cast<std::uint8_t>(image[offset]) == PagerValue::unset)
            image[offset] = static_cast<char>(value);
    };
    fill(PagerField::tone2DurationStd, PagerValue::tone2DurationStdDefault);
    fill(PagerField::tone2DurationPlectron, PagerValue::tone2DurationPlectronDefault);
}

} // namespace

// --- shared steps ---------------------------------------------------------------------------

bool PagerOperations::readHeaderBlock(QByteArray& header) {
    header = QByteArray(PagerField::headerBlockSize, '\0');
    if (!link_.read(frames::kPagerUnit, PagerField::headerBlock, PagerField::headerBlockSize,
                    bytesOf(header))) {
        setResult(OperationResult::failure(Kind::HeaderReadFailed,
                                           {PagerField::headerBlock, PagerField::headerBlockSize},
                                           link_.lastFault()));
        host_.setFirmwareVisible(false);
        host_.setFirmwareText(QString());
        failureEnd(QStringLiteral("Read Firmware Version Fail !"), kReadyAfterFailure, true);
        return false;
    }
    host_.setFirmwareText(firmwareVersionText(spanOf(header)));
    attempt_.facts.firmware = firmwareVersionDigits(spanOf(header));
    host_.setFirmwareVisible(true);
    return true;
}

bool PagerOperations::takeHeaderAndSerial() {
    QByteArray header;
    if (!readHeaderBlock(header))
        return false;
    // The pager's own header (firmware version, channel marks) replaces the editor's.
    host_.workingImage().replace(spanOf(header), PagerField::headerBlock);
    setGauge(0);

    if (serialIntake())
        return true;
    failureEnd(lastResult_.kind == Kind::SerialChecksumError
                   ? QStringLiteral("Serial No. Checksum Error !")
                   : QStringLiteral("Read Serial No. Fail !"),
               kReadyAfterFailure, true);
    return false;
}

OperationResult PagerOperations::transferFourBlocks(Kind failure, QByteArray* buffer,
                                                    VerifyFinding* finding) {
    link_.setProgressTotal(kLargeBlock);
    for (int address = 0; address < TPagerImage::kSize; address += kLargeBlock) {
        bool ok = false;
        if (buffer) {
            ok = link_.read(frames::kPagerUnit, address, kLargeBlock, bytesOf(*buffer, address));
        } else {
            QByteArray received;
            ok = link_.readBack(host_.workingImage().bytes(), address, kLargeBlock,
                                finding ? &received : nullptr);
            if (finding && received.size() == kLargeBlock) {
                finding->pager.replace(spanOf(received), address);
                finding->bytesRead = address + kLargeBlock;
            }
        }
        if (!ok)
            return OperationResult::failure(
                failure, {address, kLargeBlock, address / kLargeBlock + 1}, link_.lastFault());
        setGauge(address + kLargeBlock + 2);
    }
    return {};
}

// --- Write ----------------------------------------------------------------------------------

void PagerOperations::Write1Click() {
    if (busy_)
        return; // a key that reached us while another operation waits for the programmer
    OperationScope scope(*this);
    if (!startAttempt(AttemptKind::Write, QString()))
        return scope.ended();
    if (!prepareWrite()) {
        recordUnwrittenAttempt();
        return scope.ended();
    }
    prepareImageWrite();
    if (!beginAttempt(kReady))
        return scope.ended();
    setResult(writeImage());
    showWriteOutcome(lastResult_);
    endWrite();
    scope.ended();
    finishAttempt();
}

bool PagerOperations::prepareWrite() {
    return startWrite() && readVersionBlock() && takeHeaderAndSerial();
}

bool PagerOperations::startWrite() {
    stampToolVersion(host_.workingImage());
    host_.setMainWindowEnabled(false);
    host_.setStatusLine(kTesting);
    const bool portFailureTold = !port_.isOpen() && !openSelectedPort();
    if (!boardCheck()) {
        boardCheckFailed(kReady, portFailureTold);
        return false;
    }
    return true;
}

bool PagerOperations::readVersionBlock(QByteArray* versionBlock) {
    host_.setFirmwareText(QString());
    setGauge(0);
    host_.setProgressState(kReadVersionState);
    host_.showProgress();
    host_.setStatusLine(kReadVersionStatus);
    QByteArray block(PagerField::versionBlockSize, '\0');
    if (!link_.read(frames::kPagerUnit, PagerField::versionBlock, PagerField::versionBlockSize,
                    bytesOf(block))) {
        setResult(OperationResult::failure(Kind::VersionReadFailed,
                                           {PagerField::versionBlock, PagerField::versionBlockSize},
                                           link_.lastFault()));
        host_.setFirmwareVisible(false);
        host_.setFirmwareText(QString());
        failureEnd(QStringLiteral("Read Software Version Fail !"), kReadyAfterFailure, true);
        return false;
    }
    if (versionBlock)
        *versionBlock = block;
    host_.setFirmwareText(QString());
    setGauge(0);
    host_.setGaugeVisible(false);
    host_.setProgressState(kReadVersionState);
    host_.setStatusLine(kReadVersionStatus);
    return true;
}

TPagerImage PagerOperations::imageAsThePagerHoldsIt(const TPagerImage& image) const {
    TPagerImage asStored = image;
    asStored.replace(spanOf(pagerSerialBlock_), PagerField::serialBlock);
    return asStored;
}

void PagerOperations::storeImageSumAsThePagerHoldsIt(TPagerImage& image) const {
    // The sum covers bytes 16..495, the serial-number block among them. Write never sends that
    // block, so the pager keeps the one the intake read from it; the sum the pager gets must
    // cover that block, or every later Read of the pager fails on its image sum. When the
    // intake took the pager's serial number over (or both are blank) this is the plain sum.
    image.setWord16(PagerField::imageSum, imageAsThePagerHoldsIt(image).computeImageSum());
}

void PagerOperations::showWriteProgress() {
    host_.setGaugeRange(kWriteGaugeMax);
    setGauge(0);
    host_.setGaugeVisible(true);
    host_.setProgressState(QStringLiteral("Write Now ......"));
    host_.setStatusLine(QStringLiteral("  Write Now ......"));
}

OperationResult PagerOperations::writeAndReadBack(int address, int count, int number) {
    const TPagerImage& image = host_.workingImage();
    if (!link_.write(image.bytes(), address, count))
        return OperationResult::failure(Kind::WriteFailed, {address, count, number},
                                        link_.lastFault());
    if (!link_.readBack(image.bytes(), address, count))
        return OperationResult::failure(Kind::VerifyFailed, {address, count, number},
                                        link_.lastFault());
    setGauge(gaugeValue_ + count);
    return {};
}

void PagerOperations::prepareImageWrite() {
    showWriteProgress();
    storeImageSumAsThePagerHoldsIt(host_.workingImage());
}

OperationResult PagerOperations::writeImage() {
    purgeQuietly(port_);

    link_.setProgressTotal(kWriteBlock);
    int number = 0;
    for (int address = 0; address < PagerField::serialBlock; address += kWriteBlock)
        if (OperationResult result = writeAndReadBack(address, kWriteBlock, ++number);
            !result.succeeded())
            return result;
    for (const auto& [address, count] : kTailBlocks)
        if (OperationResult result = writeAndReadBack(address, count, ++number);
            !result.succeeded())
            return result;
    return {};
}

QString PagerOperations::writeOutcomeText(const OperationResult& result) {
    switch (result.kind) {
    case Kind::Success:
        return QStringLiteral(" Write Success !");
    case Kind::WriteFailed:
        return QStringLiteral(" Write Fail !");
    case Kind::VerifyFailed:
        return QStringLiteral(" Verify Fail !");
    default:
        return {}; // not an end of a transfer
    }
}

void PagerOperations::showWriteOutcome(const OperationResult& result) {
    const QString text = writeOutcomeText(result);
    host_.setProgressState(text);
    reportOutcome(text, !result.succeeded());
}

void PagerOperations::endWrite() {
    ProgrammerLink::pause(kWriteOutcomePauseMs);
    port_.close();
    setGauge(0);
    host_.closeProgress();
    host_.setMainWindowEnabled(true);
    host_.setStatusLine(kReady);
}

// --- Read -----------------------------------------------------------------------------------

void PagerOperations::Read1Click() {
    if (busy_)
        return; // a key that reached us while another operation waits for the programmer
    OperationScope scope(*this);
    if (!startRead())
        return scope.ended();
    host_.setProgressState(kReadVersionState);
    host_.showProgress();
    host_.setStatusLine(kReadVersionStatus);
    if (!takeHeaderAndSerial())
        return scope.ended();
    // Twice the image: the dump of a damaged read is this whole buffer.
    QByteArray buffer(2 * TPagerImage::kSize, '\0');
    OperationResult result = readImage(buffer);
    showReadOutcome(result);
    result.dumpFailure = endRead(result, buffer);
    setResult(result);
    scope.ended();
}

bool PagerOperations::startRead() {
    host_.setFirmwareText(QString());
    host_.setFirmwareVisible(false);
    host_.setMainWindowEnabled(false);
    host_.setStatusLine(kTesting);
    if (!boardCheck()) {
        boardCheckFailed(kReadyAfterFailure);
        return false;
    }
    if (!port_.isOpen())
        openSelectedPort();
    return true;
}

OperationResult PagerOperations::readImage(QByteArray& buffer) {
    setGauge(0);
    host_.setGaugeVisible(true);
    host_.setGaugeRange(kImageGaugeMax);
    host_.setStatusLine(QStringLiteral("  Read Now ......"));
    host_.setProgressState(QStringLiteral(" Read Now ......"));
    purgeQuietly(port_);
    if (OperationResult result = transferFourBlocks(Kind::ReadFailed, &buffer); !result.succeeded())
        return result;
    if (!TPagerImage::imageSumAcceptedOf(spanOf(buffer).first<TPagerImage::kSize>()))
        return OperationResult::failure(Kind::ImageChecksumError);
    return {};
}

void PagerOperations::showReadOutcome(const OperationResult& result) {
    QString text;
    if (result.succeeded()) {
        text = QStringLiteral(" Read Success !");
    } else if (result.kind == Kind::ImageChecksumError) {
        host_.setGaugeVisible(false);
        setGauge(0);
        text = QStringLiteral("Checksum Error !");
    } else {
        text = QStringLiteral("  Read Fail !");
    }
    host_.setProgressState(text);
    reportOutcome(text, !result.succeeded());
}

QString PagerOperations::endRead(const OperationResult& result, QByteArray& buffer) {
    ProgrammerLink::pause(kReadOutcomePauseMs);
    port_.close();
    setGauge(0);
    host_.closeProgress();
    QString dumpFailure;
    if (result.succeeded()) {
        fillUnsetToneDurations(buffer);
        host_.workingImage().replace(spanOf(buffer).first(TPagerImage::kSize),
                                     PagerField::headerBlock);
        host_.runLoadingPass();
    } else {
        // A failed read is dumped too (blocks received so far, zeros for the rest), so that a
        // damaged pager can be looked at; the working image stays as it was.
        dumpFailure = writeErrorDump(buffer);
    }
    host_.setMainWindowEnabled(true);
    host_.setStatusLine(kReady);
    return dumpFailure;
}

QString PagerOperations::writeErrorDump(const QByteArray& buffer) {
    // An older dump stays as it was unless the whole new one reached the disk.
    QString reason;
    if (writeWholeFile(QDir(host_.startupDirectory()).filePath(QStringLiteral("errtbl.tbl")),
                       buffer, &reason))
        return {};
    warn(QStringLiteral("Save Error!"), reason);
    return reason;
}

// --- Verify ---------------------------------------------------------------------------------

void PagerOperations::Verify1Click() {
    if (busy_)
        return; // a key that reached us while another operation waits for the programmer
    OperationScope scope(*this);
    host_.setStatusLine(kTesting);
    host_.setMainWindowEnabled(false);
    if (!boardCheck()) {
        boardCheckFailed(kReady);
        return scope.ended();
    }
    if (!port_.isOpen())
        openSelectedPort();
    showVerifyProgress();
    // Compares all 512 bytes as they stand, serial-number block and sum included. What the
    // pager holds where it differs is kept for the list of differences.
    VerifyFinding finding{host_.workingImage(), host_.workingImage(), 0};
    const OperationResult result = transferFourBlocks(Kind::VerifyFailed, nullptr, &finding);
    if (!result.succeeded() && finding.bytesRead > 0)
        verifyFinding_ = finding;
    endVerify(result.succeeded());
    setResult(result);
    scope.ended();
}

void PagerOperations::showVerifyProgress() {
    host_.setGaugeRange(kImageGaugeMax);
    setGauge(0);
    host_.setProgressState(QStringLiteral("Verify Now ......"));
    host_.showProgress();
    host_.setStatusLine(QStringLiteral("  Verify Now ......"));
    purgeQuietly(port_);
}

void PagerOperations::endVerify(bool verified) {
    if (!verified) {
        setGauge(0);
        host_.setGaugeVisible(false);
    }
    const QString text =
        verified ? QStringLiteral(" Verify Success !") : QStringLiteral("  Verify Fail !");
    host_.setProgressState(text);
    reportOutcome(text, !verified);
    ProgrammerLink::pause(kReadOutcomePauseMs);
    port_.close();
    host_.setGaugeVisible(true);
    setGauge(0);
    host_.closeProgress();
    host_.setMainWindowEnabled(true);
    host_.setStatusLine(kReady);
}

bool PagerOperations::readRestOfVerifyFinding() {
    if (busy_ || !verifyFinding_)
        return false;
    if (verifyFinding_->bytesRead >= TPagerImage::kSize)
        return true;
    // Not an operation of its own: what the Verify found, and its outcome, stay.
    busy_ = true;
    host_.setStatusLine(kTesting);
    host_.setMainWindowEnabled(false);
    if (!boardCheck()) {
        boardCheckFailed(kReady);
        busy_ = false;
        return false;
    }
    if (!port_.isOpen())
        openSelectedPort();
    purgeQuietly(port_);
    link_.setProgressTotal(kLargeBlock);
    bool whole = true;
    for (int address = verifyFinding_->bytesRead; whole && address < TPagerImage::kSize;
         address += kLargeBlock) {
        QByteArray block(kLargeBlock, '\0');
        whole = link_.read(frames::kPagerUnit, address, kLargeBlock, bytesOf(block));
        if (whole) {
            verifyFinding_->pager.replace(spanOf(block), address);
            verifyFinding_->bytesRead = address + kLargeBlock;
        }
    }
    port_.close();
    host_.setMainWindowEnabled(true);
    host_.setStatusLine(whole ? kReady : kReadyAfterFailure);
    busy_ = false;
    return whole;
}

// --- Verify against what Write would store --------------------------------------------------

std::optional<TPagerImage> PagerOperations::verifyAsWritten() {
    if (busy_)
        return std::nullopt;
    OperationScope scope(*this);
    // The very steps by which Write makes the working image what it sends.
    if (!prepareWrite()) {
        scope.ended();
        return std::nullopt;
    }
    TPagerImage& image = host_.workingImage();
    storeImageSumAsThePagerHoldsIt(image);
    image = imageAsThePagerHoldsIt(image);

    host_.setGaugeVisible(true); // the version block's step hid it
    showVerifyProgress();
    QByteArray buffer(TPagerImage::kSize, '\0');
    std::optional<TPagerImage> pager;
    OperationResult result = transferFourBlocks(Kind::VerifyFailed, &buffer);
    if (result.succeeded()) {
        pager.emplace();
        pager->replace(spanOf(buffer));
        // The block of the first difference, in the pieces the pager was read in.
        const int differing = frames::firstDifference(buffer, image.bytes(), 0);
        if (differing >= 0) {
            const int address = differing - differing % kLargeBlock;
            result = OperationResult::failure(
                Kind::VerifyFailed, {address, kLargeBlock, address / kLargeBlock + 1},
                {.failure = ProgrammerLink::Failure::Different, .differingAddress = differing});
        }
    }
    endVerify(result.succeeded());
    setResult(result);
    scope.ended();
    return pager;
}

} // namespace kz
