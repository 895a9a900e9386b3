/*
 * Provides DealTest, the fixture shared by the deal tests: a session holding every deal right and
 * helpers that insert share holders with capital, customers, guarantors and invoices straight
 * through SQL. It also builds a DealInput that passes every check, counts rows and snapshots each
 * share holder's capital figures. NewDeal only fills fields, so the customer, guarantor 1 and
 * invoice it names must be inserted first, as Business() and Invoice() do in the tests' SetUp.
 * Tests compare CapitalLog() snapshots taken before and after a save or deletion.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include "app/Session.h"
#include "data/Keys.h"
#include "deals/DealEntry.h"
#include "fixtures/DbFixture.h"

namespace vantora::test {

// A business ready to make deals: a manager and an investor with capital, customers, guarantors
// and unused invoices, and a user holding every deal right.
class DealTest : public DbTest {
  protected:
    // DbTest::SetUp runs first to provide the database; the session then acts as user 1 with all
    // five deal rights and maxRunningDeals at 3.
    void SetUp() override {
        DbTest::SetUp();
        session_.currentUserId = 1;
        session_.maxRunningDeals = 3;
        session_.userRightsSet = {QStringLiteral("DLS_ADD"), QStringLiteral("DLS_EDIT"),
                                  QStringLiteral("DLS_DEL"), QStringLiteral("DLS_REP"),
                                  QStringLiteral("DLS_INV")};
    }

    // Inserts the share holder and a single capital deposit dated 1 Jan 2025; percent is parsed
    // from text into ProfitPct, role goes into RID, and status 1 is an active holder, which the
    // edit tests switch to 0.
    void Holder(qint64 shid, int role, const char* percent, const char* deposit, int status = 1) {
        db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {shid, QStringLiteral("holder %1").arg(shid), role,
                   QString::fromLatin1(percent).toDouble(), status});
        db().Exec(
            QStringLiteral(
                "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, ?, ?, 0)"),
            {QDateTime(QDate(2025, 1, 1), QTime(9, 0)), shid, M(deposit).ToDb()});
    }
    // A manager at 40% and an investor at 60% with the given capital each.
    void TwoHolders(const char* deposit = "500000") {
        Holder(1, 1, "40", deposit);
        Holder(2, 2, "60", deposit);
    }
    // The fixed identity fields and a zero balance let tests compare a customer's balance against
    // Money().
    void Customer(qint64 cid, const QString& name = QStringLiteral("Customer"), int status = 1) {
        db().Exec(QStringLiteral(
                      "INSERT INTO Customers (CID, CName, FName, CNIC, Contact, WAPN, Add1, Add2, "
                      "Balance, "
                      "Status, RDate) VALUES (?, ?, 'Father', '35202-1234567-1', '0300-1234567', "
                      "'0300-7654321', 'Street 1', 'Town 2', 0, ?, ?)"),
                  {cid, name, status, QDateTime(QDate(2024, 5, 1), QTime(10, 0))});
    }
    // Add is quoted because it is an SQL keyword.
    void Guarantor(qint64 gnid, const QString& name = QStringLiteral("Guarantor")) {
        db().Exec(QStringLiteral(
                      "INSERT INTO Guarantors (GNID, GName, FName, CNIC, Contact, \"Add\", RDate) "
                      "VALUES (?, ?, 'GFather', '35202-7654321-3', '0301-1111111', 'Guarantor "
                      "Street', ?)"),
                  {gnid, name, QDateTime(QDate(2024, 5, 2), QTime(10, 0))});
    }
    // An unused invoice of the customer with one line of the amount; returns its number.
    qint64 Invoice(qint64 cid, const char* amount = "60000", const char* discount = "0") {
        // InsertNumbered assigns the next InvNo; DLID 0 leaves the invoice unused by any deal, and
        // the date 5 Mar 2025 matches NewDeal's date and invoice text.
        const qint64 number =
            InsertNumbered(db(), QStringLiteral("InvM"), QStringLiteral("InvNo"),
                           {QStringLiteral("CID"), QStringLiteral("dat"), QStringLiteral("INVTIME"),
                            QStringLiteral("Disc"), QStringLiteral("DLID"), QStringLiteral("UID"),
                            QStringLiteral("CompN"), QStringLiteral("SID")},
                           {cid, QDateTime(QDate(2025, 3, 5), QTime(11, 0)),
                            QDateTime(QDate(2025, 3, 5), QTime(11, 0)), M(discount).ToDb(), 0, 1,
                            QStringLiteral("PC1"), 0});
        // One line at quantity 1, so the rate and the total both equal the amount.
        db().Exec(
            QStringLiteral("INSERT INTO Invoice (InvNo, SNO, ItemName, Remarks, Rate, Qty, Total) "
                           "VALUES (?, 1, 'Fridge', '...', ?, 1, ?)"),
            {number, M(amount).ToDb(), M(amount).ToDb()});
        return number;
    }
    // The usual business: two share holders, customer 1, guarantors 1 and 2.
    void Business() {
        TwoHolders();
        Customer(1, QStringLiteral("Ali Raza"));
        Guarantor(1, QStringLiteral("Bilal"));
        Guarantor(2, QStringLiteral("Hamid"));
    }
    // A new deal that passes every check: price 60000, down payment 10000, 12 months, formula 1 at
    // 12%: financed 50000, total 56000, installment 4667.
    DealInput NewDeal(qint64 cid, qint64 invoice) {
        // The numbers are text, as typed on the form, and the invoice text follows the format
        // LoadDeal rebuilds, so a loaded deal compares equal to this input.
        DealInput in;
        in.date = QDate(2025, 3, 5);
        in.customer = cid;
        in.guarantor1 = 1;
        in.dealer = QStringLiteral("Main Market Dealer");
        in.product = QStringLiteral("Fridge");
        in.invoice = invoice;
        in.invoiceText =
            QStringLiteral("%1      , Dated : 05-Mar-2025,  Amount :60000").arg(invoice);
        in.price = QStringLiteral("60000");
        in.downPayment = QStringLiteral("10000");
        in.months = QStringLiteral("12");
        in.markup = QStringLiteral("12");
        in.formula = 1;
        in.details = QStringLiteral("Delivered at home");
        in.customerAffirmation = QStringLiteral("I agree.");
        in.guarantor1Affirmation = QStringLiteral("I guarantee.");
        return in;
    }

    // The table and where text are spliced into the SQL, so only placeholders in where take
    // params.
    qint64 Count(const char* table, const QString& where = QStringLiteral("1=1"),
                 const QVariantList& params = {}) {
        return db()
            .Scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(table), where),
                params)
            .toLongLong();
    }
    // Every row of QCapitalLog, one line per share holder, for comparing the share holders'
    // figures.
    QStringList CapitalLog() {
        // Each line is the SHID followed by seven money columns in plain format, so whole
        // snapshots compare as string lists.
        QStringList rows;
        QSqlQuery q =
            db().Exec(QStringLiteral("SELECT SHID, TotalDeposit, TotalWithdrawal, NetCapital, "
                                     "InvestedInDeals, CapitalRecovered, Profit, "
                                     "CurrentCapital FROM QCapitalLog ORDER BY SHID"));
        while (q.next()) {
            QString row = q.value(0).toString();
            for (int i = 1; i < 8; ++i)
                row += QLatin1Char(' ') + Money::FromDb(q.value(i)).FormatPlain();
            rows << row;
        }
        return rows;
    }

    // Used by every deal call; tests build separate Session objects with fewer rights to check
    // refusals.
    Session session_;
};

}  // namespace vantora::test
