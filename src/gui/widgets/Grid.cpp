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
    // A number or a name stays on its line; the last column takes the width that is left.
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    horizontalHeader()->setStretchLastSection(true);
    // Sizing to the contents reads the rows already shown (the first page of a long list), and of
    // those no more than this many.
    horizontalHeader()->setResizeContentsPrecision(kSizingRows);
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
    for (int c = 0; c < model_->columnCount(); ++c) setColumnHidden(c, false);
    if (!widths_.isEmpty())
        SetColumnWidthsTwips(widths_);
    else
        SizeColumns();
}

void Grid::SetColumnWidthsTwips(const QList<int>& twips) {
    widths_ = twips;
    for (int c = 0; c < twips.size() && c < model_->columnCount(); ++c)
        setColumnHidden(c, twips[c] == 0);
    SizeColumns();
}

void Grid::SizeColumns() {
    // Each column as wide as its heading and the widest of the rows shown, never narrower than the
    // width it was given and never wider than a good part of the screen.
    const int widest = TwipsToPixels(this, kWidestTwips);
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        const int given = c < widths_.size() ? TwipsToPixels(this, widths_[c]) : 0;
        const int needed = qMax(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
        setColumnWidth(c, qMax(given, qMin(needed, widest)));
    }
}

}  // namespace vantora
