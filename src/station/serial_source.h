#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

// Where a production station's serial numbers come from: one per socket, a list the next free
// socket takes from, or a numbered sequence. A number is used up only by a pager that was
// programmed: one whose unit failed is given back and is the next to be taken.
namespace kz {

class SerialSource {
public:
    // The i-th number to the i-th socket, once.
    static SerialSource perSocket(const QStringList& serials);
    // The next free socket takes the next number.
    static SerialSource queue(const QStringList& serials);
    // "FORMAT:START[:STEP]": FORMAT holds one decimal conversion (%d, %7d, %07d; %% is a
    // percent sign), for example "948GH3d%07d:12001". Refused (nothing, `error` set) when the
    // text is none, or when one of the first `units` numbers would not be a serial number.
    static std::optional<SerialSource> sequence(const QString& numbering, int units,
                                                QString* error);

    // Why `serial` cannot be a pager's serial number (empty, longer than fourteen characters,
    // or a character the pager's serial block and a label cannot hold); empty when it can.
    static QString refusalOf(const QString& serial);

    // The number for `socket`'s next pager; nothing when there is none (left) for it.
    std::optional<QString> take(int socket);
    // A number whose pager was not programmed: it is the next to be taken (by the same socket
    // only, for numbers of their own socket).
    void giveBack(int socket, const QString& serial);
    // How many numbers are there to take, at most; -1 for a sequence.
    int count() const;
    // Whether `socket` may get another number later: never when each socket has its own one.
    bool mayServeAgain(int socket) const;

private:
    enum class Kind { PerSocket, Queue, Sequence };
    Kind kind_ = Kind::Queue;
    QStringList perSocket_;
    std::deque<QString> queue_;
    // A sequence: prefix, the number padded to `width_` (with zeros when `zeros_`), suffix.
    QString prefix_;
    QString suffix_;
    int width_ = 0;
    bool zeros_ = false;
    qint64 next_ = 0;
    qint64 step_ = 1;
    QString numbered(qint64 number) const;
};

} // namespace kz
