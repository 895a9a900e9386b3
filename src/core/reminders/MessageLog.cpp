/*
 * Keeps the WhatsApp log that stops a reminder going out twice: one row per deal, installment and
 * message type. The row is written when a message is claimed, and a reason is added later when the
 * message is skipped. ClaimMessage runs the check and the insert in one transaction, so the row
 * exists before the sender is asked.
 */
#include "reminders/MessageLog.h"

#include "data/Database.h"
#include "data/Keys.h"

namespace vantora {
namespace {
constexpr int kMobileLength = 20;
}

bool IsMessageLogged(Database& db, qint64 deal, int installmentNo, MessageType type) {
    // Any matching row counts, sent or skipped, so a refused number is not tried again for the
    // same installment and type.
    return db.Scalar(QStringLiteral("SELECT COUNT(*) AS Tot FROM WhatsAppLog WHERE DLID=? AND "
                                    "InstNo=? AND MsgType=?"),
                     {deal, installmentNo, static_cast<int>(type)})
               .toLongLong() > 0;
}

qint64 LogWhatsAppMessage(Database& db, qint64 userId, const QDateTime& moment, const LogEntry& e) {
    // The due date is stored as its midnight, and an empty skip reason is stored as NULL.
    return InsertNumbered(
        db, QStringLiteral("WhatsAppLog"), QStringLiteral("LogID"),
        {QStringLiteral("DLID"), QStringLiteral("CID"), QStringLiteral("InstNo"),
         QStringLiteral("DueDate"), QStringLiteral("MsgType"), QStringLiteral("MsgDate"),
         QStringLiteral("Mobile"), QStringLiteral("MessageText"), QStringLiteral("UID"),
         QStringLiteral("Skipped")},
        {e.deal, e.customer, e.installmentNo, QDateTime(e.dueDate, QTime(0, 0)),
         static_cast<int>(e.type), moment, e.mobile.left(kMobileLength), e.text, userId,
         e.skipped.isEmpty() ? QVariant() : QVariant(e.skipped)});
}

qint64 ClaimMessage(Database& db, qint64 userId, const QDateTime& moment, const LogEntry& entry) {
    Transaction tx(db);
    // The embedded engine lets one workstation write at a time from the transaction's start.
    if (!db.dialect().IsSqlite())
        db.Exec(QStringLiteral("SELECT DLID FROM Deals WHERE DLID = ? FOR UPDATE"), {entry.deal});
    // On the other engines the deal row is locked first, so a second workstation claiming the same
    // deal waits until this one commits and then finds the row. When a row is found, this returns
    // 0 before Commit.
    if (IsMessageLogged(db, entry.deal, entry.installmentNo, entry.type)) return 0;
    const qint64 id = LogWhatsAppMessage(db, userId, moment, entry);
    tx.Commit();
    return id;
}

void MarkSkipped(Database& db, qint64 logId, const QString& reason) {
    db.Exec(QStringLiteral("UPDATE WhatsAppLog SET Skipped=? WHERE LogID=?"),
            {reason.left(100), logId});
}

}  // namespace vantora
