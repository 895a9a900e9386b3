/*
 * Keeps one prepared QSqlQuery per SQL text and lends it out as a QSqlQuery built on LentResult,
 * which forwards binding, running and reading to the kept query. Take lends the kept entry,
 * prepares and keeps a new one, or prepares a throwaway query the cache never sees when the entry
 * is already lent. LentResult's constructor sets the entry's lent flag; its destructor finishes
 * the query, nulls its bound values and clears the flag. Entries are held by shared_ptr, so one
 * evicted or cleared while lent lives on with its borrower.
 */
#include "data/PreparedStatements.h"

#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>

namespace vantora {

// lent is true only while a LentResult for the entry exists; lastUse holds the clock_ value of its
// latest Take, so the smallest one marks the least recently lent.
struct PreparedStatements::Entry {
    QSqlQuery query;
    bool lent = false;
    quint64 lastUse = 0;
};

namespace {

QSqlQuery NewQuery(QSqlDatabase& db) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // HighPrecision keeps numeric values at full precision instead of converting them to double.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return query;
}

// The result a lent statement is read through. It lives as long as the caller's copies of the
// QSqlQuery; its end gives the statement back.
class LentResult : public QSqlResult {
public:
    LentResult(std::shared_ptr<PreparedStatements::Entry> entry, const QSqlDriver* driver)
        : QSqlResult(driver), entry_(std::move(entry)) {
        entry_->lent = true;
        QSqlResult::setQuery(entry_->query.lastQuery());
        QSqlResult::setForwardOnly(true);
    }

    ~LentResult() override {
        QSqlQuery& query = entry_->query;
        query.finish();
        // Big bound values (pictures) are not kept until the next call.
        const int bound = static_cast<int>(query.boundValues().size());
        for (int i = 0; i < bound; ++i) query.bindValue(i, QVariant());
        entry_->lent = false;
    }

    QVariant handle() const override { return entry_->query.result() ? entry_->query.result()->handle() : QVariant(); }

protected:
    void bindValue(int pos, const QVariant& value, QSql::ParamType type) override {
        entry_->query.bindValue(pos, value, type);
    }
    void bindValue(const QString& placeholder, const QVariant& value, QSql::ParamType type) override {
        entry_->query.bindValue(placeholder, value, type);
    }

    // Copies the kept query's outcome into this result so that isActive, isSelect and lastError on
    // the caller's copy describe the run; the affected count is stored now, -1 after a failure.
    bool exec() override {
        QSqlQuery& query = entry_->query;
        const bool ok = query.exec();
        setLastError(query.lastError());
        setSelect(ok && query.isSelect());
        setActive(ok && query.isActive());
        setAt(QSql::BeforeFirstRow);
        rowsAffected_ = ok ? query.numRowsAffected() : -1;
        return ok;
    }

    // The statement's text is its key: it is never changed through a lent copy.
    bool reset(const QString&) override { return Refuse(); }
    bool prepare(const QString&) override { return Refuse(); }
    bool savePrepare(const QString&) override { return Refuse(); }

    QVariant data(int i) override { return entry_->query.value(i); }
    bool isNull(int i) override { return entry_->query.isNull(i); }
    bool fetch(int i) override { return Moved(entry_->query.seek(i)); }
    bool fetchNext() override { return Moved(entry_->query.next()); }
    // Before any row is read, next() lands on the first row; after that, first() is asked of the
    // kept query.
    bool fetchFirst() override {
        QSqlQuery& query = entry_->query;
        return Moved(query.at() == QSql::BeforeFirstRow ? query.next() : query.first());
    }
    bool fetchLast() override { return Moved(entry_->query.last()); }
    int size() override { return entry_->query.size(); }
    int numRowsAffected() override { return rowsAffected_; }
    QSqlRecord record() const override { return entry_->query.record(); }
    QVariant lastInsertId() const override { return entry_->query.lastInsertId(); }
    void detachFromResultSet() override { entry_->query.finish(); }

private:
    // Keeps this result's position in step with the kept query, or puts it after the last row when
    // a move fails.
    bool Moved(bool ok) {
        setAt(ok ? entry_->query.at() : QSql::AfterLastRow);
        return ok;
    }
    bool Refuse() {
        setLastError(QSqlError(QStringLiteral("a kept statement cannot be given another text"), QString(),
                               QSqlError::StatementError));
        return false;
    }

    std::shared_ptr<PreparedStatements::Entry> entry_;
    int rowsAffected_ = -1;
};

}  // namespace

PreparedStatements::~PreparedStatements() { Clear(); }

// Example: a second caller asks for a text whose entry is still being read; he gets separate set
// and a query prepared for him alone, neither kept nor stamped. A new text that fails to prepare
// is not cached and comes back with ok false and the error.
PreparedStatements::Taken PreparedStatements::Take(QSqlDatabase& db, const QString& sql) {
    Taken taken;
    auto it = entries_.find(sql);
    if (it != entries_.end() && it.value()->lent) {
        taken.query = NewQuery(db);
        taken.ok = taken.query.prepare(sql);
        if (!taken.ok) taken.error = taken.query.lastError();
        taken.separate = true;
        return taken;
    }
    std::shared_ptr<Entry> entry;
    if (it != entries_.end()) {
        entry = it.value();
    } else {
        entry = std::make_shared<Entry>();
        entry->query = NewQuery(db);
        if (!entry->query.prepare(sql)) {
            taken.error = entry->query.lastError();
            return taken;
        }
        // Room is made before the insert: with capacity 256 and 256 kept, one unlent entry is
        // retired, leaving 255, and the insert brings the count back to 256; when every entry is
        // lent, the hash grows past its capacity.
        MakeRoom();
        entries_.insert(sql, entry);
    }
    entry->lastUse = ++clock_;
    taken.query = QSqlQuery(new LentResult(entry, db.driver()));
    taken.ok = true;
    return taken;
}

void PreparedStatements::MakeRoom() {
    while (entries_.size() >= capacity_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (!it.value()->lent && (oldest == entries_.end() || it.value()->lastUse < oldest.value()->lastUse)) oldest = it;
        if (oldest == entries_.end()) return;
        retired_.append(oldest.value()->query);
        entries_.erase(oldest);
    }
}

// Lent entries survive through their LentResult, whose end still resets the query.
void PreparedStatements::Clear() {
    entries_.clear();
    retired_.clear();
}

}  // namespace vantora
