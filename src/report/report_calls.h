#pragma once

#include "call_layout.h"
#include "report_document.h"

// The call rows of a channel as the report shows them: a row per call that is on, as the
// editor's "Call Tone" group shows it, and one line for the calls that are off, which answer
// nothing and whose stored tones nobody needs to read.
namespace kz::report {

class ShownConfiguration;

enum class CallColumns {
    Summary, // tones, alert pattern, alert time, priority alert
    Details, // the same and the four function switches the call operates
};

// The calls and group calls of `channel` that are on, CALL #1 first.
ReportGrid enabledCalls(const ShownConfiguration& shown, Channel channel, CallColumns columns);

// "Disabled: CALL #2, #4 to #8; Group Call #1 to #4", empty when every call is on.
QString disabledCalls(const ShownConfiguration& shown, Channel channel);

} // namespace kz::report
