#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <memory>

namespace vantora {

// The prepared statements of one connection, kept by their text so that the next call with the
// same text only binds and runs (on a server, one round trip instead of three).
//
// A kept statement is lent to one caller at a time: the QSqlQuery handed out reads through to it,
// and when the caller's last copy goes, the statement is reset (an embedded file keeps no read
// lock) and can be lent again. Asked for a statement that is still lent, for instance by a
// routine called while its caller reads rows of the same text, a separate statement is prepared
// for that call, so no caller's rows are ever overwritten under him.
class PreparedStatements {
public:
    explicit PreparedStatements(int capacity = 256) : capacity_(capacity) {}
    ~PreparedStatements();
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    struct Taken {
        QSqlQuery query;
        QSqlError error;  // when it could not be prepared
        bool ok = false;
        bool separate = false;  // prepared for this call only; the kept one is lent
    };
    Taken Take(QSqlDatabase& db, const QString& sql);

    // A statement to drop later: dropping one on a server runs a statement, which must not happen
    // while a failed transaction waits for its rollback.
    void Retire(const QSqlQuery& query) { retired_.append(query); }
    // Drops the retired statements; call when no transaction is open.
    void ReleaseRetired() { retired_.clear(); }
    // Forgets every kept statement: the session they were prepared in is gone, or the tables they
    // read have changed. Statements still lent stay with their callers.
    void Clear();
    int size() const { return static_cast<int>(entries_.size()); }

    struct Entry;

private:
    void MakeRoom();

    int capacity_;
    quint64 clock_ = 0;
    QHash<QString, std::shared_ptr<Entry>> entries_;
    QList<QSqlQuery> retired_;
};

}  // namespace vantora
