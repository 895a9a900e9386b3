#pragma once

#include <QDate>
#include <QObject>
#include <memory>

#include "app/AppContext.h"
#include "reminders/ReminderClock.h"
#include "reminders/ReminderScheduler.h"

namespace vantora {

class DesktopSender;
class DesktopConnectivity;

// The main window's reminders: the scheduler ticking every 6 seconds from the login, sending
// through WhatsApp on the desktop.
class ReminderService : public QObject {
    Q_OBJECT
  public:
    ReminderService(AppContext& ctx, QObject* parent = nullptr);
    ~ReminderService() override;
    void Start();
    ReminderScheduler& scheduler() { return *scheduler_; }

  signals:
    // A new calendar day started while the program was running (no workstation had started it):
    // the day's automatic backup is made from here by whoever holds it.
    void newDayStarted(const QDate& day);

  private:
    SystemClock clock_;
    DesktopSender* sender_;
    std::unique_ptr<DesktopConnectivity> connectivity_;
    ReminderScheduler* scheduler_;
};

}  // namespace vantora
