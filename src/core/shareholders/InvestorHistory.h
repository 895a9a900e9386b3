#pragma once

#include <QDateTime>
#include <unordered_map>
#include <vector>

#include "common/Money.h"

namespace vantora {

class Database;

// A stretch of a business's financing worked out in memory and written in bulk: the share
// holders' capital entries, the deals they finance and the installments received or credited back,
// taken in the order given, each by the rules of the routine that saves it one at a time (a
// capital entry followed by the rebalancing, AllocateDealInvestors, PostRecoveryToInvestors,
// ReverseRecoveryFromInvestors). The rows it writes are the rows those calls would leave, so a
// history of millions of postings is written in seconds instead of hours.
//
// It starts from the share holders, their capital and their ledger as the database holds them;
// the deals of the history must have no investor rows before it.
class InvestorHistory {
  public:
    explicit InvestorHistory(Database& db);

    // A deposit or a withdrawal dated at; a withdrawal above the share holder's current capital
    // plus the deposit is refused (DbError), as the capital save refuses it.
    void Capital(qint64 shareHolder, const QDateTime& at, Money deposit, Money withdrawal);
    void Allocate(qint64 deal, Money financed);
    void Post(qint64 deal, Money financed, Money monthlyInstallment, int months, Money amount);
    void Reverse(qint64 deal, Money financed, Money monthlyInstallment, int months, Money amount);

    // CurrentCapital of QCapitalLog at this point of the history, and its sum over the active
    // share holders (what a deal may still take).
    Money CurrentCapital(qint64 shareHolder) const;
    Money TotalCurrentCapital() const;
    // The share holder's ProfitPct at this point of the history.
    Money Percent(qint64 shareHolder) const;

    // Writes the capital entries (numbered on from the largest number), the deals' investor and
    // ledger rows and the percentages the rebalancing left, in the caller's transaction if any.
    void Write();

  private:
    struct Holder {
        qint64 shid = 0;
        int role = 0;
        bool active = false;
        Money percent;
        Money net, invested, recovered, profit;
        bool rebalanced = false;
    };
    struct Row {
        qint32 holder;  // index into holders_
        Money percent, invested, recovered, profit;
    };
    struct DealRows {
        qint64 deal;
        size_t first, count;
        bool current;
    };
    struct Entry {
        QDateTime at;
        qint64 shareHolder;
        Money deposit, withdrawal;
    };

    size_t IndexOf(qint64 shareHolder) const;
    void Credit(qint64 deal, Money financed, Money monthlyInstallment, int months, Money amount,
                int sign);
    void Rebalance();

    Database& db_;
    std::vector<Holder> holders_;  // by number
    std::unordered_map<qint64, size_t> holderAt_;
    std::vector<size_t> allocationOrder_;  // manager first, then by number
    std::vector<Row> rows_;
    std::vector<DealRows> deals_;
    std::unordered_map<qint64, size_t> dealAt_;  // the deal's current rows in deals_
    std::vector<Entry> entries_;
};

}  // namespace vantora
