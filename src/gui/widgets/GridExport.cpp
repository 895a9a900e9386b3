/*
 * Writes a grid's visible columns and all of its rows to a new workbook, then opens it. Rows the
 * model has not yet fetched are pulled in first. Cells are copied as their displayed text, and
 * each column's alignment comes from the first row. The export folder and the opener are
 * process-wide settings held in function-local statics; they default to the temporary folder and
 * the desktop's handler.
 */
#include "widgets/GridExport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QUrl>

#include "reports/Workbook.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {

namespace {

QString& FolderSetting() {
    static QString folder;
    return folder;
}

GridExport::Opener& OpenerSetting() {
    static GridExport::Opener opener;
    return opener;
}

// A file name from a screen's name: letters, digits, blanks and dashes, then the time.
QString FileNameFor(const QString& name) {
    QString base = name;
    // Each run of other characters becomes one blank, and simplified trims and collapses blanks,
    // so "Sales / Q1" becomes "Sales Q1". A name with nothing left becomes Export.
    base.replace(QRegularExpression(QStringLiteral(R"([^\w \-]+)"),
                                    QRegularExpression::UseUnicodePropertiesOption),
                 QStringLiteral(" "));
    base = base.simplified();
    if (base.isEmpty()) base = QStringLiteral("Export");
    return base + QLatin1Char(' ') +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")) +
           QStringLiteral(".xlsx");
}

}  // namespace

void GridExport::SetFolder(const QString& folder) {
    FolderSetting() = folder;
}

QString GridExport::Folder() {
    return FolderSetting().isEmpty() ? QDir::tempPath() : FolderSetting();
}

void GridExport::SetOpener(Opener opener) {
    OpenerSetting() = std::move(opener);
}

void GridExport::Open(const QString& path) {
    if (OpenerSetting()) {
        OpenerSetting()(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString ExportGridToExcel(QWidget* parent, Grid* grid, QProgressBar* bar, const QString& name) {
    QAbstractItemModel* model = grid->model();
    // Rows not yet scrolled to are read first, so that the workbook holds the whole list.
    while (model->canFetchMore({})) {
        const int before = model->rowCount();
        model->fetchMore({});
        // Stops when a fetch adds no rows, so a model that keeps claiming more cannot loop
        // forever.
        if (model->rowCount() == before) break;
    }
    const int rowCount = model->rowCount();
    std::vector<int> shown;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) shown.push_back(c);
    if (bar) {
        // The bar counts cells, and its maximum is at least one so that an empty grid still gets a
        // valid range.
        bar->setRange(0, std::max(1, rowCount * int(shown.size())));
        bar->setValue(0);
        bar->show();
    }
    if (rowCount == 0 || shown.empty()) {
        Messages::Error(parent, QStringLiteral("Export"), QStringLiteral("Zero records to export"));
        if (bar) bar->hide();
        return {};
    }

    std::vector<SheetColumn> columns;
    for (int c : shown) {
        // Alignment is read from the first row only and used for the whole column.
        const QVariant alignment = model->index(0, c).data(Qt::TextAlignmentRole);
        columns.push_back(
            {model->headerData(c, Qt::Horizontal).toString(),
             alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::Alignment()});
    }
    std::vector<QStringList> rows;
    rows.reserve(size_t(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        QStringList row;
        for (int c : shown) row << model->index(r, c).data().toString();
        rows.push_back(std::move(row));
    }

    // The folder is created when missing. The file name carries the time to the second, so exports
    // made in different seconds get different names.
    QDir().mkpath(GridExport::Folder());
    const QString path = QDir(GridExport::Folder()).filePath(FileNameFor(name));
    try {
        QElapsedTimer shownAt;
        shownAt.start();
        WriteWorkbook(path, name, columns, rows, [bar, &shownAt](qint64 done, qint64) {
            // The window keeps drawing while a long list is written.
            if (shownAt.elapsed() >= 50) {
                if (bar) bar->setValue(int(done));
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                shownAt.restart();
            }
            return true;
        });
    } catch (const WorkbookError& e) {
        if (bar) bar->hide();
        Messages::Error(parent, QString::number(e.code()), e.text());
        return {};
    }
    if (bar) {
        bar->setValue(bar->maximum());
        bar->hide();
    }
    GridExport::Open(path);
    return path;
}

}  // namespace vantora
