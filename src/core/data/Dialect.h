#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vantora {

enum class Backend { Sqlite, Postgres };

// Logical column types of the schema; each backend renders them in its own words.
enum class ColType { Byte, Int, Long, Bool, Money, Number, Single, Text, Memo, DateTime, Blob };

// Every difference between the two database engines that the SQL of the system meets. Nothing
// outside this class knows which engine it talks to.
class Dialect {
public:
    explicit Dialect(Backend backend) : backend_(backend) {}
    Backend backend() const { return backend_; }
    bool IsSqlite() const { return backend_ == Backend::Sqlite; }

    // Column type; text columns compare without regard to letter case in SQLite.
    QString TypeName(ColType type, int length = 0) const;
    // A key the program numbers itself.
    QString AssignedKey(ColType type) const;

    QString BeginTransaction() const;
    // What follows CREATE TABLE's column list for a table with free room in its pages, and the
    // statement that sets it on an existing table (empty where the engine has no such setting).
    QString TableOptions(int fillFactor) const;
    QString SetTableOptions(const QString& table, int fillFactor) const;
    // The room setting a table has now (bind the table's name), and the statement that writes the
    // table's rows again in the order of the given index, so that its pages take the setting.
    QString TableOptionsSql() const;
    // The pages a connection keeps in memory: the statement that reads the setting, and the one
    // that sets it to the given value (empty where the engine keeps its own).
    QString PageCacheSql() const;
    QString SetPageCache(const QString& value) const;
    QString RewriteTable(const QString& table, const QString& index) const;

    // Expressions over a date/time column.
    QString Year(const QString& expr) const;
    QString Month(const QString& expr) const;
    QString Day(const QString& expr) const;  // the day of the month, 1 to 31
    QString DateOnly(const QString& expr) const;  // the day at midnight
    // A day that DateOnly gave, as a value of the engine's own type for a day where it has one (a
    // driver reads a day faster than a moment); the value itself elsewhere.
    QString AsDay(const QString& expr) const;
    // The given day of the month that lies monthsExpr months after the month of expr.
    QString DayOfMonthAfter(const QString& expr, const QString& monthsExpr, int day) const;
    // The number as text with at least width digits, zeros in front; a longer number stays whole.
    QString ZeroPad(const QString& intExpr, int width) const;
    QString ToText(const QString& expr) const;
    QString NullDateTime() const;  // a typed Null of the date/time type

    // "expr LIKE ?" matching without regard to case; bind the value through LikePattern.
    QString LikeCI(const QString& expr) const;
    // "expr = ?" without regard to case.
    QString EqualsCI(const QString& expr) const;
    // The pattern for LikeCI: the text taken literally ("%" and "_" match only themselves),
    // then "%" appended or wrapped around as asked.
    static QString LikePattern(const QString& text, bool anywhere);

    // Searches. The key of a text column that searches compare and sort by: the letters A-Z taken
    // as a-z, every other character as stored, compared character by character. SQLite's text
    // columns compare that way of themselves (NOCASE); on PostgreSQL the column is folded in the
    // C collation, so the result is the same whatever locale the server runs in.
    QString SearchKey(const QString& expr) const;
    // The expression written so that SQLite, which keeps no statistics, does not read a table
    // through an index on it that hardly narrows the rows (a status most rows share); PostgreSQL
    // knows that from its statistics and needs the plain column to estimate well.
    QString Unindexed(const QString& expr) const;
    // "expr matches ?", where ? is a LetterClassPattern: the column taken exactly as stored.
    QString MatchesLetterClasses(const QString& expr) const;
    // A pattern for MatchesLetterClasses: at each place one of the given characters (a letter in
    // its cases, or a single character taken literally), from the start of the text or anywhere.
    QString LetterClassPattern(const QList<QStringList>& places, bool anywhere) const;
    // An index listing a table's rows in a search's order (a descending key puts Nulls last, as
    // the searches sort). SQLite also keeps the shown columns in it, so that a search reads the
    // index alone; PostgreSQL reads them from the rows.
    QString SearchOrderIndex(const QString& name, const QString& table, const QStringList& keys,
                             const QStringList& shown) const;
    // Trigram indexes find a text anywhere in a column (PostgreSQL with pg_trgm; SQLite has none and
    // scans its search index instead). TrigramSchemaSql gives the schema pg_trgm lives in (no row:
    // not installed); InstallTrigramsSql installs it. Both are empty where there are none.
    QString TrigramSchemaSql() const;
    QString InstallTrigramsSql() const;
    QString TrigramIndex(const QString& name, const QString& table, const QString& expr, const QString& schema) const;
    // Gathers the statistics of a table, which PostgreSQL needs for an index on an expression to be
    // planned well before its autovacuum comes round; SQLite plans without (empty).
    QString GatherStatisticsSql(const QString& table) const;
    // The names of the indexes of the tables the connection works on.
    QString IndexNamesSql() const;

    // A type to CAST a value to.
    QString CastType(ColType type) const;
    // The rows of a JSON array bound as one value, as a FROM item named alias, and the index-th
    // element of such a row.
    QString JsonRows(const QString& alias) const;
    QString JsonElement(const QString& alias, int index) const;
    // The members of a JSON object bound as one value, and a member's key and value.
    QString JsonPairs(const QString& alias) const;
    QString JsonKey(const QString& alias) const;
    QString JsonValue(const QString& alias) const;

    // Catalog look-ups, each taking one bound name.
    QString TableExistsSql() const;
    QString ViewExistsSql() const;
    QString ColumnExistsSql() const;  // binds table, column
    QString DropView(const QString& name) const;

private:
    Backend backend_;
};

}  // namespace vantora
