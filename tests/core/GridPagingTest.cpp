// A grid reads a long search a page at a time and fetches the rest as the user scrolls, without
// repeating or skipping a row, whatever else runs on the connection between pages.
#include <QSqlQuery>
#include <set>

#include "data/Database.h"
#include "data/GridModel.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class GridPaging : public DbTest {
  protected:
    // 250 customers in few balances and fewer names, so that pages split runs of equal keys.
    void AddCustomers(int count) {
        Transaction tx(db());
        QSqlQuery insert = db().Prepare(QStringLiteral(
            "INSERT INTO Customers (CID, CName, Contact, Balance, Status) VALUES (?, ?, ?, ?, 1)"));
        for (int i = 1; i <= count; ++i)
            db().Run(insert,
                     {i, QStringLiteral("Name %1").arg(i % 4), QStringLiteral("0300-%1").arg(i),
                      Money::FromWhole(100 * (i % 3)).ToDb()});
        tx.Commit();
    }
    QList<qint64> AllIds(const Statement& s) {
        QSqlQuery q = db().Exec(s.sql, s.params);
        QList<qint64> ids;
        while (q.next()) ids << q.value(0).toLongLong();
        return ids;
    }
};

TEST_F(GridPaging, ScrollingFetchesEveryRowOnceInOrder) {
    AddCustomers(250);
    const Statement search = CustomerSearch(db().dialect(), QString(), StatusFilter::Active);
    GridModel model;
    int inserted = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) {
                         EXPECT_EQ(first, model.rowCount() - (last - first + 1));
                         inserted += last - first + 1;
                     });
    model.Fill(db(), search);
    EXPECT_EQ(model.rowCount(), GridModel::kPageRows);
    EXPECT_TRUE(model.canFetchMore());
    // Other statements on the same connection between pages do not disturb the next page.
    db().Exec(QStringLiteral("UPDATE Sysop SET Valu1=Valu1 WHERE NBR=1"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Customers")).toInt(), 250);
    while (model.canFetchMore()) model.fetchMore();
    ASSERT_EQ(model.rowCount(), 250);
    EXPECT_EQ(inserted, 250 - GridModel::kPageRows);
    const QList<qint64> expected = AllIds(search);
    std::set<qint64> seen;
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(model.text(row, 0), QString::number(row + 1));  // S.NO keeps counting
        EXPECT_EQ(model.text(row, 1).toLongLong(), expected.value(row)) << row;
        seen.insert(model.text(row, 1).toLongLong());
    }
    EXPECT_EQ(seen.size(), 250u);
    model.fetchMore();  // nothing more: no change
    EXPECT_EQ(model.rowCount(), 250);

    // A new search starts again from its first page.
    model.Fill(db(),
               CustomerSearch(db().dialect(), QStringLiteral("0300-1"), StatusFilter::Active));
    EXPECT_EQ(model.rowCount(), GridModel::kPageRows);
    EXPECT_EQ(model.text(0, 0), QStringLiteral("1"));
}

TEST_F(GridPaging, ExactPageAndUnpagedStatements) {
    AddCustomers(GridModel::kPageRows);
    GridModel model;
    model.Fill(db(), CustomerSearch(db().dialect(), QString(), StatusFilter::All));
    EXPECT_EQ(model.rowCount(), GridModel::kPageRows);
    EXPECT_FALSE(model.canFetchMore());  // the page held every row

    db().Exec(
        QStringLiteral("INSERT INTO Customers (CID, CName, Balance, Status) SELECT CID + 1000, "
                       "CName, Balance, Status FROM Customers"));
    Statement whole{QStringLiteral("SELECT CID, CName FROM Customers ORDER BY CID"),
                    {},
                    {ColumnKind::Count, ColumnKind::Text}};
    model.Fill(db(), whole);
    EXPECT_EQ(model.rowCount(),
              2 * GridModel::kPageRows);  // a statement that does not page is read whole
    EXPECT_FALSE(model.canFetchMore());
    EXPECT_EQ(model.text(2 * GridModel::kPageRows - 1, 0),
              QString::number(2 * GridModel::kPageRows));
}

}  // namespace
