/*
 * Turns each engine-neutral request of the data layer into SQL text for SQLite or PostgreSQL,
 * choosing by IsSqlite on every call. Most methods paste the caller's expressions and names in as
 * given and leave "?" placeholders for the caller to bind. Where an engine has no such feature,
 * the method returns an empty string, which a caller such as GatherStatistics tests before running
 * anything. Several methods work in pairs: LikePattern feeds LikeCI, LetterClassPattern feeds
 * MatchesLetterClasses, JsonRows or JsonPairs name the FROM item that the element, key and value
 * accessors read, and the schema that TrigramSchemaSql finds is what TrigramIndex takes.
 */
#include "data/Dialect.h"

namespace vantora {

QString Dialect::TypeName(ColType type, int length) const {
    const bool lite = IsSqlite();
    // Byte and Bool share SMALLINT, and Long and Money share BIGINT, so these pairs differ only in
    // the schema's logical type.
    switch (type) {
        case ColType::Byte:
        case ColType::Bool:
            return QStringLiteral("SMALLINT");
        case ColType::Int:
            return QStringLiteral("INTEGER");
        case ColType::Long:
        case ColType::Money:
            return QStringLiteral("BIGINT");
        case ColType::Number:
            return lite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION");
        case ColType::Single:
            return QStringLiteral("REAL");
        case ColType::Text:
            if (lite) return QStringLiteral("TEXT COLLATE NOCASE");
            // Length applies only on PostgreSQL: 40 gives VARCHAR(40), while 0 or a negative
            // length gives VARCHAR(255). SQLite ignores it.
            return length > 0 ? QStringLiteral("VARCHAR(%1)").arg(length) : QStringLiteral("VARCHAR(255)");
        case ColType::Memo:
            return lite ? QStringLiteral("TEXT COLLATE NOCASE") : QStringLiteral("TEXT");
        case ColType::DateTime:
            return lite ? QStringLiteral("TEXT") : QStringLiteral("TIMESTAMP");
        case ColType::Blob:
            return lite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    }
    // Reached only for a value outside the enum, which yields an empty type name.
    return {};
}

QString Dialect::AssignedKey(ColType type) const {
    // SQLite: an INTEGER PRIMARY KEY is the row id, which both stores and finds fastest.
    if (IsSqlite()) return QStringLiteral("INTEGER NOT NULL PRIMARY KEY");
    // On PostgreSQL the type keeps its own width through TypeName with length 0; for example, Long
    // gives "BIGINT NOT NULL PRIMARY KEY".
    return TypeName(type) + QStringLiteral(" NOT NULL PRIMARY KEY");
}

QString Dialect::BeginTransaction() const {
    // SQLite takes the write lock at once, so two workstations never both read a number and
    // then fight over the write.
    return IsSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString Dialect::TableOptions(int fillFactor) const {
    // A leading space lets the result be appended straight after the closing parenthesis of the
    // column list; 80 gives " WITH (fillfactor = 80)".
    if (IsSqlite() || fillFactor <= 0) return {};
    return QStringLiteral(" WITH (fillfactor = %1)").arg(fillFactor);
}

QString Dialect::SetTableOptions(const QString& table, int fillFactor) const {
    if (IsSqlite() || fillFactor <= 0) return {};
    return QStringLiteral("ALTER TABLE %1 SET (fillfactor = %2)").arg(table).arg(fillFactor);
}

QString Dialect::TableOptionsSql() const {
    // A constant one-row result, so the caller reads an empty setting the same way on both
    // engines.
    if (IsSqlite()) return QStringLiteral("SELECT ''");
    return QStringLiteral(
        "SELECT COALESCE(array_to_string(reloptions, ','), '') FROM pg_class WHERE oid = CAST(lower(?) AS regclass)");
}

QString Dialect::PageCacheSql() const { return IsSqlite() ? QStringLiteral("PRAGMA cache_size") : QString(); }

QString Dialect::SetPageCache(const QString& value) const {
    // The value is parsed as a whole number before it is pasted in, so text that is not a number
    // becomes 0.
    return IsSqlite() ? QStringLiteral("PRAGMA cache_size=%1").arg(value.toLongLong()) : QString();
}

QString Dialect::RewriteTable(const QString& table, const QString& index) const {
    if (IsSqlite()) return {};
    return QStringLiteral("CLUSTER %1 USING %2").arg(table, index);
}

QString Dialect::Year(const QString& expr) const {
    // strftime returns text such as '03', and the cast makes it 3, so both engines give an
    // integer.
    if (IsSqlite()) return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::Month(const QString& expr) const {
    if (IsSqlite()) return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::Day(const QString& expr) const {
    if (IsSqlite()) return QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::DateOnly(const QString& expr) const {
    // Keeps the text form SQLite date/time columns are stored in (TEXT, see TypeName). date_trunc
    // keeps a timestamp on PostgreSQL.
    if (IsSqlite()) return QStringLiteral("strftime('%Y-%m-%d 00:00:00', %1)").arg(expr);
    return QStringLiteral("date_trunc('day', %1)").arg(expr);
}

QString Dialect::AsDay(const QString& expr) const {
    // SQLite has no day type, so the text DateOnly produced is returned unchanged.
    if (IsSqlite()) return expr;
    return QStringLiteral("CAST(%1 AS DATE)").arg(expr);
}

QString Dialect::DayOfMonthAfter(const QString& expr, const QString& monthsExpr, int day) const {
    if (IsSqlite()) {
        // Goes to the first of expr's month, adds the months (the modifier must be text like "2
        // months", hence the ||), then adds day-1 days. For day 15 and months 2, that is the 1st
        // plus 2 months plus 14 days. A day past the month's end runs into the next month: day 31
        // of a 30-day month lands on the 1st after it.
        return QStringLiteral(
                   "strftime('%Y-%m-%d 00:00:00', %1, 'start of month', (%2) || ' months', '+%3 days')")
            .arg(expr, monthsExpr)
            .arg(day - 1);
    }
    return QStringLiteral(
               "(date_trunc('month', %1) + make_interval(months => CAST(%2 AS INTEGER)) + interval '%3 days')")
        .arg(expr, monthsExpr)
        .arg(day - 1);
}

QString Dialect::ZeroPad(const QString& intExpr, int width) const {
    // Builds printf('%05d', x) for width 5, so 42 becomes 00042 and 123456 stays 123456.
    if (IsSqlite()) return QStringLiteral("printf('%0") + QString::number(width) + QStringLiteral("d', ") + intExpr + QLatin1Char(')');
    // lpad cuts text longer than the width, so GREATEST raises the width to the text's own length
    // and keeps long numbers whole; 42 at width 5 gives 00042.
    return QStringLiteral("lpad(CAST(%1 AS TEXT), GREATEST(%2, length(CAST(%1 AS TEXT))), '0')").arg(intExpr).arg(width);
}

QString Dialect::ToText(const QString& expr) const { return QStringLiteral("CAST(%1 AS TEXT)").arg(expr); }

QString Dialect::NullDateTime() const {
    // A bare NULL has no type, so it is cast to the column type TypeName uses for DateTime on each
    // engine.
    return IsSqlite() ? QStringLiteral("CAST(NULL AS TEXT)") : QStringLiteral("CAST(NULL AS TIMESTAMP)");
}

QString Dialect::CastType(ColType type) const {
    switch (type) {
        case ColType::Byte:
        case ColType::Bool:
        case ColType::Int:
        case ColType::Long:
        case ColType::Money:
            // All integer kinds cast to the widest integer type, so no value of a narrower column
            // is cut.
            return IsSqlite() ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
        case ColType::Number:
        case ColType::Single:
            return IsSqlite() ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION");
        case ColType::DateTime:
            return IsSqlite() ? QStringLiteral("TEXT") : QStringLiteral("TIMESTAMP");
        case ColType::Blob:
            return IsSqlite() ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
        case ColType::Text:
        case ColType::Memo:
            break;
    }
    // Text and Memo, and any value outside the enum, cast to TEXT.
    return QStringLiteral("TEXT");
}

QString Dialect::JsonRows(const QString& alias) const {
    if (IsSqlite()) return QStringLiteral("json_each(?) %1").arg(alias);
    // json_each on SQLite and json_array_elements on PostgreSQL both expose each element in a
    // column named value, which JsonElement reads.
    return QStringLiteral("json_array_elements(CAST(? AS json)) %1").arg(alias);
}

QString Dialect::JsonElement(const QString& alias, int index) const {
    // Index counts from 0; 2 gives the path '$[2]'. SQLite returns the element as its SQL value,
    // while ->> on PostgreSQL returns it as text.
    if (IsSqlite()) return QStringLiteral("json_extract(%1.value, '$[%2]')").arg(alias).arg(index);
    return QStringLiteral("(%1.value ->> %2)").arg(alias).arg(index);
}

QString Dialect::JsonPairs(const QString& alias) const {
    if (IsSqlite()) return QStringLiteral("json_each(?) %1").arg(alias);
    // Both functions expose columns named key and value, so JsonKey and JsonValue need no engine
    // check.
    return QStringLiteral("json_each_text(CAST(? AS json)) %1").arg(alias);
}

QString Dialect::JsonKey(const QString& alias) const { return alias + QStringLiteral(".key"); }

QString Dialect::JsonValue(const QString& alias) const { return alias + QStringLiteral(".value"); }

QString Dialect::LikeCI(const QString& expr) const {
    // The C++ '\\' puts a single backslash in the SQL, the escape LikePattern writes. SQLite's
    // LIKE already ignores case for ASCII letters, while PostgreSQL needs ILIKE.
    return IsSqlite() ? QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(expr)
                      : QStringLiteral("%1 ILIKE ? ESCAPE '\\'").arg(expr);
}

QString Dialect::EqualsCI(const QString& expr) const {
    return IsSqlite() ? QStringLiteral("%1 = ? COLLATE NOCASE").arg(expr)
                      : QStringLiteral("lower(%1) = lower(?)").arg(expr);
}

QString Dialect::LikePattern(const QString& text, bool anywhere) {
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        // Each backslash, % and _ gets a backslash in front, so "5%_a" becomes 5\%\_a.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    // With anywhere, "5%_a" gives %5\%\_a%, otherwise 5\%\_a%. Empty text gives "%" or "%%", both
    // matching every value.
    return anywhere ? QStringLiteral("%") + escaped + QStringLiteral("%") : escaped + QStringLiteral("%");
}

QString Dialect::SearchKey(const QString& expr) const {
    if (IsSqlite()) return expr;
    // COLLATE "C" applies to the input of lower(), so the folding does not depend on the server's
    // locale.
    return QStringLiteral("lower(%1 COLLATE \"C\")").arg(expr);
}

QString Dialect::Unindexed(const QString& expr) const {
    // A unary plus on a SQLite column keeps the planner from using an index on it, while leaving
    // the value unchanged.
    return IsSqlite() ? QStringLiteral("+") + expr : expr;
}

QString Dialect::MatchesLetterClasses(const QString& expr) const {
    // GLOB and ~ both compare case-sensitively, so letter cases are matched only through the
    // classes in the pattern.
    return IsSqlite() ? QStringLiteral("%1 GLOB ?").arg(expr) : QStringLiteral("%1 ~ ?").arg(expr);
}

QString Dialect::LetterClassPattern(const QList<QStringList>& places, bool anywhere) const {
    // SQLite: a GLOB pattern, where "*", "?" and "[" stand for themselves only inside brackets.
    // PostgreSQL: a regular expression, where a backslash makes any ASCII punctuation literal.
    QString pattern = IsSqlite() ? (anywhere ? QStringLiteral("*") : QString()) : (anywhere ? QString() : QStringLiteral("^"));
    for (const QStringList& place : places) {
        if (place.size() > 1) {
            // Characters of a multi-character place are joined inside brackets as given, so
            // [["a","A"]] gives [aA].
            pattern += QLatin1Char('[') + place.join(QString()) + QLatin1Char(']');
            continue;
        }
        const QString c = place.value(0);
        const bool ascii = c.size() == 1 && c[0].unicode() < 0x80;
        // Outside brackets these three are wildcards in GLOB, and one alone in brackets stands for
        // itself, so "*" becomes [*].
        if (IsSqlite() && (c == QLatin1String("*") || c == QLatin1String("?") || c == QLatin1String("[")))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else if (!IsSqlite() && ascii && !c[0].isLetterOrNumber())
            pattern += QLatin1Char('\\') + c;
        else
            pattern += c;
    }
    // Closing "*" lets any text follow. For places [["a","A"],["-"]] without anywhere, SQLite gets
    // [aA]-* and PostgreSQL gets ^[aA]\-.
    if (IsSqlite()) pattern += QLatin1Char('*');
    return pattern;
}

QString Dialect::SearchOrderIndex(const QString& name, const QString& table, const QStringList& keys,
                                  const QStringList& shown) const {
    QStringList columns;
    for (const QString& key : keys)
        columns << (!IsSqlite() && key.endsWith(QLatin1String(" DESC")) ? key + QStringLiteral(" NULLS LAST") : key);
    // Shown columns go after the sort keys, so they do not change the index order.
    if (IsSqlite()) columns << shown;
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(name, table, columns.join(QStringLiteral(", ")));
}

QString Dialect::TrigramSchemaSql() const {
    if (IsSqlite()) return {};
    return QStringLiteral(
        "SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace WHERE e.extname = 'pg_trgm'");
}

QString Dialect::InstallTrigramsSql() const {
    // In the public schema, where it outlives any one schema that is dropped.
    if (IsSqlite()) return {};
    return QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public");
}

QString Dialect::TrigramIndex(const QString& name, const QString& table, const QString& expr, const QString& schema) const {
    if (IsSqlite()) return {};
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin (%3 \"%4\".gin_trgm_ops)")
        .arg(name, table, expr, QString(schema).remove(QLatin1Char('"')));
}

QString Dialect::GatherStatisticsSql(const QString& table) const {
    return IsSqlite() ? QString() : QStringLiteral("ANALYZE %1").arg(table);
}

QString Dialect::IndexNamesSql() const {
    // Lists the indexes of the whole database file, including those SQLite creates for its own
    // constraints.
    if (IsSqlite()) return QStringLiteral("SELECT name FROM sqlite_master WHERE type='index'");
    // Limited to the schema the connection works in, so indexes of other schemas on the server are
    // not counted.
    return QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname=current_schema()");
}

QString Dialect::TableExistsSql() const {
    // Both sides are lowered, so the bound name matches in any letter case.
    if (IsSqlite()) return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)");
    return QStringLiteral(
        "SELECT 1 FROM information_schema.tables WHERE table_schema=current_schema() "
        "AND table_type='BASE TABLE' AND table_name=lower(?)");
}

QString Dialect::ViewExistsSql() const {
    if (IsSqlite()) return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='view' AND lower(name)=lower(?)");
    return QStringLiteral(
        "SELECT 1 FROM information_schema.views WHERE table_schema=current_schema() AND table_name=lower(?)");
}

QString Dialect::ColumnExistsSql() const {
    if (IsSqlite()) {
        return QStringLiteral(
            "SELECT 1 FROM sqlite_master m, pragma_table_info(m.name) p "
            "WHERE m.type='table' AND lower(m.name)=lower(?) AND lower(p.name)=lower(?)");
    }
    return QStringLiteral(
        "SELECT 1 FROM information_schema.columns WHERE table_schema=current_schema() "
        "AND table_name=lower(?) AND column_name=lower(?)");
}

QString Dialect::DropView(const QString& name) const {
    return IsSqlite() ? QStringLiteral("DROP VIEW IF EXISTS %1").arg(name)
                      : QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(name);
}

}  // namespace vantora
