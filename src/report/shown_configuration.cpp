#include "shown_configuration.h"

#include "core_entries.h"
#include "core_session.h"
#include "entry_catalogue.h"
#include "list_items.h"
#include "synthesizer.h"
#include "timing_units.h"

#include <QHash>

namespace kz::report {

namespace {

// The unit captions beside the fields whose caption the catalogue leaves out or writes shorter
// for a text file. The six timing fields take the caption the firmware puts in front: the row of
// their label pair ("lbl100MS0" .. "lbl100MS5").
const QHash<QString, QString>& editorUnits() {
    static const QHash<QString, QString> units = {
        {QStringLiteral("setting.delay_time"), QStringLiteral("sec")},
        {QStringLiteral("system.decoder_reset"), QStringLiteral("sec.")},
        {QStringLiteral("system.rf_delay"), QStringLiteral("ms")},
        {QStringLiteral("advance.group_call_duration"), QStringLiteral("x 100 ms")},
    };
    return units;
}

const QHash<QString, int>& timingRows() {
    static const QHash<QString, int> rows = {
        {QStringLiteral("system.tone1_duration"), 0}, {QStringLiteral("system.tone2_duration"), 1},
        {QStringLiteral("system.tone1_limit"), 2},    {QStringLiteral("system.tone2_limit"), 3},
        {QStringLiteral("system.noise_limit"), 4},    {QStringLiteral("advance.gap_max"), 5},
    };
    return rows;
}

QString channelKey(Channel channel, const char* rest) {
    return (channel == Channel::F1 ? QStringLiteral("f1.") : QStringLiteral("f2.")) +
           QString::fromLatin1(rest);
}

} // namespace

ShownConfiguration::ShownConfiguration(const TPagerImage& file)
    : file_(file), session_(std::make_unique<core::CoreSession>()) {
    session_->load(file);
    // As Open shows a table file: the captions of the timing fields follow its firmware.
    session_->pages().timingUnits().show(timingUnitForFirmware(file.firmwareVersionValue()));
}

ShownConfiguration::~ShownConfiguration() = default;

QString ShownConfiguration::value(const QString& key) const {
    const config::EntryDef* entry = config::findEntry(key);
    return entry ? core::readEntry(*session_, *entry) : QString();
}

QString ShownConfiguration::valueWithUnit(const QString& key) const {
    const QString shown = value(key);
    QString unit = editorUnits().value(key);
    if (const auto row = timingRows().find(key); row != timingRows().end()) {
        const QString hundred = QStringLiteral("lbl100MS%1").arg(*row);
        const core::Control* label = session_->core().form().find(hundred);
        unit = label && label->visible ? labelText(hundred)
                                       : labelText(QStringLiteral("lbl50MS%1").arg(*row));
    } else if (unit.isEmpty()) {
        if (const config::EntryDef* entry = config::findEntry(key))
            unit = entry->unit;
    }
    return shown.isEmpty() || unit.isEmpty() ? shown : shown + u' ' + unit;
}

bool ShownConfiguration::isOn(const QString& key) const {
    return value(key) == u"on";
}

bool ShownConfiguration::isShown(const QString& key) const {
    const config::EntryDef* entry = config::findEntry(key);
    const core::Control* control = entry ? session_->core().form().find(entry->control) : nullptr;
    return control && control->visible;
}

QString ShownConfiguration::labelText(const QString& control) const {
    const core::Control* label = session_->core().form().find(control);
    return label ? label->text : QString();
}

QString ShownConfiguration::frequencyMhz(Channel channel) const {
    const QString digits = value(channelKey(channel, "frequency"));
    const std::optional<std::uint32_t> hz = frequencyHzOfText(digits);
    if (!hz || isDamagedFrequencyText(digits))
        return QStringLiteral("%1 (not a frequency)").arg(digits);
    // Stored in units of 100 Hz: four decimals of a megahertz show it exactly.
    return QString::asprintf("%u.%04u MHz", *hz / 1000000, *hz % 1000000 / 100);
}

QString ShownConfiguration::stepText(Channel channel) const {
    const QString item = value(channelKey(channel, "step"));
    if (item != items::frequencySteps().at(kAutoStepPosition))
        return item;
    // The Auto search keeps the step it found; the list shows only "Auto".
    const EditorState& state = session_->core().state();
    const int hz = channel == Channel::F1 ? state.f1StepHz : state.f2StepHz;
    for (int position = 0; position < kAutoStepPosition; ++position)
        if (stepHzOfPosition(position) == hz)
            return QStringLiteral("%1 (%2)").arg(item, items::frequencySteps().at(position));
    return item;
}

bool ShownConfiguration::oneChannel() const {
    return isOn(QStringLiteral("setting.one_channel"));
}

} // namespace kz::report
