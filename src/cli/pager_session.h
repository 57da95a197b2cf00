#pragma once

#include "comm_port.h"
#include "console_host.h"
#include "opened_configuration.h"
#include "pager_operations.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// One use of the programmer from the command line: the port list the window would build, the
// port the user named or the board search of the window, and Read, Write or Verify run by the
// window's own pager operations with a console host.
namespace kz::sim {
class PtyCradle;
}

namespace kz::cli {

class ProgressDisplay;

struct LinkOptions {
    QString port; // -p: a port name or device path; empty for the board search
    bool simulate = false;
    QString startupDirectory; // where errtbl.tbl goes
};

// What became of an operation: the exit status and, on a failure, the one line to print.
struct Outcome {
    int status = 0;
    QString error;
    bool ok() const { return status == 0; }
};

class PagerSession {
public:
    PagerSession(const LinkOptions& options, ProgressDisplay& progress);
    ~PagerSession();
    PagerSession(const PagerSession&) = delete;
    PagerSession& operator=(const PagerSession&) = delete;

    // Starts the simulated cradle when asked, builds the port list and chooses the port: the
    // simulated cradle's, the named one (refused when it cannot be opened), or the first that
    // answers the board search.
    Outcome connect();

    // The pager's image into `image`.
    Outcome read(TPagerImage& image);
    // The configuration to the pager, as the window's Write stores it once Open showed it. With
    // `journal` the attempt is recorded (and not made when it cannot be).
    Outcome write(const core::OpenedConfiguration& opened, AttemptJournal* journal = nullptr);
    // Compares all 512 bytes of the pager with the image as it stands (the window's Verify).
    Outcome verify(const TPagerImage& image);
    // Compares the pager with what write(opened) stores there: the image with the pager's own
    // header and serial number, the version stamp and the image sum, made by the very steps of
    // the window's Write. `written` gets that image and, when the pager's memory was read whole,
    // `pager` the pager's; on a difference they name what differs.
    Outcome verifyAsWritten(const core::OpenedConfiguration& opened, TPagerImage& written,
                            std::optional<TPagerImage>& pager);

    // The port in use (after connect()).
    QString portName() const { return operations_.selectedPortName(); }

private:
    // What the last operation's result means on the command line: the exit status, and the
    // line told of it in the words the operation showed. `differenceIsFailure`: a verification
    // that found other bytes answers the command (status kDifferent) instead of failing it.
    // `context` goes before the failure's reason in the line ("the pager's memory could not be
    // read: block 1 ...").
    Outcome judge(bool differenceIsFailure, const QString& context = {});

    LinkOptions options_;
    ProgressDisplay& progress_;
    ConsoleMessages messages_;
    ConsoleHost host_;
    std::unique_ptr<sim::PtyCradle> cradle_;
    TCommPort port_;
    PagerOperations operations_;
};

} // namespace kz::cli
