#pragma once

#include <QSqlQuery>
#include <QStringList>

#include "core/DealFixture.h"
#include "recovery/Vouchers.h"

namespace vantora::test {

// A business with deals made through the deal save, and a user who may post and print vouchers.
// The usual deal (NewDeal) finances 50000 over 12 months at 12%: 56000 to recover, installments of
// 4667; the manager holds 40% of it and the investor 60%.
class RecoveryTest : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        session_.userRightsSet += {QStringLiteral("DLS_REC"), QStringLiteral("DLS_CL")};
        Business();
    }

    // A new deal of the customer, saved as the deal screen saves it.
    qint64 MakeDeal(qint64 cid = 1, QDate date = QDate(2025, 3, 5)) {
        DealInput in = NewDeal(cid, Invoice(cid));
        in.date = date;
        return SaveDeal(db(), session_, in);
    }
    qint64 CustomerOf(qint64 deal) {
        return db()
            .Scalar(QStringLiteral("SELECT CID FROM Deals WHERE DLID=?"), {deal})
            .toLongLong();
    }
    VoucherInput Entry(qint64 deal, const QString& cash,
                       const QString& credit = QStringLiteral("0"), QDate date = QDate(2025, 4, 5),
                       QTime time = QTime(10, 0)) {
        VoucherInput in;
        in.deal = deal;
        in.customer = CustomerOf(deal);
        in.date = date;
        in.time = time;
        in.cashReceived = cash;
        in.amountCredit = credit;
        in.payMethod = 1;
        return in;
    }
    SavedVoucher Pay(qint64 deal, const QString& cash, const QString& credit = QStringLiteral("0"),
                     QDate date = QDate(2025, 4, 5), QTime time = QTime(10, 0)) {
        return SaveVoucher(db(), session_, Entry(deal, cash, credit, date, time));
    }

    // "SHID Invested Recovered Profit Balance" of the deal's ledger rows.
    QStringList Ledger(qint64 deal) {
        QStringList rows;
        QSqlQuery q =
            db().Exec(QStringLiteral("SELECT SHID, Invested, Recovered, Profit, Balance FROM "
                                     "DealInvestorLedger WHERE DLID=? ORDER BY SHID"),
                      {deal});
        while (q.next()) {
            QString row = q.value(0).toString();
            for (int i = 1; i < 5; ++i) row += u' ' + Money::FromDb(q.value(i)).FormatPlain();
            rows << row;
        }
        return rows;
    }
    Money DealBalanceOf(qint64 deal) {
        return Money::FromDb(
            db().Scalar(QStringLiteral("SELECT Balance FROM DealBalance WHERE DLID=?"), {deal}));
    }
    int StatusOf(qint64 deal) {
        return db().Scalar(QStringLiteral("SELECT Status FROM Deals WHERE DLID=?"), {deal}).toInt();
    }
};

}  // namespace vantora::test
