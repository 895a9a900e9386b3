#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <stdexcept>
#include <vector>

namespace vantora {

// How a sheet column is laid out: its heading and the horizontal alignment of its cells (left,
// centre, right, or none of them for the spreadsheet's general alignment).
struct SheetColumn {
    QString heading;
    Qt::Alignment alignment = {};
};

// A workbook that could not be written; code() is the writer's error number.
class WorkbookError : public std::runtime_error {
  public:
    WorkbookError(int code, const QString& text)
        : std::runtime_error(text.toStdString()), code_(code) {}
    int code() const { return code_; }
    QString text() const { return QString::fromStdString(what()); }

  private:
    int code_;
};

// Called after each row written with the cells written so far and the cells in all; false stops
// the writing (the file is then not written).
using WorkbookProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes a new .xlsx file of one sheet: the headings in row 1 in bold with thin borders, the rows
// under them with thin borders, every column as wide as its longest text and aligned as asked. A
// cell that reads as a number (500, -200, 1,234 or 12.50; not 0300… nor an over-long figure) is
// written as a number shown the same way; any other text is written as it stands. Throws
// WorkbookError when the file cannot be written or the writing was stopped.
void WriteWorkbook(const QString& path, const QString& sheetName,
                   const std::vector<SheetColumn>& columns, const std::vector<QStringList>& rows,
                   const WorkbookProgress& progress = {});

}  // namespace vantora
