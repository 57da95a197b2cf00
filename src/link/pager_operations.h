#pragma once

#include "attempt_journal.h"
#include "operation_result.h"
#include "pager_image.h"
#include "programmer_link.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <optional>

namespace kz {

class TCommPort;
class PagerHost;
class ProductionLog;
class SerialRunHost;
class StopRequest;

// The operations that move the pager's memory between the programmer cradle and the working
// image: the board check before each of them, the board search at start-up, Write, Read and
// Verify. Each disables the main window, reports through the host's progress window and status
// line, and ends with the port closed and the main window enabled, on every path.
class PagerOperations final : public LinkObserver {
public:
    PagerOperations(TCommPort& port, PagerHost& host);

    TCommPort& port() { return port_; }
    ProgrammerLink& link() { return link_; }
    PagerHost& host() { return host_; }

    // The port table behind the "COM Port" list.
    const QStringList& portNames() const { return portNames_; }
    void setPortNames(const QStringList& names) { portNames_ = names; }
    QString selectedPortName() const;
    // Opens the port chosen in the list, telling the user when that fails.
    bool openSelectedPort();
    // How the last operation ended: set on every path of Write, Read, Verify, verifyAsWritten,
    // the serial-number run and the board search. A command asked for while another operation
    // runs does nothing and leaves it alone.
    const OperationResult& lastResult() const { return lastResult_; }

    // Set by the serial intake when the pager's serial number has a known prefix; the squelch
    // presets read it.
    bool serialPrefixFlag() const { return serialPrefixFlag_; }
    void setSerialPrefixFlag(bool on) { serialPrefixFlag_ = on; }

    // True while an operation runs (the bench buttons are unavailable then).
    bool busy() const { return busy_; }

    // The production records of Write and the serial-number run (not owned; none: nothing is
    // recorded). An attempt that cannot be recorded does not start.
    void setAttemptJournal(AttemptJournal* journal) { journal_ = journal; }
    // A request from another thread that the serial-number run stop at once (not owned; none:
    // it always runs to its end). Once asked, the request the run waits for fails at its next
    // poll and the attempt is recorded as interrupted with the request's reason.
    void setStopRequest(const StopRequest* stop);

    // Probes the selected port for an answering programmer; the port stays open.
    bool boardCheck();
    // Probes every listed port; an answering one is selected and left open. Ends with a result
    // (Success or NoProgrammer).
    bool boardSearch();
    // Start-up: the board search, and the message once when no programmer answers.
    void startUpSearch();

    void Write1Click();
    void Read1Click();
    void Verify1Click();
    // What the last Verify that failed found in the pager: the bytes it read (the Verify stops
    // at the first block that differs, so the bytes after `bytesRead` are unknown). Nothing
    // after a Verify that succeeded, or one that read no block, and once another operation
    // starts.
    struct VerifyFinding {
        TPagerImage pager;    // beyond bytesRead: the working image's own bytes
        TPagerImage compared; // the working image the Verify compared with
        int bytesRead = 0;
    };
    const std::optional<VerifyFinding>& lastVerifyFinding() const { return verifyFinding_; }
    // Not a command of the behaviour: reads the pager's blocks that the last failed Verify did
    // not reach (it stops at the first block that differs) into its finding, so that every
    // difference can be listed. The blocks are read, not compared; the finding and the red
    // outcome stay. About a second at 9600 baud. True when the finding holds the whole pager.
    bool readRestOfVerifyFinding();
    // Not a command of the window: whether the pager holds what Write would store from the
    // working image (`kz904-cli verify`). Runs Write's own steps before its transfer (the
    // version stamp, the board check, the version block, the pager's header and serial number
    // taken over, the image sum as the pager holds it), then reads the pager's four 128-byte
    // blocks and compares them with that image, and ends as Verify does (" Verify Success !" or
    // "  Verify Fail !"). The working image becomes what the pager holds after such a Write: with
    // the pager's own serial-number block, which Write never sends. Returns the pager's 512
    // bytes when every block was read; nothing when the operation failed before or during the
    // transfer.
    std::optional<TPagerImage> verifyAsWritten();
    // The serial-number run that a scanned label starts: puts `serial` (the field's trimmed
    // text) into the working image, writes the whole image with it and its sum into the pager,
    // reads each block back, and logs the pager in the day's production log.
    // `kind`: the window's scan, or a program run of the command line and the station.
    void programSerialNumber(const QString& serial, SerialRunHost& runHost,
                             AttemptKind kind = AttemptKind::SerialRun);
    // LinkObserver
    void frameSent(const QByteArray& frame) override;
    void replyReceived(const QByteArray& reply) override;
    void progressTotalChanged(int total) override;

    static QString boardNotRespondingText();
    // The messages of the production records. `reason` names the database and the failure.
    static QString recordsUnusableText(const QString& reason);
    static QString reprogramQuestionText(const QString& serial, const EarlierAttempt& earlier);
    static QString unfinishedHolderText(const QString& serial, const EarlierAttempt& earlier);
    static QString serialTakenText(const QString& serial, const EarlierAttempt& taker);
    static QString resultNotRecordedText(const QString& reason);
    static QString attemptNotRecordedText(const QString& reason);

private:
    using Kind = OperationResult::Kind;
    friend class OperationScope;

    // The one place where an operation's path states how it ended. The records' part of the
    // result (recorded, recordsFailure) follows when the attempt is recorded.
    void setResult(const OperationResult& result) { lastResult_ = result; }

    // Opens the port and asks for nothing: false when no programmer answers. Why the port
    // would not open, if it would not, stays in probeError_.
    bool probe(const QString& portName);
    // Reads the pager's serial-number block and takes its serial number over. False: the
    // block did not come or has a wrong sum, and the operation's result says which.
    bool serialIntake();
    // Reads the header block into the working image and shows the firmware version, then runs
    // the serial intake. On a failure it ends the operation (message, five-dot status, progress
    // window closed) and returns false.
    bool takeHeaderAndSerial();
    // Close the port, message, status line, then (when the progress window is up) gauge to 0
    // and close it, and enable the main window. The outcome panel shows `outcome`, or the
    // message itself when that is one short line.
    void failureEnd(const QString& message, const QString& status, bool progressShown,
                    const QString& outcome = {});
    // `portFailureTold`: the operation opened the port itself and told the user it could not.
    void boardCheckFailed(const QString& status, bool portFailureTold = false);
    // Keeps the outcome in the status bar once the progress window has gone: the state or
    // message text without its padding.
    void reportOutcome(const QString& text, bool failed);

    // The steps of Write and Read. A step that fails ends the operation itself (message, status
    // line, port and progress window closed, main window enabled) and returns false.
    bool startWrite();
    // Write's steps before its transfer, which make the working image what Write sends: the
    // version stamp, the board check, the version block, the pager's header and serial number.
    // The image sum follows (storeImageSumAsThePagerHoldsIt). On a failure the operation has
    // ended.
    bool prepareWrite();
    // Reads the version block (into `block` when given) for Write and the serial-number run.
    bool readVersionBlock(QByteArray* block = nullptr);
    // Reads the header block and shows the firmware version; on a failure ends the operation.
    bool readHeaderBlock(QByteArray& header);
    // Write's transfer: progress shown and the image sum stored, then, once the attempt is
    // recorded as begun, the blocks.
    void prepareImageWrite();
    OperationResult writeImage();
    // Gauge, state and status line of a Write (and of the serial-number run's transfer).
    void showWriteProgress();
    // Writes one block of the working image, then reads it back and compares; the gauge moves
    // on by the block. `number`: the block's place among the ones the operation sends, from 1.
    OperationResult writeAndReadBack(int address, int count, int number);
    // " Write Success !", " Write Fail !" or " Verify Fail !": the progress window's state text
    // of a transfer that ended so.
    static QString writeOutcomeText(const OperationResult& result);
    void showWriteOutcome(const OperationResult& result);
    void endWrite();
    bool startRead();
    OperationResult readImage(QByteArray& buffer);
    void showReadOutcome(const OperationResult& result);
    // Returns why the dump of a failed read could not be saved; empty when it was (or the read
    // succeeded).
    QString endRead(const OperationResult& result, QByteArray& buffer);

    // What the pager holds once Write has stored `image`: the image with the pager's own
    // serial-number block (the one the last serial intake read).
    TPagerImage imageAsThePagerHoldsIt(const TPagerImage& image) const;
    // Stores in `image` the image sum over the bytes the pager holds after a Write: the image
    // with the pager's own serial-number block.
    void storeImageSumAsThePagerHoldsIt(TPagerImage& image) const;
    // Verify's transfer and end: gauge, state and status line of the transfer (the port
    // purged), and the outcome, the pause, the port closed and the progress window gone.
    void showVerifyProgress();
    void endVerify(bool verified);

    // The steps of the serial-number run (the run reads as them).
    void takeScannedSerialNumber(const QString& serial);
    bool startSerialRun(SerialRunHost& runHost);
    void takeBatteryLevelsOfOldImages(const QByteArray& versionBlock);
    bool refuseSingleChannelPager(const QByteArray& header, SerialRunHost& runHost);
    // The run's transfer: progress, presets and sums, then, once the attempt is recorded as
    // begun, the blocks.
    void prepareWholeImageWrite();
    OperationResult writeWholeImage();
    void endSerialRun(SerialRunHost& runHost);

    // The attempt of the running Write or serial-number run, as the production records keep it.
    // startAttempt: the records are ready (otherwise the message is shown and the operation must
    // not start). Once an attempt ended before writing, recordUnwrittenAttempt stores it as the
    // operation's result says; beginAttempt records it as begun before the first frame that
    // writes (a failure ends the operation, nothing written); finishAttempt completes it with
    // the result of the transfer. A failure to record after the transfer is told, not hidden.
    bool startAttempt(AttemptKind kind, const QString& serial);
    void recordUnwrittenAttempt();
    bool beginAttempt(const QString& readyStatus);
    void finishAttempt();
    // finishAttempt without the message: true when the end is recorded (or nothing is); false
    // with the records' failure in the result.
    bool recordAttemptEnd();
    // Records the running attempt as interrupted, with the stop request's reason.
    void recordInterruption();
    // The result of an operation the records could not be used for: nothing was written.
    OperationResult recordsUnusableResult() const;
    // Tells the operator `message` and adds to the operation's result that the records failed
    // the attempt so.
    void recordingFailed(OperationResult::RecordsFailure failure, const QString& message);
    // The serial-number run's question when an earlier attempt holds the serial number. False:
    // the run does not go on (the records could not be asked, or the operator declined).
    bool settleEarlierHolder(SerialRunHost& runHost);

    void setGauge(int value);
    // Keeps what a failed read got in errtbl.tbl; returns why it could not (empty: kept).
    QString writeErrorDump(const QByteArray& buffer);
    // Reads four 128-byte blocks into `buffer` (read) or compares them with the working image
    // (read back); the gauge follows each block. Returns Success, or a result of `failure` that
    // names the block that failed and how.
    OperationResult transferFourBlocks(Kind failure, QByteArray* buffer,
                                       VerifyFinding* finding = nullptr);

    TCommPort& port_;
    PagerHost& host_;
    ProgrammerLink link_;
    QStringList portNames_;
    bool serialPrefixFlag_ = false;
    // The serial-number block (416..431) the last serial intake read from the pager.
    QByteArray pagerSerialBlock_;
    bool busy_ = false;
    int gaugeValue_ = 0;

    AttemptJournal* journal_ = nullptr;
    const StopRequest* stop_ = nullptr;
    OperationResult lastResult_;
    // Why the last probe could not open its port; none when it could.
    std::optional<ECommError> probeError_;
    std::optional<VerifyFinding> verifyFinding_;
    struct Attempt {
        bool active = false; // a recorded operation runs
        bool begun = false;
        AttemptFacts facts;
        QElapsedTimer clock;
    };
    Attempt attempt_;
};

} // namespace kz
