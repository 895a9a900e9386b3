#include "deals/Balances.h"

#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "common/DateFormats.h"
#include "common/Money.h"
#include "data/BulkWrite.h"
#include "data/AsOne.h"
#include "data/Database.h"
#include "data/SearchIndexes.h"
#include "deals/AccountLines.h"

namespace vantora {
namespace {

// What the lines of one deal and customer add up to: the balance (every line but down payments),
// the amount received and the latest installment's date, as one row even when there is no line.
const char* const kLineTotals =
    "SELECT COALESCE(SUM(CASE WHEN A.LOC <> 1 THEN COALESCE(A.AmtDue, 0) - COALESCE(A.AmtRec, 0) END), 0) AS Bal, "
    "COALESCE(SUM(CASE WHEN A.LOC IN (2, 3) THEN A.AmtRec END), 0) AS Rec, "
    "MAX(CASE WHEN A.LOC = 2 THEN A.VDate END) AS LastRec "
    "FROM CustAcc A WHERE A.DLID = ? AND A.CID = ?";

// Everything charged less everything received, per customer.
const char* const kCustomerTotals =
    "SELECT CID, COALESCE(SUM(AmtDue), 0) - COALESCE(SUM(AmtRec), 0) AS Bal FROM CustAcc GROUP BY CID";

}  // namespace

std::optional<Refusal> CheckDealEligibility(Database& db, qint64 customerId, int maxRunningDeals) {
    QSqlQuery defaulted = db.Exec(
        QStringLiteral("SELECT DLID, DlDate, Product FROM Deals WHERE CID=? AND Status=3 ORDER BY DLID DESC LIMIT 1"),
        {customerId});
    if (defaulted.next()) {
        const QString text = QStringLiteral("The selected customer is defaulter in Deal No : ") +
                             defaulted.value(0).toString() + QStringLiteral(" Dated : ") +
                             FormatDate(DateFromDb(defaulted.value(1))) + QStringLiteral("\n Purchased Product : ") +
                             defaulted.value(2).toString() + QStringLiteral(". ") +
                             QStringLiteral("Can't allow a new deal.") + QStringLiteral("\n") +
                             QStringLiteral("If a deal is essential then re-enter the cutomer with a new code, please.");
        return Refusal{Icon::Error, QStringLiteral("Defaulter"), text, {}};
    }
    const qint64 running =
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Deals WHERE CID=? AND Status=1"), {customerId}).toLongLong();
    if (running < maxRunningDeals) return std::nullopt;
    return Refusal{Icon::Error, QStringLiteral("Running deals"),
                   QStringLiteral("The selected customer has already : %1 running deals. Can't save another deal.")
                       .arg(running),
                   {}};
}

namespace {

Write CustomerBalanceWrite(qint64 customerId) {
    return {QStringLiteral("UPDATE Customers SET Balance = (SELECT COALESCE(SUM(AmtDue), 0) - COALESCE(SUM(AmtRec), 0) "
                           "FROM CustAcc WHERE CID = ?) WHERE CID = ?"),
            {customerId, customerId}};
}

}  // namespace

void UpdateCustomerBalance(Database& db, qint64 customerId) {
    const Write w = CustomerBalanceWrite(customerId);
    db.Exec(w.sql, w.params);
}

// Works on the lines of the deal and customer it is given, whoever the deal's own customer is and
// whether or not the deal row is still there. Every write reads only the lines' amounts, which none
// of them changes, so they run as one.
void UpdateDealBalance(Database& db, qint64 dealId, qint64 customerId) {
    const QVariantList scope = {dealId, customerId};
    const QString totals = QLatin1String(kLineTotals);
    const QString number = db.dialect().CastType(ColType::Long);
    ExecAsOne(db,
              {{QStringLiteral("UPDATE CustAcc SET RBalance = R.RB FROM ("
                               "SELECT A.VNo, SUM(COALESCE(A.AmtDue, 0) - COALESCE(A.AmtRec, 0)) OVER "
                               "(ORDER BY A.VNo ROWS UNBOUNDED PRECEDING) AS RB "
                               "FROM CustAcc A WHERE A.DLID = ? AND A.CID = ? AND A.LOC <> 1) R "
                               "WHERE CustAcc.VNo = R.VNo AND CustAcc.RBalance IS DISTINCT FROM R.RB"),
                scope},
               {QStringLiteral("UPDATE DealBalance SET Balance = S.Bal, Recovered = S.Rec, LastRecDate = S.LastRec "
                               "FROM (%1) S WHERE DealBalance.DLID = ? AND DealBalance.CID = ? AND "
                               "(DealBalance.Balance IS DISTINCT FROM S.Bal OR DealBalance.Recovered IS DISTINCT "
                               "FROM S.Rec OR DealBalance.LastRecDate IS DISTINCT FROM S.LastRec)")
                    .arg(totals),
                scope + scope},
               // The deal's row when it has none yet (the update above then found nothing to change).
               {QStringLiteral("INSERT INTO DealBalance (DLID, CID, Balance, Recovered, LastRecDate) "
                               "SELECT CAST(? AS %1), CAST(? AS %1), S.Bal, S.Rec, S.LastRec FROM (%2) S "
                               "WHERE NOT EXISTS (SELECT 1 FROM DealBalance B WHERE B.DLID = ? AND B.CID = ?)")
                    .arg(number, totals),
                scope + scope + scope},
               // Nothing left to pay completes the deal; a balance above 0 never reopens it.
               {QStringLiteral("UPDATE Deals SET Status = 2 WHERE DLID = ? AND Status IS DISTINCT FROM 2 "
                               "AND (SELECT S.Bal FROM (%1) S) <= 0")
                    .arg(totals),
                {dealId, dealId, customerId}},
               CustomerBalanceWrite(customerId)});
}

namespace {

struct DealKey {
    qint64 deal;
    qint64 customer;
    bool operator==(const DealKey& o) const { return deal == o.deal && customer == o.customer; }
};
struct DealKeyHash {
    size_t operator()(const DealKey& k) const { return std::hash<qint64>()(k.deal * 1000003 + k.customer); }
};

// Where each number's row is: a plain array when the numbers are dense (as deal numbers are), a
// hash table otherwise.
class DenseIndex {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    void Add(qint64 number, size_t row) {
        pending_.push_back({number, row});
        built_ = false;
    }
    size_t Find(qint64 number) {
        if (!built_) Build();
        if (!hashed_) {
            const qint64 at = number - low_;
            return at >= 0 && at < static_cast<qint64>(dense_.size()) ? dense_[static_cast<size_t>(at)] : kNone;
        }
        const auto it = sparse_.find(number);
        return it == sparse_.end() ? kNone : it->second;
    }

private:
    void Build() {
        built_ = true;
        if (pending_.empty()) return;
        qint64 low = pending_.front().first, high = low;
        for (const auto& p : pending_) {
            low = std::min(low, p.first);
            high = std::max(high, p.first);
        }
        const qint64 span = high - low + 1;
        hashed_ = span > 4 * static_cast<qint64>(pending_.size()) + 1024;
        if (hashed_) {
            for (const auto& p : pending_) sparse_.emplace(p.first, p.second);
        } else {
            low_ = low;
            dense_.assign(static_cast<size_t>(span), kNone);
            // The first row of a number wins, as with a hash table's emplace.
            for (const auto& p : pending_)
                if (dense_[static_cast<size_t>(p.first - low)] == kNone) dense_[static_cast<size_t>(p.first - low)] = p.second;
        }
        pending_.clear();
    }
    std::vector<std::pair<qint64, size_t>> pending_;
    std::vector<size_t> dense_;
    std::unordered_map<qint64, size_t> sparse_;
    qint64 low_ = 0;
    bool hashed_ = false;
    bool built_ = false;
};

// A deal with its customer and what its lines add up to.
struct DealTotals {
    qint64 deal = 0;
    qint64 customer = 0;
    qint64 balance = 0;
    qint64 received = 0;
    QByteArray lastReceipt;  // the latest installment's moment as ISO text; empty when none
};

std::vector<BulkWrite::Column> DealBalanceKeys() {
    return {{QStringLiteral("DLID"), ColType::Long}, {QStringLiteral("CID"), ColType::Long}};
}
std::vector<BulkWrite::Column> DealBalanceValues() {
    return {{QStringLiteral("Balance"), ColType::Money},
            {QStringLiteral("Recovered"), ColType::Money},
            {QStringLiteral("LastRecDate"), ColType::DateTime}};
}
QVariant LastReceipt(const DealTotals& d) {
    return d.lastReceipt.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(d.lastReceipt));
}

QVariantList DealBalanceRow(const DealTotals& d) {
    return {d.deal, d.customer, QVariant::fromValue<qlonglong>(d.balance), QVariant::fromValue<qlonglong>(d.received),
            LastReceipt(d)};
}

}  // namespace

// One pass over the lines in voucher order, read a slice at a time: the running balance of every
// deal, its summary and every customer's total come out together, and only what differs from the
// stored figures is written back, a batch at a time. What stays in memory is a few numbers per deal
// and customer, never the lines.
void RecomputeAllBalances(Database& db, const ProgressFn& progress) {
    const auto report = [&progress](const QString& what, int percent) {
        if (progress) progress(what, percent);
    };
    // A bigger page cache for the pass (64 MB on the embedded file), given back afterwards.
    struct PageCache {
        Database& db;
        QString before;
        explicit PageCache(Database& d) : db(d) {
            if (db.dialect().PageCacheSql().isEmpty()) return;
            before = db.Scalar(db.dialect().PageCacheSql()).toString();
            db.Exec(db.dialect().SetPageCache(QStringLiteral("-65536")));
        }
        ~PageCache() {
            if (before.isEmpty()) return;
            try {
                db.Exec(db.dialect().SetPageCache(before));
            } catch (const DbError&) {
            }
        }
    } cache(db);
    // Read before the transaction starts: on a server the lines are read ahead while it writes.
    AccountLineSlices lines(db);
    Transaction tx(db);
    std::vector<DealTotals> deals;
    DenseIndex byNumber;
    {
        QSqlQuery rows = db.Exec(QStringLiteral("SELECT DLID, CID FROM Deals"));
        while (rows.next()) {
            DealTotals deal;
            deal.deal = rows.value(0).toLongLong();
            deal.customer = rows.value(1).toLongLong();
            deals.push_back(deal);
        }
    }
    for (size_t i = 0; i < deals.size(); ++i) byNumber.Add(deals[i].deal, i);
    // Progress goes by voucher number: the highest is at hand in the key's index, a count is not.
    const qint64 lastVoucher = db.Scalar(QStringLiteral("SELECT MAX(VNo) FROM CustAcc")).toLongLong();

    // What each customer owes over every line: an array by customer number, with a table for any
    // number outside it.
    const qint64 topCustomer = std::clamp<qint64>(
        db.Scalar(QStringLiteral("SELECT MAX(CID) FROM Customers")).toLongLong(), 0, 4 * static_cast<qint64>(deals.size()) + 1024);
    std::vector<qint64> owedDense(static_cast<size_t>(topCustomer) + 1, 0);
    std::unordered_map<qint64, qint64> owedOther;
    const auto owe = [&](qint64 customer, qint64 change) {
        if (customer >= 0 && customer <= topCustomer) owedDense[static_cast<size_t>(customer)] += change;
        else owedOther[customer] += change;
    };
    const auto owes = [&](qint64 customer) -> qint64 {
        if (customer >= 0 && customer <= topCustomer) return owedDense[static_cast<size_t>(customer)];
        const auto it = owedOther.find(customer);
        return it == owedOther.end() ? 0 : it->second;
    };
    BulkWrite running(db, QStringLiteral("CustAcc"), {{QStringLiteral("VNo"), ColType::Long}},
                      {{QStringLiteral("RBalance"), ColType::Money}});
    std::vector<AccountLine> slice;
    qint64 reached = 0;
    for (;;) {
        report(QStringLiteral("Working out the running balances: voucher %L1 of %L2").arg(reached).arg(lastVoucher),
               lastVoucher > 0 ? static_cast<int>(std::min(reached, lastVoucher) * 80 / lastVoucher) : 0);
        if (!lines.Next(slice)) break;
        for (const AccountLine& line : slice) {
            const qint64 change = line.due - line.received;
            owe(line.customer, change);
            const size_t found = byNumber.Find(line.deal);
            if (found == DenseIndex::kNone || line.noDeal) continue;
            DealTotals& deal = deals[found];
            if (deal.customer != line.customer || line.noCustomer || line.noKind) continue;
            if (line.kind == 2 || line.kind == 3) deal.received += line.received;
            if (line.whenLength > 0) {
                // ISO moments sort as their text does.
                const QByteArray when = QByteArray::fromRawData(line.when.data(), line.whenLength);
                if (deal.lastReceipt.isEmpty() || when > deal.lastReceipt) deal.lastReceipt = QByteArray(when.constData(), when.size());
            }
            if (line.kind == 1) continue;  // down-payment lines stay out of the running balance
            deal.balance += change;
            if (line.noStored || line.stored != deal.balance)
                running.Add({line.voucher, QVariant::fromValue<qlonglong>(deal.balance)});
        }
        reached = slice.back().voucher;
        running.FlushIfFull();
    }
    running.Flush();

    // The balance row of every deal.
    report(QStringLiteral("Writing the balance of every deal"), 85);
    BulkWrite changedDeals(db, QStringLiteral("DealBalance"), DealBalanceKeys(), DealBalanceValues());
    BulkWrite newDeals(db, QStringLiteral("DealBalance"), DealBalanceKeys(), DealBalanceValues(),
                       BulkWrite::Mode::InsertMissing);
    {
        std::unordered_map<DealKey, size_t, DealKeyHash> byKey;
        byKey.reserve(deals.size());
        for (size_t i = 0; i < deals.size(); ++i) byKey.emplace(DealKey{deals[i].deal, deals[i].customer}, i);
        std::vector<bool> seen(deals.size(), false);
        // The last receipt as ISO text, compared as text: reading every row's moment as a date costs
        // more than the rest of the pass.
        QSqlQuery stored = db.Exec(QStringLiteral("SELECT DLID, CID, Balance, Recovered, %1 FROM DealBalance")
                                       .arg(db.dialect().ToText(QStringLiteral("LastRecDate"))));
        while (stored.next()) {
            const auto found = byKey.find({stored.value(0).toLongLong(), stored.value(1).toLongLong()});
            if (found == byKey.end() || seen[found->second]) continue;
            seen[found->second] = true;
            const DealTotals& deal = deals[found->second];
            const bool same = !stored.value(2).isNull() && stored.value(2).toLongLong() == deal.balance &&
                              !stored.value(3).isNull() && stored.value(3).toLongLong() == deal.received &&
                              stored.value(4).toString().toUtf8() == deal.lastReceipt;
            if (!same) changedDeals.Add(DealBalanceRow(deal));
        }
        stored.finish();
        for (size_t i = 0; i < deals.size(); ++i)
            if (!seen[i]) newDeals.Add(DealBalanceRow(deals[i]));
    }
    changedDeals.Flush();
    newDeals.Flush();
    // A deal with nothing left to pay is complete; a balance above 0 never reopens it.
    db.Exec(QStringLiteral(
        "UPDATE Deals SET Status = 2 WHERE Status IS DISTINCT FROM 2 AND EXISTS (SELECT 1 FROM DealBalance B "
        "WHERE B.DLID = Deals.DLID AND B.CID = Deals.CID AND B.Balance <= 0)"));

    // The balance of every customer who has a deal.
    report(QStringLiteral("Writing the balance of every customer"), 95);
    BulkWrite customers(db, QStringLiteral("Customers"), {{QStringLiteral("CID"), ColType::Long}},
                        {{QStringLiteral("Balance"), ColType::Money}});
    {
        std::unordered_map<qint64, bool> withDeal;
        for (const DealTotals& deal : deals) withDeal[deal.customer] = true;
        QSqlQuery stored = db.Exec(QStringLiteral("SELECT CID, Balance FROM Customers"));
        while (stored.next()) {
            const qint64 customer = stored.value(0).toLongLong();
            if (!withDeal.count(customer)) continue;
            const qint64 balance = owes(customer);
            if (stored.value(1).isNull() || stored.value(1).toLongLong() != balance)
                customers.Add({customer, QVariant::fromValue<qlonglong>(balance)});
        }
    }
    // Rewriting many balances costs less with the balance-ordered search index out of the way.
    constexpr qsizetype kManyCustomers = 2000;
    if (customers.size() > kManyCustomers)
        WithoutSearchOrderIndex(db, QStringLiteral("IX_Customers_Search"), [&] { customers.Flush(); });
    else
        customers.Flush();
    report(QStringLiteral("Saving"), 99);
    tx.Commit();
}

void RecomputeAllCustomerBalances(Database& db) {
    Transaction tx(db);
    db.Exec(QStringLiteral(
        "UPDATE Customers SET Balance = T.Bal FROM (%1) T WHERE Customers.CID = T.CID "
        "AND Customers.Balance IS DISTINCT FROM T.Bal")
                .arg(QLatin1String(kCustomerTotals)));
    db.Exec(QStringLiteral(
        "UPDATE Customers SET Balance = 0 WHERE NOT EXISTS (SELECT 1 FROM CustAcc A WHERE A.CID = Customers.CID) "
        "AND Balance IS DISTINCT FROM 0"));
    tx.Commit();
}

}  // namespace vantora
