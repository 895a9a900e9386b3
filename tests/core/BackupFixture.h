/*
 * A shared fixture for the backup tests. FillEveryTable puts known rows in every schema table.
 * Snapshot renders the whole database as sorted text, so two states can be compared for equality.
 * Count reads row counts, and the folder helpers point into the backup folder setting stored in
 * the database.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

#include "backup/BackupFiles.h"
#include "data/Schema.h"
#include "fixtures/DbFixture.h"

namespace vantora::test {

// A database with a little of everything, and a way to see every row of it.
class BackupTest : public DbTest {
  protected:
    QString Folder() { return QDir(BackupFolderSetting(db())).absolutePath(); }
    QString InFolder(const QString& name) { return QDir(Folder()).filePath(name); }

    // Every row of every table, each row as text, sorted within its table.
    static QStringList Snapshot(Database& db) {
        QStringList all;
        for (const TableDef& table : SchemaTables()) {
            const QString name = QLatin1String(table.name);
            if (!db.TableExists(name)) continue;
            QSqlQuery rows = db.Exec(QStringLiteral("SELECT * FROM ") + name);
            QStringList lines;
            while (rows.next()) {
                QStringList cells;
                for (int i = 0; i < rows.record().count(); ++i) {
                    const QVariant v = rows.value(i);
                    // Nulls get a marker so they differ from empty text, and blobs are written as
                    // hex so their bytes compare as text.
                    cells << (v.isNull() ? QStringLiteral("<null>")
                              : v.typeId() == QMetaType::QByteArray
                                  ? QString::fromLatin1(v.toByteArray().toHex())
                                  : v.toString());
                }
                lines << cells.join(QLatin1Char('|'));
            }
            // Rows are sorted because SELECT gives no order, so only their contents decide
            // equality, not the order they are stored in.
            std::sort(lines.begin(), lines.end());
            // A header line with the row count separates the tables, so an emptied table, or rows
            // moving from one table to another, still change the snapshot.
            all << name + QStringLiteral(": ") + QString::number(lines.size());
            all << lines;
        }
        return all;
    }
    QStringList Snapshot() { return Snapshot(db()); }

    qint64 Count(const QString& table, const QString& where = QString()) {
        return db()
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                    (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .toLongLong();
    }

    // Two rows in every table (keys 901 and 902, besides the seed rows), the share holders'
    // ledger with real amounts.
    void FillEveryTable() {
        for (const TableDef& table : SchemaTables()) {
            const QString name = QLatin1String(table.name);
            // The version record is one row; the ledger's totals follow the ledger by themselves.
            if (name == QLatin1String("SchemaVersion") ||
                name == QLatin1String("DealInvestorLedger") ||
                name == QLatin1String("InvestorTotals"))
                continue;
            // Only the first column, the key, is given a value, so every column after it has to
            // accept its default or null for the insert to succeed.
            for (int key : {901, 902})
                db().Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                              .arg(name, QLatin1String(table.columns.front().name)),
                          {key});
        }
        db().Exec(QStringLiteral(
            "UPDATE ShareHolders SET SHName='Holder', Status=1 WHERE SHID IN (901, 902)"));
        // Holder 901 has lines in two deals, so his ledger sums span more than one row; the
        // amounts go in as their database form.
        db().Exec(QStringLiteral(
                      "INSERT INTO DealInvestorLedger (DLID, SHID, Invested, Recovered, Profit, "
                      "Balance) VALUES "
                      "(901, 901, ?, ?, ?, 0), (902, 902, ?, ?, ?, 0), (902, 901, ?, 0, 0, 0)"),
                  {M("1000").ToDb(), M("250").ToDb(), M("40.5").ToDb(), M("2000").ToDb(),
                   M("0").ToDb(), M("0").ToDb(), M("300").ToDb()});
    }

    // Creates the backup folder if needed and writes the bytes into a file there; ASSERT_TRUE ends
    // this helper if the file cannot be opened.
    void PutFile(const QString& name, const QByteArray& bytes = QByteArrayLiteral("old")) {
        QDir().mkpath(Folder());
        QFile file(InFolder(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

}  // namespace vantora::test
