#include "data/AsOne.h"

#include "data/Database.h"

namespace vantora {

void ExecAsOne(Database& db, const std::vector<Write>& writes) {
    if (writes.empty()) return;
    if (db.dialect().IsSqlite() || writes.size() == 1) {
        Transaction tx(db);
        for (const Write& w : writes) db.Exec(w.sql, w.params);
        tx.Commit();
        return;
    }
    // The values are bound in the order their "?" appear: the parts first, then the last write.
    QString sql = QStringLiteral("WITH ");
    QVariantList params;
    for (size_t i = 0; i + 1 < writes.size(); ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += QStringLiteral("vt_w%1 AS (%2)").arg(i).arg(writes[i].sql);
        params += writes[i].params;
    }
    sql += u' ' + writes.back().sql;
    params += writes.back().params;
    db.Exec(sql, params);
}

}  // namespace vantora
