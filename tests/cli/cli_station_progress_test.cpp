// The status lines `program` keeps on a terminal: each socket's line follows its pager from the
// start to the result and the wait for the next one, and never shows what the last pager left.
#include "qstring_printer.h"
#include "station_progress.h"

#include <QTextStream>

#include <functional>

#include <gtest/gtest.h>

namespace {

using kz::cli::StationProgress;

// Builds a finished socket with the port named ttyUSB plus the socket number. Every other field
// keeps its default.
kz::SocketOutcome outcome(int socket, const QString& serial, const QString& result) {
    kz::SocketOutcome o;
    o.socket = socket;
    o.port = QStringLiteral("ttyUSB%1").arg(socket);
    o.serial = serial;
    o.result = result;
    return o;
}

TEST(StationProgress, EachSocketsLineFollowsItsPagerAndNothingOfTheLastOneStays) {
    QString drawn;
    QTextStream err(&drawn);
    // The arguments are the port names, the width and the rows. Every socket starts on a line of
    // its own, waiting for a serial number.
    StationProgress progress(err, {"ttyUSB0", "ttyUSB1"}, 100, 40);
    EXPECT_EQ(progress.lines(), QStringList({"ttyUSB0  waiting for a serial number",
                                             "ttyUSB1  waiting for a serial number"}));

    // Only socket 0's line is followed. Socket 1 is never touched and is checked once at the end.
    const auto line = [&] { return progress.lines().front(); };
    // The steps run in order, and each is checked against the state the previous steps left. For
    // example, 864 of 1728 gives 50%. A value of 496 past a range of 16 shows the text without a
    // percentage. Progress arriving during the wait for a pager is ignored. After a new start, the
    // last pager's " Write Success !" with 0 does not replace "starting".
    const struct {
        const char* step;
        std::function<void()> act;
        QString line;
    } steps[] = {
        {"begun", [&] { progress.started(0, "948GH3d0012001"); },
         "ttyUSB0  948GH3d0012001  starting"},
        {"the version block's gauge overruns its range: no percentage",
         [&] { progress.progressed(0, "Read Version ...", 496, 16); },
         "ttyUSB0  948GH3d0012001  Read Version ..."},
        {"the transfer", [&] { progress.progressed(0, "Write Now ......", 864, 1728); },
         "ttyUSB0  948GH3d0012001  Write Now ...... 50%"},
        {"its end, with the gauge set back",
         [&] { progress.progressed(0, " Write Success !", 0, 1728); },
         "ttyUSB0  948GH3d0012001  Write Success !"},
        {"programmed", [&] { progress.ended(outcome(0, "948GH3d0012001", "success")); },
         "ttyUSB0  948GH3d0012001  PASS"},
        {"waiting", [&] { progress.awaitingPager(0); },
         "ttyUSB0  948GH3d0012001  PASS, waiting for the next pager"},
        {"the wait reads the cradle: no progress of a pager",
         [&] { progress.progressed(0, " Write Success !", 1248, 1728); },
         "ttyUSB0  948GH3d0012001  PASS, waiting for the next pager"},
        {"the next pager", [&] { progress.started(0, "948GH3d0012003"); },
         "ttyUSB0  948GH3d0012003  starting"},
        {"the last pager's state, until the run sets its own",
         [&] { progress.progressed(0, " Write Success !", 0, 1728); },
         "ttyUSB0  948GH3d0012003  starting"},
        {"the run's own state", [&] { progress.progressed(0, "Read Version ...", 0, 16); },
         "ttyUSB0  948GH3d0012003  Read Version ..."},
        {"refused", [&] { progress.ended(outcome(0, "948GH3d0012003", "duplicate-refused")); },
         "ttyUSB0  948GH3d0012003  refused (duplicate-refused)"},
        {"failed", [&] { progress.ended(outcome(0, "948GH3d0012004", "write-fail")); },
         "ttyUSB0  948GH3d0012004  FAIL (write-fail)"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        // SCOPED_TRACE names the step in any failure message.
        EXPECT_EQ(line(), s.line);
    }
    EXPECT_EQ(progress.lines().back(), "ttyUSB1  waiting for a serial number");
}

TEST(StationProgress, ManySocketsShareOneLine) {
    QString drawn;
    QTextStream err(&drawn);
    // Four sockets would take more than half of a terminal of six rows.
    StationProgress progress(err, {"a", "b", "c", "d"}, 100, 6);
    // Socket 0 is still programming. Socket 1 passed and waits, so it counts as both programmed
    // and waiting. Socket 2 failed without a start. Socket 3 did nothing. Only the text up to "in"
    // is compared.
    progress.started(0, "S1");
    progress.started(1, "S2");
    progress.ended(outcome(1, "S2", "success"));
    progress.awaitingPager(1);
    progress.ended(outcome(2, "S3", "verify-fail"));
    ASSERT_EQ(progress.lines().size(), 1);
    EXPECT_TRUE(progress.lines().front().startsWith(
        "4 sockets: 1 programming, 1 waiting for the next pager; 1 programmed, 1 failed, 0 "
        "refused in "))
        << progress.lines().front().toStdString();
}

// A result line goes above the status lines: they are taken off (cursor up, erase to the end of
// the screen), the line is written, and they are drawn again below it, cut to the terminal.
TEST(StationProgress, ALineAboveTheStatusLinesTakesThemOffAndDrawsThemAgain) {
    QString drawn;
    QString printed;
    QTextStream err(&drawn);
    QTextStream out(&printed);
    StationProgress progress(err, {"ttyUSB0-with-a-long-name", "ttyUSB1"}, 16, 40);
    // The constructor draws at once on err. Each line is cut to 15 characters for a width of 16,
    // e.g. "ttyUSB0-with-a-" and "ttyUSB1  waitin".
    EXPECT_EQ(drawn, "ttyUSB0-with-a-\nttyUSB1  waitin\n");
    drawn.clear();
    progress.printAbove(out, "ttyUSB0  S1  success  2100 ms");
    EXPECT_EQ(printed, "ttyUSB0  S1  success  2100 ms\n");
    // ESC[2A moves up over the two status lines, \r returns to the first column and ESC[J erases
    // to the end of the screen. The result line goes to out with a newline added.
    EXPECT_EQ(drawn, "\x1b[2A\r\x1b[JttyUSB0-with-a-\nttyUSB1  waitin\n");
    drawn.clear();
    progress.clear();
    // clear takes the lines off without drawing them again.
    EXPECT_EQ(drawn, "\x1b[2A\r\x1b[J");
    progress.printAbove(out, "after the end");
    // drawn is not emptied after clear, so this equality shows that printAbove wrote nothing at
    // all to err once the lines were cleared.
    EXPECT_EQ(drawn, "\x1b[2A\r\x1b[J") << "nothing drawn once cleared";
}

} // namespace
