/*
 * Formatters and entry builders shared by all field decoders. The formatters turn list positions,
 * flags, switch and channel numbers, and call rows into text. `whole` and `element` append
 * ListedField entries to the caller's Entries. `valueOf` and `byteValue` wrap a plain value
 * function into a Decoder that emits one entry spanning the whole field.
 */
#include "field_decoding.h"

namespace kz::listing {

QString itemOf(const QStringList& items, int position) {
    // Any position outside the list, negative or past the end, gets a placeholder instead of an
    // out-of-range access.
    if (position < 0 || position >= items.size())
        return QStringLiteral("(no item)");
    return items.at(position);
}

QString onOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString hex16(std::uint16_t value) {
    return QString::asprintf("0x%04X", value);
}

QString channelName(Channel channel) {
    return channel == Channel::F1 ? QStringLiteral("F1") : QStringLiteral("F2");
}

QString switchName(int sw) {
    // The switch number is a zero-based letter offset: 0 gives "SW-A", 2 gives "SW-C".
    return QStringLiteral("SW-%1").arg(QChar(u'A' + sw));
}

QString rowName(CallFamily family, int row) {
    // Rows are zero-based in code but one-based when shown: row 0 is "CALL #1".
    return family == CallFamily::Calls ? QStringLiteral("CALL #%1").arg(row + 1)
                                       : QStringLiteral("Group Call #%1").arg(row + 1);
}

QString nameOf(const FieldRef& field) {
    return QString::fromLatin1(field.name.data(), static_cast<qsizetype>(field.name.size()));
}

void whole(Entries& out, const FieldRef& field, QString value, QString label) {
    out.push_back({nameOf(field), std::move(label), field.offset, field.width, std::move(value)});
}

void element(Entries& out, const FieldRef& field, int index, int width, QString label,
             QString value) {
    // Element `index` starts index*width bytes into the field; e.g. a field at offset 100 with
    // width-2 elements puts index 2 at offset 104, named "field[2]".
    out.push_back({QStringLiteral("%1[%2]").arg(nameOf(field)).arg(index), std::move(label),
                   field.offset + index * width, width, std::move(value)});
}

Decoder valueOf(std::function<QString(const ImageContext&, const FieldRef&)> value) {
    return [value](const ImageContext& c, const FieldRef& f, Entries& out) {
        whole(out, f, value(c, f));
    };
}

Decoder byteValue(std::function<QString(const ImageContext&, std::uint8_t)> value) {
    return valueOf([value](const ImageContext& c, const FieldRef& f) {
        // Only the byte at the field's offset is read, whatever the field's width.
        return value(c, c.image.byte(f.offset));
    });
}

} // namespace kz::listing
