// report: the configuration report of a table file, as PDF or HTML.
#include "command_support.h"
#include "commands.h"
#include "exit_status.h"
#include "report_file.h"

#include <QCommandLineOption>
#include <QDateTime>
#include <QFileInfo>

namespace kz::cli {

namespace {

// The extension of the value chooses the format through reportFormatOf; an empty value or another
// extension is a usage error.
const QCommandLineOption kReportOutputOption(
    {QStringLiteral("o"), QStringLiteral("output")},
    QStringLiteral("The report to write: FILE.pdf (A4) or FILE.html (one self-contained page)."),
    QStringLiteral("FILE"));

} // namespace

// Checks the output name before loading the table file, so a usage mistake is reported without
// reading anything. Then it loads the table, builds the report and writes it out.
int reportCommand(const QStringList& arguments, Console& console) {
    CommandLine line(QStringLiteral("report"), QStringLiteral("report FILE -o OUT.pdf|OUT.html"),
                     QStringLiteral("Writes the configuration report of a table file, to file "
                                    "with a repair or a delivery: a one-page summary (the unit, "
                                    "both channels, the calls that are on, the key settings, "
                                    "boxes for the work order, technician, date and signature), "
                                    "then every page of the editor as an appendix, each page "
                                    "headed by the serial number, the date and its number. The "
                                    "output is written whole or not at all."));
    line.parser().addOption(kReportOutputOption);
    line.parser().addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The table file."));
    bool done = false;
    if (const int status = line.parse(arguments, console, done, 1, 1); status != kSuccess || done)
        return status;
    const QString output = line.parser().value(kReportOutputOption);
    const QString usage = QStringLiteral("(see '%1 report --help')").arg(kProgram);
    if (output.isEmpty())
        return fail(console, kUsage,
                    QStringLiteral("report: no output file (-o FILE) %1").arg(usage));
    // A name reportFormatOf does not recognise, such as "out.txt", is refused before the table
    // file is opened.
    if (!report::reportFormatOf(output))
        return fail(console, kUsage,
                    QStringLiteral("report: %1: the report is written as .pdf or .html %2")
                        .arg(output, usage));

    const QString path = line.parser().positionalArguments().constFirst();
    QString error;
    // On failure loadTable fills error, and that text becomes the message as it stands.
    const std::optional<TPagerImage> image = loadTable(path, true, &error);
    if (!image)
        return fail(console, kFileError, error);
    const report::ReportDocument document =
        report::buildReport(*image, QFileInfo(path).fileName(), QDateTime::currentDateTime());
    // The writer's reason is prefixed with the output path, for example "out.pdf: cannot write:
    // ...".
    if (!report::writeReportFile(document, output, &error))
        return fail(console, kFileError, QStringLiteral("%1: cannot write: %2").arg(output, error));
    return kSuccess;
}

} // namespace kz::cli
