#pragma once

#include <QStringList>

namespace vantora {

class Database;

// The indexes behind the books that list money by day (the cash book, profit and loss, the
// business summary). Their stored queries show each movement on its day (the moment's date at
// midnight), so a range of days is found through an index on that day of each source's date
// column; the few cash adjustments of the customer accounts have an index of their own, so that
// whether there are any is known without reading every account line.

// The names of those this database lacks.
QStringList MissingReportIndexes(Database& db);
// Creates the missing ones, in the caller's transaction; true when it made any.
bool CreateReportIndexes(Database& db);

}  // namespace vantora
