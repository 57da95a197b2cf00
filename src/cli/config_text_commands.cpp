// export, import and set: configurations as text, with every value checked by the editor.
#include "command_support.h"
#include "commands.h"
#include "configuration_text.h"
#include "entry_catalogue.h"
#include "exit_status.h"
#include "pager_fields.h"
#include "program_identity.h"
#include "serial_label.h"
#include "table_file.h"
#include "whole_file.h"

#include <QCommandLineOption>
#include <QFile>
#include <QFileInfo>

namespace kz::cli {

namespace {

// Shared by export, where it is optional, and import, where it is required.
const QCommandLineOption kOutputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("Write to FILE."), QStringLiteral("FILE"));

// A table file is written as Save writes it: whole or not at all, the old file kept as its
// .BAK beside it.
int writeTable(Console& console, const QString& path, const TPagerImage& image) {
    // Gives kSuccess, or kFileError with the path and the reason when the file cannot be written.
    QString reason;
    if (!writeTableFile(path, image, QFileInfo(path).absolutePath(), &reason))
        return fail(console, kFileError, QStringLiteral("%1: cannot write: %2").arg(path, reason));
    return kSuccess;
}

// Every refusal exits with kRefused, prefixed by the file it came from, e.g. "kz904-cli: conf.txt:
// " followed by the refusal's text.
int refuse(Console& console, const QString& source, const config::Refusal& refusal) {
    return fail(console, kRefused, QStringLiteral("%1: %2").arg(source, refusal.text()));
}

} // namespace

// Loads a table file, turns it into text, and writes the text to -o FILE or to standard output.
int exportCommand(const QStringList& arguments, Console& console) {
    CommandLine line(QStringLiteral("export"), QStringLiteral("export FILE [-o OUT]"),
                     QStringLiteral("Writes the configuration of a table file as text: one "
                                    "entry per field of the editor with the value it shows, "
                                    "then the bytes no field covers. The same file always gives "
                                    "the same text."));
    line.parser().addOption(kOutputOption);
    line.parser().addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The table file."));
    bool done = false;
    // Either a non-success status or shown help ends the command with that status; exactly one
    // FILE is allowed.
    if (const int status = line.parse(arguments, console, done, 1, 1); status != kSuccess || done)
        return status;
    const QString path = line.parser().positionalArguments().constFirst();
    QString error;
    // Not exact: a longer file, such as a 1024-byte dump, is exported from its first 512 bytes.
    const std::optional<TPagerImage> image = loadTable(path, false, &error);
    if (!image)
        return fail(console, kFileError, error);
    const QByteArray text = config::exportText(*image);
    // With -o the text goes only to the file; without it, it goes to standard output as UTF-8.
    if (const QString out = line.parser().value(kOutputOption); !out.isEmpty()) {
        if (!writeWholeFile(out, text, &error))
            return fail(console, kFileError,
                        QStringLiteral("%1: cannot write: %2").arg(out, error));
        return kSuccess;
    }
    console.out << QString::fromUtf8(text);
    console.out.flush();
    return kSuccess;
}

// Reads a configuration text, has config::importText build an image from it, and writes that image
// only when no entry was refused.
int importCommand(const QStringList& arguments, Console& console) {
    CommandLine line(QStringLiteral("import"), QStringLiteral("import TEXT -o FILE"),
                     QStringLiteral("Builds a table file from a configuration text. Every "
                                    "value is typed into the editor as a user would type it and "
                                    "passes the same checks; the first refusal names its line "
                                    "and entry, and then nothing is written."));
    line.parser().addOption(kOutputOption);
    line.parser().addPositionalArgument(QStringLiteral("TEXT"),
                                        QStringLiteral("The configuration text."));
    bool done = false;
    if (const int status = line.parse(arguments, console, done, 1, 1); status != kSuccess || done)
        return status;
    const QString source = line.parser().positionalArguments().constFirst();
    const QString out = line.parser().value(kOutputOption);
    // -o is checked here rather than by parse, which counts only positional arguments.
    if (out.isEmpty())
        return fail(console, kUsage, QStringLiteral("import: -o FILE names the table file"));
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return fail(console, kFileError,
                    QStringLiteral("%1: cannot read: %2").arg(source, file.errorString()));
    // A configuration text is a few kilobytes; a much larger file is no such text.
    constexpr qint64 kLargestText = 1 << 20;
    // Reading one byte past the limit tells a file that is too large from one exactly at the
    // limit: 1048576 bytes pass, 1048577 are refused, and a larger file is never read in full.
    const QByteArray text = file.read(kLargestText + 1);
    if (text.size() > kLargestText)
        return fail(console, kFileError,
                    QStringLiteral("%1: larger than a configuration text can be").arg(source));
    // The result holds either a Refusal or the built image; the refusal is checked first, so
    // nothing is written after one.
    const auto result = config::importText(text);
    if (const auto* refusal = std::get_if<config::Refusal>(&result))
        return refuse(console, source, *refusal);
    return writeTable(console, out, std::get<TPagerImage>(result));
}

int setCommand(const QStringList& arguments, Console& console) {
    // Loads an exact table file, applies each NAME=VALUE through config::setEntries, and writes
    // the result over the same path with a new sum and version stamp.
    CommandLine line(QStringLiteral("set"), QStringLiteral("set FILE NAME=VALUE..."),
                     QStringLiteral("Changes entries of a table file in place, each typed into "
                                    "the editor as a user would type it, in the editor's order. "
                                    "The old file is kept as its .BAK; a refusal writes "
                                    "nothing. The names are those of kz904-cli export."));
    const QCommandLineOption listOption(
        QStringLiteral("list"),
        QStringLiteral("List the names of the entries, each with its caption in the editor "
                       "(and its unit), and change nothing."));
    line.parser().addOption(listOption);
    line.parser().addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The table file."));
    line.parser().addPositionalArgument(QStringLiteral("NAME=VALUE"),
                                        QStringLiteral("An entry and its new value."));
    bool done = false;
    // As many entries as the shell passes.
    constexpr int kAnyNumber = 1 << 20;
    // --list is looked for in the raw arguments before parsing, because the positional limits
    // passed to parse depend on it: with it none are allowed, and without it FILE and at least one
    // NAME=VALUE are required.
    const bool listing = arguments.contains(QStringLiteral("--list"));
    if (const int status =
            line.parse(arguments, console, done, listing ? 0 : 2, listing ? 0 : kAnyNumber);
        status != kSuccess || done)
        return status;
    if (line.parser().isSet(listOption)) {
        // Each catalogue entry prints as "KEY  LABEL (UNIT)", with the unit part left out when it
        // is empty.
        for (const config::EntryDef& entry : config::entryCatalogue())
            console.out << entry.key << QStringLiteral("  ") << entry.label
                        << (entry.unit.isEmpty() ? QString()
                                                 : QStringLiteral(" (%1)").arg(entry.unit))
                        << '\n';
        // The serial number is listed apart from the catalogue, with the length range of a label.
        console.out << QStringLiteral("serial_number  Serial number (a label: %1 to %2 "
                                      "characters)\n")
                           .arg(kLabelMinimumLength)
                           .arg(PagerField::serialNumberWidth);
        console.out.flush();
        return kSuccess;
    }
    QStringList positional = line.parser().positionalArguments();
    // The first positional argument is the file; the rest, at least one by the parse limits, are
    // the assignments.
    const QString path = positional.takeFirst();
    QString error;
    // Exact, since the file is rewritten in place: a longer file is refused rather than cut to 512
    // bytes.
    const std::optional<TPagerImage> image = loadTable(path, true, &error);
    if (!image)
        return fail(console, kFileError, error);
    // On a refusal the command returns before any write, so the file is left unchanged.
    const auto result = config::setEntries(*image, positional);
    if (const auto* refusal = std::get_if<config::Refusal>(&result))
        return refuse(console, path, *refusal);
    // Stored as Save stores the working image: with its sum and this program's version.
    TPagerImage changed = std::get<TPagerImage>(result);
    changed.storeImageSum();
    stampToolVersion(changed);
    return writeTable(console, path, changed);
}

} // namespace kz::cli
