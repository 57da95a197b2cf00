// read, write and verify: the window's Pager menu commands on a table file.
#include "command_support.h"
#include "commands.h"
#include "exit_status.h"
#include "image_text.h"
#include "opened_configuration.h"
#include "pager_session.h"
#include "progress_display.h"
#include "recorded_attempts.h"
#include "table_file.h"

#include <QCommandLineOption>
#include <QFileInfo>
#include <QTextStream>

namespace kz::cli {

using namespace kz::listing;

namespace {

// Offered only by write (see fileToPager): after a successful write, the same check as plain
// verify runs.
const QCommandLineOption kVerifyOption(
    QStringLiteral("verify"),
    QStringLiteral("After a successful write, verify the pager as 'verify FILE' does."));
// Offered only by verify: compares the raw image of the file with the pager instead of what write
// would store.
const QCommandLineOption kExactOption(
    QStringLiteral("exact"),
    QStringLiteral("Compare all 512 bytes of the pager with the file as it stands, header, serial "
                   "number, version stamp and image sum included, as the window's Verify does."));
// Required by read; an empty value is refused before connecting.
const QCommandLineOption kOutputOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("The table file to write."),
                                       QStringLiteral("FILE"));

// Connects as the options say and runs `operation`; prints its failure.
template <typename Operation>
int withSession(CommandLine& line, Console& console, Operation operation) {
    // Any operation runs only after connect succeeded. progress.finish() runs on every path before
    // a failure is printed, and a failing outcome's status becomes the exit status.
    ProgressDisplay progress(progressModeFor(console, line.quiet()), console.err);
    PagerSession session(line.linkOptions(), progress);
    Outcome outcome = session.connect();
    if (outcome.ok())
        outcome = operation(session);
    progress.finish();
    if (!outcome.ok())
        return fail(console, outcome.status, outcome.error);
    return kSuccess;
}

// The entries that differ, named as diff names them; a long list is cut short.
QString differingEntries(const TPagerImage& a, const TPagerImage& b) {
    // With 11 differing entries the list names the first 8 and then "3 more".
    constexpr qsizetype kNamed = 8;
    QStringList names;
    for (const FieldDifference& difference : differences(a, b))
        names << (difference.a.name.isEmpty() ? QStringLiteral("byte %1").arg(difference.a.offset)
                                              : difference.a.name);
    if (names.size() > kNamed) {
        const qsizetype more = names.size() - kNamed;
        names = names.mid(0, kNamed);
        names << QStringLiteral("%1 more").arg(more);
    }
    return names.join(QStringLiteral(", "));
}

// Whether the pager holds what write stores from the file at `path`; a difference is listed
// on the standard output as diff lists it and named on the failure's line.
Outcome verifyAsWritten(PagerSession& session, const core::OpenedConfiguration& file,
                        const QString& path, Console& console) {
    // The session fills written with what write would store from file and pager with what it read,
    // when it could read one.
    TPagerImage written;
    std::optional<TPagerImage> pager;
    Outcome outcome = session.verifyAsWritten(file, written, pager);
    // Only a kDifferent outcome that came with a pager image gets the detail below; every other
    // outcome is returned unchanged.
    if (outcome.status != kDifferent || !pager)
        return outcome;
    // The failure line grows to, for example, "... than write stores from unit.tbl, in name1,
    // name2, 3 more".
    outcome.error += QStringLiteral(" than write stores from %1, in %2")
                         .arg(path, differingEntries(written, *pager));
    // The full field list goes to standard output, labelled "<path> as written" against "pager:".
    console.out << diffText(written, *pager, path + QStringLiteral(" as written"),
                            QStringLiteral("pager:"));
    console.out.flush();
    return outcome;
}

// write and verify: the file's image against the pager.
int fileToPager(const QStringList& arguments, Console& console, const QString& command,
                const QString& description, bool write) {
    // The usage text depends on write: write offers --verify and the record options, verify offers
    // --exact.
    CommandLine line(command,
                     command +
                         (write ? QStringLiteral(" FILE [-p PORT | --simulate] [-q] [--verify] "
                                                 "[--database URL] [--station-name NAME] "
                                                 "[--operator NAME]")
                                : QStringLiteral(" FILE [-p PORT | --simulate] [-q] [--exact]")),
                     description);
    line.addLinkOptions();
    line.parser().addOption(write ? kVerifyOption : kExactOption);
    if (write)
        line.addRecordOptions(true);
    line.parser().addPositionalArgument(QStringLiteral("FILE"),
                                        QStringLiteral("The table file (512 bytes)."));
    bool done = false;
    if (const int status = line.parse(arguments, console, done, 1, 1); status != kSuccess || done)
        return status;
    const QString path = line.parser().positionalArguments().constFirst();
    QString error;
    // A file that cannot be loaded is a file error reported before any connection to the
    // programmer.
    const std::optional<TPagerImage> image = loadTable(path, true, &error);
    if (!image)
        return fail(console, kFileError, error);
    // What the window's Open of the file shows, and so what its Write stores.
    const core::OpenedConfiguration opened = core::openConfiguration(*image);
    return withSession(line, console, [&](PagerSession& session) {
        if (write) {
            // Every write is a programming attempt of the production records.
            RecordedAttempts records(line.databaseUrl(), line.station(), line.operatorName());
            // The template is recorded by absolute path, so the record does not depend on the
            // current directory; the lambda holds its own copy of the string.
            const QString templateFile = QFileInfo(path).absoluteFilePath();
            records.setTemplateSource([templateFile] { return templateFile; });
            const Outcome outcome = session.write(opened, &records);
            // A failed write, or a write without --verify, ends here with the write's outcome;
            // write --verify goes on to verifyAsWritten below.
            if (!outcome.ok() || !line.parser().isSet(kVerifyOption))
                return outcome;
        } else if (line.parser().isSet(kExactOption)) {
            // --exact compares the loaded image itself, not the opened configuration; a difference
            // gets " than <path>" appended.
            Outcome outcome = session.verify(*image);
            if (outcome.status == kDifferent)
                outcome.error += QStringLiteral(" than ") + path;
            return outcome;
        }
        // Reached by verify without --exact and by write with --verify, so both check the same
        // thing.
        return verifyAsWritten(session, opened, path, console);
    });
}

} // namespace

int readCommand(const QStringList& arguments, Console& console) {
    CommandLine line(QStringLiteral("read"),
                     QStringLiteral("read [-p PORT | --simulate] [-q] -o FILE"),
                     QStringLiteral("Reads the pager in the programmer and saves its 512 bytes as "
                                    "a table file. An existing file is kept as NAME.BAK beside "
                                    "it. When the pager's image sum is wrong, nothing is saved "
                                    "and what was read goes to errtbl.tbl in the current "
                                    "directory."));
    line.addLinkOptions();
    line.parser().addOption(kOutputOption);
    bool done = false;
    if (const int status = line.parse(arguments, console, done, 0, 0); status != kSuccess || done)
        return status;
    // -o is checked before connecting, so a missing output name is caught before the pager is
    // read.
    const QString path = line.parser().value(kOutputOption);
    if (path.isEmpty())
        return fail(
            console, kUsage,
            QStringLiteral("read: no output file (-o FILE) (see '%1 read --help')").arg(kProgram));
    return withSession(line, console, [&](PagerSession& session) {
        TPagerImage image;
        Outcome outcome = session.read(image);
        if (!outcome.ok())
            return outcome;
        QString reason;
        // A pager read that succeeded still ends with kFileError when the table file cannot be
        // written; the path and the writer's reason are given.
        if (!writeTableFile(path, image, QFileInfo(path).absolutePath(), &reason))
            return Outcome{kFileError, QStringLiteral("%1: cannot write: %2").arg(path, reason)};
        return outcome;
    });
}

// Shares fileToPager with verify; true selects the write path, with the record options and
// --verify.
int writeCommand(const QStringList& arguments, Console& console) {
    return fileToPager(
        arguments, console, QStringLiteral("write"),
        QStringLiteral("Writes the table file's configuration into the pager, "
                       "block by block with a read-back of each, as the window's "
                       "Open then Write do: the pager keeps its own header and serial "
                       "number, the image sum and the program version are "
                       "stamped. The attempt goes into the production records "
                       "(see 'history'); when they cannot be used, nothing is "
                       "written."),
        true);
}

// false selects the verify path: --exact, and no record options.
int verifyCommand(const QStringList& arguments, Console& console) {
    return fileToPager(arguments, console, QStringLiteral("verify"),
                       QStringLiteral("Tells whether the pager holds the table file's "
                                      "configuration: compares the pager with what 'write FILE' "
                                      "stores there (the file with the pager's own header and "
                                      "serial number, the program version and the image sum "
                                      "stamped) and lists the fields that differ as diff does. "
                                      "Exit status 1 when they differ."),
                       false);
}

} // namespace kz::cli
