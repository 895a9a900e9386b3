/*
 * Lays a Report out as HTML in a QTextDocument and paints it page by page onto a QPrinter, with a
 * footer showing the printing time and the page number. PreparePrinter sets the page size,
 * orientation and margins first. PaintReport then serves both the preview dialog, through its
 * paintRequested signal, and the PDF export. ReportPreview keeps its own copy of the report with
 * the printing time fixed once.
 */
#include "reports/ReportPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>

#include "widgets/Messages.h"

namespace vantora {
namespace {

void PreparePrinter(QPrinter& printer, const Report& report) {
    // A positive paperWidthMm selects a receipt roll and ignores landscape; zero or less gives an
    // A4 page in the report's orientation.
    if (report.paperWidthMm > 0) {
        // A receipt printer's roll: as long as an A4 page, its pages printed one after the other.
        const QSizeF roll(report.paperWidthMm,
                          QPageSize(QPageSize::A4).size(QPageSize::Millimeter).height());
        printer.setPageSize(QPageSize(roll, QPageSize::Millimeter, QStringLiteral("Receipt roll")));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(3, 4, 3, 4), QPageLayout::Millimeter);
    } else {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(report.landscape ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait);
        // QMarginsF takes left, top, right, bottom, so A4 keeps 12 mm on three sides and 10 mm at
        // the bottom.
        printer.setPageMargins(QMarginsF(12, 12, 12, 10), QPageLayout::Millimeter);
    }
    printer.setDocName(report.title);
    printer.setCreator(QStringLiteral("Vantora"));
}

}  // namespace

int PaintReport(const Report& source, QPrinter* printer) {
    // Works on a copy, so a missing printedAt can be filled without changing the caller's report.
    Report report = source;
    // One moment for the whole print, so every page and the header agree.
    if (!report.printedAt.isValid()) report.printedAt = QDateTime::currentDateTime();

    QPainter painter;
    if (!painter.begin(printer)) return 0;

    QTextDocument document;
    // Laying the document out against the printer makes its measurements match the printer's
    // resolution, so the page count agrees with what is painted.
    document.documentLayout()->setPaintDevice(printer);
    document.setHtml(RenderHtml(report));

    QFont footerFont(QStringLiteral("DejaVu Sans"));
    footerFont.setPointSizeF(7.5);
    const QFontMetricsF metrics(footerFont, printer);
    const QRectF paper = printer->pageLayout().paintRectPixels(printer->resolution());
    const qreal footerHeight = metrics.height() * 2;
    // Two footer lines are reserved. The body is the printable height minus those lines, and the
    // document is split into pages of exactly the body's size.
    const QSizeF body(paper.width(), paper.height() - footerHeight);
    document.setPageSize(body);
    const int pages = document.pageCount();

    const QString printed = PrintingDateText(report);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) printer->newPage();
        painter.save();
        painter.setClipRect(QRectF(QPointF(0, 0), body));
        // Each sheet shows one body-high slice of the document. For example, page index 1 with a
        // body 3000 pixels high is shifted up by 3000 and clipped in document space to 3000 to
        // 6000, so that slice lands at the top of the sheet.
        painter.translate(0, -page * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, page * body.height()), body);
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        // The footer is painted after restore, in sheet coordinates below the body: a rule half a
        // line down, then the date on the left and the page text on the right, both on the bottom
        // edge.
        const QRectF footer(0, body.height(), body.width(), footerHeight);
        painter.setPen(QPen(Qt::darkGray, 0));
        painter.drawLine(QPointF(footer.left(), footer.top() + metrics.height() * 0.5),
                         QPointF(footer.right(), footer.top() + metrics.height() * 0.5));
        painter.setPen(Qt::black);
        painter.setFont(footerFont);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, printed);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, PageNumberText(page + 1, pages));
    }
    painter.end();
    return pages;
}

bool SaveReportPdf(const Report& report, const QString& pdfPath, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    PreparePrinter(printer, report);
    // Success needs at least one page and a non-empty file. painter.end in PaintReport has
    // finished the file by the time its size is checked.
    if (PaintReport(report, &printer) > 0 && QFileInfo(pdfPath).size() > 0) return true;
    if (error)
        *error = QStringLiteral("The file \"%1\" could not be written.")
                     .arg(QDir::toNativeSeparators(pdfPath));
    return false;
}

ReportPreview::ReportPreview(const Report& report, QWidget* parent)
    : QPrintPreviewDialog(parent), report_(report) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report_.title.isEmpty() ? QStringLiteral("Report") : report_.title);
    // Fixed once here because paintRequested fires on every repaint of the preview, and each
    // repaint would otherwise stamp a new time.
    if (!report_.printedAt.isValid()) report_.printedAt = QDateTime::currentDateTime();
    PreparePrinter(*printer(), report_);
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PaintReport(report_, target); });

    auto* save = new QAction(QStringLiteral("Save as PDF"), this);
    save->setObjectName(QStringLiteral("actSavePdf"));
    connect(save, &QAction::triggered, this, &ReportPreview::SavePdf);
    // The save action goes on the dialog's own tool bar when one is found; otherwise it is only
    // added to the dialog.
    if (auto* toolbar = findChild<QToolBar*>()) {
        toolbar->addSeparator();
        toolbar->addAction(save);
    } else {
        addAction(save);
    }
    resize(900, 700);
}

void ReportPreview::SavePdf() {
    QString name = report_.title.trimmed();
    if (name.isEmpty()) name = QStringLiteral("Report");
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"),
                                                      name + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF files (*.pdf)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) return;
    QString error;
    if (!SaveReportPdf(report_, path, &error))
        Messages::Error(this, QStringLiteral("Save as PDF"), error);
}

void ShowReport(QWidget* parent, const Report& report) {
    auto* preview = new ReportPreview(report, parent);
    // The preview is modeless and deletes itself when closed, so the caller keeps no pointer to
    // it.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    preview->raise();
    preview->activateWindow();
}

}  // namespace vantora
