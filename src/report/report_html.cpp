#include "report_html.h"

#include <algorithm>

namespace kz::report {

namespace {

// Plain colours and a sans-serif face: the sheet is printed, often in black and white, where the
// bold of a wrong sum still shows. Tables take the whole width of the page; Qt's text layout
// reads widths and spacing from the attributes, a browser from either.
const QString kStyle =
    QStringLiteral("body { font-family: sans-serif; font-size: 8pt; }\n"
                   "h1 { font-size: 13pt; margin-top: 0; margin-bottom: 2pt; }\n"
                   "h2 { font-size: 10pt; margin-top: 8pt; margin-bottom: 2pt; }\n"
                   "p { margin-top: 2pt; margin-bottom: 2pt; }\n"
                   ".running { color: #444444; }\n"
                   ".made { color: #444444; margin-bottom: 4pt; }\n"
                   ".appendix { page-break-before: always; }\n"
                   "table { border-collapse: collapse; border-color: #999999; border-style: solid;"
                   " margin-bottom: 4pt; }\n"
                   "th, td { text-align: left; vertical-align: top; }\n"
                   "th { font-weight: normal; background-color: #eeeeee; }\n"
                   ".right { color: #006600; }\n"
                   ".wrong { color: #b00000; font-weight: bold; }\n");

// What fits a quarter of the line at the sheet's size: a longer caption or value wraps.
constexpr int kShortCaption = 24;
constexpr int kShortValue = 26;

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString table() {
    return QStringLiteral(
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n");
}

QString cell(const char* tag, const QString& text, const QString& attributes) {
    return QStringLiteral("<%1%2>%3</%1>").arg(QLatin1String(tag), attributes, escaped(text));
}

QString checkClass(Check check) {
    switch (check) {
    case Check::Right:
        return QStringLiteral(" class=\"right\"");
    case Check::Wrong:
        return QStringLiteral(" class=\"wrong\"");
    case Check::None:
        break;
    }
    return {};
}

bool fitsAQuarter(const ReportRow& row) {
    return row.label.size() <= kShortCaption && row.value.size() <= kShortValue;
}

QString quarterCells(const ReportRow& row) {
    return cell("th", row.label, QStringLiteral(" width=\"24%\"")) +
           cell("td", row.value, QStringLiteral(" width=\"26%\"") + checkClass(row.check));
}

// Label/value rows two to a line, so that the table uses the width of the sheet. A row that does
// not fit a quarter of the line has the line to itself: half of it for a long caption, three
// quarters for a long value. Qt's text layout breaks a row whose cells hold several lines over
// two pages, so the rows are kept to one line where their texts allow it.
QString rowsHtml(const std::vector<ReportRow>& rows) {
    QString html = table();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ReportRow& row = rows[i];
        html += QStringLiteral("<tr>");
        if (fitsAQuarter(row) && i + 1 < rows.size() && fitsAQuarter(rows[i + 1])) {
            html += quarterCells(row) + quarterCells(rows[i + 1]);
            ++i;
        } else if (row.label.size() > kShortCaption) {
            html += cell("th", row.label, QStringLiteral(" colspan=\"2\"")) +
                    cell("td", row.value, QStringLiteral(" colspan=\"2\"") + checkClass(row.check));
        } else {
            html += cell("th", row.label, {}) +
                    cell("td", row.value, QStringLiteral(" colspan=\"3\"") + checkClass(row.check));
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

QString gridHtml(const ReportGrid& grid) {
    QString html = table() + QStringLiteral("<tr>");
    for (const QString& column : grid.columns)
        html += QStringLiteral("<th>%1</th>").arg(escaped(column));
    html += QStringLiteral("</tr>\n");
    for (const QStringList& row : grid.rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>%1</td>").arg(escaped(cell));
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

QString sectionHtml(const ReportSection& section) {
    QString html = QStringLiteral("<h2>%1</h2>\n").arg(escaped(section.heading));
    if (!section.rows.empty())
        html += rowsHtml(section.rows);
    if (!section.grid.rows.empty())
        html += gridHtml(section.grid);
    for (const QString& note : section.notes)
        html += QStringLiteral("<p>%1</p>\n").arg(escaped(note));
    return html;
}

// The boxes a technician fills in by hand, side by side, each with room to write in.
QString signOffHtml(const QStringList& boxes) {
    QString html = QStringLiteral("<h2>Sign-off</h2>\n") + table() + QStringLiteral("<tr>");
    for (const QString& box : boxes)
        html += QStringLiteral("<td width=\"%1%\">%2<br><br><br><br></td>")
                    .arg(100 / std::max<qsizetype>(boxes.size(), 1))
                    .arg(escaped(box));
    return html + QStringLiteral("</tr>\n</table>\n");
}

} // namespace

QString reportHtml(const ReportDocument& document, RunningHead head) {
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>TQ615 configuration report: %1</title>\n"
                                  "<style>\n%2</style>\n</head>\n<body>\n")
                       .arg(escaped(document.running), kStyle);
    if (head == RunningHead::InBody)
        html += QStringLiteral("<p class=\"running\">%1 &middot; %2</p>\n")
                    .arg(escaped(document.running), escaped(document.dateText()));
    html += QStringLiteral("<h1>TQ615 configuration report</h1>\n");
    html += QStringLiteral("<p class=\"made\">Made %1 by %2 from %3</p>\n")
                .arg(escaped(document.dateText()), escaped(document.producer),
                     escaped(document.source));
    for (const ReportSection& section : document.summary)
        html += sectionHtml(section);
    html += signOffHtml(document.signOff);
    html +=
        QStringLiteral("<h1 class=\"appendix\">Appendix: the configuration page by page</h1>\n");
    for (const ReportSection& section : document.appendix)
        html += sectionHtml(section);
    return html + QStringLiteral("</body>\n</html>\n");
}

} // namespace kz::report
