/*
 * Keeps the expense heads in ExpHD: it checks and saves a head's name, loads a head for changing,
 * and builds the head lists and grid. One private builder, Heads, serves all three listings; it
 * differs only in whether head 0, the workers' payments, is included, and any typed text narrows
 * the heads by name through MatchText. A save validates first and then, in one transaction, either
 * renames a head above 0 that is still there or inserts a new one under the key InsertWithNextKey
 * picks.
 */
#include "accounts/ExpenseHeads.h"

#include <QSqlQuery>

#include "accounts/Expenses.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/TextLengths.h"
#include "data/TextSearch.h"

namespace vantora {
namespace {

// withPayments picks "1=1", which includes every head with head 0, or "HID > 0". Either way the
// optional name match can follow with AND. Typed " Rent " is trimmed to "Rent"; blank typed text
// adds no condition.
Statement Heads(const Dialect& d, const QString& typed, bool withPayments) {
    Statement s;
    s.sql = QStringLiteral("SELECT HID, HName FROM ExpHD WHERE ") +
            (withPayments ? QStringLiteral("1=1") : QStringLiteral("HID > 0"));
    const QString text = typed.trimmed();
    if (!text.isEmpty()) {
        const TextMatch name = MatchText(d, QStringLiteral("HName"), text, false);
        s.sql += QStringLiteral(" AND ") + name.sql;
        s.params << name.params;
    }
    s.sql += QStringLiteral(" ORDER BY HID");
    // One kind per selected column: HID is a count and HName is text.
    s.kinds = {ColumnKind::Count, ColumnKind::Text};
    return s;
}

}  // namespace

qint64 NextExpenseHeadNumber(Database& db) {
    return NextNumber(db, QStringLiteral("ExpHD"), QStringLiteral("HID"));
}

std::optional<Refusal> ValidateExpenseHead(const ExpenseHeadInput& in) {
    const QString name = in.name.trimmed();
    if (name.isEmpty())
        return Refusal{Icon::Warning, QStringLiteral("Head Name "),
                       QStringLiteral("Enter Expense Head name please."), QStringLiteral("Text3")};
    // The length is checked on the trimmed name, which is the text that gets stored.
    return CheckTextLengths({{name, "ExpHD", "HName", "Head Name", "Text3"}});
}

qint64 SaveExpenseHead(Database& db, const ExpenseHeadInput& in) {
    // Validation runs before the transaction opens, so a refused name starts no transaction and
    // reaches the caller as DbError carrying the refusal's text.
    if (const auto refusal = ValidateExpenseHead(in)) throw DbError(refusal->text);
    const QString name = in.name.trimmed();
    Transaction tx(db);
    // A number at or below kWorkerPaymentsHead never counts as kept, so a save that names head 0
    // inserts a new head. A head that vanished before this read also falls through to an insert.
    const bool kept =
        !in.isNew && in.number > kWorkerPaymentsHead &&
        db.Scalar(QStringLiteral("SELECT 1 FROM ExpHD WHERE HID=?"), {in.number}).isValid();
    qint64 number = in.number;
    if (kept) {
        db.Exec(QStringLiteral("UPDATE ExpHD SET HName=? WHERE HID=?"), {name, number});
    } else {
        // InsertWithNextKey chooses the key inside the transaction and hands it to the lambda,
        // which writes the row; that key is what the caller gets back.
        number =
            InsertWithNextKey(db, QStringLiteral("ExpHD"), QStringLiteral("HID"), [&](qint64 key) {
                db.Exec(QStringLiteral("INSERT INTO ExpHD (HID, HName) VALUES (?, ?)"),
                        {key, name});
            });
    }
    tx.Commit();
    return number;
}

std::optional<ExpenseHeadInput> LoadExpenseHead(Database& db, qint64 number) {
    // Head 0 and negative numbers are refused without a query.
    if (number <= kWorkerPaymentsHead) return std::nullopt;
    QSqlQuery q = db.Exec(QStringLiteral("SELECT HID, HName FROM ExpHD WHERE HID=?"), {number});
    if (!q.next()) return std::nullopt;
    ExpenseHeadInput head{q.value(0).toLongLong(), false, q.value(1).toString()};
    q.finish();
    return head;
}

// ExpenseHeadItems and SearchHeadItems differ only in the flag they pass to Heads.
QStringList ExpenseHeadItems(Database& db, const QString& typed) {
    const Statement s = Heads(db.dialect(), typed, false);
    return FillList(db, s.sql, s.params, true, false);
}

QStringList SearchHeadItems(Database& db, const QString& typed) {
    const Statement s = Heads(db.dialect(), typed, true);
    return FillList(db, s.sql, s.params, true, false);
}

Statement ExpenseHeadList(const Dialect& dialect, const QString& typed) {
    return Heads(dialect, typed, false);
}

// DISTINCT over UID and UName in QExpenses gives one entry per user pair that has expenses; a user
// with none is not listed.
QStringList ExpenseUserItems(Database& db) {
    return FillList(db, QStringLiteral("SELECT DISTINCT UID, UName FROM QExpenses ORDER BY UID"),
                    {}, true, false);
}

}  // namespace vantora
