/*
 * Replays a history of capital entries, deal allocations and recoveries in memory against the
 * share holders loaded at construction, then writes the result in one pass. The constructor reads
 * each holder's role, status, percentage, net capital and ledger totals. Capital, Allocate, Post
 * and Reverse update those totals and a flat list of per-deal investor rows; Capital, Post and
 * Reverse also work out the investors' percentages again after each step. Write comes last: inside
 * one transaction it numbers and inserts the queued capital entries, then writes each deal's
 * current rows and the percentages the rebalancing changed.
 */
#include "shareholders/InvestorHistory.h"

#include <QSqlQuery>
#include <algorithm>

#include "data/BulkWrite.h"
#include "data/Database.h"
#include "recovery/RecoverySplit.h"
#include "shareholders/InvestorShares.h"
#include "shareholders/Rebalance.h"

namespace vantora {

InvestorHistory::InvestorHistory(Database& db) : db_(db) {
    // Net capital is deposits less withdrawals. Invested, recovered and profit come from the
    // ledger totals, and are 0 for a holder with none. Rows are ordered by SHID, so holders_ is in
    // number order.
    QSqlQuery q = db.Exec(QStringLiteral(
        "SELECT S.SHID, S.RID, S.Status, S.ProfitPct, COALESCE(C.Net, 0), COALESCE(L.Invested, 0), "
        "COALESCE(L.Recovered, 0), COALESCE(L.Profit, 0) FROM ShareHolders S "
        "LEFT JOIN (SELECT SHID, SUM(COALESCE(Deposit, 0)) - SUM(COALESCE(Withdrawal, 0)) AS Net "
        "FROM ShareCapital "
        "GROUP BY SHID) C ON C.SHID = S.SHID "
        "LEFT JOIN InvestorTotals L ON L.SHID = S.SHID ORDER BY S.SHID"));
    while (q.next()) {
        Holder h;
        h.shid = q.value(0).toLongLong();
        h.role = q.value(1).toInt();
        h.active = q.value(2).toInt() == 1;
        h.percent = StoredPercent(q.value(3));
        h.net = Money::FromDb(q.value(4));
        h.invested = Money::FromDb(q.value(5));
        h.recovered = Money::FromDb(q.value(6));
        h.profit = Money::FromDb(q.value(7));
        holderAt_[h.shid] = holders_.size();
        holders_.push_back(h);
    }
    q.finish();
    // Allocation order is by ascending role. stable_sort keeps SHID order inside each role, so a
    // deal's rows are made role by role and by number within a role.
    for (size_t i = 0; i < holders_.size(); ++i) allocationOrder_.push_back(i);
    std::stable_sort(allocationOrder_.begin(), allocationOrder_.end(),
                     [this](size_t a, size_t b) { return holders_[a].role < holders_[b].role; });
}

size_t InvestorHistory::IndexOf(qint64 shareHolder) const {
    const auto it = holderAt_.find(shareHolder);
    if (it == holderAt_.end())
        throw DbError(QStringLiteral("There is no share holder %1.").arg(shareHolder));
    return it->second;
}

Money InvestorHistory::CurrentCapital(qint64 shareHolder) const {
    const Holder& h = holders_[IndexOf(shareHolder)];
    // Money still free for deals. For example, net 10,000.00, invested 4,000.00, recovered
    // 1,500.00 and profit 300.00 give 7,800.00.
    return h.net - h.invested + h.recovered + h.profit;
}

Money InvestorHistory::TotalCurrentCapital() const {
    Money total;
    for (const Holder& h : holders_)
        if (h.active) total += h.net - h.invested + h.recovered + h.profit;
    return total;
}

Money InvestorHistory::Percent(qint64 shareHolder) const {
    return holders_[IndexOf(shareHolder)].percent;
}

void InvestorHistory::Capital(qint64 shareHolder, const QDateTime& at, Money deposit,
                              Money withdrawal) {
    Holder& h = holders_[IndexOf(shareHolder)];
    // The check uses the capital before this entry, plus the entry's own deposit. With capital
    // 500.00, a withdrawal of 600.00 is refused with no deposit and passes with a deposit of
    // 200.00. A refused entry changes nothing and queues nothing.
    if (withdrawal > Money() && withdrawal > CurrentCapital(shareHolder) + deposit)
        throw DbError(
            QStringLiteral("A withdrawal of %1 is above the present capital of share holder %2.")
                .arg(withdrawal.FormatPlain())
                .arg(shareHolder));
    h.net += deposit - withdrawal;
    entries_.push_back({at, shareHolder, deposit, withdrawal});
    // Net capital is part of equity, so the investors' percentages are worked out again.
    Rebalance();
}

void InvestorHistory::Allocate(qint64 deal, Money financed) {
    // A deal saved again loses the rows it had.
    const auto found = dealAt_.find(deal);
    if (found != dealAt_.end()) {
        DealRows& old = deals_[found->second];
        // The old rows stay in rows_. They are taken out of the holders' totals and marked not
        // current, so Write skips them; the new rows are appended after them.
        old.current = false;
        for (size_t i = old.first; i < old.first + old.count; ++i) {
            Holder& h = holders_[static_cast<size_t>(rows_[i].holder)];
            h.invested -= rows_[i].invested;
            h.recovered -= rows_[i].recovered;
            h.profit -= rows_[i].profit;
        }
    }
    DealRows rows{deal, rows_.size(), 0, true};
    for (size_t index : allocationOrder_) {
        Holder& h = holders_[index];
        // Inactive holders and those at 0 percent or less get no row. Each share is rounded on its
        // own, so the parts can differ from financed by cents. For example, 1,000.00 at 45 percent
        // invests 450.00.
        if (!h.active || h.percent <= Money()) continue;
        const Money invested = InvestorShare(financed, h.percent);
        // The row keeps the percentage it was allocated at, so later recoveries on this deal split
        // by it even after rebalancing changes the holder's percentage.
        rows_.push_back({static_cast<qint32>(index), h.percent, invested, Money(), Money()});
        h.invested += invested;
        ++rows.count;
    }
    dealAt_[deal] = deals_.size();
    deals_.push_back(rows);
}

void InvestorHistory::Post(qint64 deal, Money financed, Money monthlyInstallment, int months,
                           Money amount) {
    Credit(deal, financed, monthlyInstallment, months, amount, 1);
}

void InvestorHistory::Reverse(qint64 deal, Money financed, Money monthlyInstallment, int months,
                              Money amount) {
    Credit(deal, financed, monthlyInstallment, months, amount, -1);
}

void InvestorHistory::Credit(qint64 deal, Money financed, Money monthlyInstallment, int months,
                             Money amount, int sign) {
    // A deal with no allocation gets no rows, but the percentages are still rebalanced below.
    const auto found = dealAt_.find(deal);
    if (found != dealAt_.end()) {
        const RecoverySplit split = SplitRecovery(amount, financed, monthlyInstallment, months);
        const DealRows& rows = deals_[found->second];
        for (size_t i = rows.first; i < rows.first + rows.count; ++i) {
            Row& row = rows_[i];
            // Each row takes its share of the split at the row's own percentage. sign is -1 for
            // Reverse, so a reversal takes back what a post of the same arguments credited.
            const Money principal = InvestorShare(split.principal, row.percent) * sign;
            const Money profit = InvestorShare(split.profit, row.percent) * sign;
            row.recovered += principal;
            row.profit += profit;
            Holder& h = holders_[static_cast<size_t>(row.holder)];
            h.recovered += principal;
            h.profit += profit;
        }
    }
    Rebalance();
}

// As RebalanceInvestorPercentages: the active manager of the lowest number leaves 100 less his
// percentage to the active investors, shared by their equity when it adds up to more than 0.
void InvestorHistory::Rebalance() {
    // find_if over holders_, which is in SHID order, picks the active manager (role 1) of the
    // lowest number. With no active manager, the percentages stay as they are.
    const auto manager = std::find_if(holders_.begin(), holders_.end(),
                                      [](const Holder& h) { return h.active && h.role == 1; });
    if (manager == holders_.end()) return;
    // Equity is summed in raw units in __int128, so the total over many holders does not overflow.
    __int128 total = 0;
    for (const Holder& h : holders_)
        if (h.active && h.role == 2) total += (h.net + h.profit).raw();
    if (total <= 0) return;
    // This is what the manager leaves, never below 0. A manager at 40 leaves 60, so investors with
    // equity 3,000.00 and 1,000.00 get 45 and 15.
    const Money left = std::max(Money(), Money::FromWhole(100) - manager->percent);
    for (Holder& h : holders_) {
        if (!h.active || h.role != 2) continue;
        h.percent = InvestorPercent(h.net + h.profit, total, left);
        // Marked so that Write updates only the percentages this history changed.
        h.rebalanced = true;
    }
}

void InvestorHistory::Write() {
    using C = BulkWrite::Column;
    Transaction tx(db_);
    if (!entries_.empty()) {
        // New entries are numbered on from the largest TrNo already stored, in the order they were
        // given.
        qint64 number =
            db_.Scalar(QStringLiteral("SELECT COALESCE(MAX(TrNo), 0) FROM ShareCapital"))
                .toLongLong();
        BulkWrite capital(
            db_, QStringLiteral("ShareCapital"), {C{QStringLiteral("TrNo"), ColType::Long}},
            {C{QStringLiteral("TrDate"), ColType::DateTime},
             C{QStringLiteral("SHID"), ColType::Long}, C{QStringLiteral("Deposit"), ColType::Money},
             C{QStringLiteral("Withdrawal"), ColType::Money}},
            BulkWrite::Mode::InsertMissing);
        for (const Entry& e : entries_) {
            capital.Add({++number, e.at, e.shareHolder, e.deposit.ToDb(), e.withdrawal.ToDb()});
            capital.FlushIfFull();
        }
        capital.Flush();
    }

    const std::vector<C> key = {C{QStringLiteral("DLID"), ColType::Long},
                                C{QStringLiteral("SHID"), ColType::Long}};
    BulkWrite investors(
        db_, QStringLiteral("DealInvestors"), key,
        {C{QStringLiteral("InvestAmt"), ColType::Money},
         C{QStringLiteral("SharePct"), ColType::Number}, C{QStringLiteral("Status"), ColType::Int}},
        BulkWrite::Mode::InsertMissing);
    BulkWrite ledger(
        db_, QStringLiteral("DealInvestorLedger"), key,
        {C{QStringLiteral("Invested"), ColType::Money},
         C{QStringLiteral("Recovered"), ColType::Money},
         C{QStringLiteral("Profit"), ColType::Money}, C{QStringLiteral("Balance"), ColType::Money}},
        BulkWrite::Mode::InsertMissing);
    for (const DealRows& deal : deals_) {
        // Rows replaced by a later Allocate of the same deal are skipped.
        if (!deal.current) continue;
        for (size_t i = deal.first; i < deal.first + deal.count; ++i) {
            const Row& row = rows_[i];
            const qint64 shid = holders_[static_cast<size_t>(row.holder)].shid;
            investors.Add({deal.deal, shid, row.invested.ToDb(), PercentToDb(row.percent), 1});
            ledger.Add({deal.deal, shid, row.invested.ToDb(), row.recovered.ToDb(),
                        row.profit.ToDb(), (row.invested - row.recovered).ToDb()});
            investors.FlushIfFull();
            ledger.FlushIfFull();
        }
    }
    // These final Flush calls write whatever FlushIfFull left in the buffers.
    investors.Flush();
    ledger.Flush();

    BulkWrite percents(db_, QStringLiteral("ShareHolders"),
                       {C{QStringLiteral("SHID"), ColType::Long}},
                       {C{QStringLiteral("ProfitPct"), ColType::Single}});
    // Only holders the rebalancing touched get their ProfitPct written.
    for (const Holder& h : holders_)
        if (h.rebalanced) percents.Add({h.shid, PercentToDb(h.percent)});
    percents.Flush();
    // The commit comes only after all the tables above are written.
    tx.Commit();
}

}  // namespace vantora
