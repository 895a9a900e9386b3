/*
 * Exercises the grid's Excel export through its context-menu action. SetUp sends exports to an
 * Exports folder under the test data directory and swaps the file opener and the message handler
 * for recorders, so opened_ gets one path per finished export and boxes_ each message text. One
 * test fills a pageable grid with 120 generated rows, fewer of which are loaded, and reads the
 * workbook back; the other exports an empty grid and expects a message and no file.
 */
#include <QAction>
#include <QDir>

#include "data/Statement.h"
#include "fixtures/DbFixture.h"
#include "fixtures/WorkbookReader.h"
#include "widgets/Grid.h"
#include "widgets/GridExport.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class GridExportTest : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        GridExport::SetFolder(QDir(DataDir()).filePath(QStringLiteral("Exports")));
        GridExport::SetOpener([this](const QString& path) { opened_ << path; });
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_ << box.text;
            return Answer::Ok;
        });
    }
    void TearDown() override {
        Messages::ClearHandler();
        // The recording opener captures this, so a no-op takes its place before the fixture is
        // destroyed.
        GridExport::SetOpener([](const QString&) {});
        DbTest::TearDown();
    }
    // What the user does: the grid's context menu entry.
    void ExportFromMenu(Grid& grid) {
        auto* action = grid.findChild<QAction*>(QStringLiteral("actExportExcel"));
        ASSERT_NE(action, nullptr);
        // The action must be one of the grid's own actions, not only a child object, to count as
        // the menu entry.
        ASSERT_TRUE(grid.actions().contains(action));
        action->trigger();
    }
    QStringList opened_;
    QStringList boxes_;
};

TEST_F(GridExportTest, TheWholeListGoesToTheWorkbookAsShownWithoutHiddenColumns) {
    Grid grid;
    grid.setWindowTitle(QStringLiteral("Bank and Transactions"));
    // More rows than one page: the workbook holds those not scrolled to as well.
    Statement rows;
    rows.sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
        "SELECT i AS NBR, 'Row ' || CAST(i AS VARCHAR(10)) AS Details, i * 10000 AS Amount FROM n "
        "ORDER BY i");
    rows.kinds = {ColumnKind::Count, ColumnKind::Text, ColumnKind::Money};
    rows.pageable = true;
    grid.Fill(db(), rows);
    // Four widths for three query columns: the leading column, given 0 twips, is hidden and must
    // stay out of the workbook.
    grid.SetColumnWidthsTwips({0, 600, 3000, 1200});
    grid.show();
    ASSERT_LT(grid.gridModel()->rowCount(), 120);

    ExportFromMenu(grid);
    ASSERT_EQ(opened_.size(), 1) << boxes_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(opened_[0].startsWith(
        QDir(DataDir()).filePath(QStringLiteral("Exports/Bank and Transactions "))));
    const auto read = ReadWorkbook(opened_[0]);
    // 121 rows: the heading row plus all 120 data rows.
    ASSERT_EQ(read.size(), 121u);
    ASSERT_EQ(read[0].size(), 3u);  // "S.NO" was hidden
    EXPECT_EQ(read[0][0].value.toString(), QStringLiteral("NBR"));
    EXPECT_EQ(read[0][1].value.toString(), QStringLiteral("Details"));
    EXPECT_EQ(read[0][2].value.toString(), QStringLiteral("Amount"));
    for (int r = 1; r <= 120; ++r) {
        EXPECT_EQ(read[r][0].value.toInt(), r);
        EXPECT_EQ(read[r][1].value.toString(), QStringLiteral("Row %1").arg(r));
        // The Money column exports the stored i * 10000 as i: row 3 stores 30000 and reads back 3.
        EXPECT_EQ(read[r][2].value.toInt(), r);
    }
}

TEST_F(GridExportTest, AnEmptyListSaysSoAndWritesNothing) {
    Grid grid;
    grid.ShowRows({QStringLiteral("NBR"), QStringLiteral("Details")}, {});
    ExportFromMenu(grid);
    EXPECT_EQ(boxes_, QStringList{QStringLiteral("Zero records to export")});
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_TRUE(QDir(GridExport::Folder()).entryList(QDir::Files).isEmpty());
}

}  // namespace
