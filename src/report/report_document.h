#pragma once

#include "pager_image.h"

#include <QDateTime>
#include <QString>

#include <vector>

// The configuration report: a sheet of a pager's configuration to file with a repair or a
// delivery. It is built once as a document of its own, a heading and sections of label/value
// rows, and then rendered as HTML or PDF (report_html.h, report_pdf.h).
namespace kz::report {

// A sum's row says whether the sum stored in the image is the sum of its bytes.
enum class Check { None, Right, Wrong };

struct ReportRow {
    QString label;
    QString value; // as the editor shows it (the listing's value text)
    Check check = Check::None;
};

struct ReportSection {
    QString heading; // the editor's page: "Channel F1", "Setting", ...
    std::vector<ReportRow> rows;
};

struct ReportDocument {
    QString title;    // the table file's name, or "working image"
    QDateTime date;   // when the report was made
    QString producer; // the program that made it ("KZ904 V1.0.8")
    std::vector<ReportSection> sections;

    // "2026-12-13 14:05", as printed under the title.
    QString dateText() const;
};

// The report of `image`: every entry of its listing that has a value, in sections after the
// editor's pages. Reserved bytes, which hold no value, are left out.
ReportDocument buildReport(const TPagerImage& image, const QString& title, const QDateTime& date);

} // namespace kz::report
