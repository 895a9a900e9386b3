/*
 * Tests what SaveDeal writes and keeps consistent in the database. It checks the deal row, the
 * deal number on its invoice, the investor shares and their ledger, the customer account's opening
 * line, and the deal's and customer's balances. Helpers read these tables back as text, so one
 * comparison covers a whole row. Further tests cover saving again, the rollback when a ledger
 * insert fails, and the checks repeated inside the save. They also cover two threads saving at
 * once on their own connections, and the defaults of a cleared form.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <mutex>
#include <thread>

#include "common/DateFormats.h"
#include "core/DealFixture.h"
#include "deals/Affirmations.h"
#include "deals/AgreementPicture.h"
#include "deals/DealEntry.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class DealSave : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        Business();
        invoice_ = Invoice(1);
    }
    // The figures of the deal's row, its opening line and balances, as one line of text.
    QString DealRow(qint64 deal) {
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT CID, GND1, GND2, Dealer, Product, MPrice, DwnPay, FinAmt, "
                           "Months, FID, Markup, RecAMT, M_Inst, InvNo, Details, CAff, G1Aff, "
                           "G2Aff, Status, UID, DlDate FROM Deals WHERE DLID=?"),
            {deal});
        if (!q.next()) return QStringLiteral("none");
        QStringList parts;
        for (int i = 0; i < 20; ++i) {
            const bool money = i >= 5 && i <= 7 ? true : (i == 11 || i == 12);
            parts << (q.value(i).isNull() ? QStringLiteral("null")
                      : money             ? Money::FromDb(q.value(i)).FormatPlain()
                                          : q.value(i).toString());
        }
        parts << ToSqlDateTime(DateTimeFromDb(q.value(20)));
        return parts.join(QLatin1Char('|'));
    }
    // "VNo CID due received balance details" of every line of the deal.
    QStringList Lines(qint64 deal) {
        QStringList lines;
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT LOC, CID, AmtDue, AmtRec, RBalance, PyMID, Details FROM CustAcc "
                           "WHERE DLID=? ORDER BY VNo"),
            {deal});
        while (q.next()) {
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toLongLong())
                         .arg(Money::FromDb(q.value(2)).FormatPlain(),
                              Money::FromDb(q.value(3)).FormatPlain(),
                              Money::FromDb(q.value(4)).FormatPlain())
                         .arg(q.value(5).toLongLong())
                         .arg(q.value(6).toString());
        }
        return lines;
    }
    QStringList Investors(qint64 deal) {
        // The inner join drops any investor share that has no ledger row.
        QStringList rows;
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT I.SHID, I.InvestAmt, L.Invested, L.Balance FROM DealInvestors I "
                           "JOIN DealInvestorLedger L ON L.DLID = I.DLID AND L.SHID = I.SHID "
                           "WHERE I.DLID=? ORDER BY I.SHID"),
            {deal});
        while (q.next()) {
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.value(0).toLongLong())
                        .arg(Money::FromDb(q.value(1)).FormatPlain(),
                             Money::FromDb(q.value(2)).FormatPlain(),
                             Money::FromDb(q.value(3)).FormatPlain());
        }
        return rows;
    }
    Money Balance(const char* table, const char* where, qint64 key) {
        // The table and column names are pasted into the SQL text, and only the key is bound.
        return Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM %1 WHERE %2=?")
                                             .arg(QLatin1String(table), QLatin1String(where)),
                                         {key}));
    }
    // Every table a deal save writes, for comparing before and after.
    QStringList Everything() {
        QStringList all;
        // A "--" follows each table's rows, so a row moving from one table to another changes the
        // result.
        for (const char* sql :
             {"SELECT DLID, CID, RecAMT, FinAmt, Status, GND2 FROM Deals ORDER BY DLID",
              "SELECT InvNo, DLID FROM InvM ORDER BY InvNo",
              "SELECT DLID, SHID, InvestAmt, Status FROM DealInvestors ORDER BY DLID, SHID",
              "SELECT DLID, SHID, Invested, Recovered, Profit, Balance FROM DealInvestorLedger "
              "ORDER BY DLID, SHID",
              "SELECT PyMID FROM PayMethods ORDER BY PyMID",
              "SELECT VNo, DLID, CID, AmtDue, AmtRec, RBalance, LOC FROM CustAcc ORDER BY VNo",
              "SELECT DLID, CID, Balance FROM DealBalance ORDER BY DLID, CID",
              "SELECT CID, Balance FROM Customers ORDER BY CID"}) {
            QSqlQuery q = db().Exec(QLatin1String(sql));
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
                all << row.join(QLatin1Char(' '));
            }
            all << QStringLiteral("--");
        }
        return all;
    }
    // Any later insert of a ledger row fails, as a full disk or a lost connection would.
    void BreakLedgerInserts() {
        // PostgreSQL triggers need a function to raise the error; SQLite raises it inside the
        // trigger body.
        if (IsPostgres()) {
            db().Exec(QStringLiteral(
                "CREATE FUNCTION refuse_insert() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN RAISE EXCEPTION 'ledger refused'; END $$"));
            db().Exec(QStringLiteral(
                "CREATE TRIGGER refuse_insert BEFORE INSERT ON DealInvestorLedger FOR EACH ROW "
                "EXECUTE FUNCTION refuse_insert()"));
        } else {
            db().Exec(
                QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON DealInvestorLedger "
                               "BEGIN SELECT RAISE(ABORT, 'ledger refused'); END"));
        }
    }
    qint64 invoice_ = 0;
};

}  // namespace

TEST_F(DealSave, WritesTheDealItsInvoiceInvestorsOpeningLineAndBalances) {
    // The save must write pay methods 0 and 1 back, as the count below checks.
    db().Exec(QStringLiteral("DELETE FROM PayMethods"));
    DealInput in = NewDeal(1, invoice_);
    // A blank affirmation is stored as ".", as the expected row shows.
    in.guarantor2Affirmation = QStringLiteral("  ");
    // One second earlier allows for time stored to the whole second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const qint64 deal = SaveDeal(db(), session_, in);
    EXPECT_EQ(deal, 1);
    EXPECT_EQ(DealRow(deal),
              QStringLiteral("1|1|null|Main Market "
                             "Dealer|Fridge|60000|10000|50000|12|1|12|56000|4667|%1|Delivered at "
                             "home|I agree.|I guarantee.|.|1|1|2025-03-05 00:00:00")
                  .arg(invoice_));
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT DLID FROM InvM WHERE InvNo=?"), {invoice_}).toLongLong(),
        deal);
    // The financed 50000 is split 20000 and 30000 between the two holders; invested and balance
    // start at the share.
    EXPECT_EQ(Investors(deal), QStringList({"1 20000 20000 20000", "2 30000 30000 30000"}));
    EXPECT_EQ(Count("PayMethods", QStringLiteral("PyMID IN (0, 1)")), 2);
    EXPECT_EQ(Lines(deal), QStringList({"0 1 56000 0 56000 0 Fridge total purchase amount"}));
    const QDateTime opened = DateTimeFromDb(
        db().Scalar(QStringLiteral("SELECT VDate FROM CustAcc WHERE DLID=?"), {deal}));
    // The opening line takes the deal's date with the clock time of the save.
    EXPECT_EQ(opened.date(), QDate(2025, 3, 5));  // the deal's day at the time of saving
    EXPECT_GE(opened.time(), before.time());
    EXPECT_EQ(Balance("DealBalance", "DLID", deal), M("56000"));
    EXPECT_EQ(Balance("Customers", "CID", 1), M("56000"));
}

TEST_F(DealSave, SavingAgainUpdatesTheSameDealAndRebuildsItsInvestors) {
    DealInput in = NewDeal(1, invoice_);
    in.deal = SaveDeal(db(), session_, in);
    // Formula 1 with 12% markup on the new financed amount, 70000 - 10000 = 60000, gives 67200.
    // The shares keep their 2:3 ratio as 24000 and 36000.
    in.price = QStringLiteral("70000");
    in.months = QStringLiteral("10");
    EXPECT_EQ(SaveDeal(db(), session_, in), in.deal);
    EXPECT_EQ(Count("Deals"), 1);
    EXPECT_EQ(Lines(in.deal), QStringList({"0 1 67200 0 67200 0 Fridge total purchase amount"}));
    EXPECT_EQ(Investors(in.deal), QStringList({"1 24000 24000 24000", "2 36000 36000 36000"}));
    EXPECT_EQ(Balance("Customers", "CID", 1), M("67200"));
    // Numbers follow the largest one.
    AddDeal(7, 1, 2);
    Customer(2);
    EXPECT_EQ(NextDealNumber(db()), 8);
    EXPECT_EQ(DealNumberText(NextDealNumber(db())), QStringLiteral("00008"));
    EXPECT_EQ(SaveDeal(db(), session_, NewDeal(2, Invoice(2))), 8);
}

TEST_F(DealSave, AFailingAllocationLeavesNothingOfTheSave) {
    Customer(2);
    const qint64 kept = SaveDeal(db(), session_, NewDeal(1, invoice_));
    const qint64 second = Invoice(2);
    const QStringList before = Everything();
    // From here every insert into DealInvestorLedger raises an error.
    BreakLedgerInserts();
    // A new deal, and the saved one changed: neither leaves a trace.
    try {
        SaveDeal(db(), session_, NewDeal(2, second));
        FAIL() << "the save went on after the allocation failed";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("ledger refused"))) << e.text().toStdString();
    }
    // Saving again over the kept deal also fails. Everything() equal to before shows that neither
    // save left anything behind.
    DealInput changed = NewDeal(1, invoice_);
    changed.deal = kept;
    changed.price = QStringLiteral("80000");
    changed.guarantor2 = 2;
    EXPECT_THROW(SaveDeal(db(), session_, changed), DbError);
    EXPECT_EQ(Everything(), before);
}

TEST_F(DealSave, TheChecksRunAgainInsideTheSave) {
    const qint64 first = SaveDeal(db(), session_, NewDeal(1, invoice_));
    // The same invoice for a second deal, as another workstation might have taken it meanwhile.
    try {
        // The save itself refuses an invoice already linked to another deal, with the same title
        // as the choice check.
        SaveDeal(db(), session_, NewDeal(1, invoice_));
        FAIL();
    } catch (const DealRefused& e) {
        EXPECT_EQ(e.refusal().title, QStringLiteral("Invoice??"));
    }
    EXPECT_EQ(Count("Deals"), 1);
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT DLID FROM InvM WHERE InvNo=?"), {invoice_}).toLongLong(),
        first);
}

TEST_F(DealSave, TwoWorkstationsSavingAtOnceGetTwoNumbersAndTwoOpeningLines) {
    constexpr int kStations = 2;
    std::vector<DealInput> inputs;
    for (int w = 0; w < kStations; ++w) {
        Customer(10 + w);
        inputs.push_back(NewDeal(10 + w, Invoice(10 + w)));
    }
    std::vector<qint64> numbers(kStations, 0);
    QStringList errors;
    std::mutex guard;
    std::vector<std::thread> stations;
    for (int w = 0; w < kStations; ++w) {
        // Each thread opens its own connection, since a Qt database connection is used only from
        // the thread that made it. numbers gets one slot per thread, so only errors needs the
        // mutex.
        stations.emplace_back([&, w] {
            try {
                auto own = Database::Open(connection_);
                numbers[w] = SaveDeal(*own, session_, inputs[w]);
            } catch (const DbError& e) {
                std::lock_guard<std::mutex> lock(guard);
                errors << e.text();
            }
        });
    }
    for (auto& s : stations) s.join();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Threads finish in any order, so the numbers are sorted before comparing.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<qint64>{1, 2}));
    for (int w = 0; w < kStations; ++w) {
        const qint64 deal =
            db().Scalar(QStringLiteral("SELECT DLID FROM Deals WHERE CID=?"), {10 + w})
                .toLongLong();
        EXPECT_EQ(
            Lines(deal),
            QStringList(
                {QStringLiteral("0 %1 56000 0 56000 0 Fridge total purchase amount").arg(10 + w)}));
        EXPECT_EQ(Investors(deal).size(), 2);
    }
}

TEST_F(DealSave, AClearedFormShowsTheNextNumberFormulasAndDefaultAffirmations) {
    // Sysop row 1 holds the customer's default affirmation and row 2 the guarantor's.
    db().Exec(QStringLiteral("UPDATE Sysop SET Valu6=? WHERE NBR=1"),
              {QStringLiteral("The customer's word.")});
    db().Exec(QStringLiteral("UPDATE Sysop SET Valu6=? WHERE NBR=2"),
              {QStringLiteral("The guarantor's word.")});
    const DealFormDefaults d = LoadDealFormDefaults(db());
    // With no deals yet, the next number is 1, padded to five digits.
    EXPECT_EQ(d.dealNumberText, QStringLiteral("00001"));
    EXPECT_EQ(d.agreementPrefix, QStringLiteral("AGR-%1-").arg(QDate::currentDate().year()));
    EXPECT_EQ(d.formulas,
              QStringList({"1      Markup over the whole term", "2      Markup per month"}));
    // FormulaOfEntry reads the formula number from the entry text, and formula 2's markup is 2.
    EXPECT_EQ(FormulaMarkup(db(), FormulaOfEntry(d.formulas[1])), M("2"));
    EXPECT_EQ(d.customerAffirmation, QStringLiteral("The customer's word."));
    EXPECT_EQ(d.guarantorAffirmation, QStringLiteral("The guarantor's word."));
    // Kind 3 returns the guarantor's text, the same as row 2.
    EXPECT_EQ(DefaultAffirmation(db(), 3), QStringLiteral("The guarantor's word."));
    EXPECT_EQ(AffirmationHeading(1), QStringLiteral("Customer Affirmation"));
    EXPECT_EQ(AffirmationHeading(3), QStringLiteral("Guarantor Affirmation"));
    const qint64 deal = SaveDeal(db(), session_, NewDeal(1, invoice_));
    EXPECT_EQ(AgreementPictureName(db(), deal), QStringLiteral("1-Ali Raza  Agreement"));
}
