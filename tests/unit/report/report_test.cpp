// The configuration report: every value of the listing on its page as dump shows it, both sums
// marked, the HTML escaped and self-contained, the PDF an A4 file with the same values.
#include "builtin_images.h"
#include "image_listing.h"
#include "pager_fields.h"
#include "pdf_text.h"
#include "qstring_printer.h"
#include "report_document.h"
#include "report_file.h"
#include "report_html.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace F = PagerField;
using namespace kz::report;

namespace {

// A fixed moment, so the report's date text is known in advance: it must read "2026-12-13 14:05"
// on the report, the HTML page and the PDF.
const QDateTime kDate(QDate(2026, 12, 13), QTime(14, 5));

// The built-in configuration with a serial number and both sums stored, as a pager holds it.
kz::TPagerImage programmedImage() {
    kz::TPagerImage image = builtinWorkingImage();
    image.setText(F::serialNumber, "948GH3d0012001");
    // The serial sum is stored first and the image sum last. The damaged-serial case below only
    // keeps its image sum right by storing it again after changing the serial sum, which shows the
    // image sum covers those bytes.
    image.storeSerialSum();
    image.storeImageSum();
    return image;
}

// Returns the first row with this label in any section with this heading, or nullptr when there is
// none. The pointer points into `report` and is only valid while it lives.
const ReportRow* rowOf(const ReportDocument& report, const QString& heading, const QString& label) {
    for (const ReportSection& section : report.sections)
        if (section.heading == heading)
            for (const ReportRow& row : section.rows)
                if (row.label == label)
                    return &row;
    return nullptr;
}

// The row as the HTML page holds it: label, value and the cell that marks a sum.
QString htmlRow(const QString& label, const QString& value,
                const QString& markCell = QStringLiteral("<td></td>")) {
    // Only the tail of a row, starting at the ">" that closes the label's opening tag, so the
    // match does not depend on the tag's attributes. Label and value are escaped the way the page
    // must escape them. The default mark cell is the empty cell that rows without a sum carry.
    return QStringLiteral(">%1</th><td>%2</td>%3</tr>")
        .arg(label.toHtmlEscaped(), value.toHtmlEscaped(), markCell);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array, so the comparisons fail rather than the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReportDocument, EveryValueOfTheListingIsOnItsPage) {
    const kz::TPagerImage image = builtinWorkingImage();
    const ReportDocument report = buildReport(image, "working image", kDate);
    QStringList headings;
    QStringList shown;
    for (const ReportSection& section : report.sections) {
        headings << section.heading;
        for (const ReportRow& row : section.rows)
            shown << row.value;
    }
    // The sections must come in exactly this order and number; a sixth page for leftover fields
    // would fail here.
    EXPECT_EQ(headings, QStringList({"Channel F1", "Channel F2", "Setting", "System",
                                     "Advance Setting", "Identity and sums"}))
        << "every value has its page: nothing is left for a section of other fields";

    // Each entry with a value once; the bandwidth and duty bytes, which both channels share,
    // on both channel pages. Reserved bytes have no value and no row.
    QStringList expected;
    for (const kz::listing::ListedField& entry : kz::listing::listImage(image)) {
        // An empty value belongs to a reserved byte, which has no row on any page.
        if (entry.value.isEmpty())
            continue;
        expected << entry.value;
        // These two bytes are shown on both channel pages, so the listing's single entry is
        // expected twice.
        if (entry.offset == F::bandwidthFlags || entry.offset == F::dutyDisableFlags)
            expected << entry.value;
    }
    // Sorting both lists compares them as multisets. Page order does not matter, but a value shown
    // once too often or missing fails.
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(report.title, "working image");
    EXPECT_EQ(report.dateText(), "2026-12-13 14:05");
}

TEST(ReportDocument, PagesShowTheValuesDumpShowsUnderTheEditorsNames) {
    const ReportDocument report = buildReport(programmedImage(), "unit.tbl", kDate);
    const QString html = reportHtml(report);
    const struct {
        const char* heading;
        const char* label;
        const char* value;
    } cases[] = {
        {"Channel F1", "Frequency", "1520000 x 100 Hz"},
        {"Channel F1", "F1 CALL #1 Tone 1", "1285.8 Hz"},
        {"Channel F1", "F1 CALL #1 Tone 2 code", "0x4E86 (the code of its tone is 0x8E86)"},
        {"Channel F1", "F1 CALL #1 type and alert", "Standard, alert time STD, priority alert off"},
        {"Channel F2", "Frequency", "1620000 x 100 Hz"},
        {"Channel F2", "F2 Group Call #4 Alert Pattern", "ABCDABCD"},
        {"Setting", "Reset delay", "8.0 sec"},
        {"Setting", "Alert Tonality B", "0.400 KHz"},
        {"System", "RF Delay Time", "35 ms"},
        {"System", "Tone1 Duration", "3 x 100 ms"},
        {"System", "WB Speaker ON", "0.95 V"},
        {"Advance Setting", "Group Call Duration", "50 x 100 ms"},
        {"Advance Setting", "Squelch NB Level 5", "Speaker OFF 0.60 V, Speaker ON 0.30 V"},
        {"Identity and sums", "Serial number", "\"948GH3d0012001\""},
        {"Identity and sums", "Tool version", "2.2.8"},
    };
    for (const auto& c : cases) {
        const ReportRow* row = rowOf(report, c.heading, c.label);
        // ASSERT rather than EXPECT: a missing row ends the test before `row->` would dereference
        // a null pointer.
        ASSERT_NE(row, nullptr) << c.heading << " / " << c.label;
        EXPECT_EQ(row->value, c.value) << c.label;
        EXPECT_TRUE(html.contains(QStringLiteral("<h2>%1</h2>").arg(c.heading))) << c.heading;
        // The default empty mark cell checks that none of these rows is marked as a sum.
        EXPECT_TRUE(html.contains(htmlRow(c.label, c.value))) << c.label;
    }
    // The title given to buildReport follows the fixed prefix in the page's h1.
    EXPECT_TRUE(html.contains("<h1>TQ615 configuration: unit.tbl</h1>"));
    EXPECT_TRUE(html.contains("2026-12-13 14:05"));
}

TEST(ReportDocument, BothSumsAreMarkedRightOrWrong) {
    const struct {
        const char* name;
        std::function<void(kz::TPagerImage&)> change;
        Check image;
        Check serial;
        const char* imageValue; // how the image sum's value starts
    } cases[] = {
        {"as written", [](kz::TPagerImage&) {}, Check::Right, Check::Right, "0x"},
        {"a byte changed after the sum", [](kz::TPagerImage& i) { i.setByte(F::rfDelay, 50); },
         Check::Wrong, Check::Right, "0x"},
        {"a damaged serial sum",
         [](kz::TPagerImage& i) {
             // The stored serial sum is moved off by one and the image sum stored again. That way
             // only the serial sum is wrong and the image sum stays right, as the case's expected
             // checks say.
             i.setWord16(F::serialSum, i.storedSerialSum() + 1);
             i.storeImageSum();
         },
         Check::Right, Check::Wrong, "0x"},
        // The built-in image: no serial number, so no serial sum to judge, and 0xFFFF for sum.
        {"no serial number", [](kz::TPagerImage& i) { i = builtinWorkingImage(); }, Check::Wrong,
         Check::None, "0xFFFF wrong (the bytes sum to "},
    };
    for (const auto& c : cases) {
        // Each case starts from a freshly programmed image, so no case's change leaks into the
        // next.
        kz::TPagerImage image = programmedImage();
        c.change(image);
        const ReportDocument report = buildReport(image, "x.tbl", kDate);
        const ReportRow* imageSum = rowOf(report, "Identity and sums", "Image sum");
        const ReportRow* serialSum = rowOf(report, "Identity and sums", "Serial sum");
        // Both sum rows must exist for every case, including the image without a serial number,
        // whose serial sum is judged None.
        ASSERT_TRUE(imageSum && serialSum) << c.name;
        EXPECT_EQ(imageSum->check, c.image) << c.name;
        EXPECT_EQ(serialSum->check, c.serial) << c.name;
        EXPECT_TRUE(imageSum->value.startsWith(c.imageValue)) << imageSum->value.toStdString();
        // The mark agrees with the listing's own verdict.
        EXPECT_EQ(imageSum->value.contains(" wrong"), c.image == Check::Wrong) << c.name;

        const QString html = reportHtml(report);
        // Only Right and Wrong reach the page's mark cell in these cases. Anything but Right is
        // expected to show the WRONG cell.
        const QString mark = c.image == Check::Right
                                 ? QStringLiteral("<td class=\"right\">right</td>")
                                 : QStringLiteral("<td class=\"wrong\">WRONG</td>");
        EXPECT_TRUE(html.contains(htmlRow("Image sum", imageSum->value, mark))) << c.name;
    }
}

TEST(ReportHtml, EscapesEveryTextAndNeedsNothingElse) {
    kz::TPagerImage image = builtinWorkingImage();
    // Fourteen characters, the most a serial number may hold, all of the escapable kinds: < > & "
    // and '.
    image.setText(F::serialNumber, "SN<1>&\"2'34567"); // all fourteen characters
    image.storeSerialSum();
    const QString html = reportHtml(buildReport(image, "unit <7> & co.tbl", kDate));

    EXPECT_FALSE(html.contains("<1>")) << "no markup from the pager's bytes";
    EXPECT_TRUE(html.contains(htmlRow("Serial number", "\"SN<1>&\"2'34567\"")));
    // A quote becomes &quot;, and the apostrophe stays as it is. This is the value escaped exactly
    // as QString::toHtmlEscaped does it, with its surrounding quotes.
    EXPECT_TRUE(html.contains("<td>&quot;SN&lt;1&gt;&amp;&quot;2'34567&quot;</td>"));
    // The title from the caller is escaped in both places it appears, not only in the body.
    EXPECT_TRUE(html.contains("<title>TQ615 configuration: unit &lt;7&gt; &amp; co.tbl</title>"));
    EXPECT_TRUE(html.contains("<h1>TQ615 configuration: unit &lt;7&gt; &amp; co.tbl</h1>"));
    // Self-contained: no attribute or CSS rule may load anything from elsewhere, in any letter
    // case.
    for (const char* reference : {"src=", "href=", "url(", "@import", "<script", "<link"})
        EXPECT_FALSE(html.contains(reference, Qt::CaseInsensitive)) << reference;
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
    const ReportDocument report = buildReport(programmedImage(), "unit.tbl", kDate);
    QString error;
    ASSERT_TRUE(writeReportFile(report, dir.filePath("unit.html"), &error)) << qPrintable(error);
    // The HTML file holds exactly the page's text encoded as UTF-8, nothing added.
    EXPECT_EQ(fileBytes(dir.filePath("unit.html")), reportHtml(report).toUtf8());

    // One path with an unknown extension and one whose directory does not exist. Each must fail,
    // explain why, and leave no file behind, not even an empty one.
    for (const QString& refused : {dir.filePath("unit.txt"), dir.filePath("missing/unit.pdf")}) {
        error.clear();
        EXPECT_FALSE(writeReportFile(report, refused, &error)) << qPrintable(refused);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(refused));
    }
}

TEST(ReportPdf, AnA4FileWithTheSameValues) {
    QTemporaryDir dir;
    const QString path = dir.filePath("unit.pdf");
    QString error;
    ASSERT_TRUE(writeReportFile(buildReport(programmedImage(), "unit.tbl", kDate), path, &error))
        << qPrintable(error);
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // 595 points wide is the width of A4; the hint gives both sides.
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595")) << "A4: 595 x 842 points";

    QString whyNot;
    const std::optional<QString> text = pdfText(path, &whyNot);
    // Reading text out of a PDF may be impossible where the test runs. The test is then skipped
    // with the reason, not failed.
    if (!text)
        GTEST_SKIP() << qPrintable(whyNot);
    for (const char* shown :
         {"TQ615 configuration: unit.tbl", "2026-12-13 14:05", "Channel F1", "Channel F2",
          "Setting", "System", "Advance Setting", "Identity and sums", "1520000 x 100 Hz",
          "F1 CALL #1 Tone 1 1285.8 Hz", "Reset delay 8.0 sec", "\"948GH3d0012001\"", "Image sum",
          "right"})
        EXPECT_TRUE(text->contains(QString::fromUtf8(shown))) << shown;
}

} // namespace
