/*
 * Shared base for the worker tests, adding to the business fixture a fixed today and helpers for
 * building payment inputs, saving them, reading balances, counting rows and testing an advance's
 * closed flag. Pay and Save build and store a payment the way the payment screen would, and the
 * read helpers query the Workers, Advances and other tables directly.
 */
#pragma once

#include <QDate>
#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "fixtures/WorkerBusiness.h"
#include "workers/Advances.h"
#include "workers/Attendance.h"
#include "workers/Payments.h"
#include "workers/WorkerCommon.h"

namespace vantora::test {

// A database with a few workers, and today fixed at 10 March 2025.
class WorkersTest : public WorkerBusinessTest {
  protected:
    void SetUp() override {
        WorkerBusinessTest::SetUp();
        // Every worker test starts on 10 March 2025; a test may move today_ before its saves.
        today_ = QDate(2025, 3, 10);
    }

    QDate Day(int day) const { return QDate(2025, 3, day); }

    static PaymentInput Pay(qint64 wid, const QDate& date, const char* paid,
                            const char* received = "0", const char* installment = nullptr) {
        PaymentInput in;
        in.worker = wid;
        in.date = date;
        in.paid = QLatin1String(paid);
        in.received = QLatin1String(received);
        in.deduct = installment != nullptr;
        in.installment = installment ? QLatin1String(installment) : QString();
        return in;
    }
    qint64 Save(const PaymentInput& in) { return SavePayment(db(), session_, in, today_); }

    Money Column(const char* sql, const QVariantList& params = {}) {
        return Money::FromDb(db().Scalar(QLatin1String(sql), params));
    }
    Money WBal(qint64 wid) { return Column("SELECT WBal FROM Workers WHERE WID=?", {wid}); }
    Money AdvBal(qint64 wid) { return Column("SELECT AdvBal FROM Workers WHERE WID=?", {wid}); }
    // The table and condition are spliced into the SQL text, so only literal names and conditions
    // are passed; values go through params.
    qint64 Count(const char* table, const char* condition = "1=1",
                 const QVariantList& params = {}) {
        return db()
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                        .arg(QLatin1String(table), QLatin1String(condition)),
                    params)
            .toLongLong();
    }
    // Any nonzero Clos counts as closed, including -1.
    bool Closed(qint64 advance) {
        return db().Scalar(QStringLiteral("SELECT Clos FROM Advances WHERE AdvID=?"), {advance})
                   .toInt() != 0;
    }

};

// The refusal's text, or "" when there is none.
inline QString TextOf(const std::optional<Refusal>& refusal) {
    return refusal ? refusal->text : QString();
}

}  // namespace vantora::test
