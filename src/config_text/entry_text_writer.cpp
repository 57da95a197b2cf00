#include "entry_text.h"
#include "text_characters.h"

namespace kz::config_text {

namespace {

// Whether the code unit at `i` has to be an escape inside double quotes. Besides what the text
// cannot hold: the tab, which a plain value would lose at its ends and some readers refuse;
// U+FEFF, which readers may drop as a byte order mark; and a surrogate without its other half,
// which UTF-8 cannot carry.
bool needsEscape(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    const char16_t u = c.unicode();
    return !isHoldable(u) || u == u'\t' || u == 0xFEFF;
}

bool anyNeedsEscape(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (needsEscape(text, i))
            return true;
    return false;
}

// Whether a YAML reader would read the value written plain as another string, or refuse it.
bool needsQuotes(QStringView value) {
    if (value.isEmpty() || isBlank(value.front()) || isBlank(value.back()))
        return true;
    if (QStringView(u"-?:,[]{}#&*!|>'\"%@`").contains(value.front()))
        return true;
    return value.contains(u": ") || value.contains(u" #") || value.endsWith(u':');
}

QString doubleQuoted(QStringView value) {
    QString text = QStringLiteral("\"");
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'"' || c == u'\\' || needsEscape(value, i))
            text += escapeOf(c.unicode());
        else
            text += c;
    }
    return text + u'"';
}

QString singleQuoted(QStringView value) {
    QString text = value.toString();
    text.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("'") + text + u'\'';
}

QString valueText(const QString& value) {
    if (anyNeedsEscape(value))
        return doubleQuoted(value);
    if (needsQuotes(value))
        return singleQuoted(value);
    return value;
}

// A comment's lines as the text holds them: the characters it cannot hold as their escapes.
QStringList commentLines(const QString& comment) {
    QString text = comment;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        QString written;
        for (qsizetype i = 0; i < line.size(); ++i)
            written += line[i] != u'\t' && needsEscape(line, i) ? escapeOf(line[i].unicode())
                                                                : QString(line[i]);
        lines.append(written);
    }
    return lines;
}

} // namespace

QByteArray writeEntryText(const QStringList& comments,
                          const std::vector<std::pair<QString, QString>>& entries) {
    QString text;
    for (const QString& comment : comments)
        for (const QString& line : commentLines(comment))
            text += line.isEmpty() ? QStringLiteral("#\n") : QStringLiteral("# ") + line + u'\n';
    for (const auto& [key, value] : entries) {
        Q_ASSERT(isEntryName(key));
        text += key + QStringLiteral(": ") + valueText(value) + u'\n';
    }
    return text.toUtf8();
}

} // namespace kz::config_text
