#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace vantora {

class Database;
class MessageSender;
class Connectivity;
class ReminderClock;

// What the reminder batches work with: the connection, the signed-in user, the business name the
// texts end with, the clock, and how messages go out.
struct MessagingContext {
    Database& db;
    qint64 userId = 0;
    QString businessName;
    const ReminderClock& clock;
    MessageSender& sender;
    Connectivity& connectivity;
};

struct BatchResult {
    enum class Outcome { Ran, SwitchedOff, NotConnected, Failed };
    Outcome outcome = Outcome::Ran;
    int sent = 0;
    int skipped = 0;       // a number that cannot be used, or a message that could not be handed on
    int takenByOther = 0;  // logged meanwhile by another workstation
    QString error;         // the database's words when Failed
};
using BatchDone = std::function<void(const BatchResult&)>;

// The batches of the day's stages. Each tests its setting and the connection first; switched off,
// it moves the stage on so the later batches still run; without a connection the stage stays and
// the batch runs again at the next try. A batch that ran moves the stage on at its end. Messages go
// one after the other, each claimed in the log before it is sent; done is called at the end
// (before the call returns when the sender answers at once).
void RunBeforeDueBatch(MessagingContext& ctx, BatchDone done);
void RunDueDateBatch(MessagingContext& ctx, BatchDone done);
// The after-due reminders, then, when switched on, the guarantors' of installments overdue by
// more than the chosen number of days.
void RunAfterDueBatch(MessagingContext& ctx, BatchDone done);
// The batch of a stage (0, 1 or 2); nothing for any other stage.
void RunStageBatch(MessagingContext& ctx, int stage, BatchDone done);

}  // namespace vantora
