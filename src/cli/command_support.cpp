/*
 * Wraps QCommandLineParser for the subcommands: each builds a CommandLine with its name, synopsis
 * and description, adds the shared option groups it needs, calls parse, and only then reads values
 * through the accessors. The options are file-level constants, so an option added by
 * addLinkOptions or addRecordOptions is later looked up through the same object. The file also
 * holds the one-line failure report, the choice of progress display, and the loading of table
 * files with their size rules.
 */
#include "command_support.h"

#include "exit_status.h"
#include "progress_display.h"
#include "record_location.h"
#include "recording_identity.h"
#include "table_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace kz::cli {

namespace {

const QCommandLineOption kPortOption({QStringLiteral("p"), QStringLiteral("port")},
                                     QStringLiteral("The programmer's serial port: a name from "
                                                    "'kz904-cli ports' or a device path. "
                                                    "Without it, every port is searched."),
                                     QStringLiteral("PORT"));
const QCommandLineOption kSimulateOption(
    QStringLiteral("simulate"),
    QStringLiteral("Use a simulated programmer with a pager in it, paced like the real line."));
const QCommandLineOption kQuietOption({QStringLiteral("q"), QStringLiteral("quiet")},
                                      QStringLiteral("Show no progress."));
const QCommandLineOption kDatabaseOption(
    QStringLiteral("database"),
    QStringLiteral("The production records: sqlite:PATH, a file path, or "
                   "postgresql://USER@HOST[:PORT]/DBNAME (the password from PGPASSWORD or "
                   "~/.pgpass). Default: KZ904_DATABASE, else production.sqlite in the current "
                   "folder."),
    QStringLiteral("URL"));
const QCommandLineOption kStationOption(
    QStringLiteral("station-name"),
    QStringLiteral("The station the attempt is recorded at (default: KZ904_STATION, else the "
                   "host name)."),
    QStringLiteral("NAME"));
const QCommandLineOption kOperatorOption(
    QStringLiteral("operator"),
    QStringLiteral("The operator the attempt is recorded for (default: KZ904_OPERATOR, else the "
                   "login name)."),
    QStringLiteral("NAME"));

} // namespace

CommandLine::CommandLine(QString command, QString synopsis, QString description)
    : command_(std::move(command)), synopsis_(std::move(synopsis)) {
    parser_.setApplicationDescription(description);
    // "-port" is read as the long option --port, not as the letters p, o, r and t.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addHelpOption();
}

void CommandLine::addLinkOptions() {
    parser_.addOption(kPortOption);
    parser_.addOption(kSimulateOption);
    parser_.addOption(kQuietOption);
}

void CommandLine::addRecordOptions(bool recording) {
    parser_.addOption(kDatabaseOption);
    if (recording) {
        parser_.addOption(kStationOption);
        parser_.addOption(kOperatorOption);
    }
}

QString CommandLine::databaseUrl() const {
    return records::databaseUrl(parser_.value(kDatabaseOption), QDir::currentPath());
}

QString CommandLine::station() const {
    return stationName(parser_.value(kStationOption));
}

QString CommandLine::operatorName() const {
    return kz::operatorName(parser_.value(kOperatorOption));
}

QString CommandLine::helpText() const {
    // Qt's first line names the executable the parser ran in; the synopsis says it better.
    QString text = parser_.helpText();
    // When the text has no newline, indexOf gives -1 and mid(0) keeps all of it after the new
    // usage line.
    const qsizetype firstLineEnd = text.indexOf(u'\n');
    return QStringLiteral("Usage: %1 %2\n").arg(kProgram, synopsis_) + text.mid(firstLineEnd + 1);
}

int CommandLine::parse(const QStringList& arguments, Console& console, bool& done,
                       int minPositional, int maxPositional) {
    // Cleared first, so a caller only sees done after help has been printed.
    done = false;
    const QString usage = QStringLiteral("%1 (see '%2 %1 --help')").arg(command_, kProgram);
    // QCommandLineParser takes the first element as the program name, so kProgram is put in front
    // of the subcommand's own arguments.
    if (!parser_.parse(QStringList{kProgram} + arguments))
        return fail(console, kUsage, QStringLiteral("%1: %2").arg(usage, parser_.errorText()));
    if (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"))) {
        console.out << helpText();
        console.out.flush();
        done = true;
        return kSuccess;
    }
    const qsizetype count = parser_.positionalArguments().size();
    if (count < minPositional)
        return fail(console, kUsage, QStringLiteral("%1: missing argument").arg(usage));
    // Example: with maxPositional 1, "FILE extra" fails naming "extra", the element at index
    // maxPositional, which is the first one too many.
    if (count > maxPositional)
        return fail(console, kUsage,
                    QStringLiteral("%1: unexpected argument '%2'")
                        .arg(usage, parser_.positionalArguments().at(maxPositional)));
    // Queried only when --simulate appeared on the command line, so a command without link options
    // never asks about options its parser lacks; when both are given, a port and the simulation
    // conflict.
    if (parser_.optionNames().contains(QStringLiteral("simulate")) &&
        parser_.isSet(kSimulateOption) && parser_.isSet(kPortOption))
        return fail(console, kUsage,
                    QStringLiteral("%1: --port and --simulate exclude each other").arg(usage));
    return kSuccess;
}

LinkOptions CommandLine::linkOptions() const {
    LinkOptions options;
    options.port = parser_.value(kPortOption);
    options.simulate = parser_.isSet(kSimulateOption);
    // Taken as the folder the command was started in.
    options.startupDirectory = QDir::currentPath();
    return options;
}

bool CommandLine::quiet() const {
    return parser_.isSet(kQuietOption);
}

int fail(Console& console, int status, const QString& what) {
    // Flushed at once so the line is out before the caller exits with the status.
    console.err << kProgram << ": " << what << '\n';
    console.err.flush();
    return status;
}

ProgressMode progressModeFor(const Console& console, bool quiet) {
    // --quiet wins over everything; otherwise a terminal gets a redrawn bar and any other stream
    // gets a line per step.
    if (quiet)
        return ProgressMode::Quiet;
    return console.errIsTerminal ? ProgressMode::Bar : ProgressMode::Lines;
}

// error must point to a string: each failure writes its line there, and the string is left alone
// on success.
std::optional<TPagerImage> loadTable(const QString& path, bool exact, QString* error) {
    const QFileInfo info(path);
    QString reason;
    const std::optional<QByteArray> bytes = readTableFile(path, &reason);
    if (!bytes) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, reason);
        return std::nullopt;
    }
    // The size is taken from the file on disk; a file shorter than the image is always refused, a
    // longer one only when exact is set.
    const qint64 size = info.size();
    // Example: a 1024-byte file loads with exact false, but with exact true it fails as "1024
    // bytes; a table file holds exactly 512".
    if (size < TPagerImage::kSize || (exact && size != TPagerImage::kSize)) {
        *error = QStringLiteral("%1: %2 bytes; a table file holds exactly %3")
                     .arg(path)
                     .arg(size)
                     .arg(TPagerImage::kSize);
        return std::nullopt;
    }
    TPagerImage image;
    copyTableBytes(*bytes, image);
    return image;
}

} // namespace kz::cli
