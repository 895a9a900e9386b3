/*
 * Reads and writes one column of the Sysop row chosen by NBR. CheckedColumn limits which column
 * names may be spliced into the SQL.
 */
#include "data/Settings.h"

#include "data/Database.h"

namespace vantora {
namespace {
// The name goes into the statement text, not a bound parameter, so only these seven names are
// accepted. The name is returned in its listed spelling, so "valu1" becomes "Valu1". Any other
// name throws DbError.
QString CheckedColumn(const QString& column) {
    static const QStringList allowed = {QStringLiteral("Valu1"), QStringLiteral("Valu2"), QStringLiteral("Valu3"),
                                        QStringLiteral("Valu4"), QStringLiteral("Valu5"), QStringLiteral("Valu6"),
                                        QStringLiteral("ImgLn")};
    for (const QString& name : allowed)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return name;
    throw DbError(QStringLiteral("There is no setting column %1.").arg(column));
}
}  // namespace

QVariant SettingValue(Database& db, int group, const QString& column) {
    return db.Scalar(QStringLiteral("SELECT %1 FROM Sysop WHERE NBR=?").arg(CheckedColumn(column)), {group});
}

QString SettingText(Database& db, int group, const QString& column, const QString& fallback) {
    const QVariant value = SettingValue(db, group, column);
    // A Null value gives the fallback, and any other value gives its text.
    return value.isNull() ? fallback : value.toString();
}

void SetSetting(Database& db, int group, const QString& column, const QVariant& value) {
    db.Exec(QStringLiteral("UPDATE Sysop SET %1=? WHERE NBR=?").arg(CheckedColumn(column)), {value, group});
}

}  // namespace vantora
