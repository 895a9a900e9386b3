#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vantora {
class Database;
}

namespace vantora::bench {

// How large a business to make up: deals, customers and share holders; guarantors and expenses
// follow from the number of deals.
enum class BusinessSize { Small, Medium, Large };

struct SizeProfile {
    BusinessSize size;
    const char* name;
    int deals;
    int customers;
    int shareHolders;
};

std::optional<BusinessSize> ParseSize(const QString& text);
const SizeProfile& ProfileFor(BusinessSize size);

// The same seed always makes the same business, row for row.
constexpr std::uint64_t kDefaultSeed = 0x5EED0F7A1A2024ULL;

// The day the made-up books end; deals reach back ten years from it.
QDate SyntheticToday();

// A small, fast generator of reproducible numbers (SplitMix64), the same on every platform and
// standard library.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // A whole number from lo to hi, both included.
    int Between(int lo, int hi);
    double Unit();  // [0, 1)
    bool Chance(double probability) { return Unit() < probability; }

  private:
    std::uint64_t state_;
};

struct GenerationSummary {
    double seconds = 0;         // writing the rows
    double balanceSeconds = 0;  // the closing balance recomputation
};

// How the made-up history reaches the database. In bulk: the investors' rows worked out in memory
// by the routines' own rules (InvestorHistory), the account lines written at once and every balance
// left to RecomputeAllBalances. Through the routines, as workstations would have written it: each
// capital entry with its rebalancing, each deal's opening line with its allocation and balances,
// and every installment through the recovery screen's voucher save, one transaction after another
// (far slower). Both give the same rows (DumpHistory).
enum class HistoryRoute { Bulk, Routines };

// Fills a database that RunUpgrade has just created with a made-up business: customers,
// guarantors, share holders (a manager and investors) and their capital, deals with their opening
// line and monthly recoveries (some late, some missing), and expenses. Every deal is allocated to
// the share holders and every recovery posted to them by the rules of the deal investors'
// routines, in the order they happened, with the percentages rebalanced after each capital entry
// and posting.
// In bulk, rows are written through reused multi-row statements inside a few large transactions;
// the running balances, deal balances and customer balances are left to RecomputeAllBalances,
// which runs at the end.
GenerationSummary GenerateBusiness(Database& db, BusinessSize size,
                                   std::uint64_t seed = kDefaultSeed,
                                   HistoryRoute route = HistoryRoute::Bulk);

// Every row of the tables the history writes (deals, account lines, balances, customers, share
// holders, capital, investor rows, ledger and totals) as text, in key order, for comparing two
// databases.
QStringList DumpHistory(Database& db);

// Row counts of the tables the generator fills, in a fixed order, for printing.
QList<QPair<QString, qint64>> CountRows(Database& db);

}  // namespace vantora::bench
