#include "widgets/Grid.h"

#include <QAction>
#include <QHeaderView>

#include "widgets/EntryHelpers.h"
#include "widgets/GridExport.h"
#include "widgets/Messages.h"

namespace vantora {

Grid::Grid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    setAlternatingRowColors(true);
    // The next page is read as the user scrolls; a failure there has no caller to catch it.
    connect(model_, &GridModel::fetchFailed, this, [this](const QString& error) {
        Messages::Error(this, window()->windowTitle(), error);
    });
    // Any list can be taken to a spreadsheet from its context menu.
    auto* exportAction = new QAction(QStringLiteral("Export to Excel"), this);
    exportAction->setObjectName(QStringLiteral("actExportExcel"));
    connect(exportAction, &QAction::triggered, this,
            [this] { ExportGridToExcel(this, this, nullptr, window()->windowTitle()); });
    addAction(exportAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void Grid::Fill(Database& db, const Statement& statement) {
    model_->Fill(db, statement);
    ResetColumns();
}

void Grid::ShowRows(const QStringList& headers, std::vector<QStringList> rows) {
    model_->ShowRows(headers, std::move(rows));
    ResetColumns();
}

void Grid::ResetColumns() {
    const int standard = TwipsToPixels(this, 1500);
    for (int c = 0; c < model_->columnCount(); ++c) {
        setColumnHidden(c, false);
        setColumnWidth(c, standard);
    }
    if (!widths_.isEmpty()) SetColumnWidthsTwips(widths_);
}

void Grid::SetColumnWidthsTwips(const QList<int>& twips) {
    widths_ = twips;
    for (int c = 0; c < twips.size() && c < model_->columnCount(); ++c) {
        setColumnHidden(c, twips[c] == 0);
        if (twips[c] > 0) setColumnWidth(c, TwipsToPixels(this, twips[c]));
    }
}

}  // namespace vantora
