// The production records as kz904-cli writes them: CSV fields that a spreadsheet reads as the
// text they are, never as a formula it runs.
#include "qstring_printer.h"
#include "records_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvField, QuotesWhatCsvNeedsAndDisarmsFormulas) {
    const struct {
        QString value;
        QString field;
    } cases[] = {
        {"948GH3d0012001", "948GH3d0012001"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        // What a spreadsheet starts a formula with, or a cell with a formula after blanks.
        {"=1+2", "'=1+2"},
        {"+1", "'+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"=1,2", "\"'=1,2\""},
        // Only the first character counts.
        {"a=1", "a=1"},
        {"1-2", "1-2"},
        {" =1", " =1"},
        {"'quoted", "'quoted"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kz::records::csvField(c.value), c.field) << qPrintable(c.value);
}

} // namespace
