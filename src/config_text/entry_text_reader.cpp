#include "entry_text.h"
#include "text_characters.h"

#include <QStringDecoder>

#include <optional>

namespace kz::config_text {

namespace {

// Why a line is refused, without its number; empty when the line is read.
using Refusal = std::optional<QString>;

struct LineReading {
    enum Kind { Skipped, DocumentStart, Entry } kind = Skipped;
    QString key;
    QString value;
};

// The character at `i` as it stands: both halves of a surrogate pair.
QStringView characterAt(QStringView text, qsizetype i) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
    return text.sliced(i, pair ? 2 : 1);
}

// The character at `i` as a message names it, with its code for those that do not show.
QString nameCharacterAt(QStringView text, qsizetype i) {
    const QStringView character = characterAt(text, i);
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                : char32_t(character[0].unicode());
    return QStringLiteral("'%1' (%2)").arg(character, codeName(code));
}

qsizetype skipBlanks(QStringView text, qsizetype from) {
    while (from < text.size() && isBlank(text[from]))
        ++from;
    return from;
}

// `---` or `...` as YAML reads them: at the first column, then a blank or the end of the line.
bool startsWithMarker(QStringView line, QStringView marker) {
    return line.startsWith(marker) &&
           (line.size() == marker.size() || isBlank(line[marker.size()]));
}

// The YAML constructs other than a flat NAME: VALUE that a line or a value may start with.
std::optional<QString> constructAtStart(QStringView text) {
    const bool blankAfter = text.size() == 1 || isBlank(text[1]);
    switch (text[0].unicode()) {
    case u'{':
        return QStringLiteral("a flow mapping ({)");
    case u'[':
        return QStringLiteral("a flow sequence ([)");
    case u'&':
        return QStringLiteral("an anchor (&)");
    case u'*':
        return QStringLiteral("an alias (*)");
    case u'!':
        return QStringLiteral("a tag (!)");
    case u'|':
    case u'>':
        return QStringLiteral("a block scalar (%1)").arg(text[0]);
    case u'-':
        if (blankAfter)
            return QStringLiteral("a sequence item (-)");
        break;
    case u'?':
        if (blankAfter)
            return QStringLiteral("an explicit key (?)");
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Only blanks, or a comment set off by a blank, may follow a closing quote.
Refusal readAfterQuote(QStringView tail, const QString& key) {
    const qsizetype next = skipBlanks(tail, 0);
    if (next == tail.size() || (next > 0 && tail[next] == u'#'))
        return std::nullopt;
    return QStringLiteral("the value of %1 goes on after its closing quote; only a comment, after "
                          "a blank, may follow the quote")
        .arg(key);
}

Refusal unclosed(const QString& key) {
    return QStringLiteral("the value of %1 has no closing quote; a quoted value ends on the line "
                          "where it starts")
        .arg(key);
}

Refusal readSingleQuoted(QStringView text, const QString& key, QString& value) {
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != u'\'') {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'\'') {
            value += u'\'';
            ++i;
        } else {
            return readAfterQuote(text.sliced(i + 1), key);
        }
    }
    return unclosed(key);
}

int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// \xNN or \uNNNN with `i` on the x or the u; read, `i` is left on the last digit.
Refusal readHexEscape(QStringView text, qsizetype& i, QString& value) {
    const bool byte = text[i] == u'x';
    const qsizetype digits = byte ? 2 : 4;
    const QStringView hex = text.sliced(i + 1).left(digits);
    bool valid = hex.size() == digits;
    char16_t code = 0;
    for (QChar c : hex) {
        const int digit = hexDigitValue(c);
        valid = valid && digit >= 0;
        code = char16_t(code * 16 + digit);
    }
    if (!valid)
        return byte ? QStringLiteral("the escape \\x takes two hexadecimal digits, as in \\x41")
                    : QStringLiteral("the escape \\u takes four hexadecimal digits, as in \\u00E9");
    value += QChar(code);
    i += digits;
    return std::nullopt;
}

Refusal readDoubleQuoted(QStringView text, const QString& key, QString& value) {
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            return readAfterQuote(text.sliced(i + 1), key);
        if (c != u'\\') {
            value += c;
            continue;
        }
        // A backslash at the end of the line would carry the value on to the next one.
        if (++i == text.size())
            break;
        switch (text[i].unicode()) {
        case u'"':
        case u'\\':
            value += text[i];
            break;
        case u'n':
            value += u'\n';
            break;
        case u't':
            value += u'\t';
            break;
        case u'r':
            value += u'\r';
            break;
        case u'0':
            value += QChar(u'\0');
            break;
        case u'x':
        case u'u':
            if (Refusal refusal = readHexEscape(text, i, value))
                return refusal;
            break;
        default:
            return QStringLiteral("\\%1 is not an escape this text reads; it reads \\\", \\\\, "
                                  "\\n, \\t, \\r, \\0, \\xNN and \\uNNNN")
                .arg(characterAt(text, i));
        }
    }
    return unclosed(key);
}

// A plain value runs to a blank followed by # (a comment) and loses its surrounding blanks.
Refusal readPlain(QStringView text, const QString& key, QString& value) {
    qsizetype end = 1;
    while (end < text.size() && !(text[end] == u'#' && isBlank(text[end - 1])))
        ++end;
    while (isBlank(text[end - 1]))
        --end;
    const QStringView plain = text.left(end);
    for (qsizetype i = 0; i + 1 < plain.size(); ++i)
        if (plain[i] == u':' && isBlank(plain[i + 1]))
            return QStringLiteral("the value of %1 holds a colon followed by a blank, which YAML "
                                  "reads as another NAME: VALUE; write the value in quotes")
                .arg(key);
    if (plain.endsWith(u':'))
        return QStringLiteral("the value of %1 ends with a colon, which YAML reads as another "
                              "NAME:; write the value in quotes")
            .arg(key);
    value = plain.toString();
    return std::nullopt;
}

// `text` starts after the colon and its blanks.
Refusal readValue(QStringView text, const QString& key, QString& value) {
    value = QStringLiteral(""); // `key:` gives the empty string, not a null one
    value.reserve(text.size());
    if (text.isEmpty() || text[0] == u'#')
        return std::nullopt;
    if (text[0] == u'\'')
        return readSingleQuoted(text, key, value);
    if (text[0] == u'"')
        return readDoubleQuoted(text, key, value);
    if (std::optional<QString> construct = constructAtStart(text))
        return QStringLiteral("the value of %1 starts with %2, which this text does not hold; "
                              "write a value that starts so in quotes")
            .arg(key, *construct);
    if (QStringView(u"%@`,]}").contains(text[0]))
        return QStringLiteral("the value of %1 starts with %2, which YAML does not allow at the "
                              "start of a plain value; write the value in quotes")
            .arg(key, text[0]);
    return readPlain(text, key, value);
}

// What stands where NAME: should: the reason the line is not an entry.
QString refuseName(QStringView line, qsizetype end) {
    if (line[0] == u'"' || line[0] == u'\'')
        return QStringLiteral("a name is written without quotes");
    if (end < line.size() && line[end] == u':')
        return QStringLiteral("the entry has no name before its colon");
    const qsizetype next = skipBlanks(line, end);
    if (end > 0 && next > end && next < line.size() && line[next] == u':')
        return QStringLiteral("a blank stands between the name and its colon");
    if (!line.contains(u':'))
        return QStringLiteral("an entry is written as NAME: VALUE");
    const QString what = isBlank(line[end])
                             ? QStringLiteral("a blank")
                             : QStringLiteral("the character %1").arg(nameCharacterAt(line, end));
    return QStringLiteral("the name holds %1; a name is made of the letters A-Z and a-z, the "
                          "digits and _ . -")
        .arg(what);
}

Refusal readLine(QStringView line, LineReading& reading) {
    const qsizetype first = skipBlanks(line, 0);
    if (first == line.size() || line[first] == u'#')
        return std::nullopt;
    if (first > 0)
        return line.left(first).contains(u'\t')
                   ? QStringLiteral("the line is indented with a tab; YAML does not indent with "
                                    "tabs, and an entry starts at the first column")
                   : QStringLiteral("the line is indented; an entry starts at the first column, "
                                    "since an indented line would belong to the entry above it");
    if (startsWithMarker(line, u"---")) {
        const qsizetype rest = skipBlanks(line, 3);
        if (rest < line.size() && line[rest] != u'#')
            return QStringLiteral("text follows the document start ---; entries go on lines of "
                                  "their own");
        reading.kind = LineReading::DocumentStart;
        return std::nullopt;
    }
    if (startsWithMarker(line, u"..."))
        return QStringLiteral("the document end ... is not read; the text is one document to "
                              "its last line");
    if (line[0] == u'%')
        return QStringLiteral("YAML directives (%) are not read; the text starts with its "
                              "entries, or with ---");
    if (std::optional<QString> construct = constructAtStart(line))
        return QStringLiteral("%1 is not read; each line holds one NAME: VALUE entry")
            .arg(*construct);

    qsizetype colon = 0;
    while (colon < line.size() && isNameCharacter(line[colon]))
        ++colon;
    if (colon == 0 || colon == line.size() || line[colon] != u':')
        return refuseName(line, colon);
    reading.key = line.left(colon).toString();
    if (colon + 1 < line.size() && !isBlank(line[colon + 1]))
        return QStringLiteral("a blank must follow the colon after %1").arg(reading.key);
    reading.kind = LineReading::Entry;
    return readValue(line.sliced(skipBlanks(line, colon + 1)), reading.key, reading.value);
}

// The line as text, if it is UTF-8 that holds only characters the text may hold.
Refusal decodeLine(QByteArrayView bytes, QString& text) {
    // A byte order mark past the start of the text is a character like any other.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    text = decoder(bytes);
    if (decoder.hasError())
        return QStringLiteral("the line is not valid UTF-8");
    for (QChar c : std::as_const(text)) {
        if (c == u'\r')
            return QStringLiteral("a carriage return stands inside the line; lines end with LF "
                                  "or CR LF");
        const char16_t u = c.unicode();
        if (endsLineInYaml11(u))
            return QStringLiteral("the line holds the character %1, which YAML 1.1 readers take "
                                  "for a line end; a double-quoted value holds it as the escape "
                                  "%2")
                .arg(codeName(u), escapeOf(u));
        if (!isHoldable(u))
            return QStringLiteral("the line holds the character %1, which only a double-quoted "
                                  "value holds, as the escape %2")
                .arg(codeName(u), escapeOf(u));
    }
    return std::nullopt;
}

// UTF-16 and UTF-32 texts announce themselves by their byte order marks.
std::optional<QString> otherEncoding(QByteArrayView text) {
    // The literals are given their lengths: they hold zero bytes.
    if (text.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) ||
        text.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return QStringLiteral("UTF-32");
    if (text.startsWith(QByteArrayView("\xFF\xFE", 2)) ||
        text.startsWith(QByteArrayView("\xFE\xFF", 2)))
        return QStringLiteral("UTF-16");
    return std::nullopt;
}

} // namespace

std::variant<std::vector<TextEntry>, TextError> parseEntryText(const QByteArray& utf8) {
    QByteArrayView text(utf8);
    if (std::optional<QString> encoding = otherEncoding(text))
        return TextError{0, QStringLiteral("the text is %1 (it starts with the %1 byte order "
                                           "mark); it is read as UTF-8 only")
                                .arg(*encoding)};
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);

    std::vector<TextEntry> entries;
    bool started = false; // past the place where --- may stand
    int number = 0;
    while (!text.isEmpty()) {
        ++number;
        const qsizetype end = text.indexOf('\n');
        QByteArrayView bytes = end < 0 ? text : text.first(end);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);

        QString line;
        LineReading reading;
        Refusal refusal = decodeLine(bytes, line);
        if (!refusal)
            refusal = readLine(line, reading);
        if (!refusal && reading.kind == LineReading::DocumentStart && started)
            refusal = QStringLiteral("--- may only open the text; another one would start a "
                                     "second document");
        if (refusal)
            return TextError{number,
                             QStringLiteral("line %1: %2").arg(QString::number(number), *refusal)};
        if (reading.kind == LineReading::Entry)
            entries.push_back({reading.key, reading.value, number});
        started = started || reading.kind != LineReading::Skipped;
    }
    return entries;
}

} // namespace kz::config_text
