/*
 * Defines kz904's command line once and uses it in two passes. answerConsoleRequests() runs first,
 * before any application object exists, and answers --help, --help-all, --version and mistakes in
 * the program's own options by ending the process. Otherwise addProgramOptions() registers the
 * options on the run's parser. startOptionsFrom() then turns the parsed result into StartOptions,
 * including the working folder chosen from --folder, --desktop and the documents location.
 */
#include "command_line.h"

#include "program_identity.h"
#include "working_folder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>

namespace kz {

ProgramOptions addProgramOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Programming tool for TQ615 pagers: reads a pager's configuration through the "
        "programming cradle on a serial port, edits it, writes it back and verifies it."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Aggregate initialisation fills the fields in declaration order, so --station-name lands in
    // station and --station in stationWindow. Reordering either list swaps the options.
    ProgramOptions options{
        QCommandLineOption(
            QStringLiteral("simulate"),
            QStringLiteral("Run a simulated programmer cradle and list its port first.")),
        QCommandLineOption(
            QStringLiteral("port"),
            QStringLiteral("Also list the serial port at <path> (may be given more than once)."),
            QStringLiteral("path")),
        QCommandLineOption(
            QStringLiteral("database"),
            QStringLiteral("Keep the production records in <url>: sqlite:PATH, a file path, or "
                           "postgresql://USER@HOST[:PORT]/DBNAME (default: KZ904_DATABASE, else "
                           "production.sqlite in the start-up folder)."),
            QStringLiteral("url")),
        QCommandLineOption(QStringLiteral("station-name"),
                           QStringLiteral("Record attempts as made at station <name> (default: "
                                          "KZ904_STATION, else the host name)."),
                           QStringLiteral("name")),
        QCommandLineOption(QStringLiteral("operator"),
                           QStringLiteral("Record attempts as made by <name> (default: "
                                          "KZ904_OPERATOR, else the login name)."),
                           QStringLiteral("name")),
        QCommandLineOption(QStringLiteral("station"),
                           QStringLiteral("Open the production station: several cradles (the "
                                          "ports given with --port) programmed at the same "
                                          "time from one template.")),
        QCommandLineOption(QStringLiteral("folder"),
                           QStringLiteral("Work in <dir> (default.tbl, the production logs and "
                                          "records); it is created when missing."),
                           QStringLiteral("dir")),
        QCommandLineOption(QStringLiteral("desktop"),
                           QStringLiteral("Started from the application menu: work in the KZ904 "
                                          "folder of the user's documents.")),
    };
    // The parser only knows the options added here; the returned copies are what
    // startOptionsFrom() asks the parser about.
    parser.addOption(options.simulate);
    parser.addOption(options.port);
    parser.addOption(options.database);
    parser.addOption(options.station);
    parser.addOption(options.operatorName);
    parser.addOption(options.stationWindow);
    parser.addOption(options.folder);
    parser.addOption(options.desktop);
    return options;
}

StartOptions startOptionsFrom(const QCommandLineParser& parser, const ProgramOptions& options) {
    StartOptions start;
    start.simulate = parser.isSet(options.simulate);
    start.extraPorts = parser.values(options.port);
    // value() gives an empty string for an option that was not given; values() gives every --port
    // in command-line order.
    start.database = parser.value(options.database);
    start.station = parser.value(options.station);
    start.operatorName = parser.value(options.operatorName);
    start.stationWindow = parser.isSet(options.stationWindow);
    // The working folder's path, note and error come from chooseWorkingFolder() and are copied
    // unchanged.
    const WorkingFolder folder =
        chooseWorkingFolder(parser.value(options.folder), parser.isSet(options.desktop),
                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    start.startupDirectory = folder.path;
    start.folderNote = folder.note;
    start.folderError = folder.error;
    return start;
}

void answerConsoleRequests(int argc, char** argv) {
    // Built from argv by hand, since no QCoreApplication exists yet to supply arguments().
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    addProgramOptions(parser);
    // The window system's own options (-platform, -style, ...) are unknown here; they only
    // matter to a run, which parses the command line again once QApplication has taken them.
    // A mistake in one of our own options (--port without a path) is told here, on the console.
    const bool parsed = parser.parse(arguments);
    // A failed parse with no unknown names means one of the program's own options is wrong, e.g.
    // --port with no path. A failure caused only by unknown names, such as -platform, is left for
    // the run.
    const bool ownMistake = !parsed && parser.unknownOptionNames().isEmpty();
    const bool version = parser.isSet(QStringLiteral("version"));
    const bool help =
        parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
    if (!version && !help && !ownMistake)
        return;

    const auto nameTheProgram = [] {
        QCoreApplication::setApplicationName(QStringLiteral("kz904"));
        QCoreApplication::setApplicationVersion(programVersionNumber());
    };
    // --version takes precedence over --help-all, as it does in process(). The widget application
    // takes its own options out of argc/argv, so process() then parses cleanly, prints the help
    // with Qt's options and ends the process.
    if (parser.isSet(QStringLiteral("help-all")) && !version) {
        // Qt's own options are those of a widget application: list them from one on the
        // offscreen platform, which needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication widgets(argc, argv);
        nameTheProgram();
        parser.process(widgets);
    }
    // A console application is enough for the version and the plain help. When parse() failed only
    // on unknown options, process() is skipped, since it would report them as errors.
    QCoreApplication console(argc, argv);
    nameTheProgram();
    // Without options of the window system the parser answers the usual way: the error (exit
    // status 1), the version or the help.
    if (parsed || ownMistake)
        parser.process(console);
    if (version)
        parser.showVersion();
    // Reached only when unknown options kept process() from running. showVersion() and showHelp()
    // both end the process, so the function never returns from here.
    parser.showHelp(0);
}

} // namespace kz
