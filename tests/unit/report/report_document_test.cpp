// The configuration report as a document: the summary of a known unit, the calls that are off in
// one line, the appendix under the editor's captions, both sums marked, and nothing of the
// program's own names or the pager's codes anywhere; the HTML page escaped and self-contained.
#include "builtin_images.h"
#include "cradle_memory.h"
#include "entry_catalogue.h"
#include "pager_fields.h"
#include "qstring_printer.h"
#include "report_document.h"
#include "report_html.h"
#include "report_images.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace F = PagerField;
using namespace kz::report;
using kz::test::kReportDate;

namespace {

// Returns the first section whose heading matches exactly, or null when none does. Callers that
// use the result without a check assume the heading is present.
const ReportSection* sectionOf(const std::vector<ReportSection>& sections, const QString& heading) {
    for (const ReportSection& section : sections)
        if (section.heading == heading)
            return &section;
    return nullptr;
}

// Flattens a section's key-value rows to "label: value" strings in row order, so one list
// comparison or one contains check can cover them; grid rows and notes are left out.
QStringList rowTexts(const ReportSection& section) {
    QStringList texts;
    for (const ReportRow& row : section.rows)
        texts << row.label + ": " + row.value;
    return texts;
}

// Formats a stored sum the way a checked-out row shows it: four upper-case hex digits, so 0x1A2B
// gives "0x1A2B, right" and 0xFF gives "0x00FF, right".
QString sumText(std::uint16_t sum) {
    return QString::asprintf("0x%04X, right", sum);
}

TEST(ReportSummary, AKnownUnitOnOnePage) {
    const kz::TPagerImage image = kz::test::knownUnit();
    // The known unit carries the editor entries of knownUnit over the simulator defaults, and the
    // serial number it was stamped with.
    const ReportDocument report = buildReport(image, "unit.tbl", kReportDate);
    // The running head is the caption "Serial number" followed by the unit's serial number.
    EXPECT_EQ(report.running, "Serial number 948GH3d0012001");
    // dateText renders kReportDate to the minute, in year-month-day order.
    EXPECT_EQ(report.dateText(), "2026-12-13 14:05");
    EXPECT_EQ(report.signOff, QStringList({"Work order", "Technician", "Date", "Signature"}));

    QStringList headings;
    for (const ReportSection& section : report.summary)
        headings << section.heading;
    // ASSERT rather than EXPECT, because the checks below index summary[0] to summary[4] directly.
    ASSERT_EQ(headings, QStringList({"Unit", "Channels", "Calls on Channel F1",
                                     "Calls on Channel F2", "Key settings"}));

    // The sum row is built from the image's own stored sum, so the expectation follows whatever
    // typedUnit stamped rather than a fixed number.
    EXPECT_EQ(rowTexts(report.summary[0]),
              QStringList({"Serial number: 948GH3d0012001", "Firmware version: 2.2.0",
                           "Table file: unit.tbl",
                           "Sum of the configuration: " + sumText(image.storedImageSum())}));

    const ReportGrid& channels = report.summary[1].grid;
    EXPECT_EQ(channels.columns,
              QStringList({"Channel", "Frequency", "Frequency Step", "Bandwidth"}));
    // ASSERT keeps the rows[1] index below in range.
    ASSERT_EQ(channels.rows.size(), 2u);
    EXPECT_EQ(channels.rows[0], QStringList({"F1", "152.0000 MHz", "12.5 K", "WB"}));
    // F2 shows the frequency entered as 1535250 in knownUnit: 1535250 x 100 Hz is 153.5250 MHz,
    // with the 6.25 K step and NB band typed beside it.
    EXPECT_EQ(channels.rows[1], QStringList({"F2", "153.5250 MHz", "6.25 K", "NB"}));
    // A step list on Auto shows only "Auto"; the sheet adds the step the search found.
    const ReportDocument cradle =
        buildReport(kz::sim::defaultCradleMemory(), "cradle.tbl", kReportDate);
    // The cradle memory keeps its step on Auto, so the cell shows "Auto" and then the step the
    // search found, in brackets.
    EXPECT_EQ(sectionOf(cradle.summary, "Channels")->grid.rows.at(0),
              QStringList({"F1", "152.0000 MHz", "Auto (12.5 K)", "WB"}));

    const ReportSection& f1 = report.summary[2];
    EXPECT_EQ(f1.grid.columns, QStringList({"Call", "Tone 1", "Tone 2", "Alert Pattern",
                                            "Alert Time", "Priority Alert"}));
    // Only calls that are on get rows. CALL #1 comes from the simulator defaults, and the rest
    // from knownUnit. A group call has one tone, so its Tone 2 cell is empty, and only CALL #2's
    // fixed time shows a value instead of STD.
    const std::vector<QStringList> f1Calls{
        {"CALL #1", "1285.8 Hz", "879.0 Hz", "Standard", "STD", "off"},
        {"CALL #2", "1153.4 Hz", "1433.4 Hz", "User define AB-AB---", "7.5 s", "off"},
        {"CALL #3", "600.9 Hz", "1321.2 Hz", "Continuous", "STD", "off"},
        {"CALL #4", "788.5 Hz", "2043.8 Hz", "Standard", "STD", "on"},
        {"Group Call #1", "2271.7 Hz", "", "Standard", "STD", "off"}};
    EXPECT_EQ(f1.grid.rows, f1Calls);
    // All the calls left off go into one note line, written as runs.
    EXPECT_EQ(f1.notes, QStringList({"Disabled: CALL #5 to #8; Group Call #2 to #4"}));

    const ReportSection& f2 = report.summary[3];
    const std::vector<QStringList> f2Calls{
        {"CALL #1", "1285.8 Hz", "879.0 Hz", "Standard", "STD", "off"},
        {"CALL #2", "1063.2 Hz", "1687.2 Hz", "Standard", "STD", "off"}};
    EXPECT_EQ(f2.grid.rows, f2Calls);
    // On F2 only CALL #1 and #2 are on, so the call run starts at #3 and all four group calls are
    // listed as off.
    EXPECT_EQ(f2.notes, QStringList({"Disabled: CALL #3 to #8; Group Call #1 to #4"}));

    // The reset row joins the reset method with its delay. The function switch row puts each
    // switch's mode and alert on one line, separated by semicolons.
    EXPECT_EQ(rowTexts(report.summary[4]),
              QStringList(
                  {"Tone System: Standard", "Decoder Bandwidth: 0.7 %",
                   "Record Section: 16 sections (30 second)", "Reminder: 120 Second",
                   "Reset Control: Time-Out RESET, Delay Time 8.0 sec", "Squelch Level: WB 3, NB 3",
                   "Model Options: Stored Voice, Enable Function Announcement, Enable "
                   "Function With Vibration / Alert",
                   "Function Switches: SW-A Priority Scan F1 (Vibrate); SW-B Normal Scan "
                   "(Tone); SW-C Selective Call F1 (Tone); SW-D Selective Call F2 (Tone)"}));
}

// The calls that are off answer nothing: one line names them, in runs.
TEST(ReportSummary, CallsThatAreOffTakeOneLine) {
    // Each case applies editor entries over the simulator default, where only CALL #1 of F1 is on,
    // then gives the expected count of F1 rows and the disabled note.
    const struct {
        const char* name;
        std::vector<std::pair<QString, QString>> entries;
        // Eight calls plus four group calls, so 12 when every one is on.
        std::size_t on; // rows of channel F1's table
        QStringList notes;
    } cases[] = {
        {"only CALL #1 on", {}, 1, {"Disabled: CALL #2 to #8; Group Call #1 to #4"}},
        {"runs and single calls",
         {{"f1.call3.enable", "on"},
          {"f1.call6.enable", "on"},
          {"f1.group2.enable", "on"},
          {"f1.group3.enable", "on"}},
         5,
         {"Disabled: CALL #2, #4, #5, #7, #8; Group Call #1, #4"}},
        {"none on",
         {{"f1.call1.enable", "off"}},
         0,
         {"Disabled: CALL #1 to #8; Group Call #1 to #4"}},
        {"all on",
         {{"f1.call2.enable", "on"},
          {"f1.call3.enable", "on"},
          {"f1.call4.enable", "on"},
          {"f1.call5.enable", "on"},
          {"f1.call6.enable", "on"},
          {"f1.call7.enable", "on"},
          {"f1.call8.enable", "on"},
          {"f1.group1.enable", "on"},
          {"f1.group2.enable", "on"},
          {"f1.group3.enable", "on"},
          {"f1.group4.enable", "on"}},
         12,
         {}},
    };
    // The empty serial leaves the simulator's serial number as it is; each case starts from a
    // fresh unit.
    for (const auto& c : cases) {
        const ReportDocument report =
            buildReport(kz::test::typedUnit(c.entries, {}), "unit.tbl", kReportDate);
        const ReportSection* calls = sectionOf(report.summary, "Calls on Channel F1");
        ASSERT_NE(calls, nullptr);
        // In these cases two adjacent calls that are off, such as #4 and #5, are listed one by
        // one, while longer runs such as #2 to #4 use "to".
        EXPECT_EQ(calls->grid.rows.size(), c.on) << c.name;
        // With every call on, notes is empty rather than holding a line that says none are off.
        EXPECT_EQ(calls->notes, c.notes) << c.name;
        // The appendix says the same under its page.
        const ReportSection* page = sectionOf(report.appendix, "Channel F1");
        // The appendix page for F1 must give the same row count and the same note.
        EXPECT_EQ(page->grid.rows.size(), c.on) << c.name;
        EXPECT_EQ(page->notes, c.notes) << c.name;
    }
}

TEST(ReportSummary, ASingleChannelPagerHasNoSecondChannel) {
    kz::TPagerImage image = kz::sim::defaultCradleMemory();
    // With firmware 5.1.0 and a new serial number, the report treats the pager as having one
    // channel.
    kz::sim::setFirmware(image, 5, 1, 0);
    kz::sim::setSerialNumber(image, "948GH3d0012002");
    // The sum is stored again after both changes, so the configuration sum reads right and only
    // the channel handling is under test.
    image.storeImageSum();
    const ReportDocument report = buildReport(image, "single.tbl", kReportDate);
    // The F2 row keeps its four columns: the reason sits in the frequency cell and the other cells
    // are blank.
    EXPECT_EQ(sectionOf(report.summary, "Channels")->grid.rows.at(1),
              QStringList({"F2", "not used (One Channel)", "", ""}));
    const ReportSection* f2 = sectionOf(report.summary, "Calls on Channel F2");
    EXPECT_TRUE(f2->grid.rows.empty());
    // The same reason is worded "None" in the summary and "Not used" on the appendix page.
    EXPECT_EQ(f2->notes, QStringList({"None: the pager has One Channel."}));
    EXPECT_TRUE(sectionOf(report.appendix, "Channel F2")
                    ->notes.contains("Not used: the pager has One Channel."));
    // The Mode lists of a single-channel pager.
    EXPECT_TRUE(rowTexts(*sectionOf(report.summary, "Key settings"))
                    .last()
                    .startsWith("Function Switches: SW-A Monitor F1 ("));
}

// The details, page by page as the editor shows them, under its captions and with its units.
TEST(ReportAppendix, ThePagesOfTheEditor) {
    const kz::TPagerImage image = kz::test::knownUnit();
    const ReportDocument report = buildReport(image, "unit.tbl", kReportDate);
    QStringList headings;
    for (const ReportSection& section : report.appendix)
        headings << section.heading;
    // The appendix headings follow the editor's pages, in the editor's order.
    EXPECT_EQ(headings, QStringList({"Pager", "Channel F1", "Channel F2", "Setting", "System",
                                     "Advance Setting"}));
    // Each case names a page and one exact row text that must appear on it. Captions, units and
    // punctuation such as "sec." are compared verbatim.
    const struct {
        const char* heading;
        const char* row;
    } cases[] = {
        {"Pager", "Serial number: 948GH3d0012001"},
        {"Pager", "Firmware version: 2.2.0"},
        {"Pager", "Tone System: Standard"},
        {"Pager", "Program that wrote it: \"TQ615ProV229\""},
        {"Pager", "Version of the program that wrote it: 2.2.8"},
        {"Channel F1", "Frequency: 152.0000 MHz"},
        {"Channel F1", "Frequency Step: 12.5 K"},
        {"Channel F1", "PLLN: 00146800"},
        {"Channel F1", "Enable Function Switches Duty: SW-A off, SW-B off, SW-C off, SW-D off"},
        {"Channel F2", "Frequency Step: 6.25 K"},
        {"Channel F2", "Bandwidth: NB"},
        {"Setting", "Stored Voice: on"},
        {"Setting", "Delay Time: 8.0 sec"},
        {"Setting", "Carrier OFF Delay: 7 x 100 ms"},
        {"Setting", "Tonality B: 0.400 KHz"},
        {"Setting", "Squelch Level (NB): 3"},
        {"System", "Decorder Reset: 30.0 sec."},
        {"System", "RF Delay Time: 35 ms"},
        {"System", "Tone1 Duration: 3 x 50 ms"},
        {"System", "WB_Speaker ON: 0.93 V"},
        {"System", "AUX DB Data: 10"},
        {"Advance Setting", "Decoder Bandwidth: 0.7 %"},
        {"Advance Setting", "GAP MAX.: 5 x 50 ms"},
        {"Advance Setting", "Group Call Duration: 50 x 100 ms"},
        {"Advance Setting", "Enable Fixed Alert Time: on"},
        {"Advance Setting", "Bat. Gauge Level-Low: 3.50V"},
    };
    for (const auto& c : cases) {
        const ReportSection* section = sectionOf(report.appendix, c.heading);
        ASSERT_NE(section, nullptr) << c.heading;
        // When the row is missing, the message prints every row of that page, to show what was
        // produced instead.
        EXPECT_TRUE(rowTexts(*section).contains(QString::fromUtf8(c.row)))
            << c.heading << " / " << c.row << "\n"
            << rowTexts(*section).join('\n').toStdString();
    }

    const ReportSection* f1 = sectionOf(report.appendix, "Channel F1");
    // An appendix call row has the six summary columns plus four more on/off cells, so CALL #2 has
    // ten cells here.
    EXPECT_EQ(f1->grid.rows.at(1),
              QStringList({"CALL #2", "1153.4 Hz", "1433.4 Hz", "User define AB-AB---", "7.5 s",
                           "on", "on", "on", "on", "off"}));
    const ReportSection* setting = sectionOf(report.appendix, "Setting");
    // Setting's first grid row is switch SW-A with its mode, its alert and a last on/off cell,
    // matching "SW-A Priority Scan F1 (Vibrate)" in the summary.
    EXPECT_EQ(setting->grid.rows.at(0),
              QStringList({"SW-A", "Priority Scan F1", "Vibrate", "off"}));
    const ReportSection* advance = sectionOf(report.appendix, "Advance Setting");
    // The third row of the Advance Setting grid is Level 3 with four voltage cells.
    EXPECT_EQ(advance->grid.rows.at(2),
              QStringList({"Level 3", "0.78 V", "0.93 V", "0.78 V", "0.93 V"}));

    // The delay of a reset method that has none is not shown, and not reported.
    const ReportDocument noDelay = buildReport(
        kz::test::typedUnit({{"setting.reset_control", "Auto Reset"}}, {}), "x.tbl", kReportDate);
    // Auto Reset replaces the reset method that gives the known unit its "Delay Time: 8.0 sec"
    // row.
    const QStringList noDelaySetting = rowTexts(*sectionOf(noDelay.appendix, "Setting"));
    EXPECT_TRUE(noDelaySetting.contains("Reset Control: Auto Reset"));
    // Joining the rows lets one contains check rule out "Delay Time" anywhere, whether in a label
    // or a value.
    EXPECT_FALSE(noDelaySetting.join(QStringLiteral("\n")).contains("Delay Time"));
    // Firmware up to 1.2.0 counts its timings in 100 ms.
    kz::TPagerImage older = image;
    // Same bytes, older firmware: the stored count 3 for Tone1 Duration reads as 3 x 100 ms here,
    // against 3 x 50 ms on firmware 2.2.0.
    kz::sim::setFirmware(older, 1, 2, 0);
    EXPECT_TRUE(rowTexts(*sectionOf(buildReport(older, "x.tbl", kReportDate).appendix, "System"))
                    .contains("Tone1 Duration: 3 x 100 ms"));
}

TEST(ReportUnit, BothSumsAreMarkedRightOrWrong) {
    const struct {
        const char* name;
        std::function<void(kz::TPagerImage&)> change;
        // None is the verdict when there is no serial number to judge.
        Check image;
        Check serial;
    } cases[] = {
        {"as written", [](kz::TPagerImage&) {}, Check::Right, Check::Right},
        {"a byte changed after the sum", [](kz::TPagerImage& i) { i.setByte(F::rfDelay, 50); },
         Check::Wrong, Check::Right},
        {"a damaged serial sum",
         [](kz::TPagerImage& i) {
             // Adding one damages the serial sum. Storing the image sum afterwards keeps the
             // configuration sum right, so only the serial verdict changes; the case before it
             // stores nothing again, so only the image sum goes wrong.
             i.setWord16(F::serialSum, i.storedSerialSum() + 1);
             i.storeImageSum();
         },
         Check::Right, Check::Wrong},
        // The built-in image: no serial number, so no serial sum to judge, and 0xFFFF for sum.
        {"no serial number", [](kz::TPagerImage& i) { i = builtinWorkingImage(); }, Check::Wrong,
         Check::None},
    };
    // Each case starts from a fresh known unit, so no change carries over to the next case.
    for (const auto& c : cases) {
        kz::TPagerImage image = kz::test::knownUnit();
        c.change(image);
        const ReportDocument report = buildReport(image, "x.tbl", kReportDate);
        const ReportSection* pager = sectionOf(report.appendix, "Pager");
        // Finds a row by label. A missing label gives a default-constructed row, so it shows up as
        // a mismatch below rather than as a null dereference.
        const auto row = [&](const QString& label) {
            for (const ReportRow& r : pager->rows)
                if (r.label == label)
                    return r;
            return ReportRow{};
        };
        const ReportRow imageSum = row("Sum of the configuration");
        const ReportRow serialSum = row("Sum of the serial number");
        EXPECT_EQ(imageSum.check, c.image) << c.name;
        EXPECT_EQ(serialSum.check, c.serial) << c.name;
        // The stored sum always comes first. A wrong one then adds what the bytes give, for
        // example "0x1234, WRONG (the bytes sum to 0x1235)".
        const QString stored = QString::asprintf("0x%04X, ", image.storedImageSum());
        EXPECT_EQ(imageSum.value,
                  c.image == Check::Right
                      ? stored + "right"
                      : stored + QString::asprintf("WRONG (the bytes sum to 0x%04X)",
                                                   image.computeImageSum()))
            << c.name;
        // The summary says it as the appendix does, and a serial number whose sum is wrong says
        // so beside it.
        const ReportSection* unit = sectionOf(report.summary, "Unit");
        // The last row of the Unit section is the configuration sum, and it must read exactly as
        // the appendix reads.
        EXPECT_EQ(unit->rows.back().value, imageSum.value) << c.name;
        // The serial number is the first row of the Unit section. Its check is Wrong exactly when
        // the serial sum is Wrong, and never for Right or None.
        EXPECT_EQ(unit->rows.front().check == Check::Wrong, c.serial == Check::Wrong) << c.name;
    }
}

// A technician reads captions and values: no entry's name, no control's name, no field of the
// memory map, no tone code and no engineering count.
TEST(ReportDocument, NamesNothingOfTheProgramsOwn) {
    // fullPager turns on every call and option, so the largest page is the one searched.
    const kz::TPagerImage image = kz::test::fullPager();
    const QString html = reportHtml(buildReport(image, "unit.tbl", kReportDate));
    // Matches a name only as a whole word, escaped so that regex characters in it are taken
    // literally. Entry keys below are checked as plain substrings instead.
    const auto named = [&](const QString& name) {
        return html.contains(
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name))));
    };
    for (const kz::config::EntryDef& entry : kz::config::entryCatalogue()) {
        EXPECT_FALSE(html.contains(entry.key)) << entry.key.toStdString();
        EXPECT_FALSE(named(entry.control)) << entry.control.toStdString();
    }
    // The field name is converted using its explicit size.
    for (const PagerFieldInfo& field : kPagerFields)
        EXPECT_FALSE(named(QString::fromLatin1(field.name.data(), field.name.size())))
            << field.name;
    // The search ignores case, so "Reload" or "PRESCALER" would fail it too.
    for (const char* engineering : {"prescaler", "reload", "x 100 Hz"})
        EXPECT_FALSE(html.contains(QLatin1String(engineering), Qt::CaseInsensitive)) << engineering;
    // The decoder codes stored beside the tones.
    for (int at = F::f1CallToneCodes; at < F::f1CallToneCodes + 32; at += 2)
        EXPECT_FALSE(html.contains(QString::asprintf("0x%04X", image.word16(at)))) << at;
}

TEST(ReportHtml, EscapesEveryTextAndNeedsNothingElse) {
    kz::TPagerImage image = builtinWorkingImage();
    image.setText(F::serialNumber, "SN<1>&\"2'34567"); // all fourteen characters
    image.storeSerialSum();
    // The source file name also carries <, > and &, so a second text goes through the escaping.
    const QString html = reportHtml(buildReport(image, "unit <7> & co.tbl", kReportDate));

    // A raw "<1>" would mean the pager's text reached the markup unescaped.
    EXPECT_FALSE(html.contains("<1>")) << "no markup from the pager's bytes";
    // <, >, & and " become entities, while the apostrophe stays as it is.
    EXPECT_TRUE(html.contains("<td width=\"26%\">SN&lt;1&gt;&amp;&quot;2'34567</td>"));
    EXPECT_TRUE(
        html.contains("<title>TQ615 configuration report: Serial number SN&lt;1&gt;&amp;&quot;"
                      "2'34567</title>"));
    EXPECT_TRUE(html.contains("from unit &lt;7&gt; &amp; co.tbl</p>"));
    // None of these may appear, so the page loads no image, style, script or link from elsewhere;
    // the search ignores case.
    for (const char* reference : {"src=", "href=", "url(", "@import", "<script", "<link"})
        EXPECT_FALSE(html.contains(reference, Qt::CaseInsensitive)) << reference;
}

} // namespace
