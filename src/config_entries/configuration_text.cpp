#include "configuration_text.h"

#include "builtin_images.h"
#include "core_entries.h"
#include "core_session.h"
#include "entry_catalogue.h"
#include "entry_text.h"
#include "image_listing.h"
#include "nearest_names.h"
#include "pager_fields.h"
#include "serial_label.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <optional>

namespace kz::config {

namespace {

using config_text::parseEntryText;
using config_text::TextEntry;
using config_text::TextError;
using config_text::writeEntryText;

const QString kSerialKey = QStringLiteral("serial_number");
const QString kRawPrefix = QStringLiteral("raw.");
const QString kBitsPrefix = QStringLiteral("bits.");

// Fields whose bytes no control of the editor sets: the header the pager keeps, spare bytes and
// the stamps of the tool that wrote the image. They are carried as they are.
bool isRawField(const QString& name) {
    return name == QLatin1String("headerReserved") || name == QLatin1String("oneChannelMark") ||
           name == QLatin1String("firmwareVersion") || name == QLatin1String("headerSpare") ||
           name.startsWith(QLatin1String("spare")) || name == QLatin1String("identity") ||
           name == QLatin1String("toolVersion");
}

// "f1CallTones[2]" -> "f1CallTones.2": entry names hold letters, digits, '_', '.' and '-'.
QString keyOfField(const QString& name) {
    QString key = name;
    key.replace(u'[', u'.');
    key.remove(u']');
    return key;
}

QString hexBytes(const TPagerImage& image, int offset, int width) {
    return listing::rawBytesText(image, listing::ListedField{{}, {}, offset, width, {}});
}

std::optional<QByteArray> bytesOfHex(const QString& text, int width) {
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != width)
        return std::nullopt;
    QByteArray bytes;
    for (const QString& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        if (!ok || part.size() != 2 || value > 0xFF)
            return std::nullopt;
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

// The fields of the memory map in the listing's order, by entry name. The layout is fixed, so it
// is listed once; an export or import looks it up many times.
struct FieldPlace {
    QString key; // empty for bytes of no field
    int offset = 0;
    int width = 0;
};
const std::vector<FieldPlace>& mapLayout() {
    static const std::vector<FieldPlace> layout = [] {
        std::vector<FieldPlace> all;
        for (const listing::ListedField& field : listing::listImage(builtinWorkingImage()))
            all.push_back({field.name.isEmpty() ? QString() : keyOfField(field.name), field.offset,
                           field.width});
        return all;
    }();
    return layout;
}
// Every named field: the raw fields whole, every field for the bits that the entries do not set.
const QHash<QString, FieldPlace>& fieldPlaces() {
    static const QHash<QString, FieldPlace> places = [] {
        QHash<QString, FieldPlace> all;
        for (const FieldPlace& place : mapLayout())
            if (!place.key.isEmpty())
                all.insert(place.key, place);
        return all;
    }();
    return places;
}
const std::vector<QString>& rawKeys() {
    static const std::vector<QString> keys = [] {
        std::vector<QString> raw;
        for (const listing::ListedField& field : listing::listImage(builtinWorkingImage()))
            if (isRawField(field.name))
                raw.push_back(keyOfField(field.name));
        return raw;
    }();
    return keys;
}

// The names `set` takes: the editor's entries and the serial number.
const QStringList& entryNames() {
    static const QStringList names = [] {
        QStringList all;
        for (const EntryDef& entry : entryCatalogue())
            all << entry.key;
        all << kSerialKey;
        return all;
    }();
    return names;
}

// Every name a configuration text may hold.
const QStringList& textNames() {
    static const QStringList names = [] {
        QStringList all = entryNames();
        for (const QString& key : rawKeys())
            all << kRawPrefix + key;
        QStringList fields = fieldPlaces().keys();
        fields.sort(); // a hash's order changes from run to run
        for (const QString& key : fields)
            all << kBitsPrefix + key;
        return all;
    }();
    return names;
}

// Whether `serial` holds only characters a label holds, as a person types a serial number; a
// block's bytes with others (a zero, a blank, a byte beyond ASCII) are no label anyway.
bool looksTyped(const QString& serial) {
    return !serial.isEmpty() && std::all_of(serial.begin(), serial.end(), [](QChar c) {
        return c.unicode() >= 0x21 && c.unicode() <= 0x7E;
    });
}

// The serial number as the block holds it, byte for byte: empty when the unit has none (all
// sixteen bytes 255), else its fourteen bytes as characters U+0000..U+00FF without the zero bytes
// that follow a shorter number (a block of zero bytes alone is one U+0000). Bytes a label never
// holds are written as escapes by the text, and come back exactly.
//
// A number a person could have typed is a label, eleven to fourteen printable characters: a text
// that gives a shorter one is refused. The block of a unit that holds a shorter one all the same
// keeps it with the zero byte that follows it ("A98\0"), which no label holds: the text then
// says that these are the block's bytes, and gives them back as they are.
QString serialText(const TPagerImage& image) {
    if (image.hasNoSerialNumber())
        return {};
    int last = -1;
    for (int i = 0; i < PagerField::serialNumberWidth; ++i)
        if (image.byte(PagerField::serialNumber + i) != 0)
            last = i;
    if (last < 0)
        return QString(QChar(0));
    QString text;
    for (int i = 0; i <= last; ++i)
        text += QChar(image.byte(PagerField::serialNumber + i));
    if (looksTyped(text) && !serialLabelRefusal(text).isEmpty())
        text += QChar(0); // shorter than a label, so there is room for its first zero byte
    return text;
}

// Why `serial` cannot be the bytes of a serial-number block, or empty.
QString serialBlockRefusal(const QString& serial) {
    if (serial.size() > PagerField::serialNumberWidth)
        return QStringLiteral("'%1' is longer than %2 characters")
            .arg(serial)
            .arg(PagerField::serialNumberWidth);
    for (const QChar c : serial)
        if (c.unicode() > 0xFF)
            return QStringLiteral("'%1' holds a character that is no byte (U+%2)")
                .arg(serial)
                .arg(c.unicode(), 4, 16, QChar(u'0'));
    // Typed as a person types a serial number, it must be one a label holds.
    if (looksTyped(serial))
        return serialLabelRefusal(serial);
    return {};
}

void storeSerial(TPagerImage& image, const QString& serial) {
    if (serial.isEmpty()) {
        for (int i = 0; i < PagerField::serialBlockSize; ++i)
            image.setByte(PagerField::serialBlock + i, 0xFF);
        return;
    }
    // A shorter number is followed by zero bytes, as the serial-number run stores it.
    for (int i = 0; i < PagerField::serialNumberWidth; ++i)
        image.setByte(PagerField::serialNumber + i,
                      i < serial.size() ? static_cast<std::uint8_t>(serial[i].unicode()) : 0);
    image.storeSerialSum();
}

// What a text gives: the value of each entry with its line.
struct Given {
    QString value;
    int line = 0;
};
using GivenEntries = std::map<QString, Given>;

bool isSumByte(int at) {
    return (at >= PagerField::imageSum && at < PagerField::imageSum + 2) ||
           (at >= PagerField::serialSum && at < PagerField::serialSum + 2);
}

// Bits the entries do not give back, which the text keeps: "WANT/MASK/GOT", the bytes of the
// field, which of their bits count, and what the entries make of those bits. They go into the
// image the entries are typed into, so that a field shows its value as the text has it (a
// Decoder Reset of 30.5 s, which cannot be typed), and once more at the end, but only where the
// entries still make what they made when the text was written: a value changed in the text wins.
enum class BitsStep { Base, End, Sums };

std::optional<Refusal> applyBits(TPagerImage& image, const GivenEntries& given, BitsStep step) {
    for (const auto& [key, entry] : given) {
        if (!key.startsWith(kBitsPrefix))
            continue;
        const QString field = key.mid(kBitsPrefix.size());
        const FieldPlace place = fieldPlaces().value(field);
        const QStringList parts = entry.value.split(u'/');
        std::optional<QByteArray> bytes[3];
        for (int i = 0; i < 3 && parts.size() == 3; ++i)
            bytes[i] = bytesOfHex(parts[i], place.width);
        if (!bytes[0] || !bytes[1] || !bytes[2])
            return Refusal{entry.line,
                           QStringLiteral("%1: three groups of %2 bytes in hexadecimal are "
                                          "expected, such as \"%3/%3/%3\"")
                               .arg(key)
                               .arg(place.width)
                               .arg(hexBytes(image, place.offset, place.width))};
        // The image sum comes after everything; the serial sum, kept as a serial block held it,
        // before the image sum that covers it.
        const bool imageSum = place.offset == PagerField::imageSum;
        if ((step == BitsStep::Sums) != imageSum)
            continue;
        for (int i = 0; i < place.width; ++i) {
            const auto want = static_cast<std::uint8_t>(bytes[0]->at(i));
            const auto mask = static_cast<std::uint8_t>(bytes[1]->at(i));
            const auto got = static_cast<std::uint8_t>(bytes[2]->at(i));
            const int at = place.offset + i;
            if (step != BitsStep::Base && (image.byte(at) & mask) != (got & mask))
                continue;
            image.setByte(at, static_cast<std::uint8_t>((image.byte(at) & ~mask) | (want & mask)));
        }
    }
    return std::nullopt;
}

// Types the entries into the editor, in the editor's order, where the value differs from what
// the control shows (a user leaves a field alone that already shows what they want). A value
// checked against one that comes later in that order is checked again by the later one, as in
// the editor; a value refused because of one that comes later (a Speaker ON voltage lowered below
// the old Speaker OFF, which the text lowers too) is typed once more after all the others, and
// that refusal is the editor's word on it. Returns the refusals of that second typing.
struct EntryRefusal {
    const EntryDef* entry;
    Refusal refusal;
};

std::vector<EntryRefusal> applyAll(core::CoreSession& session, const GivenEntries& given) {
    std::vector<const EntryDef*> refused;
    for (const EntryDef& entry : entryCatalogue()) {
        const auto it = given.find(entry.key);
        if (it == given.end() || core::readEntry(session, entry) == it->second.value)
            continue;
        // A list that shows no item for the stored bytes (a value the list does not offer) is
        // written empty: the bytes stay as they are.
        if (entry.kind == ControlKind::List && it->second.value.isEmpty())
            continue;
        if (core::applyEntry(session, entry, it->second.value))
            refused.push_back(&entry);
    }
    std::vector<EntryRefusal> refusals;
    for (const EntryDef* entry : refused) {
        const Given& value = given.at(entry->key);
        if (const std::optional<QString> again = core::applyEntry(session, *entry, value.value))
            refusals.push_back(
                {entry, Refusal{value.line, entry->label + QStringLiteral(": ") + *again}});
    }
    return refusals;
}

// The first refusal that stands: one whose entry the finished image does not show as the text
// has it. A value refused because stored values around it break the editor's rules (an RSSI
// voltage above Speaker OFF, kept as it was) can still be what the image holds, through the
// bits the text keeps; then the image is what the text describes.
std::optional<Refusal> standingRefusal(core::CoreSession& session, const TPagerImage& image,
                                       const GivenEntries& given,
                                       const std::vector<EntryRefusal>& refusals) {
    if (refusals.empty())
        return std::nullopt;
    session.load(image);
    for (const EntryRefusal& r : refusals)
        if (core::readEntry(session, *r.entry) != given.at(r.entry->key).value)
            return r.refusal;
    return std::nullopt;
}

// The image a text describes. The entries are typed twice over: first into the built-in
// configuration, then into what that gave, loaded again. The first pass brings what the editor
// does when a value changes (a tone system click checks every tone, a frequency brings the
// squelch presets), so that in the second the base already holds the text's configuration and
// only what still differs is typed, each value checked against all the others. The raw fields
// and the kept bits of the text go into both bases. `lenient` goes on past refusals (the export's
// look at what its entries give back).
std::variant<TPagerImage, Refusal> build(core::CoreSession& session, const GivenEntries& given,
                                         bool lenient = false, TPagerImage* made = nullptr) {
    TPagerImage base = builtinWorkingImage();
    std::vector<EntryRefusal> refusals;
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& key : rawKeys()) {
            const auto it = given.find(kRawPrefix + key);
            const FieldPlace place = fieldPlaces().value(key);
            const auto bytes = bytesOfHex(it->second.value, place.width);
            if (!bytes)
                return Refusal{it->second.line,
                               QStringLiteral("%1%2: %3 bytes in hexadecimal are expected, such "
                                              "as \"%4\"")
                                   .arg(kRawPrefix, key)
                                   .arg(place.width)
                                   .arg(hexBytes(base, place.offset, place.width))};
            for (int i = 0; i < place.width; ++i)
                base.setByte(place.offset + i, static_cast<std::uint8_t>(bytes->at(i)));
        }
        if (auto refused = applyBits(base, given, BitsStep::Base))
            return *refused;
        session.load(base);
        refusals = applyAll(session, given);
        base = session.image();
    }

    TPagerImage image = session.image();
    const Given& serial = given.at(kSerialKey);
    if (const QString refusal = serialBlockRefusal(serial.value); !refusal.isEmpty())
        return Refusal{serial.line, QStringLiteral("Serial number: ") + refusal};
    storeSerial(image, serial.value);
    // What the entries made: what the kept bits are checked against.
    if (made)
        *made = image;
    if (auto refused = applyBits(image, given, BitsStep::End))
        return *refused;
    // The sums are the last bytes made, from all the others; a sum the text keeps as it was (one
    // that did not match its bytes) stays so while the rest is as it was.
    image.storeImageSum();
    if (made)
        made->setWord16(PagerField::imageSum, image.word16(PagerField::imageSum));
    if (auto refused = applyBits(image, given, BitsStep::Sums))
        return *refused;
    if (!lenient)
        if (auto refused = standingRefusal(session, image, given, refusals))
            return *refused;
    return image;
}

// Checks the names of a text: every entry known and given once, none missing.
std::optional<Refusal> checkNames(const std::vector<TextEntry>& entries, GivenEntries& given) {
    for (const TextEntry& e : entries) {
        const bool known =
            findEntry(e.key) || e.key == kSerialKey ||
            (e.key.startsWith(kRawPrefix) && isRawField(e.key.mid(kRawPrefix.size())) &&
             fieldPlaces().contains(e.key.mid(kRawPrefix.size()))) ||
            (e.key.startsWith(kBitsPrefix) &&
             fieldPlaces().contains(e.key.mid(kBitsPrefix.size())));
        if (!known)
            return Refusal{e.line, QStringLiteral("%1: no such entry").arg(e.key) +
                                       suggestionOf(e.key, textNames())};
        const auto [it, added] = given.try_emplace(e.key, Given{e.value, e.line});
        if (!added)
            return Refusal{e.line, QStringLiteral("%1: given twice (first on line %2)")
                                       .arg(e.key)
                                       .arg(it->second.line)};
    }
    QStringList required;
    for (const EntryDef& entry : entryCatalogue())
        required << entry.key;
    required << kSerialKey;
    for (const QString& key : rawKeys())
        required << kRawPrefix + key;
    for (const QString& key : required)
        if (!given.count(key))
            return Refusal{0, QStringLiteral("%1: missing").arg(key)};
    return std::nullopt;
}

std::vector<std::pair<QString, QString>> entriesOf(core::CoreSession& session,
                                                   const TPagerImage& shown) {
    std::vector<std::pair<QString, QString>> out;
    for (const EntryDef& entry : entryCatalogue())
        out.emplace_back(entry.key, core::readEntry(session, entry));
    out.emplace_back(kSerialKey, serialText(shown));
    for (const QString& key : rawKeys()) {
        const FieldPlace place = fieldPlaces().value(key);
        out.emplace_back(kRawPrefix + key, hexBytes(shown, place.offset, place.width));
    }
    return out;
}

// The bits entries of `image` for the bits `masks` marks, one per field of the memory map.
std::vector<std::pair<QString, QString>> bitsEntries(const TPagerImage& image,
                                                     const std::map<int, std::uint8_t>& masks,
                                                     const TPagerImage& got) {
    std::vector<std::pair<QString, QString>> out;
    for (const FieldPlace& field : mapLayout()) {
        QStringList maskTexts;
        bool kept = false;
        for (int i = 0; i < field.width; ++i) {
            const auto it = masks.find(field.offset + i);
            const std::uint8_t mask = it == masks.end() ? 0 : it->second;
            kept = kept || mask != 0;
            maskTexts << QStringLiteral("%1").arg(mask, 2, 16, QChar(u'0')).toUpper();
        }
        if (kept)
            out.emplace_back(kBitsPrefix + field.key, hexBytes(image, field.offset, field.width) +
                                                          u'/' + maskTexts.join(u' ') + u'/' +
                                                          hexBytes(got, field.offset, field.width));
    }
    return out;
}

GivenEntries givenOf(const std::vector<std::pair<QString, QString>>& entries) {
    GivenEntries given;
    for (const auto& [key, value] : entries)
        given.emplace(key, Given{value, 0});
    return given;
}

} // namespace

QString Refusal::text() const {
    return line > 0 ? QStringLiteral("line %1, %2").arg(line).arg(message) : message;
}

QByteArray exportText(const TPagerImage& image) {
    core::CoreSession session;
    session.load(image);
    TPagerImage shown = session.image();
    // The loading pass may change bytes under the image sum (an Auto channel step, for one), and
    // Save makes the sum again. So a sum that matched the file's bytes is made again here too;
    // only one that did not match is kept as it was. Otherwise the text of a sound file would give
    // a file whose sum is wrong, which a pager written from it would keep.
    if (image.imageSumMatches())
        shown.storeImageSum();
    std::vector<std::pair<QString, QString>> entries = entriesOf(session, shown);

    // What the entries give back on their own; where that differs from the image, the bits that
    // differ are kept as they are. Kept bits change what the entries give (a kept tone code
    // changes the sum), so the look is taken again with them until nothing more differs.
    std::map<int, std::uint8_t> keptMasks;
    TPagerImage got = shown;
    for (int look = 0; look < 8; ++look) {
        GivenEntries given = givenOf(entries);
        for (const auto& [key, value] : bitsEntries(shown, keptMasks, got))
            given.emplace(key, Given{value, 0});
        TPagerImage made;
        const auto rebuilt = build(session, given, true, &made);
        const auto* back = std::get_if<TPagerImage>(&rebuilt);
        if (!back)
            break;
        bool more = made != got;
        got = made;
        for (int at = 0; at < TPagerImage::kSize; ++at) {
            const auto mask = static_cast<std::uint8_t>(shown.byte(at) ^ back->byte(at));
            if (!(mask & ~keptMasks[at]))
                continue;
            more = true;
            keptMasks[at] = static_cast<std::uint8_t>(keptMasks[at] | mask);
            // A sum is kept whole: a sum made of two is no sum of anything.
            if (isSumByte(at)) {
                const int sum = at >= PagerField::imageSum ? int(PagerField::imageSum)
                                                           : int(PagerField::serialSum);
                keptMasks[sum] = keptMasks[sum + 1] = 0xFF;
            }
        }
        if (!more)
            break;
    }
    for (auto& entry : bitsEntries(shown, keptMasks, got))
        entries.push_back(std::move(entry));
    const QStringList comments = {
        QStringLiteral("KZ904 configuration of a TQ615 pager (kz904-cli export)."),
        QStringLiteral("kz904-cli import checks every value as the editor does when it is typed."),
    };
    QByteArray text = writeEntryText(comments, entries);
    // The unit of a value stands beside it as a comment.
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        const int colon = line.indexOf(':');
        if (colon <= 0 || line.startsWith('#'))
            continue;
        if (const EntryDef* entry = findEntry(QString::fromUtf8(line.left(colon)));
            entry && !entry->unit.isEmpty())
            line += "  # " + entry->unit.toUtf8();
    }
    return lines.join('\n');
}

std::variant<TPagerImage, Refusal> importText(const QByteArray& text) {
    core::CoreSession session;
    const auto parsed = parseEntryText(text);
    if (const auto* error = std::get_if<TextError>(&parsed)) {
        // The reader's message names its line already.
        const QString prefix = QStringLiteral("line %1: ").arg(error->line);
        return Refusal{error->line, error->message.startsWith(prefix)
                                        ? error->message.mid(prefix.size())
                                        : error->message};
    }
    GivenEntries given;
    if (auto refused = checkNames(std::get<std::vector<TextEntry>>(parsed), given))
        return *refused;
    return build(session, given);
}

std::variant<TPagerImage, Refusal> setEntries(const TPagerImage& image,
                                              const QStringList& assignments) {
    core::CoreSession session;
    GivenEntries given;
    for (const QString& assignment : assignments) {
        const int equals = assignment.indexOf(u'=');
        const QString key = equals < 0 ? assignment : assignment.left(equals);
        if (equals < 0)
            return Refusal{0, QStringLiteral("%1: an entry is changed with NAME=VALUE").arg(key)};
        if (!findEntry(key) && key != kSerialKey)
            return Refusal{0, QStringLiteral("%1: no such entry").arg(key) +
                                  suggestionOf(key, entryNames())};
        if (!given.try_emplace(key, Given{assignment.mid(equals + 1), 0}).second)
            return Refusal{0, QStringLiteral("%1: given twice").arg(key)};
    }
    session.load(image);
    const std::vector<EntryRefusal> refusals = applyAll(session, given);
    TPagerImage changed = session.image();
    if (const auto serial = given.find(kSerialKey); serial != given.end()) {
        if (!serial->second.value.isEmpty())
            if (const QString refusal = serialLabelRefusal(serial->second.value);
                !refusal.isEmpty())
                return Refusal{0, QStringLiteral("Serial number: ") + refusal};
        storeSerial(changed, serial->second.value);
    }
    if (auto refused = standingRefusal(session, changed, given, refusals))
        return *refused;
    return changed;
}

} // namespace kz::config
