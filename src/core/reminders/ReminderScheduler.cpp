/*
 * Drives the stage batches from a QTimer. Each Tick checks the day, the sending window and the
 * stored stage, and running_ stops a second batch from starting while one is under way.
 */
#include "reminders/ReminderScheduler.h"

#include <QPointer>

#include "data/Database.h"
#include "reminders/ReminderClock.h"
#include "reminders/ReminderSettings.h"

namespace vantora {

ReminderScheduler::ReminderScheduler(MessagingContext ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
    connect(&timer_, &QTimer::timeout, this, &ReminderScheduler::Tick);
}

void ReminderScheduler::Start(int intervalMs) {
    timer_.start(intervalMs);
}
void ReminderScheduler::Stop() {
    timer_.stop();
}

void ReminderScheduler::Tick() {
    if (running_) return;
    try {
        const QDateTime now = ctx_.clock.Now();
        // day_ starts as a null date, so the first tick after a start always calls StartNewDay.
        if (now.date() != day_) {
            day_ = now.date();
            if (StartNewDay(ctx_.db, day_)) emit dayStarted(day_);
        }
        if (!LoadReminderSettings(ctx_.db).InWindow(now.time())) return;
        const int stage = MessageStage(ctx_.db);
        if (stage < kStageBeforeDue || stage >= kStageDone) return;
        running_ = true;
        QPointer<ReminderScheduler> self(this);
        // The QPointer makes an answer that arrives after the scheduler is gone do nothing. When
        // the sender answers at once, running_ is already false on return.
        RunStageBatch(ctx_, stage, [self, stage](const BatchResult& result) {
            if (!self) return;
            self->running_ = false;
            emit self->batchFinished(stage, result);
        });
    } catch (const DbError&) {
        // The database is away for now; the next tick tries again.
        running_ = false;
    }
}

}  // namespace vantora
