// Every value comes back from the writer's text as it was given, and writing what was read
// gives the same bytes again.
#include "entry_text.h"
#include "entry_text_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace kz::config_text;

// Writes the values under the names v0, v1, ... after two comment lines, reads them back, and
// names each value that does not come back.
void expectValuesComeBack(const QStringList& values) {
    std::vector<std::pair<QString, QString>> written;
    for (qsizetype i = 0; i < values.size(); ++i)
        written.emplace_back(QStringLiteral("v%1").arg(i), values[i]);
    const QStringList comments = {QStringLiteral("round trip"), QStringLiteral("second line")};
    const QByteArray text = writeEntryText(comments, written);

    const auto result = parseEntryText(text);
    const auto* entries = std::get_if<std::vector<TextEntry>>(&result);
    ASSERT_NE(entries, nullptr) << ::testing::PrintToString(std::get<TextError>(result)) << "\n"
                                << text.toPercentEncoding(" \n").toStdString();
    ASSERT_EQ(entries->size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        const TextEntry& entry = (*entries)[i];
        EXPECT_EQ(entry.key, written[i].first);
        EXPECT_EQ(entry.line, int(comments.size() + i + 1));
        EXPECT_EQ(entry.value, written[i].second)
            << "value " << ::testing::PrintToString(TextEntry{{}, written[i].second, 0})
            << " written as "
            << text.split('\n').value(comments.size() + i).toPercentEncoding(" ").toStdString();
    }

    std::vector<std::pair<QString, QString>> read;
    for (const TextEntry& entry : *entries)
        read.emplace_back(entry.key, entry.value);
    EXPECT_EQ(writeEntryText(comments, read), text);
}

TEST(EntryTextRoundTrip, TrickyValues) {
    expectValuesComeBack({
        QString(),
        QStringLiteral(" "),
        QStringLiteral("\t"),
        QStringLiteral("  padded  "),
        QStringLiteral("#"),
        QStringLiteral("# not a comment"),
        QStringLiteral("a #b"),
        QStringLiteral("a\t#b"),
        QStringLiteral("key: value"),
        QStringLiteral("ends:"),
        QStringLiteral(":"),
        QStringLiteral("- item"),
        QStringLiteral("-"),
        QStringLiteral("---"),
        QStringLiteral("..."),
        QStringLiteral("? x"),
        QStringLiteral("{a: 1}"),
        QStringLiteral("[1, 2]"),
        QStringLiteral("&anchor"),
        QStringLiteral("*alias"),
        QStringLiteral("!!str"),
        QStringLiteral("|"),
        QStringLiteral(">-"),
        QStringLiteral("%YAML"),
        QStringLiteral("@x"),
        QStringLiteral("`x`"),
        QStringLiteral("'"),
        QStringLiteral("''"),
        QStringLiteral("\""),
        QStringLiteral("\\"),
        QStringLiteral("\\n"),
        QStringLiteral("\\x41"),
        QStringLiteral("it's \"quoted\""),
        QStringLiteral("line\nbreak"),
        QStringLiteral("cr\r\nlf"),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("inside"),
        QStringLiteral("\u0085\u2028\u2029\uFEFF"),
        QStringLiteral("\uFFFD\uFFFE\uFFFF"),
        QStringLiteral("é漢字€😀"),
        QString(QChar(0xD800)),
        QString(QChar(0xDFFF)) + QChar(0xD800),
        QStringLiteral("~"),
        QStringLiteral("null"),
        QStringLiteral("145.250"),
        QStringLiteral("http://host:80/path?q=1#frag"),
        QString(300, u'x'),
    });
}

// Every character up to U+00FF and some past it, each alone, first, last and inside a value.
TEST(EntryTextRoundTrip, EveryCharacterInEveryPlace) {
    QList<QString> characters;
    for (char16_t c = 0; c <= 0xFF; ++c)
        characters.append(QString(QChar(c)));
    for (char16_t c : {0x100, 0x7FF, 0x800, 0x2028, 0x2029, 0xD7FF, 0xE000, 0xFEFF, 0xFFFD, 0xFFFE,
                       0xFFFF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF})
        characters.append(QString(QChar(c)));
    for (char32_t c : {0x10000, 0x1F600, 0x10FFFF})
        characters.append(QString::fromUcs4(&c, 1));

    QStringList values;
    for (const QString& c : characters)
        values << c << c + QStringLiteral("a") << QStringLiteral("a") + c
               << QStringLiteral("a") + c + QStringLiteral("b") << c + c;
    expectValuesComeBack(values);
}

// Two printable ASCII characters, and three of those YAML gives a meaning, in every order: the
// combinations that make a comment, a mapping or a quote.
TEST(EntryTextRoundTrip, ShortCombinationsOfSignificantCharacters) {
    QStringList values;
    for (char16_t a = 0x20; a < 0x7F; ++a)
        for (char16_t b = 0x20; b < 0x7F; ++b)
            values << QString(QChar(a)) + QChar(b);
    const QString significant = QStringLiteral(" \t:#'\"\\-a");
    for (QChar a : significant)
        for (QChar b : significant)
            for (QChar c : significant)
                values << QString(a) + b + c;
    expectValuesComeBack(values);
}

} // namespace
