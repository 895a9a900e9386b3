#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "reminders/MessageTexts.h"

namespace vantora {

class Database;

// One row of WhatsAppLog.
struct LogEntry {
    qint64 deal = 0;
    qint64 customer = 0;
    int installmentNo = 0;
    QDate dueDate;
    MessageType type = MessageType::BeforeDue;
    QString mobile;   // the number as stored with the customer (or guarantor), not normalised
    QString text;     // the message as composed
    QString skipped;  // why it was not sent; empty when it was
};

// True when the deal's installment already has a message of the type in the log (sent or skipped).
bool IsMessageLogged(Database& db, qint64 deal, int installmentNo, MessageType type);
// Inserts the log row with the moment and the user, every value bound; returns its LogID. The
// stored number keeps at most the 20 characters its column holds.
qint64 LogWhatsAppMessage(Database& db, qint64 userId, const QDateTime& moment,
                          const LogEntry& entry);
// The check and the write as one transaction, the workstations taking turns on the deal: the log
// row when no workstation has logged this message yet (its LogID), else 0. A message is claimed so
// before it is sent, so that two workstations sharing the database send it once.
qint64 ClaimMessage(Database& db, qint64 userId, const QDateTime& moment, const LogEntry& entry);
// A claimed message that could not be sent keeps its row, marked with the reason.
void MarkSkipped(Database& db, qint64 logId, const QString& reason);

}  // namespace vantora
