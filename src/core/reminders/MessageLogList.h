#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The criteria of the message log screen.
struct MessageLogFilter {
    bool byDate = true;
    QDate from, to;  // both days whole
    bool byCustomer = false;
    QString customerEntry;  // the chosen list entry: name, six spaces, number
    bool before = true, onDue = true, after = true, guarantor = true;
};

// The first day of the month three months before today's.
QDate MessageLogRangeStart(const QDate& today);
// Customers for the list, name, six spaces and number: all, or those whose name starts with the
// prefix.
QStringList MessageLogCustomers(Database& db, const QString& prefix = {});

// "Show List": LogID, CID, CName, WAPN, DLID, deal date, Product, MsgDate, MessageText, UName,
// and why a message was skipped; in the order of the log.
Statement MessageLogList(const MessageLogFilter& filter);
// "Report": rptWA_Log with the business header and its three heading lines.
Report rptWA_Log(Database& db, const Session& session, const QString& dataDir,
                 const MessageLogFilter& filter);

}  // namespace vantora
