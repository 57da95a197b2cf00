#pragma once

#include "attempt_journal.h"
#include "comm_error.h"
#include "programmer_link.h"

#include <QString>

#include <optional>

namespace kz {

// How a pager operation ended (Write, Read, Verify, the comparison with what Write stores, the
// serial-number run, the board search): the one value the window, the command line and the
// station decide by. The messages, state texts and status lines an operation shows are for
// people; no front end reads them to learn what happened.
struct OperationResult {
    enum class Kind {
        Success,
        // No programmer answered the board check (or, for the board search, on any port). When
        // the port would not even open for the check, portError says why.
        NoProgrammer,
        // The operation opened the chosen port itself, the user was told it could not, and no
        // programmer could be asked: portError holds the system's reason.
        PortUnusable,
        // The steps before a transfer: the version block or the header did not come, the
        // serial-number block did not come or holds a wrong sum.
        VersionReadFailed,
        HeaderReadFailed,
        SerialReadFailed,
        SerialChecksumError,
        // Read: a block of the image did not come whole; the image came with a wrong sum.
        ReadFailed,
        ImageChecksumError,
        // Write and the serial-number run: a block was not acknowledged, or not answered.
        WriteFailed,
        // A block read back after its write, or by a verification, differs from the image
        // (linkFailure Different), came with a wrong sum or did not come at all.
        VerifyFailed,
        // Refused before anything was written: a two-channel configuration for a single-channel
        // pager; a serial number another attempt holds.
        SingleChannelRefused,
        DuplicateRefused,
        // The production records could not be opened, asked, or take the attempt as begun:
        // nothing was written.
        RecordsUnusable,
        // The serial-number run's production log of the day could not be created: nothing was
        // written.
        ProductionLogUnusable,
        // A station's run was told to stop at once (a second signal) and cut short: the reason
        // is the stop's.
        Interrupted,
    };

    // A block of the pager's memory; count 0: none. `number` counts the blocks of a transfer
    // from 1 in the order the operation sends them (Write: 1 to 13 for bytes 0..415, 14 and 15
    // for the blocks at 432 and 496; the serial-number run, Read and Verify: 1 to 4 of 128
    // bytes each); 0 for a block read before the transfer (version, header, serial number).
    struct Block {
        int address = 0;
        int count = 0;
        int number = 0;
        bool operator==(const Block&) const = default;
    };

    // What the production records did with the attempt, besides how it ended.
    enum class RecordsFailure {
        None,
        Unusable,           // could not be used: the attempt was not made (kind RecordsUnusable)
        AttemptNotRecorded, // an attempt that wrote nothing could not be added
        ResultNotRecorded,  // the end of a begun attempt could not be stored: it stays interrupted
    };

    Kind kind = Kind::Success;
    // The block whose request failed, and how the programmer failed it.
    Block block;
    ProgrammerLink::Fault link;
    // Why the port could not be opened, in the system's words.
    std::optional<ECommError> portError;
    // How the operation failed in words: the one text the window's station, the command line
    // and the production records show. The failure and, where there is one, the block and what
    // happened ("block 3 (bytes 64–95) not acknowledged", "block 4 (bytes 96–127) read back
    // different at byte 96", "... no answer after 5.05 s"); empty after a success.
    QString reason;
    // Read: why what was read could not be kept in errtbl.tbl; empty when it was, or when
    // nothing was to be kept.
    QString dumpFailure;

    // How the records keep the attempt (Write, serial-number run); none when nothing was
    // recorded: no records, they could not be used, or an operation they do not keep.
    std::optional<AttemptEnd> recorded;
    RecordsFailure recordsFailure = RecordsFailure::None;
    // Naming the records and the cause; empty when they did not fail.
    QString recordsReason;

    bool succeeded() const { return kind == Kind::Success; }

    // A failure with the usual reason in words for its kind, block and what the link saw.
    static OperationResult failure(Kind kind);
    static OperationResult failure(Kind kind, Block block, const ProgrammerLink::Fault& link = {});
    // A failure with a reason of its own.
    static OperationResult failureWith(Kind kind, const QString& reason);
    // The reasons of a serial number refused before anything was written (DuplicateRefused):
    // a programmed unit holds it (attempt `attempt` of `station`); an attempt that has not
    // ended holds it, and the command that frees it once its station has stopped is named;
    // another attempt claimed it at the same moment.
    static QString programmedBeforeReason(qint64 attempt, const QString& station);
    static QString unfinishedHolderReason(qint64 attempt, const QString& station,
                                          const QString& serial);
    static QString takenMeanwhileReason(qint64 attempt, const QString& station);
    // Whether `reason` is a programmedBeforeReason: a front end that can program the number
    // again, as a rework of the same unit, says how.
    static bool isProgrammedBeforeReason(const QString& reason);
    // How the production records name an attempt that ended so; none for an end they do not
    // keep (Read's, the records' own).
    static std::optional<AttemptEnd> attemptEndOf(Kind kind);
};

} // namespace kz
