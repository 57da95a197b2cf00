#pragma once

#include "report_document.h"

// What the report says about the unit itself rather than its configuration: the serial number,
// the firmware and the sums, as the bytes of the file stand (the loading pass has no say in
// them).
namespace kz::report {

// The serial number the unit holds ("948GH3d0012001"), empty when it has none.
QString serialNumberOf(const TPagerImage& image);

// "Serial number 948GH3d0012001", or the source's name for a unit without one: what heads every
// page, so that a loose page can be traced to its unit.
QString runningHeadOf(const TPagerImage& image, const QString& source);

// The rows of the unit, captioned as the list of differences names these bytes.
ReportRow serialNumberRow(const TPagerImage& image);
ReportRow serialSumRow(const TPagerImage& image);
ReportRow firmwareRow(const TPagerImage& image);
ReportRow imageSumRow(const TPagerImage& image);

} // namespace kz::report
