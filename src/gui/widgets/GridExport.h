#pragma once

#include <QString>
#include <functional>

class QProgressBar;
class QWidget;

namespace vantora {

class Grid;

// "Export to Excel": the grid's columns as the user sees them (hidden ones left out) and all its
// rows, also those not yet scrolled to, go into a new workbook in the export folder, which is then
// opened. The bar, when given, shows the cells written. An empty grid gives "Zero records to
// export"; a failure is told in an error box titled with its number. Returns the file written, or
// an empty text.
QString ExportGridToExcel(QWidget* parent, Grid* grid, QProgressBar* bar, const QString& name);

class GridExport {
  public:
    // Where workbooks go (the data folder's Exports folder, set at start-up; the temporary folder
    // until then).
    static void SetFolder(const QString& folder);
    static QString Folder();
    // How a written workbook is opened: with the desktop's program for it, unless a test records
    // it instead.
    using Opener = std::function<void(const QString& path)>;
    static void SetOpener(Opener opener);
    static void Open(const QString& path);
};

}  // namespace vantora
