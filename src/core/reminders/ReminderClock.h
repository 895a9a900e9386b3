#pragma once

#include <QDateTime>

namespace vantora {

// Where the reminders read the time of day: the system clock in the program, a set moment in tests.
class ReminderClock {
  public:
    virtual ~ReminderClock() = default;
    virtual QDateTime Now() const = 0;
};

class SystemClock : public ReminderClock {
  public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public ReminderClock {
  public:
    explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
    QDateTime Now() const override { return now_; }
    void Set(const QDateTime& now) { now_ = now; }
    void Advance(qint64 seconds) { now_ = now_.addSecs(seconds); }

  private:
    QDateTime now_;
};

}  // namespace vantora
