/*
 * Opens a pseudo-terminal pair sized to the given columns and rows. The test keeps the master end,
 * and the program under test opens the slave by its path. received() drains whatever the master
 * has waiting into a buffer that keeps growing, and send() writes to the master.
 */
#include "pty_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

PtyTerminal::PtyTerminal(int columns, int rows) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // On any failure the constructor returns early, leaving slave_ at -1, so isOpen() is false.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        return;
    const char* name = ptsname(master_);
    if (!name)
        return;
    slavePath_ = QString::fromLocal8Bit(name);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
    // A nonblocking master lets received() stop as soon as nothing is waiting, instead of
    // blocking.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    slave_ = open(name, O_RDWR | O_NOCTTY);
}

PtyTerminal::~PtyTerminal() {
    if (slave_ >= 0)
        close(slave_);
    if (master_ >= 0)
        close(master_);
}

const QByteArray& PtyTerminal::received() {
    char buffer[4096];
    for (;;) {
        // Reads until the terminal has nothing more (EAGAIN), retrying after a signal interrupts
        // the read.
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0)
            received_.append(buffer, n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break; // nothing more now (EAGAIN), or the terminal is gone
    }
    return received_;
}

void PtyTerminal::send(const QByteArray& bytes) {
    [[maybe_unused]] const ssize_t written =
        write(master_, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
