/*
 * Builds the lists, totals and reports of worker payments. Each criteria type is turned by a
 * Conditions overload into a chain of " AND ..." fragments, appended after "WHERE 1=1", with the
 * values pushed in placeholder order into the list the statement binds. TypeCondition adds a type
 * filter that binds no values, so it can sit anywhere in the chain. The two rptPayments overloads
 * share PaymentsReport, which builds the table, header, title and reporting date. Each overload
 * then adds its own heading lines for its criteria and payment type.
 */
#include "workers/PaymentLists.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "workers/AttendanceLists.h"

namespace vantora {
namespace {

using K = ColumnKind;

// Paid keeps payments with cash paid out. Received keeps those with an installment deducted or an
// amount received. Both adds no filter.
QString TypeCondition(PaymentType type) {
    switch (type) {
        case PaymentType::Paid:
            return QStringLiteral(" AND AmtPaid>0");
        case PaymentType::Received:
            return QStringLiteral(" AND (AdvDed>0 OR AmtRec>0)");
        case PaymentType::Both:
            break;
    }
    // Both, and any value the switch does not match, give an empty fragment, so no rows are
    // dropped.
    return {};
}

// By worker, the date is ignored; otherwise one whole day is taken.
QString Conditions(const PaymentSearchCriteria& c, QVariantList& params) {
    QString sql = TypeCondition(c.type);
    if (c.byWorker) {
        sql += QStringLiteral(" AND WID=?");
        params << c.worker;
    } else {
        sql += QStringLiteral(" AND PayDate>=? AND PayDate<?");
        // A date of 10 May binds 10 May and 11 May, so the whole of 10 May matches.
        params << c.date << c.date.addDays(1);
    }
    return sql;
}

// A worker of 0 or below adds no worker filter, so all workers are listed.
QString Conditions(const PaymentPeriodCriteria& c, QVariantList& params) {
    QString sql = QStringLiteral(" AND PayDate>=? AND PayDate<?");
    params << c.from << c.to.addDays(1);
    if (c.worker > 0) {
        sql += QStringLiteral(" AND WID=?");
        params << c.worker;
    }
    // The type fragment goes last; it binds nothing, so the value order is kept.
    return sql + TypeCondition(c.type);
}

// conditions and params must come from the same Conditions call, or the placeholders and values
// would not match.
Report PaymentsReport(Database& db, const Session& session, const QString& dataDir,
                      const QDate& today, const QString& conditions, const QVariantList& params) {
    Statement s;
    // "1=1" lets every fragment begin with " AND ", even when none is added.
    s.sql = QStringLiteral(
                "SELECT WID, WName, PayDate AS Dated, AmtPaid, AmtRec, AdvDed, Remarks FROM "
                "QPayments WHERE 1=1%1 "
                "ORDER BY PayID")
                .arg(conditions);
    s.params = params;
    s.kinds = {K::Count, K::Text, K::Date, K::Money, K::Money, K::Money, K::Text};
    const CellFormat money = CellFormat::MoneyWhole;
    // The "Adv Rec" heading labels the AdvDed column; the headings follow the SELECT order.
    Report r = ReportFromStatement(db, s,
                                   {{QStringLiteral("ID"), CellFormat::Integer},
                                    {QStringLiteral("Name")},
                                    {QStringLiteral("Date"), CellFormat::Date},
                                    {QStringLiteral("Amt Paid"), money, CellAlign::Auto, true},
                                    {QStringLiteral("Amt Rec"), money, CellAlign::Auto, true},
                                    {QStringLiteral("Adv Rec"), money, CellAlign::Auto, true},
                                    {QStringLiteral("Remarks")}});
    SetReportHeader(r, session, dataDir, false);
    r.title = QStringLiteral("Payments Report");
    r.fields << ReportingDate(today);
    return r;
}

}  // namespace

// There is no type filter: every payment of today is listed, from midnight to midnight.
Statement TodaysPayments(const QDate& today) {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT WID, WName, PayID, PayDate AS Dated, AdvDed, AmtPaid, AmtRec, Remarks, AdvID FROM "
        "QPayments "
        "WHERE PayDate>=? AND PayDate<? ORDER BY PayID");
    s.params = {today, today.addDays(1)};
    s.kinds = {K::Count, K::Text,  K::Count, K::Date, K::Money,
               K::Money, K::Money, K::Text,  K::Count};
    s.pageable = true;
    return s;
}

// The column order here differs from TodaysPayments: AmtPaid and AmtRec come before AdvDed.
Statement PaymentSearchList(const PaymentSearchCriteria& criteria) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT WID, WName, PayID, PayDate AS Dated, AmtPaid, AmtRec, AdvDed, Remarks, "
                "AdvID FROM QPayments "
                "WHERE 1=1%1 ORDER BY PayID")
                .arg(Conditions(criteria, s.params));
    s.kinds = {K::Count, K::Text,  K::Count, K::Date, K::Money,
               K::Money, K::Money, K::Text,  K::Count};
    s.pageable = true;
    return s;
}

// COALESCE keeps a NULL in one column from voiding the other part: AdvDed 200 with AmtRec NULL
// adds 200 to the received total.
PaymentTotals PaymentSearchTotals(Database& db, const PaymentSearchCriteria& criteria) {
    QVariantList params;
    const QString sql = QStringLiteral(
                            "SELECT SUM(AmtPaid), SUM(COALESCE(AdvDed, 0) + COALESCE(AmtRec, 0)) "
                            "FROM Payments WHERE 1=1%1")
                            .arg(Conditions(criteria, params));
    QSqlQuery q = db.Exec(sql, params);
    PaymentTotals totals;
    // When no row comes back, both totals keep their default Money values.
    if (q.next()) totals = {Money::FromDb(q.value(0)), Money::FromDb(q.value(1))};
    q.finish();
    return totals;
}

Report rptPayments(Database& db, const Session& session, const QString& dataDir, const QDate& today,
                   const PaymentSearchCriteria& criteria) {
    QVariantList params;
    // The fragment and its values are built once and handed together to PaymentsReport.
    const QString conditions = Conditions(criteria, params);
    Report r = PaymentsReport(db, session, dataDir, today, conditions, params);
    r.headingLines << (criteria.byWorker
                           ? QStringLiteral("Worker : ") + criteria.workerItem
                           : QStringLiteral("On Date : ") + FormatDate(criteria.date));
    // Each payment type adds one heading line naming it.
    switch (criteria.type) {
        case PaymentType::Paid:
            r.headingLines << QStringLiteral("Transaction Type : Paid Amount");
            break;
        case PaymentType::Received:
            r.headingLines << QStringLiteral("Transaction Type : Amount Recived");
            break;
        case PaymentType::Both:
            r.headingLines << QStringLiteral("Transaction Type : ALL");
            break;
    }
    return r;
}

// This is the same row set the period rptPayments prints, in the same PayID order.
Statement PaymentPeriodList(const PaymentPeriodCriteria& criteria) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT WID, WName, PayID, PayDate AS Dated, AmtPaid, AmtRec, AdvDed, Remarks FROM "
                "QPayments "
                "WHERE 1=1%1 ORDER BY PayID")
                .arg(Conditions(criteria, s.params));
    s.kinds = {K::Count, K::Text, K::Count, K::Date, K::Money, K::Money, K::Money, K::Text};
    s.pageable = true;
    return s;
}

Report rptPayments(Database& db, const Session& session, const QString& dataDir, const QDate& today,
                   const PaymentPeriodCriteria& criteria) {
    QVariantList params;
    const QString conditions = Conditions(criteria, params);
    Report r = PaymentsReport(db, session, dataDir, today, conditions, params);
    // The period line shows the chosen last day, not the day-after bound that is bound in the
    // query.
    r.headingLines << QStringLiteral("From Date :") + FormatDate(criteria.from) +
                          QStringLiteral(" To Date : ") + FormatDate(criteria.to)
                   << (criteria.worker > 0 ? QStringLiteral("Worker : ") + criteria.workerItem
                                           : QStringLiteral("Workers : ALL"));
    switch (criteria.type) {
        case PaymentType::Paid:
            r.headingLines << QStringLiteral("Amout Type : Wages Paid");
            break;
        case PaymentType::Received:
            r.headingLines << QStringLiteral("Amout Type : Amount Received");
            break;
        case PaymentType::Both:
            r.headingLines << QStringLiteral("Amout Type : ALL");
            break;
    }
    return r;
}

}  // namespace vantora
