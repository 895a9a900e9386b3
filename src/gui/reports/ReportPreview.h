#pragma once

#include <QPrintPreviewDialog>
#include <QString>

#include "reports/Report.h"

class QPrinter;
class QWidget;

namespace vantora {

// The preview of a report, from which the user prints it or saves it as a PDF file.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
  public:
    explicit ReportPreview(const Report& report, QWidget* parent = nullptr);

    const Report& report() const { return report_; }

  private:
    void SavePdf();

    Report report_;
};

// Paints the report on the printer's pages; each page's footer shows the printing date and
// "Page N of M". Returns the number of pages, 0 when the printer could not be started.
int PaintReport(const Report& report, QPrinter* printer);

// Writes the report as an A4 PDF file. On failure returns false with the reason in error.
bool SaveReportPdf(const Report& report, const QString& pdfPath, QString* error);

// Opens the preview of a report and brings it to the front; it deletes itself when closed.
void ShowReport(QWidget* parent, const Report& report);

}  // namespace vantora
