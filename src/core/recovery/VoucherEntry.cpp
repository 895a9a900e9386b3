/*
 * Backs the recovery tab's Accounts panel with small helpers. They work out the live net balance,
 * choose the automatic remarks, spell out the cash in words, and read the payment-method list and
 * its bank details from PayMethods. The text helpers only parse box contents with TypedAmount. The
 * two PayMethods readers each run a single query.
 */
#include "recovery/VoucherEntry.h"

#include <QSqlQuery>

#include "common/TextNumbers.h"
#include "common/TypedAmounts.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "recovery/AmountInWords.h"
#include "recovery/RecoveryRights.h"

namespace vantora {

QString RecoveryRemark() {
    return QStringLiteral("Installament Recovery");
}
QString AdjustmentRemark() {
    return QStringLiteral("Cash Adjustment");
}

EntryFigures WorkOutEntry(const Session& session, const QString& previousBalance,
                          const QString& cashReceived, const QString& amountCredit) {
    EntryFigures f;
    // The previous balance is shown with thousands separators, so commas are stripped before
    // parsing. The two amount boxes are parsed as typed.
    const std::optional<Money> before = TypedAmount(QString(previousBalance).remove(u','));
    const std::optional<Money> cash = TypedAmount(cashReceived);
    const std::optional<Money> credit = TypedAmount(amountCredit);
    // If any box fails to parse, f keeps its defaults: unknown, no text and save disabled.
    if (!before || !cash || !credit) return f;
    f.known = true;
    // Example: previous "12,000", cash 5000 and credit 0 give a net of 7000 and the text "7,000".
    // Save is enabled only if the user holds the right.
    f.net = *before - *cash + *credit;
    f.netText = f.net.FormatWhole();
    f.saveEnabled = f.net >= Money() && CanSaveVoucher(session);
    return f;
}

QString RemarkAfterCashChange(const QString& cashReceived, const QString& remarks) {
    const std::optional<Money> cash = TypedAmount(cashReceived);
    return cash && *cash > Money() ? RecoveryRemark() : remarks;
}

QString RemarkAfterCreditChange(const QString& cashReceived, const QString& remarks) {
    const std::optional<Money> cash = TypedAmount(cashReceived);
    // The credit box itself is not read here. Only a cash amount of exactly 0 switches the remark,
    // and a cash amount that does not parse leaves the remark unchanged.
    return cash && cash->IsZero() ? AdjustmentRemark() : remarks;
}

QString CashInWords(const QString& cashReceived) {
    return NumberToText(LeadingNumberText(cashReceived));
}

QStringList PayMethodChoices(Database& db) {
    return FillList(db,
                    QStringLiteral("SELECT PyMID, PayMethod FROM PayMethods WHERE PyMID > 0 "
                                   "ORDER BY PyMID"),
                    {}, true, false);
}

qint64 PayMethodOfEntry(const QString& entry) {
    return LeadingInt(entry);
}

PayMethodDetails LoadPayMethodDetails(Database& db, qint64 payMethod) {
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT RefName, AccNo, AccTitle FROM PayMethods WHERE PyMID = ?"),
                {payMethod});
    PayMethodDetails d;
    if (!q.next()) return d;
    const PayMethodDetails found{q.value(0).toString(), q.value(1).toString(),
                                 q.value(2).toString()};
    // A second row with the same PyMID returns empty details rather than the first row's.
    if (q.next()) return d;  // more than one: nothing is shown
    return found;
}

}  // namespace vantora
