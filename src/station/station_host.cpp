/*
 * Stores each report in the host's public fields; the status, outcome, state and gauge-value
 * setters then run the change callback, while clearing the outcome and setting the gauge range
 * only store.
 */
#include "station_host.h"

#include "squelch_presets.h"

namespace kz {

void StationHost::changed() {
    // Nothing is told until setOnChange() has given a callback.
    if (onChange_)
        onChange_();
}

void StationHost::setStatusLine(const QString& text) {
    status = text;
    changed();
}

void StationHost::setLastOutcome(const QString& text, bool failed) {
    outcome = text;
    outcomeFailed = failed;
    changed();
}

void StationHost::clearLastOutcome() {
    outcome.clear();
    outcomeFailed = false;
}

void StationHost::setProgressState(const QString& text) {
    state = text;
    changed();
}

void StationHost::setGaugeRange(int maximum) {
    gaugeMaximum = maximum;
}

void StationHost::setGaugeValue(int value) {
    gauge = value;
    changed();
}

void StationHost::applySquelchPresets(bool serialPrefix) {
    kz::applySquelchPresets(image, editorState.bandClass, serialPrefix);
}

} // namespace kz
