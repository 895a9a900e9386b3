/*
 * Delivers the CustAcc account lines to the balance pass in voucher order, in slices of at most
 * kSlice rows, through one of two sources picked when AccountLineSlices is built. DirectSource
 * pages with a keyset query on the caller's connection. ReadAheadSource runs a DirectSource on a
 * thread with a connection of its own and hands finished slices over through a queue guarded by a
 * mutex. Callers call Next until it returns false.
 */
#include "deals/AccountLines.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

#include "data/Database.h"
#include "data/SliceReader.h"

namespace vantora {

// The interface both readers share: Next fills lines with the following slice and returns false
// once none is left.
class AccountLineSlices::Source {
public:
    virtual ~Source() = default;
    virtual bool Next(std::vector<AccountLine>& lines) = 0;
};

namespace {

// Reads the slices one after the other on the connection it is given.
class DirectSource : public AccountLineSlices::Source {
public:
    // The query is built once; column 7 carries VDate as text only where LOC is 2 and is NULL
    // otherwise.
    explicit DirectSource(Database& db)
        : db_(db),
          sql_(QStringLiteral("SELECT VNo, DLID, CID, LOC, AmtDue, AmtRec, RBalance, "
                              "CASE WHEN LOC = 2 THEN %1 END FROM CustAcc WHERE VNo > ? ORDER BY VNo LIMIT %2")
                   .arg(db.dialect().ToText(QStringLiteral("VDate")))
                   .arg(AccountLineSlices::kSlice)) {}

    bool Next(std::vector<AccountLine>& lines) override {
        lines.clear();
        if (done_) return false;
        // Keyset paging: after_ is bound to the ? so each query resumes past the previous slice's
        // last voucher, and it starts at the lowest qint64 so the first query reads from the
        // start.
        SliceReader rows(db_, sql_, {after_});
        while (rows.Next()) {
            AccountLine line;
            line.voucher = rows.Int(0);
            line.deal = rows.Int(1);
            line.noDeal = rows.IsNull(1);
            line.customer = rows.Int(2);
            line.noCustomer = rows.IsNull(2);
            line.kind = rows.Int(3);
            line.noKind = rows.IsNull(3);
            line.due = rows.Int(4);
            line.received = rows.Int(5);
            line.stored = rows.Int(6);
            line.noStored = rows.IsNull(6);
            // The text is cut to the 32 bytes of when, and whenLength records how many were kept;
            // a NULL leaves length 0.
            if (!rows.IsNull(7)) {
                const QByteArray when = rows.Text(7);
                line.whenLength = static_cast<quint8>(std::min<qsizetype>(when.size(), line.when.size()));
                std::memcpy(line.when.data(), when.constData(), line.whenLength);
            }
            lines.push_back(line);
        }
        if (!lines.empty()) after_ = lines.back().voucher;
        // A short slice means the table is exhausted, so no further query runs; a slice of exactly
        // kSlice rows costs one more query that comes back empty.
        done_ = static_cast<int>(lines.size()) < AccountLineSlices::kSlice;
        return !lines.empty();
    }

private:
    Database& db_;
    QString sql_;
    qint64 after_ = std::numeric_limits<qint64>::min();
    bool done_ = false;
};

// Reads ahead on a thread with a connection of its own, at most two slices beyond the caller's.
class ReadAheadSource : public AccountLineSlices::Source {
public:
    // Run keeps a reference to the lambda's own copy of the connection spec.
    explicit ReadAheadSource(const ConnectionSpec& connection) {
        reader_ = std::thread([this, connection] { Run(connection); });
    }
    // A reader busy in a query finishes it before it sees stop_, so the join can wait that long.
    ~ReadAheadSource() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        reader_.join();
    }

    bool Next(std::vector<AccountLine>& lines) override {
        std::unique_lock<std::mutex> lock(mutex_);
        // Slices already queued are handed out before the end or a failure is reported, so an
        // exception from the reader surfaces only after them.
        changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
        if (ready_.empty()) {
            if (failure_) std::rethrow_exception(failure_);
            lines.clear();
            return false;
        }
        lines = std::move(ready_.front());
        ready_.pop_front();
        changed_.notify_all();
        return !lines.empty();
    }

private:
    static constexpr size_t kAhead = 2;

    void Run(const ConnectionSpec& connection) {
        try {
            std::unique_ptr<Database> own = Database::Open(connection);
            DirectSource source(*own);
            for (;;) {
                std::vector<AccountLine> slice;
                const bool more = source.Next(slice);
                std::unique_lock<std::mutex> lock(mutex_);
                // The slice is read before this wait, so with two queued the thread holds a third
                // and blocks here.
                changed_.wait(lock, [this] { return ready_.size() < kAhead || stop_; });
                if (stop_) break;
                // Only non-empty slices are queued; the end is signalled through finished_.
                if (more) ready_.push_back(std::move(slice));
                if (!more) break;
                changed_.notify_all();
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            // Any exception, including one from opening the connection, is kept for Next to
            // rethrow on the caller's thread.
            failure_ = std::current_exception();
        }
        // finished_ is set on every path, so a Next waiting on an empty queue always wakes.
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
        changed_.notify_all();
    }

    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<AccountLine>> ready_;
    std::exception_ptr failure_;
    bool stop_ = false;
    bool finished_ = false;
};

}  // namespace

AccountLineSlices::AccountLineSlices(Database& db) {
    // A connection of its own sees only what is committed: fine before this transaction writes.
    if (!db.dialect().IsSqlite() && db.transactionDepth() == 0) source_ = std::make_unique<ReadAheadSource>(db.connection());
    else source_ = std::make_unique<DirectSource>(db);
}

AccountLineSlices::~AccountLineSlices() = default;

bool AccountLineSlices::Next(std::vector<AccountLine>& lines) { return source_->Next(lines); }

}  // namespace vantora
