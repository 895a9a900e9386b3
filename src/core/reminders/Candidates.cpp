/*
 * Picks the deals that are due a reminder of one kind. The SQL keeps running deals with a positive
 * installment that still have an installment left and no log entry of this kind for it. In C++,
 * CurrentInstallment gives the due date and Qualifies tests that date against today and the
 * settings.
 */
#include "reminders/Candidates.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "reminders/ReminderSettings.h"

namespace vantora {

bool Qualifies(MessageType type, const QDate& due, const QDate& today, const ReminderSettings& s) {
    // A positive value means the due date is still ahead; a negative value means it is overdue.
    const qint64 daysToDue = today.daysTo(due);
    switch (type) {
        case MessageType::BeforeDue:
            // Example: with daysBefore at 3, a due date 1 to 3 days ahead qualifies. A due date of
            // today does not qualify here; it belongs to OnDue.
            return daysToDue > 0 && daysToDue <= s.daysBefore;
        case MessageType::OnDue:
            // This covers every overdue day, not only the due date itself.
            return daysToDue <= 0;
        case MessageType::AfterDue:
            // The AfterDue test is inclusive: with daysAfter at 5, an installment exactly 5 days
            // late qualifies.
            return -daysToDue >= s.daysAfter;
        case MessageType::Guarantor:
            // The Guarantor test is strict: with guarantorDays at 10, the first day that qualifies
            // is 11 days late.
            return -daysToDue > s.guarantorDays;
    }
    return false;
}

std::vector<Candidate> SelectCandidates(Database& db, MessageType type, const QDate& today,
                                        const ReminderSettings& settings) {
    // The installment a deal is at: 1 + the whole installments its receipts cover.
    const QString covered = QStringLiteral("(COALESCE(B.Recovered, 0) / Q.M_Inst)");
    const QString sql =
        QStringLiteral(
            "SELECT Q.DLID, Q.CID, Q.CName, Q.CWAPN, Q.FirstInstDate, Q.Months, Q.M_Inst, "
            "COALESCE(B.Recovered, 0), G.GName, G.WAPN "
            "FROM (QDealsAll Q LEFT JOIN DealBalance B ON B.DLID = Q.DLID AND B.CID = Q.CID) "
            "LEFT JOIN Guarantors G ON G.GNID = Q.GND1 "
            "WHERE Q.Status = 1 AND Q.M_Inst > 0 AND %1 < Q.Months "
            "AND NOT EXISTS (SELECT 1 FROM WhatsAppLog L WHERE L.DLID = Q.DLID AND L.MsgType = ? "
            "AND L.InstNo = 1 + %1) "
            "ORDER BY Q.CName, Q.DLID")
            .arg(covered);
    QSqlQuery q = db.Exec(sql, {static_cast<int>(type)});
    std::vector<Candidate> out;
    while (q.next()) {
        const auto due = CurrentInstallment(Money::FromDb(q.value(7)), Money::FromDb(q.value(6)),
                                            q.value(5).toInt(), DateFromDb(q.value(4)));
        // Rows with no current installment, or whose due date does not qualify today, are dropped
        // only after the query.
        if (!due || !Qualifies(type, due->dueDate, today, settings)) continue;
        Candidate c;
        c.deal = q.value(0).toLongLong();
        c.customer = q.value(1).toLongLong();
        c.customerName = q.value(2).toString();
        c.customerMobile = q.value(3).toString();
        c.monthly = Money::FromDb(q.value(6));
        c.due = *due;
        c.guarantorName = q.value(8).toString();
        c.guarantorMobile = q.value(9).toString();
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace vantora
