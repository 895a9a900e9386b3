#pragma once

#include <QDate>
#include <QObject>
#include <QTimer>

#include "reminders/Mod_Messages.h"

namespace vantora {

// Runs the day's reminder batches inside the sending window. Every tick (6 seconds in the
// program) it first notices a new calendar day, which starts the day when no workstation has
// (stage back to 0; dayStarted tells the main window, whose daily backup belongs there); then,
// inside the window and while no batch is on its way, it reads the stage kept in the database and
// runs that stage's batch. So the batches follow one another a tick apart, a stage another
// workstation finished is not run again, and a restart the same day goes on from where the day is.
class ReminderScheduler : public QObject {
    Q_OBJECT
  public:
    ReminderScheduler(MessagingContext ctx, QObject* parent = nullptr);

    void Start(int intervalMs = 6000);
    void Stop();
    bool IsBatchRunning() const { return running_; }
    // One tick, as the timer gives it.
    void Tick();

  signals:
    void dayStarted(const QDate& day);
    void batchFinished(int stage, const vantora::BatchResult& result);

  private:
    MessagingContext ctx_;
    QTimer timer_;
    QDate day_;
    bool running_ = false;
};

}  // namespace vantora
