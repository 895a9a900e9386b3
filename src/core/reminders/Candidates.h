#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "common/Money.h"
#include "reminders/Installments.h"
#include "reminders/MessageTexts.h"

namespace vantora {

class Database;
struct ReminderSettings;

// A running deal whose current installment is due a reminder of a kind.
struct Candidate {
    qint64 deal = 0;
    qint64 customer = 0;
    QString customerName;
    QString customerMobile;  // as stored
    Money monthly;
    InstallmentDue due;
    QString guarantorName;  // the first guarantor's
    QString guarantorMobile;
};

// True when an installment due on the date qualifies for the kind of reminder today.
bool Qualifies(MessageType type, const QDate& due, const QDate& today,
               const ReminderSettings& settings);

// The deals to remind today, in the order of the customers' names: one statement over the running
// deals with their kept summaries (the amount recovered of DealBalance), leaving out the
// installments the log already has a message of this kind for.
std::vector<Candidate> SelectCandidates(Database& db, MessageType type, const QDate& today,
                                        const ReminderSettings& settings);

}  // namespace vantora
