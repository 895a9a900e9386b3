#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vantora {
class Database;
struct ConnectionSpec;
}  // namespace vantora

namespace vantora::bench {

// Logs the first user in on a main window and opens the dashboard as the login does, with the
// books looked at as of `today`; returns once every page of the dashboard is shown (false when
// that takes longer than timeoutMs). The day counts as started already (no daily backup) unless
// a backup folder is given: then the login is the day's first, the daily backup goes into that
// folder behind the dashboard, and *backupMs gets how long after the login it was made. *drawnMs
// gets how long after the login the dashboard was drawn.
bool OpenDashboardAndWait(Database& db, const QString& dataDir, const QDate& today, int timeoutMs,
                          const QString& backupFolder = QString(), double* backupMs = nullptr,
                          double* drawnMs = nullptr);

// The dashboard as a user meets it: once, in a program that has not yet started its web engine.
// Runs this program again with kDashboardOnceOption and returns the milliseconds from the login
// to the dashboard drawn (and, on the day's first login, to the daily backup made), or nothing
// when the child failed or took too long.
inline constexpr char kDashboardOnceOption[] = "dashboard-once";
inline constexpr char kFirstOfDayOption[] = "first-of-day";
struct DashboardTimes {
    double drawnMs = 0;
    double backupMs = -1;  // no backup made
};
std::optional<DashboardTimes> DashboardInOwnProcess(const ConnectionSpec& connection,
                                                    const QString& dataDir, const QDate& today,
                                                    bool firstOfDay);
// The child's side: the connection comes in the environment (a password stays out of the process
// list); prints "dashboard-ms N" and, on the day's first login, "backup-ms N". Returns the
// process's exit code.
int DashboardOnce(const QString& dataDir, const QDate& today, bool firstOfDay);

}  // namespace vantora::bench
