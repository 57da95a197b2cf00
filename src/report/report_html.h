#pragma once

#include "report_document.h"

#include <QString>

namespace kz::report {

// The report as one self-contained HTML page: its style inside it, no image, script or link to
// anything else, every text HTML-escaped (a serial number may hold '<' or '&'). The PDF is this
// same page laid out by Qt's text layout, so it keeps to the HTML and CSS that layout knows.
QString reportHtml(const ReportDocument& document);

} // namespace kz::report
