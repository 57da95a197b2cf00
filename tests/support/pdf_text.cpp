/*
 * Runs pdftotext on a file and returns its text as a list of pages. In each page the ligatures are
 * written out and white space is collapsed. pdfText() joins these pages with one blank between
 * them.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QStandardPaths>

std::optional<QStringList> pdfPages(const QString& path, QString* whyNot) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty()) {
        *whyNot = QStringLiteral("pdftotext is not installed (Debian: poppler-utils)");
        return std::nullopt;
    }
    QProcess process;
    // The output file "-" makes pdftotext write to standard output.
    process.start(program,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A run longer than 30 seconds, a crash or a nonzero exit code all count as failure.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *whyNot = QStringLiteral("pdftotext failed on %1: %2")
                      .arg(path, QString::fromLocal8Bit(process.readAllStandardError()));
        return std::nullopt;
    }
    // pdftotext ends every page with a form feed.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    // The form feed after the last page leaves an empty last piece: "a\fb\f" splits into "a", "b"
    // and "", and the "" is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.normalized(QString::NormalizationForm_KC).simplified();
    return pages;
}

std::optional<QString> pdfText(const QString& path, QString* whyNot) {
    const std::optional<QStringList> pages = pdfPages(path, whyNot);
    if (!pages)
        return std::nullopt;
    return pages->join(u' ').simplified();
}
