#pragma once

#include <QDate>
#include <QString>

#include "common/Money.h"

namespace vantora {

// The kinds of reminder, as WhatsAppLog.MsgType keeps them.
enum class MessageType { BeforeDue = 1, OnDue = 2, AfterDue = 3, Guarantor = 4 };

// What a reminder speaks of.
struct ReminderFacts {
    QString customerName;
    Money installment;  // the monthly installment
    QDate dueDate;
    QString businessName;
    // For the guarantor's reminder.
    QString guarantorName;
    qint64 deal = 0;
    int installmentNo = 0;
};

// The text of a reminder; lines end with CR LF, and the text ends with the business name.
QString ComposeMessage(MessageType type, const ReminderFacts& facts);

}  // namespace vantora
