#pragma once

#include "entry_text.h"
#include "qstring_printer.h"

#include <QByteArray>

#include <ostream>

// Entries and refusals as a failed expectation shows them.
namespace kz::config_text {

inline void PrintTo(const TextEntry& entry, std::ostream* out) {
    *out << entry.line << ": " << entry.key.toStdString() << " = \""
         << entry.value.toUtf8().toPercentEncoding(" ").toStdString() << '"';
}

inline void PrintTo(const TextError& error, std::ostream* out) {
    *out << "error at line " << error.line << ": " << error.message.toStdString();
}

} // namespace kz::config_text

// Bytes of test text: a string literal with the zero bytes it holds.
template <qsizetype N> QByteArray bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}
