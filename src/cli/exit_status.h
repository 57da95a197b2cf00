#pragma once

// Exit statuses of kz904-cli. Scripts tell the failures apart by them; every failure also prints
// one line on the error stream naming the file or port and the reason.
namespace kz::cli {

enum ExitStatus : int {
    kSuccess = 0,         // done; diff: the images are equal
    kDifferent = 1,       // diff: the images differ; verify: the pager differs from the file;
                          // program: a pager was not programmed
    kUsage = 2,           // unknown command or option, missing or extra argument
    kFileError = 3,       // a file cannot be read or written, or is no table file
    kPortUnusable = 4,    // the port cannot be opened (absent, in use, not permitted)
    kNoAnswer = 5,        // the programmer or pager did not answer
    kTransferFailed = 6,  // the pager answered but the operation failed (write, read, sums)
    kRecordsUnusable = 7, // the production records cannot be opened, read or written
    kSerialTaken = 8,     // program: a serial number was programmed before (see --allow-reprogram)
    kRefused = 9,         // import, set: a value was refused as the editor refuses it
    kCannotListen = 10,   // serve: the address is taken or not this computer's
    // program stopped at once by a second SIGINT or SIGTERM: 128 plus the signal's number, as a
    // shell reports a program the signal ended (130, 143).
    kStoppedBySignal = 128,
};

} // namespace kz::cli
