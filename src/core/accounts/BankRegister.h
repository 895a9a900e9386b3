#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/Refusal.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The business's bank accounts. A bank's code (BSNO) is the largest code + 1 at the moment of
// saving; its Balance is the balance after its last transaction.

struct BankInput {
    QString code;  // the Code box: the predicted code of a new bank, or the code of a loaded one
    bool isNew = true;
    QString name, accountNo, accountTitle, contact;
};

qint64 NextBankCode(Database& db);
// Every box must be filled, checked in the order of the form (Code, Name, Account No.,
// Acc. Title, Contact #): "Enter the Box please", titled by the field, the cursor in its box; then
// a text longer than its column holds.
std::optional<Refusal> ValidateBank(const BankInput& input);
// One transaction: a loaded bank that is still there is updated; otherwise the bank is added under
// the next free code. Returns the code saved under.
qint64 SaveBank(Database& db, const BankInput& input);
std::optional<BankInput> LoadBank(Database& db, qint64 code);
// A bank must have been chosen and still be there ("Enter a valid Bank  please"), and may not have
// any transaction ("Bank Can not be deleted. Some records are attached to the Bank.").
std::optional<Refusal> CheckBankDeletable(Database& db, qint64 code);
// One transaction: checks again (throws DbError with the refusal's text when refused) and deletes.
void DeleteBank(Database& db, qint64 code);

// The bank grid: BSNO, Name, AccNo, AccTitle, PNO, Balance in code order.
Statement BankList();
// The bank lists of the entry and report tabs: "BSNO      Name" in code order.
QStringList BankListItems(Database& db);
// The code of a bank list entry; 0 for none.
qint64 BankFromItem(const QString& item);

// "BANK  LIST" (rptBank): every bank under the business header, with the total of the balances.
// Throws DbError.
Report rptBank(Database& db, const Session& session, const QString& dataDir);

}  // namespace vantora
