// The writer's text: plain where YAML reads the value plain, quoted where it would not, and the
// comments ahead of the entries.
#include "entry_text.h"
#include "entry_text_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace kz::config_text;

// The line the writer gives `value` under the name k, without its line end.
QString writtenLine(const QString& value) {
    // No comments and one entry, so the text must be a single line closed by one line feed; a
    // value the writer split over two lines would fail the count below.
    const QByteArray text = writeEntryText({}, {{QStringLiteral("k"), value}});
    EXPECT_TRUE(text.endsWith('\n')) << text.toStdString();
    EXPECT_EQ(text.count('\n'), 1) << text.toStdString();
    // chopped(1) removes the closing line feed, and the bytes are read as UTF-8 so they compare
    // with the UTF-8 expected lines.
    return QString::fromUtf8(text.chopped(1));
}

// Each comment gets "# " ahead of it, an empty comment gives a bare "#", and every line feed, CR
// LF or lone CR inside a comment starts a new comment line, so "cr\r\nlf\rcr" becomes three lines.
TEST(EntryTextWriter, WritesCommentsThenOneEntryALine) {
    const QStringList comments = {QStringLiteral("kz904 configuration"), QString(),
                                  QStringLiteral("two\nlines"), QStringLiteral("cr\r\nlf\rcr")};
    const std::vector<std::pair<QString, QString>> entries = {
        {QStringLiteral("b.name"), QStringLiteral("145.250")},
        {QStringLiteral("a"), QString()},
        {QStringLiteral("c"), QStringLiteral("x: y")},
        {QStringLiteral("d"), QStringLiteral("tab\there")},
    };
    // The entries keep the order they were given: b.name stays ahead of a.
    EXPECT_EQ(writeEntryText(comments, entries), QByteArray("# kz904 configuration\n"
                                                            "#\n"
                                                            "# two\n"
                                                            "# lines\n"
                                                            "# cr\n"
                                                            "# lf\n"
                                                            "# cr\n"
                                                            "b.name: 145.250\n"
                                                            "a: ''\n"
                                                            "c: 'x: y'\n"
                                                            "d: \"tab\\there\"\n"));
    // No comments and no entries give an empty array, not a lone line end.
    EXPECT_EQ(writeEntryText({}, {}), QByteArray());
}

// A value is written plain unless YAML would read it differently, single-quoted when no escape is
// needed, and double-quoted with escapes when it holds a control or line-end character.
TEST(EntryTextWriter, QuotesOnlyWhatYamlWouldReadOtherwise) {
    struct Case {
        QString value;
        // The expected whole line, name included, as UTF-8.
        const char* line; // UTF-8
    };
    const std::vector<Case> cases = {
        // Plain
        {QStringLiteral("145.250"), "k: 145.250"},
        {QStringLiteral("a b"), "k: a b"},
        {QStringLiteral("a:b"), "k: a:b"},
        {QStringLiteral("a#b"), "k: a#b"},
        {QStringLiteral("x'y\"z"), "k: x'y\"z"},
        {QStringLiteral("x-,[]{}"), "k: x-,[]{}"},
        {QStringLiteral("back\\slash"), "k: back\\slash"},
        {QStringLiteral("null"), "k: null"},
        {QStringLiteral("é€😀"), "k: é€😀"},
        {QStringLiteral("nbsp\u00A0"), "k: nbsp\u00A0"},
        // Single quotes
        {QString(), "k: ''"},
        {QStringLiteral(" a"), "k: ' a'"},
        {QStringLiteral("a "), "k: 'a '"},
        {QStringLiteral("-5"), "k: '-5'"},
        {QStringLiteral("a: b"), "k: 'a: b'"},
        {QStringLiteral("a #b"), "k: 'a #b'"},
        {QStringLiteral("a:"), "k: 'a:'"},
        {QStringLiteral("'q'"), "k: '''q'''"},
        // Double quotes, with escapes
        {QStringLiteral("a\tb"), "k: \"a\\tb\""},
        {QStringLiteral("say \"hi\"\\\n"), "k: \"say \\\"hi\\\"\\\\\\n\""},
        {QString(QChar(0)), "k: \"\\0\""},
        {QStringLiteral("\r"), "k: \"\\r\""},
        {QStringLiteral("\x01\x1F\x7F"), "k: \"\\x01\\x1F\\x7F\""},
        {QStringLiteral("\u0080\u0085\u009F"), "k: \"\\x80\\x85\\x9F\""},
        {QStringLiteral("\u2028\u2029\uFEFF\uFFFE\uFFFF"),
         "k: \"\\u2028\\u2029\\uFEFF\\uFFFE\\uFFFF\""},
        {QString(QChar(0xD800)), "k: \"\\uD800\""},
        {QString(QChar(0xDC00)) + u'x', "k: \"\\uDC00x\""},
        {QStringLiteral("😀\t"), "k: \"😀\\t\""},
    };
    // Each YAML indicator opening a value forces single quotes; the expected text doubles single
    // quotes, so ' followed by x becomes k: '''x', while a double quote needs no doubling inside
    // single quotes.
    for (char indicator : std::string("-?:,[]{}#&*!|>'\"%@`")) {
        const QString value = QChar(indicator) + QStringLiteral("x");
        QString quoted = value;
        quoted.replace(u'\'', QStringLiteral("''"));
        EXPECT_EQ(writtenLine(value), QStringLiteral("k: '%1'").arg(quoted)) << indicator;
    }
    // Values a plain form cannot carry show which of the two quote styles the writer chooses.
    for (const Case& c : cases)
        EXPECT_EQ(writtenLine(c.value), QString::fromUtf8(c.line));
}

TEST(EntryTextWriter, CommentsHoldOnlyWhatTheTextCanHold) {
    const QByteArray text =
        writeEntryText({QStringLiteral("bell\a tab\t end\u2028") + QChar(0xD800)},
                       {{QStringLiteral("a"), QStringLiteral("1")}});
    EXPECT_EQ(text, QByteArray("# bell\\x07 tab\t end\\u2028\\uD800\na: 1\n"));
    const auto result = parseEntryText(text);
    ASSERT_TRUE(std::holds_alternative<std::vector<TextEntry>>(result));
    EXPECT_EQ(std::get<std::vector<TextEntry>>(result).size(), 1u);
}

} // namespace
