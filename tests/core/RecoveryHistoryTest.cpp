#include <QSqlQuery>

#include "core/RecoveryFixture.h"
#include "deals/Balances.h"
#include "recovery/AccountHistory.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class RecoveryHistory : public RecoveryTest {
  protected:
    // The rows of a statement, each cell as the grid shows it, joined by "|".
    QStringList Rows(const Statement& s) {
        QSqlQuery q = db().Exec(s.sql, s.params);
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < s.kinds.size(); ++i) cells << ColumnText(q.value(i), s.kinds[i]);
            rows << cells.join(u'|');
        }
        return rows;
    }
    QStringList Column(const Statement& s, int column) {
        QStringList values;
        for (const QString& row : Rows(s)) values << row.section(u'|', column, column);
        return values;
    }
};

// The summary list's totals come from each deal's kept balance; they are what adding up every line
// of the deal gives, for deals with credits, negative cash, an old down-payment line, a completed
// deal and a deal without lines, and each status has its label.
TEST_F(RecoveryHistory, SummaryTotalsAreThoseOfTheLines) {
    const qint64 a = MakeDeal();
    Pay(a, QStringLiteral("4667"));
    Pay(a, QStringLiteral("1000"), QStringLiteral("300"), QDate(2025, 5, 5));
    Pay(a, QStringLiteral("-200"), QString(), QDate(2025, 5, 6));
    AddLine(a, 1, 1, M("900"), M("150"),
            QStringLiteral("2025-05-07 10:00:00"));  // an old down payment
    UpdateDealBalance(db(), a, 1);
    Customer(2, QStringLiteral("Zaheer"));
    const qint64 b = MakeDeal(2);
    Pay(b, QStringLiteral("56000"));
    Customer(3, QStringLiteral("Bashir"));
    const qint64 c = MakeDeal(3);
    db().Exec(QStringLiteral("UPDATE Deals SET Status=0 WHERE DLID=?"), {c});
    AddDeal(40, 3, 5);  // no lines at all, and a status code of its own
    AddDeal(41, 2, 3);

    const Statement all = DealHistoryList(db().dialect(), HistoryStatus::All, QString());
    QSqlQuery sums = db().Exec(QStringLiteral(
        "SELECT D.DLID, COALESCE(SUM(A.AmtDue), 0), COALESCE(SUM(A.AmtRec), 0) FROM Deals D "
        "LEFT JOIN CustAcc A ON A.DLID = D.DLID GROUP BY D.DLID"));
    QMap<QString, QString> expected;
    while (sums.next()) {
        const Money due = Money::FromDb(sums.value(1)), rec = Money::FromDb(sums.value(2));
        expected[sums.value(0).toString()] =
            QStringList{due.FormatPlain(), rec.FormatPlain(), (due - rec).FormatPlain()}.join(u'|');
    }
    QMap<QString, QString> listed;
    for (const QString& row : Rows(all)) listed[row.section(u'|', 0, 0)] = row.section(u'|', 8, 10);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(expected[QString::number(a)], QStringLiteral("57200|5617|51583"));

    // By customer name, with the status labels.
    EXPECT_EQ(Column(all, 3), (QStringList{QStringLiteral("Ali Raza"), QStringLiteral("Bashir"),
                                           QStringLiteral("Bashir"), QStringLiteral("Zaheer"),
                                           QStringLiteral("Zaheer")}));
    EXPECT_EQ(Column(all, 11),
              (QStringList{QStringLiteral("Running"), QStringLiteral("Cancelled"),
                           QStringLiteral("Defaulted"), QStringLiteral("Completed"),
                           QStringLiteral("Defaulted")}));
    const AccountSummary summary = LoadAccountSummary(db(), a);
    EXPECT_EQ(summary.totalDue, M("57200"));
    EXPECT_EQ(summary.totalRecovery, M("5617"));
    EXPECT_EQ(summary.netBalance, M("51583"));
    EXPECT_EQ(summary.status, QStringLiteral("Running"));

    struct Case {
        HistoryStatus status;
        QStringList deals;
    };
    const Case cases[] = {{HistoryStatus::Running, {QString::number(a)}},
                          {HistoryStatus::Completed, {QString::number(b)}},
                          {HistoryStatus::Defaulted, {QStringLiteral("41")}},
                          {HistoryStatus::Cancelled, {QString::number(c)}}};
    for (const Case& k : cases)
        EXPECT_EQ(Column(DealHistoryList(db().dialect(), k.status, QString()), 0), k.deals);
}

// The search: name and contact from their start, the product anywhere, the deal by its number; a
// text that is no number still finds by the rest and compares the deal number with 0.
TEST_F(RecoveryHistory, SearchOfTheSummaryList) {
    const qint64 a = MakeDeal();
    Customer(2, QStringLiteral("Zaheer"));
    db().Exec(QStringLiteral("UPDATE Customers SET Contact='0311-5550000' WHERE CID=2"));
    const qint64 b = MakeDeal(2);
    db().Exec(QStringLiteral("UPDATE Deals SET Product='Washing Machine' WHERE DLID=?"), {b});
    struct Case {
        const char* text;
        QStringList deals;
    };
    const Case cases[] = {
        {"ali", {QString::number(a)}},     {"raza", {}},  // the name from its start only
        {"0311", {QString::number(b)}},    {"5550000", {}},
        {"machine", {QString::number(b)}}, {"ridg", {QString::number(a)}},
        {"2", {QString::number(b)}},       {"zz%", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            Column(DealHistoryList(db().dialect(), HistoryStatus::All, QLatin1String(c.text)), 0),
            c.deals);
    }
}

// The transaction list compares each line's moment with the two days at midnight: a line saved on
// the last day after midnight is listed only once the range ends a day later.
TEST_F(RecoveryHistory, TransactionRangeEndsAtTheLastDaysMidnight) {
    EXPECT_EQ(TransactionRangeStart(QDate(2025, 3, 15)), QDate(2024, 12, 1));
    const qint64 deal = MakeDeal(1, QDate(2025, 2, 20));
    db().Exec(QStringLiteral("UPDATE CustAcc SET VDate=? WHERE DLID=?"),
              {QDateTime(QDate(2025, 3, 1), QTime(0, 0)), deal});
    Pay(deal, QStringLiteral("4667"), QStringLiteral("0"), QDate(2025, 3, 5), QTime(10, 0));
    Pay(deal, QStringLiteral("0"), QStringLiteral("120"), QDate(2025, 3, 7), QTime(9, 0));

    const auto vouchers = [&](QDate from, QDate to) {
        QStringList numbers;
        for (const QString& row : Rows(TransactionList(db(), from, to)))
            numbers << row.section(u'|', 5, 5);
        return numbers;
    };
    EXPECT_EQ(vouchers(QDate(2025, 3, 1), QDate(2025, 3, 5)), QStringList{QStringLiteral("1")});
    EXPECT_EQ(vouchers(QDate(2025, 3, 1), QDate(2025, 3, 6)),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(vouchers(QDate(2025, 3, 2), QDate(2025, 3, 8)),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    const QStringList rows = Rows(TransactionList(db(), QDate(2025, 3, 2), QDate(2025, 3, 8)));
    EXPECT_EQ(rows.value(1), QStringLiteral("1|20-Feb-2025|1|Ali Raza|Fridge|3|07-Mar-2025|Cash "
                                            "Adjustment|Cash Adjustment|120|0|1|Admin"));
    const TransactionTotals t = LoadTransactionTotals(db(), QDate(2025, 3, 2), QDate(2025, 3, 8));
    EXPECT_EQ(t.due, M("120"));
    EXPECT_EQ(t.received, M("4667"));

    // Nothing in the range: no rows and totals of 0.
    EXPECT_TRUE(vouchers(QDate(2025, 4, 1), QDate(2025, 4, 30)).isEmpty());
    const TransactionTotals none =
        LoadTransactionTotals(db(), QDate(2025, 4, 1), QDate(2025, 4, 30));
    EXPECT_EQ(none.due, Money());
    EXPECT_EQ(none.received, Money());

    const Report r = rptDealTrans(db(), session_, DataDir(), QDate(2025, 3, 2), QDate(2025, 3, 8));
    EXPECT_EQ(r.title, QStringLiteral("Deal Transactions"));
    EXPECT_EQ(r.headingLines,
              QStringList{QStringLiteral("From Date : 02-Mar-2025 To Date : 08-Mar-2025")});
    QStringList headings;
    for (const ReportColumn& c : r.columns) headings << c.heading;
    EXPECT_EQ(headings,
              (QStringList{
                  QStringLiteral("DLID"), QStringLiteral("Customer"), QStringLiteral("Product"),
                  QStringLiteral("V.No."), QStringLiteral("Dated"), QStringLiteral("Details"),
                  QStringLiteral("TrType"), QStringLiteral("Amt Due"), QStringLiteral("Amt Rec")}));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(ColumnTotalText(r, 7), QStringLiteral("120"));
    EXPECT_EQ(ColumnTotalText(r, 8), QStringLiteral("4,667"));
    EXPECT_TRUE(r.showRecordCount);
    EXPECT_TRUE(r.showHeader);
}

}  // namespace
