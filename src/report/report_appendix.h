#pragma once

#include "report_document.h"

// The appendix of the report: everything the editor shows, page by page in the order of its
// tabs and, on each, in the order of its groups, under the editor's captions and with its units;
// before the pages, the unit's own bytes (serial number and its sum, firmware, the image sum,
// the program that wrote it).
namespace kz::report {

class ShownConfiguration;

std::vector<ReportSection> appendixSections(const ShownConfiguration& shown);

} // namespace kz::report
