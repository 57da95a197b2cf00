// The configuration report as files: the format by the extension, written whole or not at all;
// the PDF an A4 sheet whose every page is headed by the unit, the date and its number, whose
// first page is the summary alone, and which says what the HTML page says.
#include "builtin_images.h"
#include "pdf_text.h"
#include "qstring_printer.h"
#include "report_document.h"
#include "report_file.h"
#include "report_html.h"
#include "report_images.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kz::report;
using kz::test::kReportDate;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of the PDF report of `image`, as pdftotext reads them.
QStringList pdfPagesOf(const kz::TPagerImage& image, const QString& source, QTemporaryDir& dir) {
    const QString path = dir.filePath("report.pdf");
    QString error;
    EXPECT_TRUE(writeReportFile(buildReport(image, source, kReportDate), path, &error))
        << error.toStdString();
    EXPECT_TRUE(fileBytes(path).contains("/MediaBox [0 0 595")) << "A4: 595 x 842 points";
    QString whyNot;
    const std::optional<QStringList> pages = pdfPages(path, &whyNot);
    EXPECT_TRUE(pages) << whyNot.toStdString();
    return pages.value_or(QStringList());
}

QString headOf(const QString& running, int page, int pages) {
    return QStringLiteral("%1 2026-12-13 14:05 page %2 of %3").arg(running).arg(page).arg(pages);
}

// The words of a text, sorted: two texts that hold the same words say the same, whatever order
// a reader of the PDF puts the cells of a table in.
QStringList sortedWords(const QString& text) {
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

// The text of an HTML page as a browser shows it: its body without the markup.
QString htmlText(const QString& html) {
    QString body = html.section(QStringLiteral("<body>"), 1);
    body.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&middot;", "·"},
                                            {"&amp;", "&"}})
        body.replace(QLatin1String(entity), QString::fromUtf8(character));
    return body;
}

TEST(ReportFile, TheExtensionChoosesTheFormat) {
    const struct {
        const char* path;
        std::optional<ReportFormat> format;
    } cases[] = {
        {"unit.pdf", ReportFormat::Pdf},   {"/tmp/UNIT.PDF", ReportFormat::Pdf},
        {"unit.html", ReportFormat::Html}, {"a.b/unit.Html", ReportFormat::Html},
        {"unit.htm", std::nullopt},        {"unit.txt", std::nullopt},
        {"unit.pdf.tbl", std::nullopt},    {"pdf", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportFormatOf(c.path), c.format) << c.path;
}

TEST(ReportFile, WritesWholeOrNothing) {
    QTemporaryDir dir;
    const ReportDocument report = buildReport(kz::test::knownUnit(), "unit.tbl", kReportDate);
    QString error;
    ASSERT_TRUE(writeReportFile(report, dir.filePath("unit.html"), &error)) << qPrintable(error);
    EXPECT_EQ(fileBytes(dir.filePath("unit.html")), reportHtml(report).toUtf8());

    for (const QString& refused : {dir.filePath("unit.txt"), dir.filePath("missing/unit.pdf")}) {
        error.clear();
        EXPECT_FALSE(writeReportFile(report, refused, &error)) << qPrintable(refused);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(refused));
    }
}

// A loose page is traced to its unit: the serial number, or the table file of a unit that has
// none, the date, and the page's number of all, on every page.
TEST(ReportPdf, EveryPageIsHeadedWithTheUnitTheDateAndItsNumber) {
    const struct {
        const char* name;
        kz::TPagerImage image;
        const char* running;
    } cases[] = {
        {"a unit with its serial number", kz::test::knownUnit(), "Serial number 948GH3d0012001"},
        {"every call on", kz::test::fullPager(), "Serial number 948GH3d0012999"},
        {"no serial number", builtinWorkingImage(), "unit.tbl"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QStringList pages = pdfPagesOf(c.image, "unit.tbl", dir);
        ASSERT_GE(pages.size(), 2) << c.name;
        for (int i = 0; i < pages.size(); ++i) {
            const QString head = headOf(QString::fromUtf8(c.running), i + 1, pages.size());
            EXPECT_TRUE(pages[i].startsWith(head))
                << c.name << ", page " << i + 1 << ": " << pages[i].left(120).toStdString();
        }
    }
}

// Page one is the summary and nothing else, even of a pager with every call on; the details
// begin on page two.
TEST(ReportPdf, PageOneIsTheWholeSummary) {
    for (const kz::TPagerImage& image : {kz::test::knownUnit(), kz::test::fullPager()}) {
        QTemporaryDir dir;
        const QStringList pages = pdfPagesOf(image, "unit.tbl", dir);
        ASSERT_GE(pages.size(), 2);
        const QString& summary = pages[0];
        for (const char* shown :
             {"TQ615 configuration report", "Made 2026-12-13 14:05 by KZ904", "from unit.tbl",
              "Unit", "Serial number", "Firmware version 2.2.0", "Table file unit.tbl",
              "Sum of the configuration", "Channels", "F1 152.0000 MHz", "Calls on Channel F1",
              "Calls on Channel F2", "Key settings", "Tone System Standard", "Sign-off",
              "Work order", "Technician", "Date", "Signature"})
            EXPECT_TRUE(summary.contains(QString::fromUtf8(shown))) << shown;
        EXPECT_FALSE(summary.contains("Appendix"));
        const QString details = pages[1].section(" of " + QString::number(pages.size()), 1);
        EXPECT_TRUE(details.trimmed().startsWith("Appendix: the configuration page by page"))
            << details.left(80).toStdString();
    }

    QTemporaryDir dir;
    const QString summary = pdfPagesOf(kz::test::knownUnit(), "unit.tbl", dir).value(0);
    for (const char* shown : {"Serial number 948GH3d0012001", "F2 153.5250 MHz 6.25 K NB",
                              "CALL #2 1153.4 Hz 1433.4 Hz User define AB-AB--- 7.5 s off",
                              "Group Call #1 2271.7 Hz Standard STD off",
                              "Disabled: CALL #5 to #8; Group Call #2 to #4",
                              "Disabled: CALL #3 to #8; Group Call #1 to #4"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(shown))) << shown << "\n"
                                                                << summary.toStdString();
}

TEST(ReportPdf, SaysWhatTheHtmlSays) {
    for (const kz::TPagerImage& image : {kz::test::knownUnit(), kz::test::fullPager()}) {
        QTemporaryDir dir;
        const QStringList pages = pdfPagesOf(image, "unit.tbl", dir);
        ASSERT_FALSE(pages.isEmpty());
        const ReportDocument report = buildReport(image, "unit.tbl", kReportDate);
        // Every page's head is the line that heads the HTML page once.
        QString pdf;
        for (int i = 0; i < pages.size(); ++i)
            pdf += u' ' + pages[i].mid(headOf(report.running, i + 1, pages.size()).size());
        QString html = htmlText(reportHtml(report, RunningHead::Omitted));
        EXPECT_EQ(sortedWords(pdf), sortedWords(html));
        EXPECT_TRUE(htmlText(reportHtml(report)).contains(report.running + " · 2026-12-13 14:05"));
    }
}

} // namespace
