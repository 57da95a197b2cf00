/*
 * Keeps the text a terminal would show for a program's output. feed decodes each chunk as UTF-8
 * and walks it. Carriage return and line feed move the cursor, and "ESC [" with optional digits
 * goes to control. Other printable characters go to put, which overwrites at the cursor. All three
 * share the cursor (row_, column_) and lines_, which starts with one empty line. lines() reads the
 * result.
 */
#include "terminal_screen.h"

#include <algorithm>

// Lets the cursor stand one line past the last one written, as after a line feed, before anything
// lands there.
void TerminalScreen::ensureLine() {
    while (row_ >= lines_.size())
        lines_ << QString();
}

void TerminalScreen::put(QChar c) {
    ensureLine();
    QString& line = lines_[row_];
    // Pads with blanks up to the cursor. For example, with column 5 on "ab", three spaces are
    // added, then the character.
    if (line.size() < column_)
        line += QString(column_ - line.size(), u' ');
    if (column_ < line.size())
        line[column_] = c;
    else
        line += c;
    ++column_;
}

void TerminalScreen::control(QChar final, int count) {
    ensureLine();
    switch (final.unicode()) {
    case 'A': {
        // Up, but never above the top of the screen: what scrolled off is out of reach.
        const int top = std::max(0, static_cast<int>(lines_.size()) - rows_);
        row_ = std::max(top, row_ - std::max(1, count));
        break;
    }
    case 'K':
        // 0: from the cursor to the end of the line; 2: the whole line.
        if (count == 2)
            lines_[row_].clear();
        else
            lines_[row_].truncate(column_);
        break;
    case 'J':
        // From the cursor to the end of the screen.
        lines_[row_].truncate(column_);
        // The lines below the cursor's go entirely. The cursor's own line keeps what lies before
        // the cursor.
        while (lines_.size() > row_ + 1)
            lines_.removeLast();
        break;
    default:
        break;
    }
}

void TerminalScreen::feed(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            column_ = 0;
        } else if (c == u'\n') {
            ++row_;
            ensureLine();
        } else if (c == u'\x1b' && i + 1 < text.size() && text[i + 1] == u'[') {
            i += 2;
            int count = 0;
            // With no digits, count stays 0. That is the default each sequence above treats as its
            // usual case.
            while (i < text.size() && text[i].isDigit())
                count = count * 10 + text[i++].digitValue();
            if (i < text.size())
                control(text[i], count);
        } else if (c >= u' ') {
            put(c);
        }
    }
}

QStringList TerminalScreen::lines() const {
    QStringList lines;
    for (const QString& line : lines_) {
        QString trimmed = line;
        while (trimmed.endsWith(u' '))
            trimmed.chop(1);
        lines << trimmed;
    }
    // Only the trailing empty lines go. Empty lines between text lines stay.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}
