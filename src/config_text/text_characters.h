#pragma once

#include <QString>
#include <QStringView>

// The characters the entry text's reader and writer agree on.
namespace kz::config_text {

// YAML separates with spaces and tabs only; other white space (U+00A0, ...) belongs to a value.
inline bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// A-Z, a-z, 0-9, _ . and -.
bool isNameCharacter(QChar c);
bool isEntryName(QStringView name);

// NEL, U+2028 and U+2029: characters to YAML 1.2, line ends to YAML 1.1 readers, which would
// read another value.
inline bool endsLineInYaml11(char16_t c) {
    return c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Whether the text may hold the UTF-16 code unit as it is: tab and the characters YAML calls
// printable, but those that end lines in YAML 1.1. The rest (C0 and C1 controls, DEL, U+FFFE,
// U+FFFF, NEL, U+2028, U+2029) are written as escapes inside double quotes. Surrogates pass: the
// UTF-8 decoding has paired them.
bool isHoldable(char16_t c);

// "U+0007", how a message names a character.
QString codeName(char32_t c);

// The escape of a code unit in a double-quoted value: the named ones (\0 \t \n \r \" \\), \xNN up
// to U+00FF and \uNNNN above.
QString escapeOf(char16_t c);

} // namespace kz::config_text
