// Grids size their columns to their headings and contents, so that numbers and names show whole
// on one line, hide the columns given no width, and let the last column take the width that is
// left; a long list is sized by its first page, without reading the rest.
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSqlQuery>

#include "app/Session.h"
#include "data/Database.h"
#include "fixtures/DbFixture.h"
#include "masterdata/frmAdd.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class GridColumns : public DbTest {
  protected:
    void AddCustomers(int count) {
        Transaction tx(db());
        QSqlQuery insert = db().Prepare(QStringLiteral(
            "INSERT INTO Customers (CID, CName, Contact, WAPN, Add2, Balance, Status) "
            "VALUES (?, ?, ?, ?, ?, 0, 1)"));
        for (int i = 1; i <= count; ++i)
            db().Run(insert, {i, QStringLiteral("Muhammad Tahir Mehmood %1").arg(i),
                              QStringLiteral("0300-1234567"), QStringLiteral("+92 300 1234567"),
                              QStringLiteral("House 12, Street 4, Gulberg III, Lahore")});
        tx.Commit();
    }
    Session session_;
};

// Whether the cell's text fits its column as shown, without being cut.
bool ShownWhole(const Grid* grid, int row, int column) {
    const QString text = grid->Cell(row, column);
    const int needed = QFontMetrics(grid->font()).horizontalAdvance(text);
    return grid->columnWidth(column) > needed;
}

TEST_F(GridColumns, CustomersShowWholeOnOneLineAndTheLastColumnStretches) {
    AddCustomers(GridModel::kPageRows * 3);
    session_.userRightsSet.insert(QStringLiteral("MST_SAVE"));
    AppContext ctx{db(), session_, DataDir()};
    frmAdd screen(ctx);
    screen.resize(1366, 700);
    screen.show();
    auto* grid = screen.findChild<Grid*>(QStringLiteral("MSCst"));
    ASSERT_NE(grid, nullptr);
    QApplication::processEvents();
    // The first page only was read to size the columns.
    EXPECT_EQ(grid->gridModel()->rowCount(), GridModel::kPageRows);
    ASSERT_EQ(grid->gridModel()->headers().size(), 8);
    EXPECT_TRUE(grid->isColumnHidden(0));  // given no width
    EXPECT_FALSE(grid->wordWrap());
    for (int column = 1; column < 8; ++column) {
        SCOPED_TRACE(grid->gridModel()->headers().value(column).toStdString());
        EXPECT_TRUE(ShownWhole(grid, 0, column)) << grid->Cell(0, column).toStdString();
        EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column));
    }
    // The columns fill the grid's width: the last one takes what is left.
    int used = 0;
    for (int column = 0; column < 8; ++column)
        if (!grid->isColumnHidden(column)) used += grid->columnWidth(column);
    EXPECT_GE(used, grid->viewport()->width());
}

}  // namespace
