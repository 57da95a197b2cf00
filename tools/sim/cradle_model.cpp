/*
 * Simulates the cradle's side of the link. feed appends received bytes to pending_, splits off
 * whole request frames with frames::takeRequest, drops any whose sum is wrong, and passes the rest
 * to answer. answer sorts each frame by unit and command: bench frames are only recorded, pager
 * reads return bytes from memory_, and pager writes store bytes and are acknowledged. Every public
 * method takes mutex_, so the accessors return consistent copies while feed is serving. answer is
 * called only from inside feed's lock. faults_ changes the replies, and once hangUp_ is set,
 * feed's loop stops for good.
 */
#include "cradle_model.h"

#include "link_frames.h"

namespace kz::sim {

namespace {

// Reads the first two body bytes high byte first, so 0x01 0xA0 gives 416; a body shorter than two
// bytes gives 0.
int addressOf(const QByteArray& body) {
    return body.size() < 2
               ? 0
               : static_cast<std::uint8_t>(body[0]) << 8 | static_cast<std::uint8_t>(body[1]);
}

} // namespace

CradleModel::CradleModel(const TPagerImage& memory) : memory_(memory), newPager_(memory) {}

void CradleModel::setFaults(const CradleFaults& faults) {
    std::lock_guard lock(mutex_);
    faults_ = faults;
}

bool CradleModel::hangUp() const {
    std::lock_guard lock(mutex_);
    return hangUp_;
}

TPagerImage CradleModel::memory() const {
    std::lock_guard lock(mutex_);
    return memory_;
}

void CradleModel::setMemory(const TPagerImage& memory) {
    std::lock_guard lock(mutex_);
    memory_ = memory;
}

std::vector<QByteArray> CradleModel::benchFrames() const {
    std::lock_guard lock(mutex_);
    return benchFrames_;
}

QStringList CradleModel::serialsWritten() const {
    std::lock_guard lock(mutex_);
    return serialsWritten_;
}

std::vector<int> CradleModel::writtenAddresses() const {
    std::lock_guard lock(mutex_);
    return writtenAddresses_;
}

int CradleModel::readsOf(int address, int count) const {
    std::lock_guard lock(mutex_);
    const auto found = reads_.find({address, count});
    return found == reads_.end() ? 0 : found->second;
}

int CradleModel::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

QByteArray CradleModel::feed(const QByteArray& bytes) {
    std::lock_guard lock(mutex_);
    pending_.append(bytes);
    QByteArray replies;
    // After a hang-up, bytes are still added to pending_ but never parsed, so every later call
    // returns an empty reply.
    while (!hangUp_) {
        auto request = frames::takeRequest(pending_);
        if (!request)
            break;
        // A frame with a wrong sum is line noise to the cradle: it does not answer.
        if (!request->sumOk)
            continue;
        replies.append(answer(request->frame, request->unit, request->command, request->body));
    }
    return replies;
}

QByteArray CradleModel::answer(const QByteArray& frame, std::uint8_t unit, std::uint8_t command,
                               const QByteArray& body) {
    // Bench frames return before requests_ is counted, so they never count towards silentAfter or
    // disconnectAfter; frames for any other unit get no reply.
    if (unit == frames::kBenchUnit) {
        benchFrames_.push_back(frame);
        return {};
    }
    if (unit != frames::kPagerUnit)
        return {};
    // This is checked before counting. With disconnectAfter 3, requests 0 to 2 are answered, and
    // the fourth finds requests_ at 3, cuts the line and is not counted.
    if (faults_.disconnectAfter && requests_ >= *faults_.disconnectAfter) {
        hangUp_ = true;
        return {};
    }
    // Silenced requests are still counted. silentAfter 0 silences index 0, the very first request.
    const int index = requests_++;
    if (faults_.silentAfter && index >= *faults_.silentAfter)
        return {};
    const int address = addressOf(body);

    // A read body is two address bytes and one count byte. The board check (count 0) is tallied in
    // reads_ and gets a reply with no data.
    if (command == frames::kReadCommand && body.size() == 3) {
        const int count = static_cast<std::uint8_t>(body[2]);
        ++reads_[{address, count}];
        // The swap comes before the data is gathered, so this read already sees the new pager.
        // Clearing programmed_ makes it happen once per serial write.
        if (faults_.newPagerAfterProgramming && programmed_ && address == PagerField::serialBlock) {
            memory_ = newPager_;
            programmed_ = false;
        }
        // Any part of a read that runs past the end of the image is filled with PagerValue::unset.
        QByteArray data;
        for (int i = 0; i < count; ++i)
            data.append(static_cast<char>(
                address + i < TPagerImage::kSize ? memory_.byte(address + i) : PagerValue::unset));
        // The cradle's reply header repeats unit and command and gives the data count; the
        // program checks only the sum.
        QByteArray reply =
            frames::buildFrame(unit, command, static_cast<std::uint8_t>(count), data);
        // Flips the lowest bit of the reply's last byte. Zero-byte reads such as the board check
        // are left alone.
        if (count > 0 && faults_.badSumAt && *faults_.badSumAt == address)
            reply[reply.size() - 1] = static_cast<char>(reply.back() ^ 0x01);
        return reply;
    }
    // A write body is two address bytes followed by the data. The address is recorded even when
    // the write is then refused.
    if (command == frames::kWriteCommand && body.size() >= 2) {
        writtenAddresses_.push_back(address);
        if (faults_.refuseWriteAt && *faults_.refuseWriteAt == address)
            return frames::buildFrame(unit, command, 1, QByteArray(1, char(0x15)));
        const QByteArray data = body.mid(2);
        // Data bytes beyond the end of the image are dropped.
        for (int i = 0; i < data.size() && address + i < TPagerImage::kSize; ++i)
            memory_.setByte(address + i, static_cast<std::uint8_t>(data[i]));
        // Touching the first serial-block byte is enough to mark the pager programmed. The serial
        // number is recorded only when the write reaches serialBlock plus serialNumberWidth, and
        // any NUL characters are removed from it.
        if (address <= PagerField::serialBlock && address + data.size() > PagerField::serialBlock)
            programmed_ = true;
        if (address <= PagerField::serialBlock &&
            address + data.size() >= PagerField::serialBlock + PagerField::serialNumberWidth) {
            const std::string_view number =
                memory_.text(PagerField::serialNumber, PagerField::serialNumberWidth);
            serialsWritten_
                << QString::fromLatin1(number.data(), qsizetype(number.size())).remove(QChar(0));
        }
        // This runs after the serial number is recorded, so serialsWritten holds the number as
        // sent while memory holds a first byte with bit 0x40 flipped, and the write is still
        // acknowledged.
        if (faults_.misstoreAt && *faults_.misstoreAt == address && !data.isEmpty())
            memory_.setByte(address, static_cast<std::uint8_t>(data[0] ^ 0x40));
        return frames::writeAcknowledgement();
    }
    // Other commands, and writes shorter than two bytes, get no reply.
    return {};
}

} // namespace kz::sim
