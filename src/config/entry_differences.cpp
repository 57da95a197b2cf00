#include "entry_differences.h"

#include "core_entries.h"
#include "core_session.h"
#include "entry_catalogue.h"
#include "image_listing.h"
#include "image_text.h"
#include "pager_fields.h"

#include <QHash>

namespace kz::config {

namespace {

// The bytes that belong to the unit or to the program that wrote the image, by what they are.
const QHash<QString, QString>& fieldCaptions() {
    static const QHash<QString, QString> captions = {
        {QStringLiteral("f1PllR"), QStringLiteral("F1 PLLR")},
        {QStringLiteral("f1PllN"), QStringLiteral("F1 PLLN")},
        {QStringLiteral("f2PllR"), QStringLiteral("F2 PLLR")},
        {QStringLiteral("f2PllN"), QStringLiteral("F2 PLLN")},
        // The squelch thresholds the editor takes from the presets of the band.
        {QStringLiteral("nbSpeakerOn"), QStringLiteral("NB_Speaker ON as stored")},
        {QStringLiteral("nbRssi"), QStringLiteral("NB RSSI as stored")},
        {QStringLiteral("nbSpeakerOff"), QStringLiteral("NB_Speaker OFF as stored")},
        {QStringLiteral("wbSpeakerOn"), QStringLiteral("WB_Speaker ON as stored")},
        {QStringLiteral("wbRssi"), QStringLiteral("WB RSSI as stored")},
        {QStringLiteral("wbSpeakerOff"), QStringLiteral("WB_Speaker OFF as stored")},
        {QStringLiteral("headerReserved"), QStringLiteral("Header (reserved bytes)")},
        {QStringLiteral("oneChannelMark"), QStringLiteral("One-channel mark of the header")},
        {QStringLiteral("firmwareVersion"), QStringLiteral("Firmware version")},
        {QStringLiteral("headerSpare"), QStringLiteral("Header (spare byte)")},
        {QStringLiteral("serialNumber"), QStringLiteral("Serial number")},
        {QStringLiteral("serialSum"), QStringLiteral("Sum of the serial number")},
        {QStringLiteral("imageSum"), QStringLiteral("Sum of the configuration")},
        {QStringLiteral("identity"), QStringLiteral("Program that wrote it")},
        {QStringLiteral("toolVersion"), QStringLiteral("Version of the program that wrote it")},
    };
    return captions;
}

bool isUnitByte(int offset) {
    return offset < PagerField::headerBlock + PagerField::headerBlockSize ||
           (offset >= PagerField::serialBlock &&
            offset < PagerField::serialBlock + PagerField::serialBlockSize) ||
           offset >= PagerField::versionBlock;
}

QString withUnit(const QString& value, const QString& unit) {
    return unit.isEmpty() || value.isEmpty() ? value : value + u' ' + unit;
}

QString listedValue(const TPagerImage& image, const listing::ListedField& field) {
    return field.value.isEmpty() ? listing::rawBytesText(image, field) : field.value;
}

// What every entry of the editor shows for `image`, in the catalogue's order.
QStringList shownEntries(const TPagerImage& image) {
    core::CoreSession session;
    session.load(image);
    QStringList shown;
    for (const EntryDef& entry : entryCatalogue())
        shown << readEntry(session, entry);
    return shown;
}

} // namespace

QString unitFieldCaption(const QString& field) {
    return fieldCaptions().value(field);
}

QString pageOfEntry(const QString& key) {
    // The two squelch-level lists choose from the Advance page's tables, and are named after it,
    // but the user finds them on the Setting page.
    if (key == u"advance.wb_squelch_level" || key == u"advance.nb_squelch_level")
        return QStringLiteral("Setting");
    const QString part = key.section(u'.', 0, 0);
    if (part == u"f1")
        return QStringLiteral("Channel F1");
    if (part == u"f2")
        return QStringLiteral("Channel F2");
    if (part == u"setting")
        return QStringLiteral("Setting");
    if (part == u"system")
        return QStringLiteral("System");
    if (part == u"advance")
        return QStringLiteral("Advance Setting");
    return QStringLiteral("Tone System");
}

std::vector<EntryDifference> entryDifferences(const TPagerImage& first, const TPagerImage& second) {
    std::vector<EntryDifference> out;
    // Each image as the editor shows it after it was read.
    const QStringList inFirst = shownEntries(first);
    const QStringList inSecond = shownEntries(second);
    const auto& catalogue = entryCatalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const auto at = static_cast<qsizetype>(i);
        if (inFirst.at(at) == inSecond.at(at))
            continue;
        const EntryDef& entry = catalogue[i];
        out.push_back({pageOfEntry(entry.key), entry.label, entry.control,
                       withUnit(inFirst.at(at), entry.unit),
                       withUnit(inSecond.at(at), entry.unit)});
    }
    // Bytes that differ and that no entry shows: the unit's own, the sums and stamps, the words
    // the editor derives, and any other (a tone code that does not belong to its tone, a spare
    // byte). Bytes an entry shows are those whose value, put into the second image, changes
    // what an entry shows.
    for (const listing::FieldDifference& d : listing::differences(first, second)) {
        if (!isUnitByte(d.a.offset)) {
            TPagerImage probe = second;
            probe.replace(first.block(d.a.offset, d.a.width), d.a.offset);
            if (shownEntries(probe) != inSecond)
                continue;
        }
        QString caption = fieldCaptions().value(d.a.name, d.a.label);
        // A tone's code is stored beside the tone: the tone may read the same while its code
        // differs.
        if (d.a.name.contains(QStringLiteral("ToneCodes")) && !caption.isEmpty())
            caption += QStringLiteral(" (its decoder code)");
        if (caption.isEmpty())
            caption = d.a.width == 1 ? QStringLiteral("Byte %1").arg(d.a.offset)
                                     : QStringLiteral("Bytes %1 to %2")
                                           .arg(d.a.offset)
                                           .arg(d.a.offset + d.a.width - 1);
        QString page = QStringLiteral("Pager");
        if (!isUnitByte(d.a.offset))
            page = d.a.name.startsWith(u"f1")   ? QStringLiteral("Channel F1")
                   : d.a.name.startsWith(u"f2") ? QStringLiteral("Channel F2")
                                                : QStringLiteral("Not in the editor");
        out.push_back(
            {page, caption, QString(), listedValue(first, d.a), listedValue(second, d.b)});
    }
    return out;
}

} // namespace kz::config
