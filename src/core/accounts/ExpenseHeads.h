#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/Refusal.h"
#include "data/Statement.h"

namespace vantora {

class Database;
class Dialect;

// The expense heads (ExpHD). Head 0 holds the workers' payments: it is listed where expenses are
// searched, never where heads are chosen for a new expense or kept. Heads are never deleted.

// The number the next new head is likely to get: the highest HID + 1.
qint64 NextExpenseHeadNumber(Database& db);

struct ExpenseHeadInput {
    qint64 number = 0;  // HID of the head being changed; ignored for a new one
    bool isNew = true;
    QString name;
};

// A blank name ("Enter Expense Head name please."), or one longer than the column holds.
std::optional<Refusal> ValidateExpenseHead(const ExpenseHeadInput& input);
// One transaction: a new head under the next free number taken inside it (also when the changed
// one is gone), or the changed head's new name; the name trimmed and otherwise as typed. Head 0 is
// never renamed here: such a save adds a new head. Throws DbError. Returns the HID.
qint64 SaveExpenseHead(Database& db, const ExpenseHeadInput& input);
// The head for changing; nothing for head 0 or a head that is not there.
std::optional<ExpenseHeadInput> LoadExpenseHead(Database& db, qint64 number);

// The heads a new expense may take ("HID      HName", HID above 0, in HID order), those whose name
// starts with the typed text when there is any (any case, every character literally).
QStringList ExpenseHeadItems(Database& db, const QString& typed);
// The same with head 0, for searching.
QStringList SearchHeadItems(Database& db, const QString& typed);
// The heads grid of the heads tab (HID, HName): the heads above 0, narrowed like the lists.
Statement ExpenseHeadList(const Dialect& dialect, const QString& typed);
// The users who saved expenses ("UID      UName", in UID order).
QStringList ExpenseUserItems(Database& db);

}  // namespace vantora
