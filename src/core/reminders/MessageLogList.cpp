/*
 * Builds the message log screen's queries from its filter: the list statement for the grid and the
 * printed report, both reading QWA_Log under the same conditions. It also holds the helpers that
 * fill the screen's date and customer fields. Conditions appends each placeholder and its value in
 * the same pass, so the SQL text and the parameter list stay in step.
 */
#include "reminders/MessageLogList.h"

#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "reminders/MessageTexts.h"

namespace vantora {
namespace {

// The conditions after "WHERE 1=1" and their values. The To day counts whole.
QString Conditions(const MessageLogFilter& f, QVariantList& params) {
    QString sql;
    // The range is half-open at the next midnight: 1 March to 31 March binds MsgDate >= 1 March
    // 00:00 and < 1 April 00:00, so messages late on the last day are kept.
    if (f.byDate) {
        sql += QStringLiteral(" AND MsgDate >= ? AND MsgDate < ?");
        params << QDateTime(f.from, QTime(0, 0)) << QDateTime(f.to.addDays(1), QTime(0, 0));
    }
    if (f.byCustomer) {
        sql += QStringLiteral(" AND CID = ?");
        // The entry holds a name and a number; the part ListItemSecond returns, trimmed, is bound
        // as the CID.
        params << ListItemSecond(f.customerEntry).trimmed().toLongLong();
    }
    // With no kind ticked nothing matches.
    sql += QStringLiteral(" AND MsgType IN (-999");
    // Each ticked kind adds one placeholder after the -999. That value matches none of the stored
    // types 1 to 4 and keeps the list valid when nothing is ticked. Ticking before and after gives
    // IN (-999, ?, ?) with 1 and 3 bound.
    const std::pair<bool, MessageType> kinds[] = {{f.before, MessageType::BeforeDue},
                                                  {f.onDue, MessageType::OnDue},
                                                  {f.after, MessageType::AfterDue},
                                                  {f.guarantor, MessageType::Guarantor}};
    for (const auto& [on, type] : kinds) {
        if (!on) continue;
        sql += QStringLiteral(", ?");
        params << static_cast<int>(type);
    }
    return sql + u')';
}

}  // namespace

QDate MessageLogRangeStart(const QDate& today) {
    // Only the month moves back and the day becomes 1: 15 May goes to 15 February, then to 1
    // February.
    const QDate back = today.addMonths(-3);
    return QDate(back.year(), back.month(), 1);
}

QStringList MessageLogCustomers(Database& db, const QString& prefix) {
    // An empty prefix lists every customer; otherwise the name is matched through the dialect's
    // case-insensitive LIKE.
    if (prefix.isEmpty())
        return FillList(db, QStringLiteral("SELECT CName, CID FROM Customers ORDER BY CName"), {},
                        true, false);
    return FillList(db,
                    QStringLiteral("SELECT CName, CID FROM Customers WHERE %1 ORDER BY CName")
                        .arg(db.dialect().LikeCI(QStringLiteral("CName"))),
                    {Dialect::LikePattern(prefix, false)}, true, false);
}

Statement MessageLogList(const MessageLogFilter& filter) {
    using K = ColumnKind;
    Statement s;
    s.sql = QStringLiteral(
                "SELECT LogID, CID, CName, COALESCE(WAPN, '') AS WAPN, DLID, DlDate AS DealDate, Product, "
                "MsgDate, MessageText, UName, COALESCE(Skipped, '') AS Skipped FROM QWA_Log WHERE 1=1%1 "
                "ORDER BY LogID")
                .arg(Conditions(filter, s.params));
    // One kind for each selected column, in the same order: eleven in all.
    s.kinds = {K::Count, K::Count,    K::Text, K::Text, K::Count, K::Date,
               K::Text,  K::DateTime, K::Text, K::Text, K::Text};
    s.pageable = true;
    return s;
}

Report rptWA_Log(Database& db, const Session& session, const QString& dataDir,
                 const MessageLogFilter& f) {
    using K = ColumnKind;
    Statement s;
    s.sql = QStringLiteral(
                "SELECT CID, CName, COALESCE(WAPN, '') AS WAPN, DLID, Product, MsgDate, "
                "MessageText FROM QWA_Log WHERE 1=1%1 "
                "ORDER BY LogID")
                .arg(Conditions(f, s.params));
    // Seven columns, matched one for one by these kinds and by the report headings below.
    s.kinds = {K::Count, K::Text, K::Text, K::Count, K::Text, K::DateTime, K::Text};
    Report r = ReportFromStatement(db, s,
                                   {{QStringLiteral("ID"), CellFormat::Integer},
                                    {QStringLiteral("Customer Name")},
                                    {QStringLiteral("W.A. Number")},
                                    {QStringLiteral("DID"), CellFormat::Integer},
                                    {QStringLiteral("Product")},
                                    {QStringLiteral("Message Date"), CellFormat::DateTime},
                                    {QStringLiteral("Message:")}});
    SetReportHeader(r, session, dataDir, false);
    r.showHeader = true;
    r.title = QStringLiteral("Whatsapp Message Log Report");
    r.landscape = true;
    // Without a date range the first heading line is left blank, so the customer and type lines
    // keep their places.
    r.headingLines << (f.byDate ? QStringLiteral("From Date: ") + FormatDate(f.from) +
                                      QStringLiteral("  To Date: ") + FormatDate(f.to)
                                : QString());
    r.headingLines << (f.byCustomer ? QStringLiteral("Customer : ") + f.customerEntry
                                    : QStringLiteral("Customers : ALL"));
    QString kinds = QStringLiteral("Msg Type : ");
    if (f.before) kinds += QStringLiteral("Before, ");
    if (f.onDue) kinds += QStringLiteral("On Date,");
    if (f.after) kinds += QStringLiteral("After Date");
    if (f.guarantor) kinds += QStringLiteral(", Guarantor");
    r.headingLines << kinds;
    return r;
}

}  // namespace vantora
