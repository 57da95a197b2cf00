/*
 * Builds the frames sent to the programmer cradle and checks or takes apart the frames that come
 * back, all as QByteArray. buildFrame is the one place that adds the preamble and the big-endian
 * 16-bit sum; the request helpers only prepare bodies for it. The write acknowledgement is built
 * by it once, so a reply is compared with the exact frame expected. takeRequest works the other
 * way for the simulated cradle, taking frames off a growing receive buffer one at a time.
 */
#include "link_frames.h"

namespace kz::frames {

namespace {

std::uint8_t at(const QByteArray& bytes, int i) {
    return static_cast<std::uint8_t>(bytes.at(i));
}

// Big-endian, low 16 bits only: 0x01A4 appends 0x01 then 0xA4.
void appendWord(QByteArray& frame, int value) {
    frame.append(static_cast<char>((value >> 8) & 0xFF));
    frame.append(static_cast<char>(value & 0xFF));
}

} // namespace

std::uint16_t sum16(const QByteArray& bytes, int from, int to) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // from and to must lie inside the buffer, with from not above to.
    return kz::sum16(std::span(data + from, static_cast<std::size_t>(to - from)));
}

QByteArray buildFrame(std::uint8_t unit, std::uint8_t command, std::uint8_t length,
                      const QByteArray& body) {
    QByteArray frame(kPreamble, kPreambleSize);
    frame.append(static_cast<char>(unit));
    frame.append(static_cast<char>(command));
    frame.append(static_cast<char>(length));
    frame.append(body);
    // The sum starts after the preamble, so it covers unit, command, length and body: for a read
    // request with its 3 body bytes it spans positions 10 to 15.
    appendWord(frame, sum16(frame, kPreambleSize, static_cast<int>(frame.size())));
    return frame;
}

QByteArray readRequest(std::uint8_t unit, int address, int count) {
    QByteArray body;
    appendWord(body, address);
    body.append(static_cast<char>(count));
    // Length 3 counts the two address bytes and the count byte; count is sent as one byte.
    return buildFrame(unit, kReadCommand, 3, body);
}

QByteArray writeRequest(std::span<const std::uint8_t> image, int address, int count) {
    QByteArray body;
    appendWord(body, address);
    // The body is two address bytes and count image bytes, hence length count + 2; address + count
    // must lie within the image, and count + 2 must fit in one byte.
    body.append(reinterpret_cast<const char*>(image.data()) + address, count);
    return buildFrame(kPagerUnit, kWriteCommand, static_cast<std::uint8_t>(count + 2), body);
}

QByteArray benchCommand(std::uint8_t unit, std::uint8_t command,
                        std::span<const std::uint8_t> parameters) {
    const QByteArray body(reinterpret_cast<const char*>(parameters.data()),
                          static_cast<qsizetype>(parameters.size()));
    return buildFrame(unit, command, 3, body);
}

const QByteArray& writeAcknowledgement() {
    // Built once on first use: the preamble, unit 0x33, command 0x53, length 1, the ack byte and
    // the sum, 16 bytes in all.
    static const QByteArray ack = buildFrame(kPagerUnit, kWriteCommand, 1, QByteArray(1, kAck));
    return ack;
}

bool readReplySumOk(const QByteArray& reply, int count) {
    // With count 16 the sum sits at positions 29 and 30, so the reply needs at least 31 bytes;
    // bytes beyond those are ignored.
    const int end = kHeaderSize + count; // first sum byte
    if (reply.size() < end + kSumSize)
        return false;
    const int stored = at(reply, end) << 8 | at(reply, end + 1);
    return sum16(reply, kPreambleSize, end) == stored;
}

QByteArray readReplyData(const QByteArray& reply, int count) {
    return reply.mid(kHeaderSize, count);
}

bool isWriteAcknowledgement(const QByteArray& reply) {
    // Only a reply equal byte for byte to the fixed acknowledgement counts; a longer or shorter
    // one fails.
    return reply == writeAcknowledgement();
}

// Data read at address 64 whose third byte differs gives 66; the image must reach address +
// data.size().
int firstDifference(const QByteArray& data, std::span<const std::uint8_t> image, int address) {
    for (int i = 0; i < data.size(); ++i)
        if (at(data, i) != image[static_cast<std::size_t>(address + i)])
            return address + i;
    return -1;
}

bool readBackMatches(const QByteArray& reply, std::span<const std::uint8_t> image, int address,
                     int count) {
    // The sum is checked first, so the data of a reply with a wrong sum is never compared.
    return readReplySumOk(reply, count) &&
           firstDifference(readReplyData(reply, count), image, address) < 0;
}

QString traceText(const QByteArray& bytes) {
    // Every frame of a transfer is traced, in both directions: the text is written in place,
    // with one allocation, rather than formatted byte by byte.
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Five characters per byte: 2 bytes give 10 characters, ending in a comma; empty input gives
    // an empty string.
    QString text(bytes.size() * 5, Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        *out++ = QLatin1Char('0');
        *out++ = QLatin1Char('x');
        *out++ = QLatin1Char(kHex[byte >> 4]);
        *out++ = QLatin1Char(kHex[byte & 0x0F]);
        *out++ = QLatin1Char(',');
    }
    return text;
}

std::optional<Request> takeRequest(QByteArray& buffer) {
    const QByteArray preamble(kPreamble, kPreambleSize);
    const qsizetype start = buffer.indexOf(preamble);
    // Keeping the last nine bytes lets a preamble split across two arrivals be found once the rest
    // comes.
    if (start < 0) {
        // Keep a tail that may be the beginning of the next preamble.
        if (buffer.size() > kPreambleSize - 1)
            buffer.remove(0, buffer.size() - (kPreambleSize - 1));
        return std::nullopt;
    }
    // Junk before the preamble is dropped even while the frame after it is still incomplete.
    buffer.remove(0, start);
    if (buffer.size() < kHeaderSize)
        return std::nullopt;
    // Positions 10, 11 and 12 hold unit, command and length; length 3 makes a frame of 13 + 3 + 2
    // = 18 bytes, kBenchFrameSize.
    const std::uint8_t length = at(buffer, 12);
    const int size = kHeaderSize + length + kSumSize;
    if (buffer.size() < size)
        return std::nullopt;
    Request request;
    request.unit = at(buffer, 10);
    request.command = at(buffer, 11);
    request.length = length;
    request.body = buffer.mid(kHeaderSize, length);
    const int stored = at(buffer, size - 2) << 8 | at(buffer, size - 1);
    // A frame with a wrong sum is still returned and removed, marked only by sumOk, so one bad
    // frame does not block the buffer.
    request.sumOk = sum16(buffer, kPreambleSize, size - kSumSize) == stored;
    request.frame = buffer.left(size);
    buffer.remove(0, size);
    return request;
}

} // namespace kz::frames
