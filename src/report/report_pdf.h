#pragma once

#include "report_document.h"

#include <QByteArray>

namespace kz::report {

// The report as an A4 PDF: the HTML page of reportHtml() laid out by Qt's text layout on A4
// pages, each page headed by the unit (its serial number, or the table file), the date and
// "page N of M". Fonts need a QGuiApplication (the offscreen platform does without a display);
// the caller makes sure there is one. Returns the file's bytes.
QByteArray reportPdf(const ReportDocument& document);

} // namespace kz::report
