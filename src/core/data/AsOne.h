#pragma once

#include <QString>
#include <QVariantList>
#include <vector>

namespace vantora {

class Database;

// One step of a save: a statement that writes, with its bound values.
struct Write {
    QString sql;
    QVariantList params;
};

// Runs the writes as one: all of them or none. A server gets them as a single statement (each write
// a part of one WITH), so that a save costs one trip to it however many tables it keeps current;
// the embedded engine runs them one after the other in a transaction. On a server every part sees
// the tables as they were before the statement, so no write may read what an earlier one of them
// writes. Throws DbError.
void ExecAsOne(Database& db, const std::vector<Write>& writes);

}  // namespace vantora
