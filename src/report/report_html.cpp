#include "report_html.h"

namespace kz::report {

namespace {

// Plain colours and a sans-serif face: the sheet is printed, often in black and white, where the
// bold of a wrong sum still shows.
const QString kStyle = QStringLiteral(
    "body { font-family: sans-serif; font-size: 10pt; }\n"
    "h1 { font-size: 16pt; margin-bottom: 2pt; }\n"
    "h2 { font-size: 12pt; margin-top: 12pt; margin-bottom: 4pt; }\n"
    "table { border-collapse: collapse; }\n"
    "th, td { text-align: left; vertical-align: top; border-bottom: 1px solid #bbbbbb; }\n"
    "th { font-weight: normal; color: #333333; }\n"
    ".right { color: #006600; }\n"
    ".wrong { color: #b00000; font-weight: bold; }\n");

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString checkCell(Check check) {
    switch (check) {
    case Check::Right:
        return QStringLiteral("<td class=\"right\">right</td>");
    case Check::Wrong:
        return QStringLiteral("<td class=\"wrong\">WRONG</td>");
    case Check::None:
        break;
    }
    return QStringLiteral("<td></td>");
}

QString sectionHtml(const ReportSection& section) {
    QString html = QStringLiteral("<h2>%1</h2>\n").arg(escaped(section.heading));
    // Attributes as well as the style: Qt's text layout reads the widths and spacing from them.
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n");
    for (const ReportRow& row : section.rows)
        html += QStringLiteral("<tr><th width=\"38%\">%1</th><td>%2</td>%3</tr>\n")
                    .arg(escaped(row.label), escaped(row.value), checkCell(row.check));
    return html + QStringLiteral("</table>\n");
}

} // namespace

QString reportHtml(const ReportDocument& document) {
    const QString title = escaped(document.title);
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>TQ615 configuration: %1</title>\n<style>\n%2</style>\n"
                                  "</head>\n<body>\n")
                       .arg(title, kStyle);
    html += QStringLiteral("<h1>TQ615 configuration: %1</h1>\n").arg(title);
    html += QStringLiteral("<p>%1 &middot; %2</p>\n")
                .arg(escaped(document.dateText()), escaped(document.producer));
    for (const ReportSection& section : document.sections)
        html += sectionHtml(section);
    return html + QStringLiteral("</body>\n</html>\n");
}

} // namespace kz::report
