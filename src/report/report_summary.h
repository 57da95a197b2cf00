#pragma once

#include "report_document.h"

// Page one of the report: the unit (serial number, firmware, table file, image sum), its two
// channels (frequency, step, bandwidth), the calls that are on in each with their tones, alert
// pattern and alert time, and the settings a technician is asked about most.
namespace kz::report {

class ShownConfiguration;

std::vector<ReportSection> summarySections(const ShownConfiguration& shown, const QString& source);

} // namespace kz::report
