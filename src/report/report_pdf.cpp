#include "report_pdf.h"

#include "report_html.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace kz::report {

QByteArray reportPdf(const ReportDocument& document) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("TQ615 configuration: %1").arg(document.title));
        writer.setCreator(document.producer);

        QTextDocument text;
        text.setHtml(reportHtml(document));
        // Without a page size of its own the document is laid out on the writer's pages and
        // each page gets its number at the foot.
        text.print(&writer);
    } // the writer finishes the file when it goes
    return bytes;
}

} // namespace kz::report
