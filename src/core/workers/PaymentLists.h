#pragma once

#include <QDate>
#include <QString>

#include "common/Money.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The lists, totals and reports of the payments screen. Days are compared whole.

// Today's payments: WID, WName, PayID, Dated, AdvDed, AmtPaid, AmtRec, Remarks, AdvID, by PayID.
Statement TodaysPayments(const QDate& today);

// Which payments a list takes: those that paid the worker, those that took money back (an
// installment deducted or an amount received), or all.
enum class PaymentType { Paid, Received, Both };

// The "Search Payments" tab: the payments of one day, or of one worker.
struct PaymentSearchCriteria {
    bool byWorker = false;
    QDate date;
    qint64 worker = 0;
    QString workerItem;  // the chosen list entry, for the report's heading
    PaymentType type = PaymentType::Both;
};
// WID, WName, PayID, Dated, AmtPaid, AmtRec, AdvDed, Remarks, AdvID, by PayID.
Statement PaymentSearchList(const PaymentSearchCriteria& criteria);
// "Amount Paid" (AmtPaid) and "Advance Receiveed" (AdvDed + AmtRec) over the listed payments.
struct PaymentTotals {
    Money paid;
    Money received;
};
PaymentTotals PaymentSearchTotals(Database& db, const PaymentSearchCriteria& criteria);
// rptPayments for the listed payments, under "On Date : "/"Worker : " and the type's heading.
Report rptPayments(Database& db, const Session& session, const QString& dataDir, const QDate& today,
                   const PaymentSearchCriteria& criteria);

// The "Reporting" tab: the payments of a period (both days whole), of one worker or all.
struct PaymentPeriodCriteria {
    QDate from, to;
    qint64 worker = 0;  // 0: all workers
    QString workerItem;
    PaymentType type = PaymentType::Both;
};
// WID, WName, PayID, Dated, AmtPaid, AmtRec, AdvDed, Remarks, by PayID.
Statement PaymentPeriodList(const PaymentPeriodCriteria& criteria);
// rptPayments for the same payments, under the period, the workers and the type.
Report rptPayments(Database& db, const Session& session, const QString& dataDir, const QDate& today,
                   const PaymentPeriodCriteria& criteria);

}  // namespace vantora
