#include "report_pdf.h"

#include "report_html.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>

namespace kz::report {

namespace {

// Margins of the sheet in millimetres. The head of each page stands in the top margin, above
// the text.
constexpr double kSideMargin = 15;
constexpr double kTopMargin = 22;
constexpr double kBottomMargin = 15;
constexpr double kHeadFromTop = 10;

double dots(double millimetres, int resolution) {
    return millimetres / 25.4 * resolution;
}

// The text layout takes a frame's margins in pixels of 96 to the inch, as CSS does, and scales
// them to the device it lays out for itself; the page size it takes in the device's own dots.
double cssPixels(double millimetres) {
    return millimetres / 25.4 * 96;
}

// The head of one page: the unit on the left, the date in the middle, the page on the right,
// and a rule under them.
void paintHead(QPainter& painter, const ReportDocument& document, const QRectF& line, int page,
               int pages) {
    painter.save();
    QFont font(QStringLiteral("sans-serif"));
    font.setPointSizeF(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, document.running);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignBottom, document.dateText());
    painter.drawText(line, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("page %1 of %2").arg(page).arg(pages));
    const double below = line.bottom() + line.height() / 4;
    painter.drawLine(QPointF(line.left(), below), QPointF(line.right(), below));
    painter.restore();
}

} // namespace

QByteArray reportPdf(const ReportDocument& document) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("TQ615 configuration report: %1").arg(document.running));
        writer.setCreator(document.producer);
        const int resolution = writer.resolution();

        // Laid out on the writer's own pages: the text document breaks the body into pages of
        // the sheet's size and keeps the margins of its root frame free on each.
        QTextDocument text;
        text.documentLayout()->setPaintDevice(&writer);
        text.setHtml(reportHtml(document, RunningHead::Omitted));
        QTextFrameFormat frame = text.rootFrame()->frameFormat();
        frame.setLeftMargin(cssPixels(kSideMargin));
        frame.setRightMargin(cssPixels(kSideMargin));
        frame.setTopMargin(cssPixels(kTopMargin));
        frame.setBottomMargin(cssPixels(kBottomMargin));
        text.rootFrame()->setFrameFormat(frame);
        const QSizeF page(writer.width(), writer.height());
        text.setPageSize(page);
        const int pages = text.pageCount();

        QPainter painter(&writer);
        const QRectF headLine(dots(kSideMargin, resolution), dots(kHeadFromTop, resolution),
                              page.width() - 2 * dots(kSideMargin, resolution),
                              dots(4, resolution));
        for (int index = 0; index < pages; ++index) {
            if (index > 0)
                writer.newPage();
            paintHead(painter, document, headLine, index + 1, pages);
            painter.save();
            const QRectF view(0, index * page.height(), page.width(), page.height());
            painter.translate(0, -view.top());
            painter.setClipRect(view);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = view;
            context.palette.setColor(QPalette::Text, Qt::black);
            text.documentLayout()->draw(&painter, context);
            painter.restore();
        }
    } // the painter and the writer finish the file when they go
    return bytes;
}

} // namespace kz::report
