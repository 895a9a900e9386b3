/*
 * Validates and saves recovery vouchers. ReadDealState gathers the deal's status, plan, balance,
 * last voucher moment and whether the chosen payment method exists, all in one query. Check runs
 * the refusal chain against that state and fills in the parsed amounts, and MomentOf fixes the
 * voucher's moment. ValidateVoucher runs the chain outside any transaction. SaveVoucher runs it
 * again inside a transaction, after holding the share holders and the deal row. It then inserts
 * the CustAcc line, updates balances and posts to investors before committing.
 */
#include "recovery/Vouchers.h"

#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/TypedAmounts.h"
#include "data/Keys.h"
#include "data/TextLengths.h"
#include "deals/Balances.h"
#include "deals/DealRights.h"
#include "recovery/RecoveryRights.h"
#include "recovery/RecoverySplit.h"
#include "recovery/VoucherDate.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/HoldShareHolders.h"

namespace vantora {
namespace {

// The value 1 serves two roles: it is the running status compared with Deals.Status, and it is the
// LOC value the balance sum leaves out. The values 2 and 3 are the LOC of recovery and adjustment
// lines.
constexpr int kRunning = 1;
constexpr int kRecovery = 2;
constexpr int kAdjustment = 3;

// What the checks need to know of the deal, as stored at the moment they run.
struct DealState {
    bool found = false;
    int status = 0;
    Money financed, installment;
    int months = 0;
    Money balance;          // the running balance of its lines for this customer
    QDateTime lastVoucher;  // the moment of its line with the highest number; invalid when none
    bool methodFound = false;
};

// Reads one row from Deals, matched on both the deal and the customer. If no row matches, found
// stays false and every other field keeps its default. A PyMID of 0 or less is never counted as
// found.
DealState ReadDealState(Database& db, const VoucherInput& in) {
    DealState s;
    QSqlQuery q = db.Exec(
        QStringLiteral(
            "SELECT D.Status, D.FinAmt, D.M_Inst, D.Months, "
            "(SELECT SUM(CASE WHEN A.LOC <> 1 THEN COALESCE(A.AmtDue, 0) - COALESCE(A.AmtRec, 0) "
            "END) FROM CustAcc A WHERE A.DLID = D.DLID AND A.CID = D.CID), "
            "(SELECT A.VDate FROM CustAcc A WHERE A.DLID = D.DLID ORDER BY A.VNo DESC LIMIT 1), "
            "(SELECT COUNT(*) FROM PayMethods P WHERE P.PyMID = ? AND P.PyMID > 0) "
            "FROM Deals D WHERE D.DLID = ? AND D.CID = ?"),
        {in.payMethod, in.deal, in.customer});
    if (!q.next()) return s;
    s.found = true;
    // A NULL status becomes -1, so it fails the running check instead of reading as a stored
    // value.
    s.status = q.value(0).isNull() ? -1 : q.value(0).toInt();
    s.financed = Money::FromDb(q.value(1));
    s.installment = Money::FromDb(q.value(2));
    s.months = q.value(3).toInt();
    s.balance = Money::FromDb(q.value(4));
    s.lastVoucher = DateTimeFromDb(q.value(5));
    s.methodFound = q.value(6).toLongLong() > 0;
    return s;
}

struct Amounts {
    Money cash, credit;
};

Refusal Warn(const char* title, const char* text, const char* focus) {
    return Refusal{Icon::Warning, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

// A typed remark wins after trimming. A blank remark becomes the recovery remark when cash is
// above 0, otherwise the adjustment remark when credit is above 0, otherwise it stays empty.
// Example: cash 0 and credit 500 give "Cash Adjustment".
QString RemarkOf(const VoucherInput& in, const Amounts& a) {
    const QString remark = in.remarks.trimmed();
    if (!remark.isEmpty()) return remark;
    if (a.cash > Money()) return RecoveryRemark();
    if (a.credit > Money()) return AdjustmentRemark();
    return remark;
}

// Returns the first refusal in a fixed order. The out-parameter a is filled as soon as both
// amounts parse, before the later checks run.
std::optional<Refusal> Check(const Session& session, const VoucherInput& in, const DealState& deal,
                             const QDateTime& moment, Amounts& a) {
    if (!CanSaveVoucher(session)) return NoDealRight();
    if (!deal.found) {
        return Refusal{
            Icon::Error,
            QStringLiteral("Deal?"),
            QStringLiteral("The Deal with ID : %1 for the customer ID : %2 does not exist.")
                .arg(in.deal)
                .arg(in.customer),
            {}};
    }
    if (deal.status != kRunning) {
        return Refusal{
            Icon::Error,
            QStringLiteral("NOT Running"),
            QStringLiteral("The Deal is not RUNNING. if you want a cancelled or dafualted "
                           "deal to open for transaction, ") +
                QStringLiteral(" Change its status to running and then try for transactions."),
            {}};
    }
    const std::optional<Money> cash = TypedAmount(in.cashReceived);
    if (!cash) return AmountTooLarge(QStringLiteral("Amount?"), QStringLiteral("txtCR"));
    const std::optional<Money> credit = TypedAmount(in.amountCredit);
    if (!credit) return AmountTooLarge(QStringLiteral("Amount?"), QStringLiteral("txtAC"));
    a = {*cash, *credit};
    if (a.cash.IsZero() && a.credit.IsZero())
        return Warn("Amount?", "Enter Credit or Debit Amount please.", "txtCR");
    // Example: with a balance of 3000 and cash of 5000, the net is -2000 and the save is refused.
    // Adding a credit of 2000 brings the net to 0, which passes.
    if (deal.balance - a.cash + a.credit < Money())
        return Warn("Recovery Mistake", "Correct the amount entries please.", "txtCR");
    if (auto tooLong =
            CheckTextLengths({{RemarkOf(in, a), "CustAcc", "Details", "Remarks", "txtRem"}}))
        return tooLong;
    // Only the lower bound applies, measured against the deal's highest-numbered voucher. There is
    // no next voucher, and the voucher counts as new.
    if (auto date = VoucherDateRefusal(deal.lastVoucher, {}, moment, false)) return date;
    if (in.payMethod <= 0 || !deal.methodFound)
        return Warn("Payment Method", "Select a payment method please.", "Combo1");
    return std::nullopt;
}

// The voucher's moment, to the second as it is stored.
QDateTime MomentOf(const VoucherInput& in) {
    const QDate day = in.date.isValid() ? in.date : QDate::currentDate();
    const QTime time = in.time.isValid() ? in.time : QTime::currentTime();
    // Milliseconds are dropped, so the moment that is checked is the same one that gets stored.
    return QDateTime(day, QTime(time.hour(), time.minute(), time.second()));
}

}  // namespace

std::optional<Refusal> ValidateVoucher(Database& db, const Session& session,
                                       const VoucherInput& input) {
    // The parsed amounts are thrown away here; they are needed only by the save.
    Amounts amounts;
    return Check(session, input, ReadDealState(db, input), MomentOf(input), amounts);
}

Refusal SaveVoucherQuestion() {
    return Refusal{Icon::Question,
                   QStringLiteral("Save"),
                   QStringLiteral("Do you want to save this transaction?"),
                   {}};
}

SavedVoucher SaveVoucher(Database& db, const Session& session, const VoucherInput& in) {
    // Commit is the last database step, so any throw before it, including VoucherRefused, ends the
    // transaction without committing.
    Transaction tx(db);
    // Workstations take turns: first the share holders the voucher writes through (in the order
    // every save takes them), then the deal's row; every statement after these sees what the
    // workstation before committed. The embedded engine lets one workstation write at a time.
    HoldShareHolders(db, in.deal);
    // SQLite has no FOR UPDATE. On other engines, this row lock makes a second save on the same
    // deal wait until this one commits.
    if (!db.dialect().IsSqlite())
        db.Exec(QStringLiteral("SELECT DLID FROM Deals WHERE DLID = ? FOR UPDATE"), {in.deal});
    // The state is read again after the locks, so the checks see what another workstation
    // committed rather than what ValidateVoucher saw.
    const DealState deal = ReadDealState(db, in);
    const QDateTime moment = MomentOf(in);
    Amounts a;
    if (auto refusal = Check(session, in, deal, moment, a)) throw VoucherRefused(*refusal);

    // Cash above 0 makes the voucher a recovery even if it also carries credit. Otherwise it is an
    // adjustment.
    const int kind = a.cash > Money() ? kRecovery : kAdjustment;
    QVariant principal, profit;
    // Only a recovery gets a split. An adjustment stores null principal and profit.
    if (kind == kRecovery) {
        const RecoverySplit split =
            SplitRecovery(a.cash, deal.financed, deal.installment, deal.months);
        principal = split.principal.ToDb();
        profit = split.profit.ToDb();
    }
    SavedVoucher saved;
    saved.kind = kind;
    // The credit goes to AmtDue and the cash to AmtRec. RBalance is written as 0 and then updated
    // by UpdateDealBalance.
    saved.voucher = InsertNumbered(
        db, QStringLiteral("CustAcc"), QStringLiteral("VNo"),
        {QStringLiteral("DLID"), QStringLiteral("CID"), QStringLiteral("VDate"),
         QStringLiteral("Details"), QStringLiteral("AmtDue"), QStringLiteral("AmtRec"),
         QStringLiteral("RBalance"), QStringLiteral("PyMID"), QStringLiteral("LOC"),
         QStringLiteral("UID"), QStringLiteral("Principal"), QStringLiteral("Profit")},
        {in.deal, in.customer, moment, RemarkOf(in, a), a.credit.ToDb(), a.cash.ToDb(),
         Money().ToDb(), in.payMethod, kind, session.currentUserId, principal, profit});
    UpdateDealBalance(db, in.deal, in.customer);
    // Both investor postings use the plan read under the lock before the insert.
    if (a.cash > Money())
        PostRecoveryToInvestors(db, in.deal, deal.financed, deal.installment, deal.months, a.cash);
    if (a.credit > Money())
        ReverseRecoveryFromInvestors(db, in.deal, deal.financed, deal.installment, deal.months,
                                     a.credit);
    tx.Commit();
    // The balance is worked out from the state read under the lock, not read again after the
    // update. Example: 2000 - 2000 + 0 = 0, so the deal is completed.
    saved.balance = deal.balance - a.cash + a.credit;
    saved.completed = saved.balance <= Money();
    return saved;
}

}  // namespace vantora
