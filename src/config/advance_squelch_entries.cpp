// The Advance Setting page's squelch level tables, the Setting page's two squelch-level lists
// that choose a level from them, and the squelch presets a band brings.
#include "advance_page_entries.h"

#include "configuration_core.h"
#include "message_service.h"
#include "pager_fields.h"
#include "setting_keys.h"
#include "squelch_presets.h"

#include <cmath>

namespace kz::core {

namespace {

int speakerOnOffset(SquelchGroup group) {
    return group == SquelchGroup::Wb ? PagerField::wbSpeakerOn : PagerField::nbSpeakerOn;
}

int speakerOffOffset(SquelchGroup group) {
    return group == SquelchGroup::Wb ? PagerField::wbSpeakerOff : PagerField::nbSpeakerOff;
}

QString squelchEditName(SquelchGroup group, int row) {
    return (group == SquelchGroup::Wb ? QStringLiteral("edtSquLevel")
                                      : QStringLiteral("edtNBSquLevel")) +
           QString::number(row);
}

} // namespace

Control& AdvancePageEntries::squelchEdit(SquelchGroup group, int row) {
    const auto& edits = group == SquelchGroup::Wb ? edtSquLevel : edtNBSquLevel;
    return *edits[static_cast<std::size_t>(row)];
}

Control& AdvancePageEntries::squelchList(SquelchGroup group) {
    return group == SquelchGroup::Wb ? *cboWBSquelchlevel : *cboNBSquelchlevel;
}

void AdvancePageEntries::registerSquelchHandlers() {
    // The level fields show the stored value again after a refusal: they never take the focus
    // back, so they need no show-stored step of their own.
    for (SquelchGroup group : {SquelchGroup::Wb, SquelchGroup::Nb}) {
        for (int row = 0; row < kSquelchRows; ++row) {
            Handlers level;
            level.exit = [this, group, row] { squelchLevelExit(group, row); };
            level.key = [this, group, row](QChar k) { return squelchKey(group, row, k); };
            core_.on(squelchEditName(group, row), std::move(level));
        }
    }
}

bool AdvancePageEntries::squelchKey(SquelchGroup group, int row, QChar key) {
    // Voltages with two decimals; a refused key is dropped without a message.
    if (key.isNull())
        return false;
    return !twoDecimalKeyPasses(squelchEdit(group, row).text, key);
}

// --- show steps ---------------------------------------------------------------------------------

void AdvancePageEntries::showSquelchTables() {
    for (SquelchGroup group : {SquelchGroup::Wb, SquelchGroup::Nb})
        for (int row = 0; row < kSquelchRows; ++row)
            squelchEdit(group, row).text =
                squelchLevelText(core_.image().byte(squelchLevelOffset(group, row)));
}

void AdvancePageEntries::showSquelchLevelSelection() {
    std::uint8_t select = core_.image().byte(PagerField::squelchLevelSelect);
    if (select == kSquelchSelectUnset) {
        select = kSquelchSelectDefault;
        core_.image().setByte(PagerField::squelchLevelSelect, select);
    }
    // A level above 5 shows no item, and the list's click then leaves everything as it is: the
    // image keeps its byte until the user chooses a level.
    for (SquelchGroup group : {SquelchGroup::Wb, SquelchGroup::Nb}) {
        const int level = selectedSquelchLevel(select, group);
        squelchList(group).position = level < kSquelchLevels ? level : -1;
    }
    squelchLevelClick(SquelchGroup::Wb);
    squelchLevelClick(SquelchGroup::Nb);
}

void AdvancePageEntries::selectSquelchLevel(SquelchGroup group, int level) {
    Control& list = squelchList(group);
    list.position = level >= 0 && level < list.items.size() ? level : -1;
}

// --- the level tables and lists -----------------------------------------------------------------

bool AdvancePageEntries::squelchLevelExit(SquelchGroup group, int row) {
    Control& field = squelchEdit(group, row);
    // The bound is the group's Speaker ON as the System page shows it, not the voltage of its
    // stored code: the two differ after a level choice, and the message quotes what is shown.
    const QString speakerOn = context_.speakerOnShown(group).trimmed();
    const int bound = static_cast<int>(std::lround(speakerOn.toDouble() * 100.0));
    const QString pairText = squelchEdit(group, row ^ 1).text;
    const SquelchLevelEntry entry = checkSquelchLevel(row, field.text, bound, pairText);
    const QString stored = squelchLevelText(core_.image().byte(squelchLevelOffset(group, row)));
    using Outcome = SquelchLevelEntry::Outcome;
    switch (entry.outcome) {
    case Outcome::Empty:
        field.text = stored;
        return true;
    case Outcome::OutOfRange:
        warn(squelchRangeMessage(speakerOn));
        field.text = stored;
        return false;
    case Outcome::Order:
        warn(kSquelchOrderMessage);
        field.text = stored;
        return false;
    case Outcome::Accepted:
        field.text = entry.shownText;
        core_.image().setByte(squelchLevelOffset(group, row), entry.byte);
        squelchLevelClick(group);
        return true;
    }
    return true;
}

void AdvancePageEntries::squelchLevelClick(SquelchGroup group) {
    const int level = squelchList(group).position;
    if (level < 0 || level >= kSquelchLevels)
        return;
    TPagerImage& image = core_.image();
    const int offset = squelchPairOffset(group, level);
    const std::uint8_t off = image.byte(offset);
    const std::uint8_t on = image.byte(offset + 1);
    image.setByte(speakerOnOffset(group), voltageCodeOf(on));
    image.setByte(speakerOffOffset(group), voltageCodeOf(off));
    image.setByte(PagerField::squelchLevelSelect,
                  withSquelchLevel(image.byte(PagerField::squelchLevelSelect), group, level));
    context_.squelchLevelChosen(group, squelchLevelText(on), squelchLevelText(off));
}

// --- presets ------------------------------------------------------------------------------------

void AdvancePageEntries::applySquelchPresets(bool serialPrefix) {
    const BandClass band = core_.state().bandClass;
    kz::applySquelchPresets(core_.image(), band, serialPrefix);
    // The presets change the Speaker ON thresholds of the System page and the squelch level
    // tables of this page. A group they leave alone (NB in the low band) keeps what its field
    // shows: the text may be a typed value its code reads back a hundredth lower, and the group's
    // squelch levels are bounded by that text.
    context_.showSpeakerOn(SquelchGroup::Wb);
    if (squelchPresetsOf(band, serialPrefix).nbChanged)
        context_.showSpeakerOn(SquelchGroup::Nb);
    showSquelchTables();
}

} // namespace kz::core
