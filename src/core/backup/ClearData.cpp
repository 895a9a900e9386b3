/*
 * Backs the clear-data screen. It checks the doubled administrator password, widens the ticked
 * groups with their dependents, turns them into DELETE statements in a fixed order and runs them
 * in one transaction. ClearStatements applies WithDependents itself, so callers pass the boxes
 * just as they were ticked.
 */
#include "backup/ClearData.h"

#include "app/Login.h"
#include "data/Database.h"
#include "data/Upgrade.h"

namespace vantora {
namespace {

// Builds a DELETE with no parameters; the where text is pasted in as given.
QString Delete(const char* table, const char* where = nullptr) {
    QString sql = QStringLiteral("DELETE FROM ") + QLatin1String(table);
    if (where) sql += QStringLiteral(" WHERE ") + QLatin1String(where);
    return sql;
}

}  // namespace

bool ClearDataPasswordMatches(Database& db, const QString& typed) {
    const QString text = typed.trimmed();
    // An odd length cannot be a password typed twice. Example: secretSECRET splits into secret and
    // SECRET, which are equal when case is ignored; each half is then verified against the stored
    // hash, the second only if it differs.
    if (text.isEmpty() || text.size() % 2 != 0) return false;
    const QString first = text.left(text.size() / 2);
    const QString second = text.mid(text.size() / 2);
    if (first.compare(second, Qt::CaseInsensitive) != 0) return false;
    return VerifyAdministratorPassword(db, first) ||
           (second != first && VerifyAdministratorPassword(db, second));
}

ClearChoice WithDependents(ClearChoice c) {
    if (c.customers) c.accounts = c.deals = c.invoices = true;
    if (c.shareHolders) c.capital = true;
    if (c.expenseHeads) c.expenses = true;
    if (c.banks) c.bankTransactions = true;
    if (c.workers) c.workerTransactions = true;
    return c;
}

QStringList ClearStatements(const ClearChoice& choice) {
    const ClearChoice c = WithDependents(choice);
    QStringList sql;
    if (c.customers) sql << Delete("Customers") << Delete("Guarantors");
    if (c.accounts) sql << Delete("CustAcc");
    if (c.deals) sql << Delete("Deals");
    if (c.accounts || c.deals) {
        // What the deals lent out of the share holders' capital goes with them.
        sql << Delete("DealBalance") << Delete("DealInvestors") << Delete("DealInvestorLedger");
    }
    if (c.deals) sql << Delete("WhatsAppLog");
    if (c.invoices) sql << Delete("InvM") << Delete("Invoice");
    if (c.capital) sql << Delete("ShareCapital");
    if (c.shareHolders) sql << Delete("ShareHolders");
    if (c.expenses) sql << Delete("Expenses");
    if (c.expenseHeads) sql << Delete("ExpHD", "HID<>0");
    if (c.bankTransactions) sql << Delete("BankTransactions");
    if (c.banks) sql << Delete("Bank");
    if (c.workerTransactions)
        sql << Delete("Attendance") << Delete("Advances") << Delete("Payments")
            << Delete("WeekSummary");
    if (c.workers) sql << Delete("Workers");
    // Added for every choice, even with no box ticked; payment methods with PyMID 1 or below
    // remain.
    sql << Delete("PayMethods", "PyMID>1");
    return sql;
}

void ClearData(Database& db, const ClearChoice& choice, const ProgressFn& progress) {
    const QStringList statements = ClearStatements(choice);
    Transaction tx(db);
    for (int i = 0; i < statements.size(); ++i) {
        if (progress)
            progress(QStringLiteral("Deleting the records..."), 100 * i / statements.size());
        db.Exec(statements[i]);
    }
    // Done inside the transaction, so the balance mark and the deletions commit or roll back
    // together.
    MarkBalancesUntrusted(db);
    tx.Commit();
    if (progress) progress(QStringLiteral("Deleting the records..."), 100);
}

}  // namespace vantora
