/*
 * Character rules shared by the entry text's reader and writer: which strings are entry names,
 * which UTF-16 code units the text holds as they are, and how a code unit is written as an escape
 * or named in a message, both of which go through upperHex.
 */
#include "text_characters.h"

namespace kz::config_text {

namespace {

// Pads on the left to at least `digits` and never cuts: 0x7 with 2 gives "07", and U+1F600 with 4
// gives "1F600".
QString upperHex(char32_t c, int digits) {
    return QString::number(uint(c), 16).toUpper().rightJustified(digits, u'0');
}

} // namespace

bool isNameCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           u == u'_' || u == u'.' || u == u'-';
}

bool isEntryName(QStringView name) {
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!isNameCharacter(c))
            return false;
    return true;
}

bool isHoldable(char16_t c) {
    if (c == u'\t')
        return true;
    if (c < 0x20 || c == 0x7F)
        return false;
    if (c >= 0x80 && c <= 0x9F)
        return false;
    return c != 0xFFFE && c != 0xFFFF && !endsLineInYaml11(c);
}

QString codeName(char32_t c) {
    return QStringLiteral("U+") + upperHex(c, 4);
}

QString escapeOf(char16_t c) {
    switch (c) {
    case u'\0':
        return QStringLiteral("\\0");
    case u'\t':
        return QStringLiteral("\\t");
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    case u'"':
        return QStringLiteral("\\\"");
    case u'\\':
        return QStringLiteral("\\\\");
    default:
        break;
    }
    if (c <= 0xFF)
        return QStringLiteral("\\x") + upperHex(c, 2);
    return QStringLiteral("\\u") + upperHex(c, 4);
}

} // namespace kz::config_text
