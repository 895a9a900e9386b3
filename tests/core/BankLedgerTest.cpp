// What the bank screen shows of a bank: its deposit and withdrawal grids with the current balance,
// the report list of the Reports tab and the printed statement with its opening balance.
#include "accounts/BankLedger.h"
#include "app/Session.h"
#include "core/BankFixture.h"
#include "data/GridModel.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// The tests share one set of books. habib_ and meezan_ hold the codes that Books gives the two
// banks.
class BankLedgerView : public BankTest {
  protected:
    // The grid's rows as shown, "S.NO" left out.
    QList<QStringList> Shown(const Statement& statement) {
        GridModel model;
        model.Fill(db(), statement);
        QList<QStringList> rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < model.columnCount(); ++c) cells << model.text(r, c);
            rows << cells;
        }
        return rows;
    }
    // Fills the grid the same way Shown does and returns the captions without the first column's.
    QStringList Headers(const Statement& statement) {
        GridModel model;
        model.Fill(db(), statement);
        return model.headers().mid(1);
    }
    // Habib: 1000 on 5 Jan, 300 out on 20 Jan, 200 in on 1 Feb (dated back to 10 Jan, entered
    // last). Meezan: 40 in on 15 Jan.
    void Books() {
        habib_ = AddBank(QStringLiteral("Habib Bank"));
        meezan_ = AddBank(QStringLiteral("Meezan Bank"));
        // Entries take numbers 1 to 4 in call order. The first bank's running balance by number is
        // 1000, then 700 after number 3, then 900 after number 4, although number 4 is dated
        // before number 3.
        Deposit(habib_, QStringLiteral("1000"), QDate(2025, 1, 5));
        Deposit(meezan_, QStringLiteral("40"), QDate(2025, 1, 15));
        Withdraw(habib_, QStringLiteral("300"), QDate(2025, 1, 20));
        Deposit(habib_, QStringLiteral("200"), QDate(2025, 1, 10));
    }
    BankReportCriteria Criteria(QDate from, QDate to,
                                BankEntryFilter filter = BankEntryFilter::All) {
        // The label is the bank's list item, its code then six spaces then its name. The statement
        // prints it after "Bank : ".
        return {habib_, QStringLiteral("1      Habib Bank"), from, to, filter};
    }

    qint64 habib_ = 0, meezan_ = 0;
};

TEST_F(BankLedgerView, GridsShowEachKindOfTheBankWithItsBalance) {
    Books();
    EXPECT_EQ(Headers(BankLedger(BankEntryKind::Deposit, habib_)),
              (QStringList{"SNo", "Dated", "Details", "Deposite", "Balance"}));
    // Each grid keeps only its own kind, yet its Balance column is the running balance over all
    // entries in number order: number 4 shows 900, that is 1000 - 300 + 200.
    EXPECT_EQ(Shown(BankLedger(BankEntryKind::Deposit, habib_)),
              (QList<QStringList>{{"1", "05-Jan-2025", "Cash", "1000", "1000"},
                                  {"4", "10-Jan-2025", "Cash", "200", "900"}}));
    EXPECT_EQ(Headers(BankLedger(BankEntryKind::Withdrawal, habib_)),
              (QStringList{"SNo", "Dated", "Details", "Withdrawal", "Balance"}));
    EXPECT_EQ(Shown(BankLedger(BankEntryKind::Withdrawal, habib_)),
              (QList<QStringList>{{"3", "20-Jan-2025", "Cash", "300", "700"}}));
    EXPECT_TRUE(Shown(BankLedger(BankEntryKind::Withdrawal, meezan_)).isEmpty());
    // The current balance text has two decimals, while a bank with no entries shows a plain 0.
    EXPECT_EQ(CurrentBalanceText(db(), habib_), QStringLiteral("900.00"));
    EXPECT_EQ(CurrentBalanceText(db(), meezan_), QStringLiteral("40.00"));
    EXPECT_EQ(CurrentBalanceText(db(), AddBank(QStringLiteral("Empty"))), QStringLiteral("0"));
}

TEST_F(BankLedgerView, ReportListTakesTheBankTheDaysAndTheKind) {
    Books();
    const QStringList headers = Headers(QryDes(Criteria(QDate(2025, 1, 1), QDate(2025, 1, 31))));
    EXPECT_EQ(headers,
              (QStringList{"NBR", "Dated", "Details", "AmountIn", "AmountOut", "Balance"}));
    const QStringList first = {"1", "05-Jan-2025", "Cash", "1000", "0", "1000"};
    const QStringList out = {"3", "20-Jan-2025", "Cash", "0", "300", "700"};
    const QStringList last = {"4", "10-Jan-2025", "Cash", "200", "0", "900"};
    // From the 6th to the 19th only number 4 (the 10th) is kept, though it was entered after
    // number 3 of the 20th. A December range gives nothing. Each row shows 0 in the column of the
    // side the entry is not on.
    const struct {
        QDate from, to;
        BankEntryFilter filter;
        QList<QStringList> rows;
    } cases[] = {
        {QDate(2025, 1, 1),
         QDate(2025, 1, 31),
         BankEntryFilter::All,
         {first, out, last}},  // in entry order
        {QDate(2025, 1, 5),
         QDate(2025, 1, 10),
         BankEntryFilter::All,
         {first, last}},  // both days whole
        {QDate(2025, 1, 6), QDate(2025, 1, 19), BankEntryFilter::All, {last}},
        {QDate(2025, 1, 1), QDate(2025, 1, 31), BankEntryFilter::Deposits, {first, last}},
        {QDate(2025, 1, 1), QDate(2025, 1, 31), BankEntryFilter::Withdrawals, {out}},
        {QDate(2024, 12, 1), QDate(2024, 12, 31), BankEntryFilter::All, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " +
                     c.to.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(Shown(QryDes(Criteria(c.from, c.to, c.filter))), c.rows);
    }
    BankReportCriteria none = Criteria(QDate(2025, 1, 1), QDate(2025, 1, 31));
    // With no bank chosen the list is empty rather than listing every bank.
    none.bank = 0;
    EXPECT_TRUE(Shown(QryDes(none)).isEmpty());
}

TEST_F(BankLedgerView, OpeningBalanceIsThatOfTheLastEntryBeforeTheFirstDay) {
    Books();
    // Only entries dated strictly before the day count, and the highest number among them wins.
    // From the 21st, numbers 1, 3 and 4 qualify, and number 4 gives 900, not the 700 of the latest
    // date. Where nothing qualifies the text has two spaces before 0.
    const struct {
        QDate from;
        const char* text;
    } cases[] = {
        {QDate(2025, 1, 5), "Opening Balance :  0"},  // nothing before the first transaction
        {QDate(2024, 6, 1), "Opening Balance :  0"},
        {QDate(2025, 1, 6), "Opening Balance : 1000"},
        // Before the 15th: the 5th and the 10th (entered last) count; the last entered wins.
        {QDate(2025, 1, 15), "Opening Balance : 900"},
        {QDate(2025, 1, 21), "Opening Balance : 900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(OpeningBalanceText(db(), habib_, c.from), QLatin1String(c.text));
    }
    // Nothing precedes the 5th, so the opening balance itself is empty rather than zero.
    EXPECT_FALSE(OpeningBankBalance(db(), habib_, QDate(2025, 1, 5)));
    // 40 in and 100 out leaves -60. A bank balance may go below zero and keeps its sign in the
    // text.
    Withdraw(meezan_, QStringLiteral("100"), QDate(2025, 1, 16));
    EXPECT_EQ(OpeningBalanceText(db(), meezan_, QDate(2025, 2, 1)),
              QStringLiteral("Opening Balance : -60"));
}

TEST_F(BankLedgerView, StatementShowsTheCriteriaTheOpeningBalanceAndTheTotals) {
    Books();
    Session session;
    session.businessName = QStringLiteral("Qasim Electronics");
    // The range from the 6th leaves out number 1 of the 5th, so the opening balance is 1000 and
    // the rows are numbers 3 and 4. The reporting date comes from the last argument, not from
    // today.
    const Report report = rptBankStat(
        db(), session, DataDir(),
        Criteria(QDate(2025, 1, 6), QDate(2025, 1, 31), BankEntryFilter::All), QDate(2025, 2, 3));
    EXPECT_EQ(report.title, QStringLiteral("BANK ACCOUNT DETAILS"));
    EXPECT_EQ(report.header.businessName, QStringLiteral("Qasim Electronics"));
    // Dates in the heading are day/month/year, while the cells and the reporting date use the
    // day-month name-year form.
    EXPECT_EQ(report.headingLines,
              (QStringList{"Bank : 1      Habib Bank",
                           "From : 06/01/2025   To :31/01/2025,   Type : All Type Transactions",
                           "Opening Balance : 1000"}));
    ASSERT_EQ(report.fields.size(), 1);
    EXPECT_EQ(report.fields[0].caption + report.fields[0].value,
              QStringLiteral("Reporting Date :03-Feb-2025"));
    QStringList headings;
    for (const ReportColumn& column : report.columns) headings << column.heading;
    EXPECT_EQ(headings,
              (QStringList{"NBR", "Date", "Details", "Deposite", "Withdrawal", "Balance"}));
    ASSERT_EQ(report.rows.size(), 2);
    QStringList cells;
    for (int c = 0; c < report.columns.size(); ++c)
        cells << FormatCell(report.rows[1][c], report.columns[c].format);
    EXPECT_EQ(cells, (QStringList{"4", "10-Jan-2025", "Cash", "200", "0", "900"}));
    // Totals add only the rows shown: 200 deposited and 300 withdrawn. The Balance column gets no
    // total.
    EXPECT_EQ(ColumnTotalText(report, 3), QStringLiteral("200"));
    EXPECT_EQ(ColumnTotalText(report, 4), QStringLiteral("300"));
    EXPECT_TRUE(ColumnTotalText(report, 5).isEmpty());

    const Report deposits =
        rptBankStat(db(), session, DataDir(),
                    Criteria(QDate(2025, 1, 1), QDate(2025, 1, 31), BankEntryFilter::Deposits),
                    QDate(2025, 2, 3));
    EXPECT_EQ(deposits.headingLines[1],
              QStringLiteral("From : 01/01/2025   To :31/01/2025,   Type : Deposite"));
    EXPECT_EQ(deposits.headingLines[2], QStringLiteral("Opening Balance :  0"));
    // The month's deposits are 1000 and 200, printed with a thousands separator. The withdrawal
    // column still totals 0.
    EXPECT_EQ(ColumnTotalText(deposits, 3), QStringLiteral("1,200"));
    EXPECT_EQ(ColumnTotalText(deposits, 4), QStringLiteral("0"));
}

}  // namespace
