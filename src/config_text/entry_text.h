#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <variant>
#include <vector>

// A pager configuration as text, for version control: one NAME: VALUE entry a line, so that a
// diff shows single values and a refusal names its line. The text is a flat subset of YAML 1.2
// that YAML readers read as the same names and strings; what lies outside the subset is refused
// with the line and what is wrong, never read some other way. (The writer's text reads the same
// to YAML 1.1 readers too; a hand-written tab between the parts of a line is YAML 1.2 only.)
//
// What the reader takes:
//   - UTF-8 only, with or without a byte order mark; lines end with LF or CR LF.
//   - Blank lines, and comment lines (# as the first non-blank character), are skipped.
//   - The first line that is not skipped may be `---` (the start of the document).
//   - An entry starts at the first column: NAME, a colon, then a blank or the end of the line.
//     A name is made of A-Z, a-z, 0-9, `_`, `.` and `-`.
//   - The value is one of
//       plain: the rest of the line without its surrounding blanks, up to a blank followed by
//         `#` (a comment); it may not hold `: ` or end with `:`, nor start with `{ [ & * ! | >`,
//         `- ` or `? ` (collections, anchors, tags, block scalars), nor with `% @ , ] }` or `;
//       single-quoted: 'text' with '' for a quote;
//       double-quoted: "text" with the escapes \" \\ \n \t \r \0 \xNN and \uNNNN (\xNN and
//         \uNNNN are the code U+00NN and the UTF-16 code unit NNNN, so surrogate pairs combine);
//     after a closing quote only blanks and a comment may follow. `NAME:` alone is the empty
//     string.
//   - The line may hold a tab (except in its indentation) but no other control character, nor
//     U+FFFE, U+FFFF, or NEL, U+2028 and U+2029 (line ends to YAML 1.1): those are written as
//     escapes inside double quotes.
// Names may repeat: the reader returns every entry, and the caller decides what a repeated
// name means.
namespace kz::config_text {

struct TextEntry {
    QString key;
    QString value;
    int line = 0; // 1-based, counting every line of the text

    bool operator==(const TextEntry&) const = default;
};

struct TextError {
    int line = 0;    // 0 when the text as a whole is refused (UTF-16 or UTF-32)
    QString message; // a sentence that starts with "line N: " when line is not 0
};

// The entries in the order written, or the first thing the reader refuses.
std::variant<std::vector<TextEntry>, TextError> parseEntryText(const QByteArray& utf8);

// The comments, each line of each as "# " + line ("#" alone for an empty one, a character the
// text cannot hold as its escape), then one NAME: VALUE line per entry, each line ending with LF.
// A value is quoted only where a YAML reader would otherwise read another string: in single
// quotes, or in double quotes with escapes when it holds a control character or a character
// that is not printable. The names must be names as described above. parseEntryText gives the
// same names and values back, for every value.
QByteArray writeEntryText(const QStringList& comments,
                          const std::vector<std::pair<QString, QString>>& entries);

} // namespace kz::config_text
