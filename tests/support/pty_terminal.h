#pragma once

// Unix only: a pseudo-terminal of a given size that a program under test uses as its terminal (a
// user's terminal window) or as its serial line, with everything it received kept for the test.
#include <QByteArray>
#include <QString>

class PtyTerminal {
public:
    PtyTerminal(int columns, int rows);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    bool isOpen() const { return master_ >= 0 && slave_ >= 0; }
    // The device a program opens as its terminal.
    QString slavePath() const { return slavePath_; }
    // Takes whatever the terminal has received since; returns all of it so far.
    const QByteArray& received();
    // Sends `bytes` to the program, as a user's keys or the other end of a line.
    void send(const QByteArray& bytes);

private:
    int master_ = -1;
    int slave_ = -1; // held open, so that the terminal stays up between the program's writes
    QString slavePath_;
    QByteArray received_;
};
