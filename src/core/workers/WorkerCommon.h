#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Database.h"
#include "masterdata/Customers.h"  // StatusFilter

namespace vantora {

// A save of the workers' screens refused by its checks when run inside its transaction (another
// workstation changed what the screen showed): the box to show. Nothing was written.
class WorkerRefused : public DbError {
  public:
    explicit WorkerRefused(const Refusal& refusal) : DbError(refusal.text), refusal_(refusal) {}
    const Refusal& refusal() const { return refusal_; }

  private:
    Refusal refusal_;
};

// Holds the worker's row until the transaction ends, so that two workstations' saves for the same
// worker take turns and the second one is checked against the first. The embedded engine lets
// one workstation write at a time already.
void HoldWorker(Database& db, qint64 worker);

// The worker lists of the workers' screens. Entries are "WID      WName" (idFirst) or
// "WName      WID", in name order.
struct WorkerList {
    bool idFirst = true;
    StatusFilter status = StatusFilter::Active;
    bool dailyOnly = false;  // only workers paid by the day (Cont = 0)
    QString namePrefix;      // the name from its start, any case, taken literally
    bool blankFirst = false;
};
QStringList WorkerItems(Database& db, const WorkerList& list);
// The worker number of an entry of such a list; 0 for a blank or unreadable entry.
qint64 WorkerOfItem(const QString& item, bool idFirst);
// The entry of a worker as a list shows it, for one that the list no longer offers.
QString WorkerItem(Database& db, qint64 worker, bool idFirst);

// A worker's daily wage from the register; nothing when there is no such worker.
std::optional<Money> WorkerDailyWage(Database& db, qint64 worker);
// A worker's stored wage balance and advance balance (WBal, AdvBal); 0 and 0 for none.
struct WorkerBalanceFigures {
    Money wages;
    Money advance;
};
WorkerBalanceFigures StoredWorkerBalances(Database& db, qint64 worker);

// "Worker name not found." titled "Worker", focusing the given list.
Refusal WorkerNotFound(const QString& focus);

// How many whole days the date lies before today (negative for a later date).
qint64 DaysBefore(const QDate& date, const QDate& today);

}  // namespace vantora
