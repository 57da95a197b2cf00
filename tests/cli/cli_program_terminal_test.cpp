// kz904-cli program as an operator sees it in a terminal window: a process of its own with its
// standard output and error on a real pseudo-terminal, against paced simulated cradles. The
// status lines of the sockets come and go below the results; every pager's result line stays,
// and the run ends with its summary. Where the error stream is no terminal, no progress at all.
#include "cli_stations.h"
#include "pty_terminal.h"
#include "qstring_printer.h"
#include "terminal_screen.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

constexpr int kColumns = 120;
constexpr int kRows = 30;

class CliProgramTerminal : public CliStations {
protected:
    // Runs `program` with `arguments` and a -p for each cradle, the terminal on both streams;
    // returns its exit status.
    int runOnTerminal(const QStringList& arguments) {
        QStringList all = QStringList{"program", "fleet.tbl"} + arguments;
        for (const auto& cradle : cradles)
            all << "-p" << cradle->portPath();
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.setStandardOutputFile(terminal.slavePath());
        process.setStandardErrorFile(terminal.slavePath());
        process.start(QStringLiteral(KZ904_CLI), all);
        EXPECT_TRUE(process.waitForStarted(10000));
        // The terminal is read while the program writes: a full one would hold the program up.
        const QDeadlineTimer limit(120000);
        while (!process.waitForFinished(20) && !limit.hasExpired())
            terminal.received();
        terminal.received();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return process.exitCode();
    }

    PtyTerminal terminal{kColumns, kRows};
};

// A pager's result line: port, serial number, result, milliseconds.
const QRegularExpression
    kResultLine(QStringLiteral("^\\S+  948GH3d00120\\d\\d  success  \\d+ ms$"));
const QRegularExpression
    kSummary(QStringLiteral("^4 programmed, 0 failed, 0 refused in \\d+\\.\\d s$"));

TEST_F(CliProgramTerminal, ResultLinesStayAboveTheProgressAndTheRunEndsWithItsSummary) {
    ASSERT_TRUE(terminal.isOpen());
    startCradle();
    startCradle();
    ASSERT_EQ(runOnTerminal({"--sequence", "948GH3d%07d:12001", "--units", "4"}), 0);

    const QByteArray& raw = terminal.received();
    // The sockets' status lines were on the terminal while they worked...
    EXPECT_TRUE(raw.contains("  Write Now ......")) << raw.toStdString();
    EXPECT_TRUE(raw.contains("\x1b[2A\r\x1b[J")) << "drawn again in place";
    // ...and what is left is every pager's line, in the order they ended, then the summary.
    TerminalScreen screen(kRows);
    screen.feed(raw);
    const QStringList lines = screen.lines();
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    QStringList serials;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(kResultLine.match(lines[i]).hasMatch()) << lines[i].toStdString();
        serials << lines[i].section(QStringLiteral("  "), 1, 1);
    }
    serials.sort();
    EXPECT_EQ(serials, QStringList({"948GH3d0012001", "948GH3d0012002", "948GH3d0012003",
                                    "948GH3d0012004"}));
    EXPECT_TRUE(kSummary.match(lines[4]).hasMatch()) << lines[4].toStdString();
}

// With the error stream in a file, the run writes its result lines and the summary, and no
// status line, no control sequence.
TEST_F(CliProgramTerminal, NoProgressWhereTheErrorStreamIsNoTerminal) {
    startCradle();
    startCradle();
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setStandardErrorFile(dir.filePath("err.txt"));
    process.start(QStringLiteral(KZ904_CLI),
                  {"program", "fleet.tbl", "--sequence", "948GH3d%07d:12001", "--units", "4", "-p",
                   cradles[0]->portPath(), "-p", cradles[1]->portPath()});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0);
    const QStringList out =
        QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(out.size(), 4);
    for (const QString& line : out)
        EXPECT_TRUE(kResultLine.match(line).hasMatch()) << line.toStdString();
    QFile err(dir.filePath("err.txt"));
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    const QString errText = QString::fromUtf8(err.readAll());
    EXPECT_TRUE(kSummary.match(errText.trimmed()).hasMatch()) << errText.toStdString();
    EXPECT_EQ(errText.count('\n'), 1);
    EXPECT_FALSE(errText.contains(u'\x1b'));
}

} // namespace
