/*
 * Checks that every grid and report statement shows each column by the kind it declares, not by
 * the name the column happens to have. The fixture's SetUp fills every table the statements read
 * with one row of known values. GridRows fills a GridModel from a Statement and reads its text
 * back, while ReportRows formats each cell of a built Report with its column's CellFormat. The
 * last test checks that the declared kinds must match the columns one for one, and that a report
 * refuses a format that would misread its column's kind.
 */
#include <QStringList>

#include "app/Session.h"
#include "app/Users.h"
#include "data/GridModel.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"
#include "masterdata/Profiles.h"
#include "masterdata/Registers.h"
#include "reports/Report.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// One row of known values in every table a statement reads: the amounts are 1234.5678 (10,000
// times too large or too small as soon as a reader mistakes their kind), the dates fall on
// 05-Mar-2024, the keys are five-digit counts and the yes/no columns hold -1 and 0.
class ColumnKinds : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A fatal failure in the base setup leaves no database to fill, so no rows are inserted.
        if (HasFatalFailure()) return;
        // The same amount goes into customers, workers and suppliers, so every money column in a
        // grid shows 1234.5678.
        const QVariant amount = M("1234.5678").ToDb();
        // These three tables are emptied first so that each list holds only the rows below.
        for (const char* table : {"PayMethods", "Formula", "USR"})
            db().Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Status 1 makes the customer active, and the time 14:07:09 is what the profile prints as
        // 02:07:09 PM.
        db().Exec(QStringLiteral("INSERT INTO Customers (CID, CName, FName, RDate, CNIC, Contact, WAPN, Alternate, email, "
                                 "Occupation, MInc, Add1, Add2, Balance, Status) VALUES (12345, 'Nadia', 'Aslam', ?, "
                                 "'35202-1234567-1', '0300-1234567', '0301-7654321', '042-111', 'n@x.pk', 'Teacher', "
                                 "25000.5, 'Street 1', 'Town 2', ?, 1)"),
                  {QStringLiteral("2024-03-05 14:07:09"), amount});
        db().Exec(QStringLiteral("INSERT INTO Guarantors (GNID, GName, FName, RDate, CNIC, Contact, WAPN, Occupation, \"Add\") "
                                 "VALUES (23456, 'Bilal', 'Khan', ?, '35202-7654321-3', '0302-1111111', '0303-2222222', "
                                 "'Clerk', 'Street 9')"),
                  {QStringLiteral("2024-03-05 09:30:00")});
        db().Exec(QStringLiteral("INSERT INTO PayMethods (PyMID, PayMethod, RefName, AccNo, AccTitle) "
                                 "VALUES (34567, 'EasyPaisa', 'Telenor', '0345-1', 'Nadia')"));
        db().Exec(QStringLiteral("INSERT INTO Formula (FID, FName, Markup) VALUES (45678, 'Weekly', 12.5)"));
        // Act -1 and Cont 0 are the yes/no values. WBal and AdvBal hold 99.5 and 0.25 to show that
        // small amounts keep their decimals.
        db().Exec(QStringLiteral("INSERT INTO Workers (WID, WName, Contact, CNIC, Address, Wages, JoinDate, Act, Cont, WBal, "
                                 "AdvBal) VALUES (56789, 'Aslam', '0304-3333333', '35202-5555555-5', 'Street 5', ?, ?, -1, "
                                 "0, ?, ?)"),
                  {amount, QStringLiteral("2024-03-05 00:00:00"), M("99.5").ToDb(), M("0.25").ToDb()});
        // Act 0 is the supplier's no.
        db().Exec(QStringLiteral("INSERT INTO Suppliers (SID, SName, Contact, Address, Balance, Act) "
                                 "VALUES (67890, 'Hafiz Traders', '042-222', 'Mall Road', ?, 0)"),
                  {amount});
        // Admin keeps UID 1 and is active and Clerk is inactive, so each user filter has exactly
        // the row it should find.
        db().Exec(QStringLiteral("INSERT INTO USR (UID, UName, PW, Act) VALUES (1, 'Admin', NULL, -1), "
                                 "(78901, 'Clerk', NULL, 0)"));
    }

    // The rows a grid shows for the statement, "S.NO" left out.
    QList<QStringList> GridRows(const Statement& statement) {
        GridModel grid;
        grid.Fill(db(), statement);
        QList<QStringList> rows;
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList row;
            // Column 0 is the serial number, so reading starts at 1.
            for (int c = 1; c < grid.columnCount(); ++c) row << grid.text(r, c);
            rows << row;
        }
        return rows;
    }

    // The rows a report prints, each cell in its column's format.
    static QList<QStringList> ReportRows(const Report& report) {
        QList<QStringList> rows;
        for (const QVariantList& values : report.rows) {
            QStringList row;
            // values.value(c) yields an invalid QVariant when a row holds fewer values than there
            // are columns.
            for (int c = 0; c < report.columns.size(); ++c) row << FormatCell(values.value(c), report.columns[c].format);
            rows << row;
        }
        return rows;
    }
};

// Joins each row with " | " and the rows with line breaks, so a failed comparison prints readable
// rows.
std::string Show(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) lines << row.join(QStringLiteral(" | "));
    return lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ColumnKinds, EveryGridStatementShowsEachColumnByItsKind) {
    const Dialect& d = db().dialect();
    using Rows = QList<QStringList>;
    // A grid shows money raw (1234.5678), and the customer's status 1 shows as "Yes".
    const Rows customer = {{"12345", "Nadia", "0300-1234567", "0301-7654321", "Town 2", "1234.5678", "Yes"}};
    // The worker's JoinDate shows as a date with no time, and Act -1 shows as "True".
    const Rows worker = {{"56789", "Aslam", "0304-3333333", "35202-5555555-5", "Street 5", "1234.5678", "05-Mar-2024",
                          "99.5", "0.25", "True"}};
    const struct {
        const char* name;
        Statement statement;
        Rows expected;
    } cases[] = {
        {"customers", CustomerSearch(d, QString(), StatusFilter::All), customer},
        {"customers found", CustomerSearch(d, QStringLiteral("nad"), StatusFilter::Active), customer},
        {"customers none", CustomerSearch(d, QStringLiteral("Town"), StatusFilter::NonActive), {}},
        {"guarantors", GuarantorSearch(d, QStringLiteral("street")),
         {{"23456", "Bilal", "35202-7654321-3", "0302-1111111", "0303-2222222", "Street 9"}}},
        {"payment methods", PayMethodList(), {{"34567", "EasyPaisa", "Telenor", "0345-1", "Nadia"}}},
        {"formulas", FormulaList(), {{"45678", "Weekly", "12.5"}}},
        {"workers", WorkerSearch(d, QString(), StatusFilter::All), worker},
        {"workers found", WorkerSearch(d, QStringLiteral("asl"), StatusFilter::Active), worker},
        {"workers none", WorkerSearch(d, QString(), StatusFilter::NonActive), {}},
        {"suppliers", SupplierList(), {{"67890", "Hafiz Traders", "042-222", "Mall Road", "1234.5678", "False"}}},
        {"users", UsersGridSql(UserFilter::All), {{"1", "Admin", "True"}, {"78901", "Clerk", "False"}}},
        {"active users", UsersGridSql(UserFilter::ActiveOnly), {{"1", "Admin", "True"}}},
        {"inactive users", UsersGridSql(UserFilter::NonActive), {{"78901", "Clerk", "False"}}},
    };
    // The customer is active, so the NonActive search finds nothing even though "Town" matches its
    // address.
    for (const auto& c : cases) {
        // Names the case in every failure message of this pass.
        SCOPED_TRACE(c.name);
        const Rows rows = GridRows(c.statement);
        EXPECT_EQ(rows, c.expected) << Show(rows);
    }
}

TEST_F(ColumnKinds, EveryReportStatementPrintsEachColumnByItsKind) {
    const Session session;
    using Rows = QList<QStringList>;
    const struct {
        const char* name;
        std::optional<Report> report;
        Rows expected;
    } cases[] = {
        {"workers list", rptWorkers(db(), session, DataDir()),
         {{"56789", "Aslam", "0304-3333333", "Street 5", "1,235", "Active"}}},
        {"suppliers list", rptSuppliers(db(), session, DataDir()),
         {{"67890", "Hafiz Traders", "042-222", "Mall Road", "1,235", "N.A."}}},
        {"customer profile", CustomerProfile(db(), session, DataDir(), 12345),
         {{"12345", "Nadia", "05-Mar-2024, 02:07:09 PM", "Aslam", "35202-1234567-1", "0300-1234567", "0301-7654321",
           "042-111", "n@x.pk", "Teacher", "25000.5", "Street 1", "Town 2"}}},
        {"guarantor profile", GuarantorProfile(db(), session, DataDir(), 23456),
         {{"23456", "Bilal", "05-Mar-2024, 09:30:00 AM", "Khan", "35202-7654321-3", "0302-1111111", "0303-2222222",
           "Clerk", "Street 9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional means the report could not be built, and ASSERT stops the test there.
        ASSERT_TRUE(c.report.has_value());
        const Rows rows = ReportRows(*c.report);
        EXPECT_EQ(rows, c.expected) << Show(rows);
    }
    // The statements behind them are the ones their grids would show the same way.
    EXPECT_EQ(GridRows(WorkersReportStatement()),
              (Rows{{"56789", "Aslam", "0304-3333333", "Street 5", "1234.5678", "Active"}}));
    // Column 10 of the customer profile is MInc, shown as the plain number 25000.5 and not as
    // money.
    EXPECT_EQ(GridRows(CustomerProfileStatement(12345)).value(0).value(10), QStringLiteral("25000.5"));
    EXPECT_EQ(GridRows(GuarantorProfileStatement(23456)).value(0).value(2), QStringLiteral("05-Mar-2024, 09:30:00 AM"));
}

TEST_F(ColumnKinds, TheDeclaredKindDecidesWhateverTheColumnIsCalled) {
    using K = ColumnKind;
    // Money under a name no table uses, a count named like a money column, a date under a plain
    // alias, a yes/no from an expression, and Null in every kind.
    const Statement statement{
        QStringLiteral("SELECT Balance AS Owed, (SELECT COUNT(*) FROM Customers) AS Total, RDate AS Whenever, "
                       "CASE WHEN Status=1 THEN -1 ELSE 0 END AS Flag, MInc AS Wages, NULL AS Missing "
                       "FROM Customers WHERE CID=?"),
        {12345},
        {K::Money, K::Count, K::DateTime, K::YesNo, K::Number, K::Date}};
    // Balance declared Money shows 1234.5678, the count of the one customer shows 1, RDate shows
    // as date and time, the CASE value -1 shows "True", and MInc shows as a number.
    EXPECT_EQ(GridRows(statement),
              (QList<QStringList>{{"1234.5678", "1", "05-Mar-2024, 02:07:09 PM", "True", "25000.5", "0"}}));

    // A statement must declare the kind of every column, no more and no fewer.
    for (const QList<ColumnKind>& kinds : {QList<ColumnKind>{}, statement.kinds.mid(0, 5), statement.kinds + QList{K::Text}}) {
        GridModel grid;
        EXPECT_THROW(grid.Fill(db(), {statement.sql, statement.params, kinds}), DbError) << kinds.size();
    }

    // A report column cannot print a value of a kind it would misread.
    const Statement amounts{QStringLiteral("SELECT CID, Balance FROM Customers"), {}, {K::Count, K::Money}};
    // Printing the count column in a whole-money format throws.
    EXPECT_THROW(ReportFromStatement(db(), amounts,
                                     {{QStringLiteral("ID"), CellFormat::MoneyWhole}, {QStringLiteral("Balance"), CellFormat::MoneyWhole}}),
                 DbError);
    // An integer format on the money column throws as well.
    EXPECT_THROW(ReportFromStatement(db(), amounts,
                                     {{QStringLiteral("ID"), CellFormat::Integer}, {QStringLiteral("Balance"), CellFormat::Integer}}),
                 DbError);
    // Integer fits the count, and Text prints the money as stored, 1234.5678.
    const Report printed = ReportFromStatement(
        db(), amounts, {{QStringLiteral("ID"), CellFormat::Integer}, {QStringLiteral("Balance"), CellFormat::Text}});
    EXPECT_EQ(ReportRows(printed), (QList<QStringList>{{"12345", "1234.5678"}}));
}

}  // namespace
