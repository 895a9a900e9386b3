/*
 * Builds and reads the text items of the role list and the two share holder lists. Each item joins
 * a number and a name with a six-space gap, and the number is later read back from the item's
 * start or end. Items and RoleItem build the text and NumberAt takes it apart, so the gap and the
 * column order must match on both sides.
 */
#include <QSqlQuery>

#include "data/DataAccess.h"
#include "data/Database.h"
#include "shareholders/ShareHolders.h"

namespace vantora {
namespace {

const QString kGap = QStringLiteral("      ");

// The digits at the start (or the end) of the trimmed text, as a number; 0 when there are none.
qint64 NumberAt(const QString& item, bool atEnd) {
    const QString text = item.trimmed();
    int from = 0;
    int to = 0;
    if (atEnd) {
        to = text.size();
        from = to;
        while (from > 0 && text[from - 1].isDigit() && text[from - 1].unicode() < 128) --from;
    } else {
        while (to < text.size() && text[to].isDigit() && text[to].unicode() < 128) ++to;
    }
    // Only ASCII digits count, so "12      Ali" gives 12 from the start and "Ali      12" gives 12
    // from the end. The blank first item trims to "" and gives 0.
    return text.mid(from, to - from).toLongLong();
}

QStringList Items(Database& db, const char* sql, const QString& first) {
    // The fixed first item comes before any row, so the list has it even when the query returns
    // nothing.
    QStringList items{first};
    QSqlQuery q = db.Exec(QLatin1String(sql));
    while (q.next()) items << q.value(0).toString() + kGap + q.value(1).toString();
    return items;
}

}  // namespace

QStringList RoleItems(Database& db) {
    return FillList(db, QStringLiteral("SELECT RID, RName FROM PRole ORDER BY RID"), {}, true,
                    false);
}

int RoleFromItem(const QString& item) {
    return static_cast<int>(NumberAt(item, false));
}

QString RoleItem(Database& db, int role) {
    const QVariant name = db.Scalar(QStringLiteral("SELECT RName FROM PRole WHERE RID=?"), {role});
    // Gives an empty string when the lookup yields no valid value.
    return name.isValid() ? QString::number(role) + kGap + name.toString() : QString();
}

QStringList CapitalListItems(Database& db) {
    return Items(db, "SELECT SHID, SHName FROM ShareHolders ORDER BY SHID",
                 QString(8, QLatin1Char(' ')));
}

QStringList ProfitListItems(Database& db) {
    return Items(db, "SELECT SHName, SHID FROM ShareHolders ORDER BY SHID", QString());
}

qint64 ShareHolderFromCapitalItem(const QString& item) {
    return NumberAt(item, false);
}

qint64 ShareHolderFromProfitItem(const QString& item) {
    return NumberAt(item, true);
}

}  // namespace vantora
