/*
 * Builds the full listing of an image. Each field of kPagerFields is handed to the decoder
 * registered under its name, which appends one or more entries. The entries are then sorted by
 * offset. Any bytes left between or after them become one-byte unnamed entries, up to the image
 * size. The decoder table is built once, on first use, and shared by every call.
 */
#include "image_listing.h"

#include "field_decoding.h"
#include "pager_fields.h"
#include "setting_rules.h"

#include <algorithm>

namespace kz::listing {

namespace {

const DecoderTable& decoders() {
    // A function-local static is initialised once, on first call, and that initialisation is
    // thread-safe in C++11.
    static const DecoderTable table = [] {
        DecoderTable d;
        addChannelDecoders(d);
        addSettingDecoders(d);
        return d;
    }();
    return table;
}

} // namespace

std::vector<ListedField> listImage(const TPagerImage& image) {
    const int firmware = image.firmwareVersionValue();
    // The timing unit and the one-channel decision are worked out once per listing and shared by
    // every decoder through the context.
    const ImageContext context{image, timingUnitForFirmware(firmware),
                               isOneChannelPager(image.byte(PagerField::oneChannelMark),
                                                 image.byte(PagerField::oneChannelMark2),
                                                 firmware)};
    Entries entries;
    for (const PagerFieldInfo& info : kPagerFields) {
        const FieldRef field{info.name, info.offset, info.width};
        const auto decoder = decoders().find(info.name);
        // A field with no registered decoder still gets one entry covering its bytes, with no
        // value.
        if (decoder != decoders().end())
            decoder->second(context, field, entries);
        else
            whole(entries, field, QString());
    }
    // The sort is stable, so entries at equal offsets keep the order their decoders emitted them
    // in.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const ListedField& a, const ListedField& b) { return a.offset < b.offset; });

    // Bytes no field claims, each listed by its offset.
    Entries listing;
    int next = 0;
    const auto unclaimed = [&](int upTo) {
        for (; next < upTo; ++next)
            listing.push_back({QString(), QString(), next, 1, QString()});
    };
    for (ListedField& entry : entries) {
        unclaimed(entry.offset);
        // The max keeps `next` from moving back when an entry ends inside one already covered, so
        // no byte is listed twice as unclaimed.
        next = std::max(next, entry.offset + entry.width);
        listing.push_back(std::move(entry));
    }
    // Lists every byte after the last entry up to the end of the image.
    unclaimed(TPagerImage::kSize);
    return listing;
}

QString rawBytesText(const TPagerImage& image, const ListedField& field) {
    QStringList bytes;
    for (const std::uint8_t byte : image.block(field.offset, field.width))
        bytes << QString::asprintf("%02X", byte);
    return bytes.join(u' ');
}

} // namespace kz::listing
