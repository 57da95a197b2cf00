/*
 * Hands out serial numbers to sockets in one of three ways: a fixed number per socket, a shared
 * queue, or a numbered sequence built from a FORMAT:START[:STEP] pattern. take gives out the next
 * number and giveBack returns one that was not used. For Queue and Sequence, a returned number
 * goes to the front of queue_ and is served before any new one. A sequence checks its first and
 * last numbers when it is made and each new number when it is taken, and it stops giving numbers
 * once one is refused.
 */
#include "serial_source.h"

#include "serial_label.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace kz {

namespace {

// Splits "FORMAT:START[:STEP]" from the right: FORMAT may hold colons of its own.
bool splitNumbering(const QString& numbering, QString* format, qint64* start, qint64* step) {
    // "PN%04d:10:5" splits into PN%04d, 10 and 5: start 10, step 5. "A:B:7" gives format "A:B",
    // start 7 and step 1.
    QStringList parts = numbering.split(u':');
    if (parts.size() < 2)
        return false;
    bool ok = false;
    const qint64 last = parts.last().toLongLong(&ok);
    if (!ok)
        return false;
    *step = 1;
    *start = last;
    parts.removeLast();
    // The field before the last is read as START whenever it is a number, so a format that ends in
    // ":3" loses that field to START.
    if (parts.size() >= 2) {
        bool before = false;
        const qint64 value = parts.last().toLongLong(&before);
        if (before) {
            *start = value;
            *step = last;
            parts.removeLast();
        }
    }
    *format = parts.join(u':');
    return true;
}

} // namespace

SerialSource SerialSource::perSocket(const QStringList& serials) {
    SerialSource source;
    source.kind_ = Kind::PerSocket;
    source.perSocket_ = serials;
    return source;
}

SerialSource SerialSource::queue(const QStringList& serials) {
    SerialSource source;
    source.kind_ = Kind::Queue;
    source.queue_.assign(serials.begin(), serials.end());
    return source;
}

std::optional<SerialSource> SerialSource::sequence(const QString& numbering, int units,
                                                   QString* error) {
    QString format;
    qint64 start = 0;
    qint64 step = 1;
    // A negative START or a STEP below 1 is refused, so numbers only grow.
    if (!splitNumbering(numbering, &format, &start, &step) || start < 0 || step < 1) {
        *error = QStringLiteral("the sequence '%1' is not FORMAT:START[:STEP] (START 0 or more, "
                                "STEP 1 or more)")
                     .arg(numbering);
        return std::nullopt;
    }
    // Exactly one decimal conversion; every other percent sign doubled. The format is never
    // handed to a printf: a label's text must not be able to read the program's memory.
    static const QRegularExpression conversion(QStringLiteral("%(0?)([1-9][0-9]?)?d"));
    QString withoutPercents = format;
    // Escaped percents are removed before counting, so "PN%%%04d" leaves "PN%04d": one percent
    // sign and one conversion. A stray sign such as "%x" makes the two counts differ.
    withoutPercents.replace(QStringLiteral("%%"), QString());
    int conversions = 0;
    for (auto it = conversion.globalMatch(withoutPercents); it.hasNext(); it.next())
        ++conversions;
    if (conversions != 1 || withoutPercents.count(u'%') != 1) {
        *error = QStringLiteral("the sequence's format '%1' needs exactly one %d, %Nd or %0Nd "
                                "(and %% for a percent sign)")
                     .arg(format);
        return std::nullopt;
    }
    // Where the conversion stands in the format itself, percent signs counted.
    qsizetype at = 0;
    QRegularExpressionMatch match;
    // Skips the %% pairs to reach the one sign that starts the conversion; the check above
    // guarantees there is one. In "A%%B%05d" the pair at 1 is skipped and the conversion is
    // matched at 4, and the prefix becomes "A%B".
    for (;;) {
        at = format.indexOf(u'%', at);
        if (format.mid(at, 2) == QStringLiteral("%%")) {
            at += 2;
            continue;
        }
        match = conversion.match(format, at, QRegularExpression::NormalMatch,
                                 QRegularExpression::AnchorAtOffsetMatchOption);
        break;
    }
    SerialSource source;
    source.kind_ = Kind::Sequence;
    source.prefix_ = format.left(at).replace(QStringLiteral("%%"), QStringLiteral("%"));
    source.suffix_ =
        format.mid(at + match.capturedLength()).replace(QStringLiteral("%%"), QStringLiteral("%"));
    // With no width given, width_ is 0 and the number is not padded.
    source.zeros_ = !match.captured(1).isEmpty();
    source.width_ = match.captured(2).toInt();
    source.next_ = start;
    source.step_ = step;
    const QString first = source.numbered(start);
    // Only the first and the last of the units' numbers are checked; a units count of 0 or less
    // checks the first alone.
    const QString last = source.numbered(start + step * std::max(units - 1, 0));
    for (const QString& serial : {first, last}) {
        if (const QString refusal = refusalOf(serial); !refusal.isEmpty()) {
            // One pass over the pattern: the sequence's own %0Nd must not be taken for a
            // place of this text.
            *error = QStringLiteral("the sequence '%1' gives '%2' for its %3 pager(s): %4")
                         .arg(numbering, serial, QString::number(units), refusal);
            return std::nullopt;
        }
    }
    return source;
}

QString SerialSource::refusalOf(const QString& serial) {
    return serialNumberRefusal(serial);
}

QString SerialSource::numbered(qint64 number) const {
    // The width pads on the left: width 4, zeros on and number 7 after "PN" give "PN0007".
    return prefix_ + QStringLiteral("%1").arg(number, width_, 10, QChar(zeros_ ? u'0' : u' ')) +
           suffix_;
}

std::optional<QString> SerialSource::take(int socket) {
    switch (kind_) {
    case Kind::PerSocket:
        if (socket < 0 || socket >= perSocket_.size() || perSocket_[socket].isNull())
            return std::nullopt;
        // The slot is left null, so a second take for the same socket gives nothing.
        return std::exchange(perSocket_[socket], QString());
    case Kind::Queue:
        if (queue_.empty())
            return std::nullopt;
        {
            QString serial = queue_.front();
            queue_.pop_front();
            return serial;
        }
    case Kind::Sequence:
        // Numbers given back are served before the sequence moves on.
        if (!queue_.empty()) {
            QString serial = queue_.front();
            queue_.pop_front();
            return serial;
        }
        {
            const QString serial = numbered(next_);
            if (!refusalOf(serial).isEmpty())
                return std::nullopt; // the sequence has outgrown the serial block
            next_ += step_;
            return serial;
        }
    }
    return std::nullopt;
}

void SerialSource::giveBack(int socket, const QString& serial) {
    // A per-socket number goes back to its own slot; the other kinds ignore the socket and put it
    // at the front of the queue.
    if (kind_ == Kind::PerSocket) {
        if (socket >= 0 && socket < perSocket_.size())
            perSocket_[socket] = serial;
        return;
    }
    queue_.push_front(serial);
}

int SerialSource::count() const {
    switch (kind_) {
    case Kind::PerSocket:
        // Counts every slot, taken ones included, since taking leaves the list's size as it was.
        return static_cast<int>(perSocket_.size());
    case Kind::Queue:
        return static_cast<int>(queue_.size());
    case Kind::Sequence:
        // A sequence has no fixed count.
        return -1;
    }
    return 0;
}

bool SerialSource::mayServeAgain(int socket) const {
    if (kind_ != Kind::PerSocket)
        return true; // a number given back by another socket may come its way
    // A socket is served again only while its slot still holds a number.
    return socket >= 0 && socket < perSocket_.size() && !perSocket_[socket].isNull();
}

} // namespace kz
