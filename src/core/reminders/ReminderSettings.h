#pragma once

#include <QDate>
#include <QTime>

namespace vantora {

class Database;

// The reminder settings: which kinds are sent and when (settings rows 10 and 11), and the
// guarantor's reminder (row 12, made when first saved; off while it is missing).
struct ReminderSettings {
    bool beforeDue = false, onDue = false, afterDue = false;     // row 10 Valu1, Valu2, Valu3
    int daysBefore = 3, daysAfter = 2;                           // row 10 Valu4, Valu5
    QTime windowStart = QTime(14, 0), windowEnd = QTime(15, 0);  // row 11 Valu1, Valu2
    bool guarantor = false;                                      // row 12 Valu1
    int guarantorDays = 7;                                       // row 12 Valu2: days overdue
    // True when the time of day lies inside the sending window, both ends included.
    bool InWindow(const QTime& time) const { return time >= windowStart && time <= windowEnd; }
};

ReminderSettings LoadReminderSettings(Database& db);
// The guarantor's reminder settings; the number of days is at least 1.
void SaveGuarantorReminder(Database& db, bool on, int daysOverdue);

// Today's message stage (row 11 Valu3): 0 before-due batch pending, 1 on-due, 2 after-due (with
// the guarantors' reminders), 3 all done. A stage that is not a number counts as 0.
enum Stage { kStageBeforeDue = 0, kStageOnDue = 1, kStageAfterDue = 2, kStageDone = 3 };
int MessageStage(Database& db);
// Moves the stage on from the one a batch ran for; a stage another workstation has already moved
// on is left as it is. True when this call moved it.
bool AdvanceMessageStage(Database& db, int from);

// The first start of a calendar day: when the day kept in settings row 4 Valu3 is not today,
// today is kept there and the stage goes back to 0, as one transaction. True for the one caller
// (of all workstations) that started the day; the daily backup belongs to it.
bool StartNewDay(Database& db, const QDate& today);

}  // namespace vantora
