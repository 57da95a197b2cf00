#pragma once

#include "system_rules.h"
#include "tone_system.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>

// The System page's entries: decoder reset, RF delay, priority-scan count, the two battery-save
// periods, tone durations and limits, noise limit, the WB and NB speaker and RSSI thresholds and
// the AUX DB bits. Every field writes the working image when its exit check accepts it.
namespace kz::core {

class ConfigurationCore;
struct Control;

// What the System page's entries ask of the rest of the configuration core.
class SystemEntriesContext {
public:
    // The tone system now selected: Tone2 Duration keeps a copy of its low byte per system.
    virtual ToneSystem selectedToneSystem() const = 0;
    // Priority Scan F1 or a battery-save period was stored: the period list shows them.
    virtual void priorityScanValuesChanged() = 0;
    // A Speaker ON voltage was stored and the group's RSSI matches squelch level `level`: the
    // group's squelch-level list shows it (its choice does not run).
    virtual void showSquelchLevel(VoltageGroup group, int level) = 0;

protected:
    ~SystemEntriesContext() = default;
};

class SystemPageEntries {
public:
    // Creates the page's controls in the core's form, their handlers and the page's show steps
    // of the loading pass.
    SystemPageEntries(ConfigurationCore& core, SystemEntriesContext& context);
    SystemPageEntries(const SystemPageEntries&) = delete;
    SystemPageEntries& operator=(const SystemPageEntries&) = delete;

    // --- show steps, in the order the loading pass runs them ---------------------------------
    void showToneTiming();        // Tone1 and Tone2 durations and limits
    void showSystemNumbers();     // decoder reset, RF delay, WB and NB Speaker ON
    void showRemainingVoltages(); // RSSI and Speaker OFF of both groups
    void showPlainNumbers();      // battery-save periods, noise limit, priority scan
    void showAuxDb();
    void showPriorityScanF1();
    void showSpeakerOn(); // both groups' Speaker ON
    void showSpeakerOn(VoltageGroup group);
    // A squelch level was chosen: the group's Speaker ON and OFF fields show its pair as typed
    // into the level table (the codes are stored by the level list).
    void showSpeakerPair(VoltageGroup group, const QString& speakerOn, const QString& speakerOff);
    // The text the group's Speaker ON field shows.
    QString speakerOnText(VoltageGroup group) const;

    // --- the tone-system change ------------------------------------------------------------
    // Tone2 Duration shows the copy of the system's low byte...
    void showTone2DurationOf(ToneSystem system);
    // ... and the change stores it again through the field's exit check (rows 0 and 1).
    bool toneDurationExit(int row);

    // The name of the voltage field of `group` and `role` (edtRSSI, edtNB_SSI, ...).
    static QString voltageFieldName(VoltageGroup group, VoltageRole role);

private:
    void addWholeNumberFields();
    void addVoltageFields();
    void registerLoadingSteps();

    // --- exit checks -------------------------------------------------------------------------
    bool decoderResetExit();
    bool rfDelayExit();
    bool priorityScanF1Exit();
    bool batterySaveExit(int row);
    bool toneLimitExit(int row);
    bool noiseLimitExit();
    bool voltageExit(VoltageGroup group, VoltageRole role);
    void auxDbClick();

    bool voltageKey(VoltageGroup group, VoltageRole role, QChar key);
    // The byte of `offset` shown in `field` as a plain number.
    void showByte(Control& field, int offset);
    Control& voltageField(VoltageGroup group, VoltageRole role) const;
    static int voltageOffset(VoltageGroup group, VoltageRole role);
    VoltageGroupShown shownVoltages(VoltageGroup group) const;
    // The typed whole number of a field that is not empty; nullopt after refusing it (message,
    // focus back, text kept).
    std::optional<int> typedNumber(const QString& name, int low, int high, const QString& message);

    ConfigurationCore& core_;
    SystemEntriesContext& context_;

    // The controls, named as their widgets are.
    Control* edtDecorderReset = nullptr;
    Control* edtRFDelay = nullptr;
    Control* edtPriorityScanF1 = nullptr;
    std::array<Control*, 2> edtBS_Period{};
    std::array<Control*, 2> edtToneDur{}; // Group Call Duration (row 2) is on the Advance page
    std::array<Control*, 2> edtToneLimit{};
    Control* edtNoiseLimit = nullptr;
    Control* cboAUXDB = nullptr;
};

} // namespace kz::core
