#include "data/Keys.h"

#include "data/DataAccess.h"
#include "data/Database.h"

namespace vantora {

qint64 InsertWithNextKey(Database& db, const QString& table, const QString& keyColumn,
                         const std::function<void(qint64 key)>& insert) {
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        Transaction tx(db);
        const qint64 key = NextNumber(db, table, keyColumn);
        try {
            insert(key);
            tx.Commit();
            return key;
        } catch (const DbError&) {
            tx.Rollback();
            // Only a number taken meanwhile is worth another try.
            if (attempt >= kAttempts || !db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2=?").arg(table, keyColumn), {key}).isValid())
                throw;
        }
    }
}

}  // namespace vantora
