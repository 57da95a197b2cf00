#pragma once

// What a terminal shows after a program's output: the characters and the few control sequences
// a line-oriented program uses to redraw lines in place (carriage return, line feed, cursor up,
// erase in line, erase to the end of the screen). Enough to tell whether a program's later
// output overwrote its earlier lines; no colours, no scrolling regions.
#include <QByteArray>
#include <QStringList>

class TerminalScreen {
public:
    explicit TerminalScreen(int rows) : rows_(rows) {}

    void feed(const QByteArray& bytes);
    // Every line written, the ones scrolled off the screen included, without trailing blanks;
    // the empty lines at the end (the cursor's) left out.
    QStringList lines() const;

private:
    void put(QChar c);
    void control(QChar final, int count);
    void ensureLine();

    int rows_;
    QStringList lines_{QString()};
    int row_ = 0;
    int column_ = 0;
};
