#pragma once

#include <QList>
#include <QPair>
#include <QString>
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
// Every transaction head (TrType) the cash book's query can give, in the order of its branches,
// each with a statement that gives a row when the head has any movement: the branch's own rows,
// read without the query's order, so that the first one found answers.
QList<QPair<QString, QString>> CashBookHeadProbes();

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
