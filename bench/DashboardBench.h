#pragma once

#include <QDate>
#include <QString>

namespace vantora {
class Database;
}

namespace vantora::bench {

// Logs the first user in on a main window and opens the dashboard as the login does, with the
// books looked at as of `today`; returns once every page of the dashboard is shown (false when
// that takes longer than timeoutMs). The day counts as started already: no daily backup.
bool OpenDashboardAndWait(Database& db, const QString& dataDir, const QDate& today, int timeoutMs);

}  // namespace vantora::bench
