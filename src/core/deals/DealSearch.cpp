/*
 * Builds the parameterised deal queries over QDealsAll for the two lists and the report, plus the
 * customer picker behind the filter. Every query starts with the same bound date range, and the
 * filtered ones then add customer and status. Each statement records the kind of every selected
 * column in select order and is marked pageable. Parameters are appended in the same order as
 * their placeholders are added to the SQL.
 */
#include "deals/DealSearch.h"

#include <QDateTime>

#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/TextSearch.h"

namespace vantora {
namespace {

using K = ColumnKind;

// Codes other than 0, 1 and 2 all read as Defaulted, as DealStatusText does.
const char* const kStats =
    "CASE WHEN Status=0 THEN 'Cancelled' WHEN Status=1 THEN 'Running' WHEN Status=2 THEN "
    "'Completed' "
    "ELSE 'Defaulted' END AS Stats";

// " WHERE" and the date range, bound.
void AddDates(Statement& s, const QDate& from, const QDate& to) {
    s.sql += QStringLiteral(" WHERE DlDate >= ? AND DlDate < ?");
    // The end bound is exclusive at the following midnight, so the whole "to" day is included
    // whatever the time of a deal on it.
    s.params << QDateTime(from, QTime(0, 0)) << QDateTime(to.addDays(1), QTime(0, 0));
}

void AddFilter(Statement& s, const DealFilter& f) {
    AddDates(s, f.from, f.to);
    // Customer 0 is the blank Combo2 entry and adds no condition.
    if (f.customer != 0) {
        s.sql += QStringLiteral(" AND CID = ?");
        s.params << f.customer;
    }
    // Indexed by the enum's order: All gives -1 (no condition), Running 1, Completed 2, Defaulted
    // 3 and Cancelled 0, the Deals.Status codes.
    const int status[] = {-1, 1, 2, 3, 0};
    const int code = status[static_cast<int>(f.status)];
    if (code >= 0) {
        s.sql += QStringLiteral(" AND Status = ?");
        s.params << code;
    }
}

}  // namespace

QDate DealListStart(const QDate& today) {
    // Example: any day in May gives the first of February; addMonths crosses the year, so any day
    // in January gives the first of October of the year before.
    const QDate back = today.addMonths(-3);
    return QDate(back.year(), back.month(), 1);
}

Statement DealList(const Dialect& d, const QDate& from, const QDate& to, const QString& search) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT DLID, DlDate AS DealDate, CID, CName, CContact, CWAPN, GND1, G1Name, "
                "G1Contact, "
                "Dealer, Product, InvNo, MPrice, DwnPay AS DWNPay, Months, Markup, M_Inst, %1, "
                "Details, "
                "Status FROM QDealsAll")
                .arg(QLatin1String(kStats));
    AddDates(s, from, to);
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        QStringList terms;
        // The two name columns match from their start and the rest match anywhere, as set by
        // MatchText's last argument. Each match's parameters follow the date parameters in the
        // same order as the terms are joined.
        for (const char* column : {"CName", "FName"}) {
            const TextMatch m = MatchText(d, QLatin1String(column), text, false);
            terms << m.sql;
            s.params << m.params;
        }
        for (const char* column : {"Add1", "Add2", "CCNIC", "CContact", "CWAPN", "Product"}) {
            const TextMatch m = MatchText(d, QLatin1String(column), text, true);
            terms << m.sql;
            s.params << m.params;
        }
        s.sql += QStringLiteral(" AND (%1)").arg(terms.join(QStringLiteral(" OR ")));
    }
    s.sql += QStringLiteral(" ORDER BY DLID DESC");
    s.kinds = {K::Count, K::Date,   K::Count, K::Text, K::Text,  K::Text,  K::Count,
               K::Text,  K::Text,   K::Text,  K::Text, K::Count, K::Money, K::Money,
               K::Count, K::Number, K::Money, K::Text, K::Text,  K::Count};
    s.pageable = true;
    return s;
}

Statement DealSearchGrid(const DealFilter& f) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT DLID, DlDate AS DealDate, CID, CName, CContact, Dealer, Product, MPrice, "
                "DwnPay AS DWNPay, Months, M_Inst, %1, Status FROM QDealsAll")
                .arg(QLatin1String(kStats));
    AddFilter(s, f);
    s.sql += QStringLiteral(" ORDER BY DLID DESC");
    s.kinds = {K::Count, K::Date,  K::Count, K::Text,  K::Text, K::Text, K::Text,
               K::Money, K::Money, K::Count, K::Money, K::Text, K::Count};
    s.pageable = true;
    return s;
}

Statement DealReportRows(const DealFilter& f) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT DLID, DlDate AS DealDate, CID, CName, CContact, Product, MPrice, DwnPay AS "
                "DWNPay, "
                "M_Inst, Months, %1 FROM QDealsAll")
                .arg(QLatin1String(kStats));
    AddFilter(s, f);
    s.sql += QStringLiteral(" ORDER BY DLID DESC");
    s.kinds = {K::Count, K::Date,  K::Count, K::Text,  K::Text, K::Text,
               K::Money, K::Money, K::Money, K::Count, K::Text};
    s.pageable = true;
    return s;
}

QStringList DealCustomerChoices(Database& db, const QString& typed) {
    const TextMatch name = MatchText(db.dialect(), QStringLiteral("CName"), typed.trimmed(), false);
    QStringList choices =
        FillList(db,
                 QStringLiteral("SELECT CName, CID FROM Customers WHERE %1 ORDER BY %2, CID")
                     .arg(name.sql, db.dialect().SearchKey(QStringLiteral("CName"))),
                 name.params, true, false);
    // Eight spaces form the blank first entry, which CustomerOfChoice reads as 0.
    choices.prepend(QString(8, QLatin1Char(' ')));
    return choices;
}

qint64 CustomerOfChoice(const QString& entry) {
    if (entry.trimmed().isEmpty()) return 0;
    // The number comes from the entry's second part; text that is not a number gives 0 from
    // toLongLong.
    return ListItemSecond(entry).toLongLong();
}

}  // namespace vantora
