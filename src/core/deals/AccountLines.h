#pragma once

#include <QtGlobal>
#include <array>
#include <memory>
#include <vector>

namespace vantora {

class Database;

// One account line as the balance pass needs it.
struct AccountLine {
    qint64 voucher = 0;
    qint64 deal = 0;
    qint64 customer = 0;
    qint64 kind = 0;
    qint64 due = 0;
    qint64 received = 0;
    qint64 stored = 0;  // the running balance it holds
    bool noDeal = false;
    bool noCustomer = false;
    bool noKind = false;
    bool noStored = false;
    // An installment's moment as ISO text, which sorts as the moments do; empty for other lines.
    std::array<char, 32> when{};
    quint8 whenLength = 0;
};

// The account lines in voucher order, a slice at a time. On a server the next slices are read on a
// connection of their own while the caller works on (and writes after) the one it has, when the
// caller's transaction has not changed anything yet that the other connection could not see.
class AccountLineSlices {
public:
    static constexpr int kSlice = 50000;
    explicit AccountLineSlices(Database& db);
    ~AccountLineSlices();
    AccountLineSlices(const AccountLineSlices&) = delete;
    AccountLineSlices& operator=(const AccountLineSlices&) = delete;

    // The next slice into lines (empty at the end). Throws DbError, also for a read ahead that failed.
    bool Next(std::vector<AccountLine>& lines);

    class Source;

private:
    std::unique_ptr<Source> source_;
};

}  // namespace vantora
