#include "enter_keys.h"

#include "form.h"
#include "form_view.h"
#include "system_page_entries.h"

#include <QRegularExpression>

namespace kz {

void setEnterKeys(FormView& view, const core::Form& form) {
    // A voltage's or a squelch level's text stands for the code below the stored one when it is
    // typed: the check runs once, on the user's typing, and leaving afterwards checks nothing.
    for (VoltageGroup group : {VoltageGroup::Wb, VoltageGroup::Nb})
        for (VoltageRole role :
             {VoltageRole::SpeakerOn, VoltageRole::SpeakerOff, VoltageRole::Rssi})
            view.setEnterKey(core::SystemPageEntries::voltageFieldName(group, role),
                             EnterKey::CheckAndStay);
    // A refused Delay Time or alert time keeps the focus; leaving for the focus sink would only
    // check (and refuse) the same text a second time.
    static const QRegularExpression alertTime(QStringLiteral("^edtF[12]\\w*ATime\\d+$"));
    for (const auto& [name, control] : form.controls()) {
        if (control.kind != core::Control::Kind::Text)
            continue;
        if (name.startsWith(QLatin1String("edtSquLevel")) ||
            name.startsWith(QLatin1String("edtNBSquLevel")))
            view.setEnterKey(name, EnterKey::CheckAndStay);
        else if (name == QLatin1String("edtDelay") || alertTime.match(name).hasMatch())
            view.setEnterKey(name, EnterKey::CheckThenSink);
    }
}

} // namespace kz
