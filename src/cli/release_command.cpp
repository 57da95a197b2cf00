// records release: frees the serial number an unfinished attempt of a stopped station still
// holds, as a recorded act of an operator with a reason.
#include "command_support.h"
#include "commands.h"
#include "exit_status.h"
#include "serial_release.h"

#include <QCommandLineOption>

namespace kz::cli {

namespace {

// --reason takes a value but the parser does not demand it; releaseCommand simplifies it and
// refuses an empty result, so in practice every release carries a reason.
const QCommandLineOption kReasonOption(
    QStringLiteral("reason"),
    QStringLiteral("Why the number is released, for the records (for example: station 3 lost "
                   "power; pager checked and re-labelled)."),
    QStringLiteral("TEXT"));

// Parses the command line, checks the reason, passes serial, reason, database URL, station and
// operator to releaseSerial, and maps its outcome to an exit status. Only Released prints on
// standard output; every other outcome goes through fail with its own status.
int releaseCommand(const QStringList& arguments, Console& console) {
    CommandLine line(
        QStringLiteral("records release"),
        QStringLiteral("records release SERIAL --reason TEXT [--database URL] [--station-name "
                       "NAME] [--operator NAME]"),
        QStringLiteral(
            "Frees a serial number that an unfinished attempt still holds, after the station "
            "that made it stopped (a crash, a power cut, a second signal). The attempt stays "
            "recorded as interrupted; the release is recorded as an attempt of its own, of kind "
            "release, with the station, the operator and the reason. An attempt whose station "
            "showed a sign of life in the last 30 s is never released: it may still be writing "
            "its pager. Exit status 0 when the number was released, 1 when no attempt holds it, "
            "8 when it is held by a programmed unit or by an attempt still alive, 7 when the "
            "records cannot be used."));
    line.addRecordOptions(true);
    line.parser().addOption(kReasonOption);
    line.parser().addPositionalArgument(QStringLiteral("SERIAL"),
                                        QStringLiteral("The serial number to free."));
    bool done = false;
    // The two 1s allow exactly one positional argument. A non-success status, or done set by
    // parse, ends the command before any records are touched.
    if (const int status = line.parse(arguments, console, done, 1, 1); status != kSuccess || done)
        return status;
    // simplified() trims and collapses inner whitespace, so "  lost   power " is stored as "lost
    // power" and a reason of only blanks counts as missing.
    const QString reason = line.parser().value(kReasonOption).simplified();
    if (reason.isEmpty())
        return fail(console, kUsage,
                    QStringLiteral("records release: a release needs --reason TEXT, for the "
                                   "records (see '%1 records release --help')")
                        .arg(kProgram));

    // parse accepted exactly one positional argument, so there is a first one here.
    const QString serial = line.parser().positionalArguments().constFirst();
    const SerialRelease release =
        releaseSerial(line.databaseUrl(), serial, reason, line.station(), line.operatorName());
    // Programmed and Alive share kSerialTaken; Free gets kDifferent; RecordsFailed falls to the
    // return after the switch.
    switch (release.outcome) {
    case SerialRelease::Released:
        console.out << release.text << '\n';
        console.out.flush();
        return kSuccess;
    case SerialRelease::Free:
        return fail(console, kDifferent, release.text);
    case SerialRelease::Programmed:
        // A unit that was already programmed is not released here; the message points to the
        // program command's --allow-reprogram.
        return fail(console, kSerialTaken,
                    release.text + QStringLiteral(" (program --allow-reprogram)"));
    case SerialRelease::Alive:
        return fail(console, kSerialTaken, release.text);
    case SerialRelease::RecordsFailed:
        break;
    }
    // Reached by RecordsFailed and by any outcome value the switch does not list.
    return fail(console, kRecordsUnusable, release.text);
}

} // namespace

// The first argument names the action; only "release" is known, and it receives the remaining
// arguments without the action word.
int recordsCommand(const QStringList& arguments, Console& console) {
    // value(0) gives an empty string when there are no arguments, so a bare "records" reaches the
    // "which action?" message.
    const QString action = arguments.value(0);
    if (action == QStringLiteral("release"))
        return releaseCommand(arguments.mid(1), console);
    // Help for the records group goes to standard output and ends with success, not a usage error.
    if (action == QStringLiteral("--help") || action == QStringLiteral("-h")) {
        console.out << QStringLiteral("Usage: %1 records release SERIAL --reason TEXT [options]\n"
                                      "\nrelease  free the serial number an unfinished attempt "
                                      "of a stopped station holds\n")
                           .arg(kProgram);
        console.out.flush();
        return kSuccess;
    }
    return fail(console, kUsage,
                action.isEmpty()
                    ? QStringLiteral("records: which action? (release; see '%1 records --help')")
                          .arg(kProgram)
                    : QStringLiteral("records: unknown action '%1' (release; see '%2 records "
                                     "--help')")
                          .arg(action, kProgram));
}

} // namespace kz::cli
