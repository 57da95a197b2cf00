// What the reader takes, with the entries and their lines, and what it refuses, with the line
// and the words that say what is wrong.
#include "entry_text.h"
#include "entry_text_printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace kz::config_text;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Builds an expected entry from a Latin-1 name and a value taken as given, so a case can pass a
// QString holding characters a UTF-8 literal cannot carry, such as an embedded U+0000 or a U+FEFF
// built from QChar.
TextEntry entry(const char* key, const QString& value, int line) {
    return {QString::fromLatin1(key), value, line};
}

// For values written as UTF-8 string literals; such a literal ends at its first zero byte, so
// values that hold U+0000 must use the QString overload above.
TextEntry entry(const char* key, const char* utf8Value, int line) {
    return entry(key, QString::fromUtf8(utf8Value), line);
}

TEST(EntryTextReader, TakesTheDocumentedForms) {
    struct Case {
        // Names the case in failure messages, since every case runs inside this one test.
        const char* what;
        // Built with bytes() so that zero bytes and a leading byte order mark stay in the text.
        QByteArray text;
        // The exact expected list; an empty list means the text is taken but yields no entry.
        std::vector<TextEntry> entries;
    };
    const Case cases[] = {
        {"entries in the order written",
         bytes("b: 2\na: 1\n"),
         {entry("b", "2", 1), entry("a", "1", 2)}},
        {"CR LF line ends",
         bytes("a: 1\r\nb: x y\r\n"),
         {entry("a", "1", 1), entry("b", "x y", 2)}},
        {"no line end after the last line",
         bytes("a: 1\nb: 2"),
         {entry("a", "1", 1), entry("b", "2", 2)}},
        {"a byte order mark",
         bytes("\xEF\xBB\xBF"
               "a: 1\n"),
         {entry("a", "1", 1)}},
        {"blank and comment lines are skipped but counted",
         bytes("# head\n\n   \n\t\n  # indented comment\n\t# after a tab\na: 1\n"),
         {entry("a", "1", 7)}},
        {"--- after comments", bytes("# c\n---\na: 1\n"), {entry("a", "1", 3)}},
        {"--- with a comment", bytes("--- # c\r\na: 1\r\n"), {entry("a", "1", 2)}},
        {"empty values",
         bytes("a:\nb:   \nc: # c\nd:\t\ne: ''\nf: \"\"\n"),
         {entry("a", "", 1), entry("b", "", 2), entry("c", "", 3), entry("d", "", 4),
          entry("e", "", 5), entry("f", "", 6)}},
        {"a plain value loses its surrounding blanks only",
         bytes("a:   x  y \t\nb:\tx\n"),
         {entry("a", "x  y", 1), entry("b", "x", 2)}},
        {"a blank and # start a comment after a plain value",
         bytes("a: x # c\nb: y\t#c\nc: x#y\n"),
         {entry("a", "x", 1), entry("b", "y", 2), entry("c", "x#y", 3)}},
        {"a colon without a blank after it belongs to the value",
         bytes("url: http://h/p\nt: 12:30\n"),
         {entry("url", "http://h/p", 1), entry("t", "12:30", 2)}},
        {"plain values may start with - ? : before a non-blank, and hold , [ ] { } ' \"",
         bytes("a: -5\nb: :x\nc: ?x\nd: x,[y]{z}\ne: it's \"ok\"\n"),
         {entry("a", "-5", 1), entry("b", ":x", 2), entry("c", "?x", 3), entry("d", "x,[y]{z}", 4),
          entry("e", "it's \"ok\"", 5)}},
        {"non-ASCII values; no-break space is not a blank; U+FEFF past the start is a character",
         bytes("a: \xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80\xC2\xA0\nb: \xEF\xBB\xBFx\n"),
         {entry("a", "é漢😀\u00A0", 1), entry("b", QChar(0xFEFF) + QStringLiteral("x"), 2)}},
        {"single quotes with '' for a quote; : and # inside are text",
         bytes("a: 'it''s: #x' # c\nb: '  '\nc: ''''\n"),
         {entry("a", "it's: #x", 1), entry("b", "  ", 2), entry("c", "'", 3)}},
        {"double quotes with every escape",
         bytes("a: \"\\\"\\\\\\n\\t\\r\"\nb: \"\\x41\\xe9\\u20AC\\u00e9\"\nc: \"\\uD83D\\uDE00\"\n"
               "d: \"x\ty\" # raw tab\ne: \"nul\\0!\"\n"),
         {entry("a", "\"\\\n\t\r", 1), entry("b", "Aé€é", 2), entry("c", "😀", 3),
          entry("d", "x\ty", 4), entry("e", QStringLiteral("nul") + QChar(0) + u'!', 5)}},
        {"repeated names are all returned",
         bytes("a: 1\nb: 2\na: 3\n"),
         {entry("a", "1", 1), entry("b", "2", 2), entry("a", "3", 3)}},
        {"every name character",
         bytes("Ch_1.rx-freq: 1\n-x: 2\n9: 3\n"),
         {entry("Ch_1.rx-freq", "1", 1), entry("-x", "2", 2), entry("9", "3", 3)}},
        {"an empty text", bytes(""), {}},
        {"comments only", bytes("# only\n\n"), {}},
        {"a byte order mark only", bytes("\xEF\xBB\xBF"), {}},
        {"--- only", bytes("---\n"), {}},
    };
    // A failing case does not stop the others: a refusal is reported with its message and the case
    // is skipped.
    for (const Case& c : cases) {
        // The result holds either the entries or a TextError, never both.
        const auto result = parseEntryText(c.text);
        // Null when the reader refused the text, which the next branch reports.
        const auto* entries = std::get_if<std::vector<TextEntry>>(&result);
        if (!entries) {
            ADD_FAILURE() << c.what
                          << ": refused: " << std::get<TextError>(result).message.toStdString();
            // Skipping here keeps the null pointer from being read below.
            continue;
        }
        // Compares names, values and lines at once; on failure the PrintTo overloads show each
        // entry with its value percent-encoded, so control characters and zero bytes stay
        // readable.
        EXPECT_EQ(*entries, c.entries) << c.what;
        // QString equality treats a null string and an empty one alike, so this separate check is
        // what requires every empty value to come back as an empty, non-null string.
        for (const TextEntry& e : *entries)
            EXPECT_FALSE(e.value.isNull()) << c.what << ": line " << e.line;
    }
}

TEST(EntryTextReader, RefusesWhatItDoesNotDocumentNamingTheLine) {
    struct Case {
        // Built with bytes() so that zero bytes, as in the UTF-16 and UTF-32 cases, are part of
        // the text.
        QByteArray text;
        // The 1-based line the error must name, or 0 for a fault of the whole text.
        int line;
        // A part of the message, not all of it, so a case pins only the words that tell what is
        // wrong.
        const char* words;
    };
    const Case cases[] = {
        // Encoding
        {bytes("a: 1\nb: \x80\n"), 2, "not valid UTF-8"},
        {bytes("a: \xC0\xAF\n"), 1, "not valid UTF-8"},         // overlong /
        {bytes("a: \xED\xA0\x80\n"), 1, "not valid UTF-8"},     // a surrogate
        {bytes("a: \xF4\x90\x80\x80\n"), 1, "not valid UTF-8"}, // past U+10FFFF
        {bytes("a: 1\nb: \xC3"), 2, "not valid UTF-8"},         // cut off at the end
        {bytes("\xFF\xFE"
               "a\0:\0 \0"
               "1\0"),
         0, "the text is UTF-16"},
        {bytes("\xFE\xFF\0a\0:"), 0, "the text is UTF-16"},
        {bytes("\xFF\xFE\0\0"
               "a\0\0\0"),
         0, "the text is UTF-32"},
        {bytes("\0\0\xFE\xFF\0\0\0a"), 0, "the text is UTF-32"},
        {bytes("\xEF\xBB\xBF\xEF\xBB\xBF"
               "a: 1\n"),
         1, "the name holds the character '\xEF\xBB\xBF' (U+FEFF)"},
        // Characters a line cannot hold
        {bytes("a: 1\nb: x\0y\n"), 2, "the character U+0000"},
        {bytes("a: x\ay\n"), 1,
         "the character U+0007, which only a double-quoted value holds, as the escape \\x07"},
        {bytes("a: \"x\x01\"\n"), 1, "U+0001"},
        {bytes("a: x\x7F\n"), 1, "U+007F"},
        {bytes("a: x\xC2\x80\n"), 1, "U+0080"},
        {bytes("a: x\xEF\xBF\xBE\n"), 1, "U+FFFE"},
        {bytes("a: x\xC2\x85y\n"), 1, "U+0085, which YAML 1.1 readers take for a line end"},
        {bytes("a: 'x\xE2\x80\xA8y'\n"), 1, "U+2028, which YAML 1.1 readers take for a line end"},
        {bytes("# \xE2\x80\xA9\n"), 1, "U+2029"},
        {bytes("# x\x1B\n"), 1, "U+001B"},
        {bytes("a: 1\nb: x\ry\n"), 2, "a carriage return stands inside the line"},
        {bytes("a: x\r\r\n"), 1, "a carriage return stands inside the line"},
        // Layout
        {bytes("a: 1\n  b: 2\n"), 2, "the line is indented; an entry starts at the first column"},
        {bytes("a: 1\n\tb: 2\n"), 2, "indented with a tab"},
        {bytes(" \tb: 2\n"), 1, "indented with a tab"},
        {bytes("---\n---\n"), 2, "--- may only open the text"},
        {bytes("a: 1\n---\n"), 2, "--- may only open the text"},
        {bytes("--- a: 1\n"), 1, "text follows the document start ---"},
        {bytes("a: 1\n...\n"), 2, "the document end ... is not read"},
        {bytes("%YAML 1.2\n---\n"), 1, "YAML directives (%) are not read"},
        // Other YAML at the start of a line
        {bytes("- a\n"), 1, "a sequence item (-) is not read"},
        {bytes("a:\n-\n"), 2, "a sequence item (-) is not read"},
        {bytes("? a\n"), 1, "an explicit key (?) is not read"},
        {bytes("{a: 1}\n"), 1, "a flow mapping ({) is not read"},
        {bytes("[a]\n"), 1, "a flow sequence ([) is not read"},
        {bytes("&x a: 1\n"), 1, "an anchor (&) is not read"},
        {bytes("*x\n"), 1, "an alias (*) is not read"},
        {bytes("!!map\n"), 1, "a tag (!) is not read"},
        {bytes("| x\n"), 1, "a block scalar (|) is not read"},
        // Other YAML at the start of a value
        {bytes("a: - x\n"), 1, "the value of a starts with a sequence item (-)"},
        {bytes("a: -\n"), 1, "the value of a starts with a sequence item (-)"},
        {bytes("a: ? x\n"), 1, "the value of a starts with an explicit key (?)"},
        {bytes("a: {b: 1}\n"), 1, "the value of a starts with a flow mapping ({)"},
        {bytes("a: [1, 2]\n"), 1, "the value of a starts with a flow sequence ([)"},
        {bytes("a: &x 1\n"), 1, "the value of a starts with an anchor (&)"},
        {bytes("a: *x\n"), 1, "the value of a starts with an alias (*)"},
        {bytes("a: !!str 1\n"), 1, "the value of a starts with a tag (!)"},
        {bytes("a: |\n  x\n"), 1, "the value of a starts with a block scalar (|)"},
        {bytes("a: >-\n"), 1, "the value of a starts with a block scalar (>)"},
        {bytes("a: @x\n"), 1, "the value of a starts with @, which YAML does not allow"},
        {bytes("a: `x`\n"), 1, "starts with `"},
        {bytes("a: %x\n"), 1, "starts with %"},
        {bytes("a: ,x\n"), 1, "starts with ,"},
        {bytes("a: ]\n"), 1, "starts with ]"},
        {bytes("a: }\n"), 1, "starts with }"},
        // A plain value YAML would read as more than one value
        {bytes("a: b: c\n"), 1, "the value of a holds a colon followed by a blank"},
        {bytes("a: b:\tc\n"), 1, "holds a colon followed by a blank"},
        {bytes("a: : x\n"), 1, "holds a colon followed by a blank"},
        {bytes("a: b: # c\n"), 1, "the value of a ends with a colon"},
        {bytes("a: :\n"), 1, "ends with a colon"},
        // Names
        {bytes("a: 1\na b\n"), 2, "an entry is written as NAME: VALUE"},
        {bytes("ab\n"), 1, "an entry is written as NAME: VALUE"},
        {bytes("a:b\n"), 1, "a blank must follow the colon after a"},
        {bytes("a:b: c\n"), 1, "a blank must follow the colon after a"},
        {bytes("a : b\n"), 1, "a blank stands between the name and its colon"},
        {bytes("my key: v\n"), 1, "the name holds a blank"},
        {bytes("k\xC3\xA9: v\n"), 1, "the name holds the character '\xC3\xA9' (U+00E9)"},
        {bytes("\xF0\x9F\x98\x80: v\n"), 1, "the character '\xF0\x9F\x98\x80' (U+1F600)"},
        {bytes("a/b: 1\n"), 1, "the character '/' (U+002F)"},
        {bytes("\"a\": 1\n"), 1, "a name is written without quotes"},
        {bytes("'a': 1\n"), 1, "a name is written without quotes"},
        {bytes(": v\n"), 1, "the entry has no name before its colon"},
        // Quoted values
        {bytes("a: 'x\n'\n"), 1, "the value of a has no closing quote"},
        {bytes("a: \"x\n"), 1, "the value of a has no closing quote"},
        {bytes("a: \"x\\\"\n"), 1, "has no closing quote"},
        {bytes("a: \"x\\\n  y\"\n"), 1, "has no closing quote"},
        {bytes("a: 'x'y\n"), 1, "the value of a goes on after its closing quote"},
        {bytes("a: 'x'#c\n"), 1, "goes on after its closing quote"},
        {bytes("a: \"x\" y\n"), 1, "goes on after its closing quote"},
        {bytes("a: 'x' 'y'\n"), 1, "goes on after its closing quote"},
        {bytes("a: \"\\q\"\n"), 1, "\\q is not an escape this text reads"},
        {bytes("a: \"\\U0001F600\"\n"), 1, "\\U is not an escape"},
        {bytes("a: \"\\/\"\n"), 1, "\\/ is not an escape"},
        {bytes("a: \"\\x4\"\n"), 1, "the escape \\x takes two hexadecimal digits"},
        {bytes("a: \"\\x4G\"\n"), 1, "the escape \\x takes two hexadecimal digits"},
        {bytes("a: \"\\x\"\n"), 1, "the escape \\x takes two hexadecimal digits"},
        {bytes("a: \"\\u12G4\"\n"), 1, "the escape \\u takes four hexadecimal digits"},
        {bytes("a: \"\\u+123\"\n"), 1, "the escape \\u takes four hexadecimal digits"},
        {bytes("a: \"\\u123"), 1, "the escape \\u takes four hexadecimal digits"},
        // The first refusal is the one reported, counted over CR LF ends and a byte order mark
        {bytes("\xEF\xBB\xBF"
               "a: 1\r\n\r\nb c\r\nd e\r\n"),
         3, "an entry is written as NAME: VALUE"},
    };
    // Every case runs even when one fails, each failure naming the text it came from.
    for (const Case& c : cases) {
        // Percent-encodes the input for failure messages so zero bytes, control characters and
        // broken UTF-8 print legibly; spaces are left as they are.
        const std::string text = c.text.toPercentEncoding(" ").toStdString();
        const auto result = parseEntryText(c.text);
        // Null when the reader took the text, which is itself a failure here.
        const auto* error = std::get_if<TextError>(&result);
        if (!error) {
            ADD_FAILURE() << "taken: " << text;
            // Skipping keeps the null error from being read below.
            continue;
        }
        // A message that names the wrong line fails even when its words match.
        EXPECT_EQ(error->line, c.line) << text;
        const std::string message = error->message.toStdString();
        // HasSubstr lets a case name only the telling part, such as U+0001 or starts with `,
        // instead of the whole sentence.
        EXPECT_THAT(message, HasSubstr(c.words)) << text;
        if (c.line > 0) {
            EXPECT_THAT(message, StartsWith("line " + std::to_string(c.line) + ": ")) << text;
        }
    }
}

} // namespace
