#pragma once

#include <QList>
#include <QTableView>

#include "data/GridModel.h"

namespace vantora {

class Database;

// A read-only grid over a statement: "S.NO" first, bold headings, whole rows selected, each column
// as wide as its heading and contents and the last one stretching. A pageable statement shows its
// first page, and the next pages as the user scrolls to the end.
class Grid : public QTableView {
    Q_OBJECT
  public:
    explicit Grid(QWidget* parent = nullptr);
    // Runs the statement (FillGrid) and shows its rows, each column by its declared kind. Throws
    // DbError.
    void Fill(Database& db, const Statement& statement);
    // Shows rows already read and formatted, under the given headings (no "S.NO" added).
    void ShowRows(const QStringList& headers, std::vector<QStringList> rows);
    // Column widths in twips, "S.NO" first; 0 hides a column. A column is widened to its heading
    // and the rows shown when they need more, and the last one takes the width that is left.
    void SetColumnWidthsTwips(const QList<int>& twips);
    GridModel* gridModel() const { return model_; }
    QString Cell(int row, int column) const { return model_->text(row, column); }

  private:
    static constexpr int kSizingRows = 100;    // rows read to size the columns
    static constexpr int kWidestTwips = 6000;  // the widest a column is made on its own

    void ResetColumns();
    void SizeColumns();

    GridModel* model_;
    QList<int> widths_;
};

}  // namespace vantora
