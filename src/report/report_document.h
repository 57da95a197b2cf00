#pragma once

#include "pager_image.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// The configuration report: a sheet of a pager's configuration that a technician files with a
// repair or a delivery. Page one sums the unit up (what it is, its channels, the calls it
// answers, the settings asked about most) above boxes for the work order, the technician, the
// date and a signature; the details follow as an appendix, page after page of the editor. The
// report is built once as a document of its own and then rendered as HTML or PDF
// (report_html.h, report_pdf.h), so that both say the same.
namespace kz::report {

// A sum's row says whether the sum stored in the image is the sum of its bytes.
enum class Check { None, Right, Wrong };

struct ReportRow {
    QString label; // the editor's caption
    QString value; // as the editor shows it, with its unit
    Check check = Check::None;
};

// A table with a heading over each column; each row has one cell per column.
struct ReportGrid {
    QStringList columns;
    std::vector<QStringList> rows;
};

// A heading, then its label/value rows, its table, and lines of text, each part when it has any.
struct ReportSection {
    QString heading;
    std::vector<ReportRow> rows;
    ReportGrid grid;
    QStringList notes; // "Disabled: CALL #2 to #8, Group Call #1 to #4"
};

struct ReportDocument {
    // What heads every page: "Serial number 948GH3d0012001", or the table file's name for a
    // unit without one.
    QString running;
    QString source;   // the table file's name, or "working image"
    QDateTime date;   // when the report was made
    QString producer; // the program that made it ("KZ904 V1.0.8")
    std::vector<ReportSection> summary;
    // The boxes a technician fills in by hand: "Work order", "Technician", "Date", "Signature".
    QStringList signOff;
    std::vector<ReportSection> appendix;

    // "2026-12-13 14:05", as printed at the head of every page.
    QString dateText() const;
};

// The report of `image`, read from the table file `source` ("working image" when it came from
// none), made at `date`.
ReportDocument buildReport(const TPagerImage& image, const QString& source, const QDateTime& date);

} // namespace kz::report
