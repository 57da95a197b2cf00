// program: a production station on the command line. Several cradles program pagers from one
// template at the same time, each pager with its own serial number.
#include "command_support.h"
#include "commands.h"
#include "exit_status.h"
#include "operation_result.h"
#include "program_totals.h"
#include "recorded_attempts.h"
#include "serial_source.h"
#include "station.h"
#include "station_progress.h"
#include "store_url.h"
#include "termination_signals.h"

#include <QCommandLineOption>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>

namespace kz::cli {

namespace {

// After a second request to stop, how long the interrupted pagers have to report before the
// run ends without them, and how long the sockets' threads then have to end.
constexpr int kInterruptedReportMs = 10000;
// endThreads gets this limit after the event loop. The message divides it by 1000, so it reads
// "within 15 s".
constexpr int kThreadsEndMs = 15000;

// Repeatable. The order of the -p options matters: the n-th --serial belongs to the n-th port.
const QCommandLineOption kPortsOption({QStringLiteral("p"), QStringLiteral("port")},
                                      QStringLiteral("A cradle's serial port (a device path, or "
                                                     "a name in /dev); give one for each socket."),
                                      QStringLiteral("PORT"));
// Repeatable. The count must equal the number of ports, checked in programCommand.
const QCommandLineOption kSerialOption(
    QStringLiteral("serial"),
    QStringLiteral("The serial number of the pager at the socket of the same place among the "
                   "--port options; give one for each port."),
    QStringLiteral("S"));
const QCommandLineOption kSerialsOption(
    QStringLiteral("serials"),
    QStringLiteral("A file of serial numbers, one per line: the next free socket takes the next."),
    QStringLiteral("FILE"));
const QCommandLineOption kSequenceOption(
    QStringLiteral("sequence"),
    QStringLiteral("Numbered serial numbers: FORMAT:START[:STEP] with one %d, %Nd or %0Nd in "
                   "FORMAT, for example 948GH3d%07d:12001."),
    QStringLiteral("FORMAT:START[:STEP]"));
// Left unset, units stays 0 below, and the default is chosen by the serial source in use.
const QCommandLineOption kUnitsOption(
    QStringLiteral("units"),
    QStringLiteral("How many pagers to program (with --serials: default the file's numbers; "
                   "with --sequence: default one for each port)."),
    QStringLiteral("N"));
const QCommandLineOption kAllowReprogramOption(
    QStringLiteral("allow-reprogram"),
    QStringLiteral("Program a serial number that was programmed before again (rework of the "
                   "same unit), instead of refusing it."));
const QCommandLineOption kJsonOption(QStringLiteral("json"),
                                     QStringLiteral("Print one JSON object for each pager."));
const QCommandLineOption kQuietOption({QStringLiteral("q"), QStringLiteral("quiet")},
                                      QStringLiteral("Show no progress and no summary."));

// Only a bare name gets the /dev/ prefix: "ttyUSB0" becomes "/dev/ttyUSB0". A name with any slash,
// even "./ttyS1", is kept as given.
QString devicePath(const QString& port) {
    return port.contains(u'/') ? port : QStringLiteral("/dev/") + port;
}

// The serial numbers of a file, one per line; blank lines are skipped.
std::optional<QStringList> readSerials(const QString& path, QString* error) {
    QFile file(path);
    // Text mode turns CRLF line ends into LF; trimmed() below removes whatever whitespace is left.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QStringList serials;
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QString serial = QString::fromUtf8(file.readLine()).trimmed();
        if (serial.isEmpty())
            continue;
        // The first refused serial ends the reading; no partial list is returned.
        if (const QString refusal = SerialSource::refusalOf(serial); !refusal.isEmpty()) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(refusal);
            return std::nullopt;
        }
        serials << serial;
    }
    return serials;
}

// The same number twice would be refused by the records at the second pager at the latest;
// it is refused here, before anything is written.
QString repeatedIn(const QStringList& list) {
    // Returns the first item that appears a second time ("a", "b", "a" gives "a"), or an empty
    // string when all items differ. The list is searched item by item.
    QStringList seen;
    for (const QString& item : list) {
        if (seen.contains(item))
            return item;
        seen << item;
    }
    return {};
}

// The pager's line: port, serial number, result, time and the reason in words; a number refused
// because a programmed unit holds it says how to program it again.
QString outcomeLine(const SocketOutcome& o) {
    // Only the text line adds the --allow-reprogram hint; the JSON reason stays as the outcome
    // gave it.
    QString reason = o.reason;
    if (OperationResult::isProgrammedBeforeReason(reason))
        reason += QStringLiteral("; --allow-reprogram programs it again, as a rework of the same "
                                 "unit");
    // The five fields are separated by two spaces, for example "/dev/ttyUSB0  S1  result  8200 ms
    // reason". Without a reason the line ends at "ms".
    return QStringLiteral("%1  %2  %3  %4 ms%5")
        .arg(o.port, o.serial, o.result)
        .arg(o.durationMs)
        .arg(reason.isEmpty() ? QString() : QStringLiteral("  ") + reason);
}

// The keys match the text line's fields. "reason" is present even when it is empty.
QJsonObject outcomeJson(const SocketOutcome& o) {
    QJsonObject object;
    object[QStringLiteral("port")] = o.port;
    object[QStringLiteral("serial")] = o.serial;
    object[QStringLiteral("result")] = o.result;
    object[QStringLiteral("duration_ms")] = o.durationMs;
    object[QStringLiteral("reason")] = o.reason;
    return object;
}

} // namespace

int programCommand(const QStringList& arguments, Console& console) {
    CommandLine line(
        QStringLiteral("program"),
        QStringLiteral("program TEMPLATE -p PORT [-p PORT ...] (--serial S ... | --serials FILE "
                       "| --sequence FORMAT:START[:STEP]) [--units N] [--allow-reprogram] "
                       "[--json] [-q] [--database URL] [--station-name NAME] [--operator NAME]"),
        QStringLiteral("Programs pagers in several cradles at the same time, as the window's "
                       "serial-number run does for one: the template's configuration with each "
                       "pager's own serial number, every block read back, one line per pager in "
                       "the day's production log of the current folder and one record per pager "
                       "in the production records. A socket whose pager failed stops; one whose "
                       "pager was programmed waits for the next pager (another than the one it "
                       "programmed) and takes the next number; one whose number was refused "
                       "before anything was written takes the next number for the same pager. A "
                       "number is used up only by a pager that was programmed. Exit status 0 "
                       "when every pager was programmed, 1 when any failed, 8 when a serial "
                       "number was refused "
                       "because it was programmed before. The first SIGINT or SIGTERM starts no "
                       "new pager and lets the ones in progress finish; a second one stops at "
                       "once, records them as interrupted and exits with 128 + the signal's "
                       "number."));
    for (const QCommandLineOption& option :
         {kPortsOption, kSerialOption, kSerialsOption, kSequenceOption, kUnitsOption,
          kAllowReprogramOption, kJsonOption, kQuietOption})
        line.parser().addOption(option);
    // The record options are added here; databaseUrl(), station() and operatorName() below read
    // them.
    line.addRecordOptions(true);
    line.parser().addPositionalArgument(QStringLiteral("TEMPLATE"),
                                        QStringLiteral("The table file every pager gets."));
    bool done = false;
    if (const int status = line.parse(arguments, console, done, 1, 1); status != kSuccess || done)
        return status;
    QCommandLineParser& parser = line.parser();
    // Every command-line mistake below ends with kUsage (2) and one line pointing to the command's
    // help.
    const auto usage = [&](const QString& what) {
        return fail(console, kUsage,
                    QStringLiteral("program: %1 (see '%2 program --help')").arg(what, kProgram));
    };

    // Everything is checked before anything is written.
    const QString templatePath = parser.positionalArguments().constFirst();
    QString error;
    // The template is loaded first, so a bad file is reported as kFileError before the ports and
    // serials are checked.
    const std::optional<TPagerImage> image = loadTable(templatePath, true, &error);
    if (!image)
        return fail(console, kFileError, error);
    QStringList ports;
    for (const QString& port : parser.values(kPortsOption))
        ports << devicePath(port);
    if (ports.isEmpty())
        return usage(QStringLiteral("no port (-p PORT)"));
    QStringList canonical;
    // canonicalFilePath follows symbolic links, so a by-id link and the device it points to count
    // as one port named twice. The path is empty when the file does not exist, so the given text
    // is compared instead.
    for (const QString& port : ports) {
        const QString path = QFileInfo(port).canonicalFilePath();
        canonical << (path.isEmpty() ? port : path);
    }
    if (const QString twice = repeatedIn(canonical); !twice.isEmpty())
        return usage(QStringLiteral("the port %1 is named twice").arg(twice));

    // Exactly one serial source is allowed: none, or two of them together, is a usage error.
    const int sources = int(parser.isSet(kSerialOption)) + int(parser.isSet(kSerialsOption)) +
                        int(parser.isSet(kSequenceOption));
    if (sources != 1)
        return usage(QStringLiteral("give the serial numbers one way: --serial, --serials or "
                                    "--sequence"));
    int units = 0;
    if (parser.isSet(kUnitsOption)) {
        bool ok = false;
        units = parser.value(kUnitsOption).toInt(&ok);
        if (!ok || units < 1)
            return usage(QStringLiteral("--units needs a number of pagers, 1 or more"));
        // --units with --serial is refused, because each --serial already stands for one pager on
        // its own port.
        if (parser.isSet(kSerialOption))
            return usage(QStringLiteral("--units goes with --serials or --sequence: --serial "
                                        "gives each port its one pager"));
    }
    std::optional<SerialSource> source;
    if (parser.isSet(kSerialOption)) {
        const QStringList serials = parser.values(kSerialOption);
        // For example, three --serial values for two ports give "3 serial number(s) for 2 port(s):
        // give one for each".
        if (serials.size() != ports.size())
            return usage(QStringLiteral("%1 serial number(s) for %2 port(s): give one for each")
                             .arg(serials.size())
                             .arg(ports.size()));
        for (const QString& serial : serials)
            if (const QString refusal = SerialSource::refusalOf(serial); !refusal.isEmpty())
                return usage(refusal);
        if (const QString twice = repeatedIn(serials); !twice.isEmpty())
            return usage(QStringLiteral("the serial number %1 is given twice").arg(twice));
        units = static_cast<int>(serials.size());
        source = SerialSource::perSocket(serials);
    } else if (parser.isSet(kSerialsOption)) {
        const auto serials = readSerials(parser.value(kSerialsOption), &error);
        if (!serials)
            return fail(console, kFileError, error);
        if (const QString twice = repeatedIn(*serials); !twice.isEmpty())
            return usage(QStringLiteral("the serial number %1 is in %2 twice")
                             .arg(twice, parser.value(kSerialsOption)));
        // Without --units the file's count is used. A file of only blank lines leaves units at 0
        // and is refused below. std::max makes that message read "for 1 pager(s)"; 7 units from 5
        // numbers read "holds 5 serial number(s) for 7 pager(s)".
        if (units == 0)
            units = static_cast<int>(serials->size());
        if (units == 0 || units > serials->size())
            return usage(QStringLiteral("%1 holds %2 serial number(s) for %3 pager(s)")
                             .arg(parser.value(kSerialsOption))
                             .arg(serials->size())
                             .arg(std::max(units, 1)));
        source = SerialSource::queue(*serials);
    } else {
        // Without --units the sequence gives one number for each port. A malformed
        // FORMAT:START[:STEP] comes back as a usage error with the source's own words.
        if (units == 0)
            units = static_cast<int>(ports.size());
        source = SerialSource::sequence(parser.value(kSequenceOption), units, &error);
        if (!source)
            return usage(error);
    }

    // A database named wrongly is a mistake on the command line, as for history and stats.
    if (!records::parseStoreUrl(line.databaseUrl(), &error))
        return usage(error);
    // No unit leaves the line without a record: records that cannot be used stop the run here.
    {
        // The probe only tests that the records can be opened. It is destroyed at the end of this
        // block, before any socket starts.
        RecordedAttempts probe(line.databaseUrl(), line.station(), line.operatorName());
        if (!probe.ready())
            return fail(console, kRecordsUnusable, probe.errorString());
    }

    // One setup for each port, all with the same template, records and reprogram choice. The
    // folder is the current one, where the production log goes.
    std::vector<SocketSetup> setups;
    for (const QString& port : ports) {
        SocketSetup setup;
        setup.port = port;
        setup.useTemplate(*image);
        setup.templateFile = QFileInfo(templatePath).absoluteFilePath();
        setup.directory = QDir::currentPath();
        setup.databaseUrl = line.databaseUrl();
        setup.station = line.station();
        setup.operatorName = line.operatorName();
        setup.allowReprogram = parser.isSet(kAllowReprogramOption);
        setups.push_back(setup);
    }
    const bool json = parser.isSet(kJsonOption);
    const bool quiet = parser.isSet(kQuietOption);
    // Progress only where someone watches it: on a terminal, as status lines below the results.
    std::optional<StationProgress> progress;
    // Without a terminal, or with -q, there are no status lines and every pager's line goes
    // straight to standard output.
    if (console.errIsTerminal && !quiet)
        progress.emplace(console.err, ports, console.errColumns, console.errRows);

    // Every branch above either set the source or returned, so dereferencing it is sound here.
    Station station(std::move(setups), std::move(*source), units);
    ProgramTotals totals;
    bool anyFailed = false;
    bool anyRefused = false;
    if (progress) {
        // The lambdas capture locals by reference. They are used only while the station runs
        // inside this function.
        QObject::connect(&station, &Station::unitStarted, [&](int socket, const QString& serial) {
            progress->started(socket, serial);
        });
        QObject::connect(&station, &Station::progressed,
                         [&](int socket, const QString& state, int gauge, int maximum) {
                             progress->progressed(socket, state, gauge, maximum);
                         });
        QObject::connect(&station, &Station::awaitingPager,
                         [&](int socket) { progress->awaitingPager(socket); });
    }
    // unitEnded updates the totals and the two sticky flags, then prints the pager's line. With
    // status lines shown, the line goes above them so they stay at the bottom.
    QObject::connect(&station, &Station::unitEnded, [&](const SocketOutcome& outcome) {
        totals.add(outcome);
        anyFailed = anyFailed || !outcome.succeeded();
        anyRefused = anyRefused || outcome.refusedBeforeWriting();
        const QString line =
            json ? QString::fromUtf8(
                       QJsonDocument(outcomeJson(outcome)).toJson(QJsonDocument::Compact))
                 : outcomeLine(outcome);
        if (progress) {
            progress->ended(outcome);
            progress->printAbove(console.out, line);
        } else {
            console.out << line << '\n';
            console.out.flush();
        }
    });
    QEventLoop loop;
    QObject::connect(&station, &Station::finished, &loop, &QEventLoop::quit);
    // SIGINT or SIGTERM: the first lets the pagers in progress end and be recorded and starts
    // no new one; the run then ends as it would have. Another stops at once: the pagers in
    // progress are recorded as interrupted, and the exit status is the signal's (128 + N).
    TerminationSignals stopRequests;
    // Zero means the run was not stopped at once. Otherwise it holds 128 plus the signal's number,
    // for example 130 for SIGINT and 143 for SIGTERM.
    int stoppedAtOnce = 0;
    const auto tell = [&](const QString& text) {
        const QString line = QStringLiteral("%1: program: %2").arg(kProgram, text);
        if (progress)
            progress->printAbove(console.err, line);
        else
            console.err << line << Qt::endl;
    };
    // The first request only stops new pagers. The second sets stoppedAtOnce; third and later
    // requests are ignored because it is already set.
    QObject::connect(&stopRequests, &TerminationSignals::requested, [&](int count) {
        if (count == 1) {
            tell(QStringLiteral("stopping after the pagers in progress (signal again to stop at "
                                "once)"));
            station.finishUnitsInProgress();
            return;
        }
        if (stoppedAtOnce != 0)
            return;
        stoppedAtOnce = kStoppedBySignal + stopRequests.lastSignal();
        tell(QStringLiteral("stopping at once: the pagers in progress are recorded as "
                            "interrupted"));
        station.interrupt(TerminationSignals::againReason());
        // The loop quits after kInterruptedReportMs even if finished never comes; when finished
        // comes sooner, it quits then.
        QTimer::singleShot(kInterruptedReportMs, &loop, &QEventLoop::quit);
    });
    QElapsedTimer clock;
    clock.start();
    station.start();
    // A station that is no longer running right after start() never enters the loop, which could
    // otherwise wait for a finished signal that never comes.
    if (station.running())
        loop.exec();
    // The threads are ended whether the loop quit on finished or on the timer. Each socket that
    // misses the limit is reported by its port.
    for (const QString& port : station.endThreads(kThreadsEndMs))
        tell(QStringLiteral("the socket at %1 did not end within %2 s")
                 .arg(port)
                 .arg(kThreadsEndMs / 1000));
    // The status lines are removed before the summary, so the summary is not drawn over them.
    if (progress)
        progress->clear();
    // Elapsed milliseconds become seconds with a fraction: 12345 ms gives 12.345.
    if (!quiet)
        console.err << totals.summary(clock.elapsed() / 1000.0) << Qt::endl;
    // Order of precedence: a stop at once, then a records failure, then a refused serial (8), then
    // any failed pager (1), and otherwise success.
    if (stoppedAtOnce != 0)
        return stoppedAtOnce;
    // Records that failed outweigh every other outcome: a unit may have left without its record.
    if (!station.recordsFailure().isEmpty())
        return fail(console, kRecordsUnusable, station.recordsFailure());
    if (anyRefused)
        return kSerialTaken;
    return anyFailed ? kDifferent : kSuccess;
}

} // namespace kz::cli
