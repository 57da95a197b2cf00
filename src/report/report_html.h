#pragma once

#include "report_document.h"

#include <QString>

namespace kz::report {

// Whether the page carries the line that heads the report (the unit and the date) in its body.
// A browser shows it once at the top; the PDF heads every page with it and the page's number
// instead (report_pdf.h).
enum class RunningHead { InBody, Omitted };

// The report as one self-contained HTML page: its style inside it, no image, script or link to
// anything else, every text HTML-escaped (a serial number may hold '<' or '&'). The PDF is this
// same page laid out by Qt's text layout, so it keeps to the HTML and CSS that layout knows.
QString reportHtml(const ReportDocument& document, RunningHead head = RunningHead::InBody);

} // namespace kz::report
