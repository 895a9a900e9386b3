/*
 * Handles share holders' capital deposits and withdrawals: it checks an entry against the present
 * capital read from QCapitalLog, saves it, and builds the query for the entries grid. Check is the
 * one rule set shared by ValidateCapital and SaveCapital. SaveCapital runs it a second time after
 * HoldShareHolders, inside its transaction, so the check sees any entry another workstation
 * committed first.
 */
#include "shareholders/Capital.h"

#include <QDateTime>
#include <QSqlQuery>

#include "common/TypedAmounts.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Keys.h"
#include "data/TextSearch.h"
#include "shareholders/HoldShareHolders.h"
#include "shareholders/Rebalance.h"

namespace vantora {
namespace {

// The arguments come in the order text, title, focus, while Refusal takes the title before the
// text.
Refusal Warn(const char* text, const char* title, const char* focus) {
    return Refusal{Icon::Warning, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

// Commas go first so grouped figures parse: "1,250" reads as 1250, and a box with no leading
// number counts as 0.
Money BoxAmount(const QString& text) {
    return Money::ParseLeading(QString(text).remove(QLatin1Char(','))).value_or(Money());
}

// The amount an entry of the input holds, once checked: a deposit or a withdrawal.
struct Entry {
    Money deposit;
    Money withdrawal;
};

// The checks of an entry; the amounts when they pass.
std::optional<Refusal> Check(Database& db, const CapitalInput& in, Entry& entry) {
    // A share holder number of 0 and a number with no QCapitalLog row both give nullopt, so both
    // get the same refusal.
    const std::optional<Money> present =
        in.shareHolder > 0 ? PresentCapital(db, in.shareHolder) : std::nullopt;
    if (!present) return Warn("Select a share holder , please.", "Share Holder", "Combo1");
    const bool deposit = in.kind == CapitalKind::Deposit;
    // Only the box of the entry's kind is read; any kind other than Deposit takes the withdrawal
    // branch.
    const QString typed = (deposit ? in.deposit : in.withdrawal).trimmed();
    const char* const focus = deposit ? "txtNInv" : "txtNW";
    const std::optional<Money> amount = TypedAmount(typed);
    if (!amount) return AmountTooLarge(QStringLiteral("Amount"), QLatin1String(focus));
    // A blank box is refused here, after the too-large check, so blank, 0 and negative amounts
    // share one message.
    if (typed.isEmpty() || *amount <= Money()) {
        return deposit ? Warn("Enter the capital amount to be added.", "Amount", focus)
                       : Warn("Enter the capital amount to be withdrawan.", "Amount", focus);
    }
    // Withdrawing exactly the present capital passes: with 500 present, 500 is allowed and 500.01
    // is refused.
    if (!deposit && *amount > *present)
        return Warn("The amount to be withdrawn is more than the present capital.", "Amount",
                    focus);
    // The entry is filled only when every check passes; the amount not of its kind stays 0.
    entry = deposit ? Entry{*amount, Money()} : Entry{Money(), *amount};
    return std::nullopt;
}

}  // namespace

std::optional<Money> PresentCapital(Database& db, qint64 shareHolder) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT CurrentCapital FROM QCapitalLog WHERE SHID=?"),
                          {shareHolder});
    if (!q.next()) return std::nullopt;
    const QVariant current = q.value(0);
    q.finish();
    return Money::FromDb(current);
}

Money NetCapital(const QString& present, const QString& deposit, const QString& withdrawal) {
    // For example, "1,000", "250" and "abc" give 1000 + 250 - 0 = 1250.
    return BoxAmount(present) + BoxAmount(deposit) - BoxAmount(withdrawal);
}

// The number is only a prediction; SaveCapital takes the real one inside its transaction.
qint64 NextCapitalNumber(Database& db) {
    return NextNumber(db, QStringLiteral("ShareCapital"), QStringLiteral("TrNo"));
}

std::optional<Refusal> ValidateCapital(Database& db, const CapitalInput& input) {
    Entry entry;
    return Check(db, input, entry);
}

qint64 SaveCapital(Database& db, const CapitalInput& input) {
    Transaction tx(db);
    // Holds the share holder's row (and the active ones', whose percentages are rebalanced) until
    // the end: another workstation's entry for him waits, and then sees this one, so two
    // withdrawals cannot both take the same money.
    HoldShareHolders(db, 0, input.shareHolder);
    Entry entry;
    // The refusal is thrown before the commit, so the entry is never written.
    if (const auto refusal = Check(db, input, entry)) throw DbError(refusal->text);
    const qint64 number = InsertNumbered(db, QStringLiteral("ShareCapital"), QStringLiteral("TrNo"),
                                         {QStringLiteral("TrDate"), QStringLiteral("SHID"),
                                          QStringLiteral("Deposit"), QStringLiteral("Withdrawal")},
                                         {QDateTime::currentDateTime(), input.shareHolder,
                                          entry.deposit.ToDb(), entry.withdrawal.ToDb()});
    RebalanceInvestorPercentages(db);
    tx.Commit();
    return number;
}

Statement CapitalTransactions(const Dialect& d, const QString& nameText, CapitalFilter filter) {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT S.SHID, S.SHName, C.TrNo, C.TrDate AS Dated, C.Deposit, C.Withdrawal "
        "FROM ShareHolders S INNER JOIN ShareCapital C ON S.SHID = C.SHID WHERE 1=1");
    const QString typed = nameText.trimmed();
    // A blank name adds no condition and matches every share holder.
    if (!typed.isEmpty()) {
        const TextMatch name = MatchText(d, QStringLiteral("S.SHName"), typed, false);
        s.sql += QStringLiteral(" AND ") + name.sql;
        s.params << name.params;
    }
    // CapitalFilter::All adds neither condition.
    if (filter == CapitalFilter::Deposits) s.sql += QStringLiteral(" AND C.Deposit > 0");
    if (filter == CapitalFilter::Withdrawals) s.sql += QStringLiteral(" AND C.Withdrawal > 0");
    s.sql += QStringLiteral(" ORDER BY C.TrNo DESC");
    // One kind for each selected column, in the same order.
    s.kinds = {ColumnKind::Count,    ColumnKind::Text,  ColumnKind::Count,
               ColumnKind::DateTime, ColumnKind::Money, ColumnKind::Money};
    s.pageable = true;
    return s;
}

}  // namespace vantora
