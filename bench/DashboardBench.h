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
// that takes longer than timeoutMs). The day counts as started already: no daily backup.
bool OpenDashboardAndWait(Database& db, const QString& dataDir, const QDate& today, int timeoutMs);

// The dashboard as a user meets it: once, in a program that has not yet started its web engine.
// Runs this program again with kDashboardOnceOption and returns the milliseconds from the login
// to the dashboard drawn, or nothing when the child failed or took longer than a minute.
inline constexpr char kDashboardOnceOption[] = "dashboard-once";
std::optional<double> DashboardInOwnProcess(const ConnectionSpec& connection,
                                            const QString& dataDir, const QDate& today);
// The child's side: the connection comes in the environment (a password stays out of the process
// list); prints "dashboard-ms N". Returns the process's exit code.
int DashboardOnce(const QString& dataDir, const QDate& today);

}  // namespace vantora::bench
