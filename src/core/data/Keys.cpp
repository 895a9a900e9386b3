#include "data/Keys.h"

#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Schema.h"

#include <QSqlQuery>

namespace vantora {
namespace {

// The class of the PostgreSQL advisory locks under which workstations take turns numbering a
// table; the table's own id completes the lock.
constexpr int kNumberingLock = 0x564B4559;

// Fills the key column named by the trigger's argument with the largest key + 1, once it is this
// transaction's turn to number the table.
const char* const kFillKeyFunction =
    "CREATE OR REPLACE FUNCTION vantora_fill_key() RETURNS trigger LANGUAGE plpgsql AS $$\n"
    "DECLARE next_key bigint;\n"
    "BEGIN\n"
    "  PERFORM pg_advisory_xact_lock(%1, CAST(TG_RELID AS integer));\n"
    "  EXECUTE format('SELECT COALESCE(MAX(%I), 0) + 1 FROM %I.%I', TG_ARGV[0], TG_TABLE_SCHEMA, TG_TABLE_NAME)\n"
    "    INTO next_key;\n"
    "  RETURN jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], next_key));\n"
    "END $$";

}  // namespace

qint64 InsertWithNextKey(Database& db, const QString& table, const QString& keyColumn,
                         const std::function<void(qint64 key)>& insert) {
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        Transaction tx(db);
        if (!db.dialect().IsSqlite()) {
            // SQLite lets one workstation write at a time already.
            db.Exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1, CAST(CAST(CAST(? AS TEXT) AS regclass) AS integer))")
                        .arg(kNumberingLock),
                    {table});
        }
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

qint64 InsertNumbered(Database& db, const QString& table, const QString& keyColumn, const QStringList& columns,
                      const QVariantList& values) {
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const QString names = columns.join(QStringLiteral(", "));
    QString sql;
    if (db.dialect().IsSqlite()) {
        // One workstation writes at a time, so the largest number cannot change under the insert.
        sql = QStringLiteral("INSERT INTO %1 (%2%3) SELECT COALESCE(MAX(%2), 0) + 1%4 FROM %1 RETURNING %2")
                  .arg(table, keyColumn, names.isEmpty() ? QString() : QStringLiteral(", ") + names,
                       marks.isEmpty() ? QString() : QStringLiteral(", ") + marks);
    } else {
        // The number left out is filled in by the table's trigger, in turn with other workstations.
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, keyColumn)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                    .arg(table, names, marks, keyColumn);
    }
    QSqlQuery q = db.Exec(sql, values);
    if (!q.next()) throw DbError(QStringLiteral("No number was given to the new record of %1").arg(table));
    const qint64 key = q.value(0).toLongLong();
    q.finish();
    return key;
}

void ApplyKeyRule(Database& db, const TableDef& table) {
    if (table.key == KeyKind::None || db.dialect().IsSqlite()) return;
    const QString name = QLatin1String(table.name);
    const QString key = QLatin1String(table.columns.front().name);
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                  "WHERE p.proname = 'vantora_fill_key' AND n.nspname = current_schema()"))
             .isValid()) {
        db.Exec(QString::fromLatin1(kFillKeyFunction).arg(kNumberingLock));
    }
    db.Exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP IDENTITY IF EXISTS").arg(name, key));
    db.Exec(QStringLiteral("DROP TRIGGER IF EXISTS vantora_fill_key ON %1").arg(name));
    db.Exec(QStringLiteral("CREATE TRIGGER vantora_fill_key BEFORE INSERT ON %1 FOR EACH ROW WHEN (NEW.%2 IS NULL) "
                           "EXECUTE FUNCTION vantora_fill_key('%3')")
                .arg(name, key, key.toLower()));
}

}  // namespace vantora
