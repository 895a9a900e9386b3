#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vantora {

class Database;
class Dialect;

// A stored query of the system, defined as a view.
struct ViewDef {
    const char* name;
    QString (*sql)(const Dialect&);
};

// Every view, each after the views it reads from.
const std::vector<ViewDef>& StoredViews();
const ViewDef* FindView(const QString& name);
// Every transaction head (TrType) the cash book's query can give, in the order of its branches.
QStringList CashBookTransactionTypes();

// Drops and creates one view.
void DefineView(Database& db, const ViewDef& view);
// Drops every view (dependants first) and creates them all anew.
void DefineAllViews(Database& db);
// Creates the views that are missing; returns how many were created.
int DefineMissingViews(Database& db);
// Creates the views that are missing or whose definition is not the current one, and leaves the
// others alone; returns how many were created.
int DefineChangedViews(Database& db);

}  // namespace vantora
