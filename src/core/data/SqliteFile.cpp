/*
 * Sorts a SQLite file into error, empty, foreign or Vantora (with its schema version). It reads
 * the header before letting the engine open the file. A file with a journal or log beside it goes
 * straight to a locking read-only look. Otherwise the header is checked for the magic text and for
 * a page count longer than the file, and only then is the catalog read in immutable mode.
 * ReadCatalog fills kind, version or reason in the caller's SqliteFileContent.
 */
#include "data/SqliteFile.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QtEndian>

namespace vantora {
namespace {

// The driver's database text is preferred, with Qt's general text used when it is empty.
QString EngineText(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

quint32 BigEndian32(const QByteArray& bytes, int at) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

// Reads the tables and the version record through a read-only connection.
void ReadCatalog(const QString& path, bool quiet, int busyTimeoutMs, SqliteFileContent* content) {
    // Each look gets a unique connection name, so concurrent inspections do not share a Qt
    // connection. The inner scope ends the QSqlDatabase handle before removeDatabase.
    const QString name = QStringLiteral("vantora-look-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase look = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (quiet) {
            // Nobody writes the file at this moment: read it as it lies, without locks or side files.
            QUrl url = QUrl::fromLocalFile(path);
            url.setQuery(QStringLiteral("immutable=1"));
            look.setDatabaseName(url.toString(QUrl::FullyEncoded));
            look.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        } else {
            look.setDatabaseName(path);
            // A negative timeout is clamped to 0.
            look.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, busyTimeoutMs)));
        }
        if (!look.open()) {
            content->reason = EngineText(look.lastError());
        } else {
            QSqlQuery q(look);
            QStringList tables;
            int objects = 0;
            if (!q.exec(QStringLiteral("SELECT type, lower(name) FROM sqlite_master"))) {
                content->reason = EngineText(q.lastError());
            } else {
                while (q.next()) {
                    ++objects;
                    if (q.value(0).toString() == QLatin1String("table")) tables << q.value(1).toString();
                }
                // No objects at all counts as Empty. Without Sysop the file is Foreign. Sysop
                // without SchemaVersion is Vantora with version left at its default.
                if (objects == 0) {
                    content->kind = SqliteFileContent::Empty;
                } else if (!tables.contains(QLatin1String("sysop"))) {
                    content->kind = SqliteFileContent::Foreign;
                } else if (!tables.contains(QLatin1String("schemaversion"))) {
                    content->kind = SqliteFileContent::Vantora;
                } else if (!q.exec(QStringLiteral("SELECT MAX(Version) FROM SchemaVersion"))) {
                    content->reason = EngineText(q.lastError());
                } else {
                    content->kind = SqliteFileContent::Vantora;
                    if (q.next()) content->version = q.value(0).toInt();
                }
            }
            // The query is finished before close, so the connection holds no active statement.
            q.finish();
        }
        look.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

SqliteFileContent InspectSqliteFile(const QString& path, int busyTimeoutMs) {
    SqliteFileContent content;
    // With a log or journal beside it, the file is in use (or was left by a crash): the engine
    // reads it under its locks, waiting for a workstation that is writing.
    if (QFile::exists(path + QStringLiteral("-wal")) || QFile::exists(path + QStringLiteral("-journal"))) {
        ReadCatalog(path, false, busyTimeoutMs, &content);
        return content;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        content.reason = file.errorString();
        return content;
    }
    const qint64 size = file.size();
    // A zero-length file is Empty without involving the engine.
    if (size == 0) {
        content.kind = SqliteFileContent::Empty;
        return content;
    }
    const QByteArray header = file.read(100);
    file.close();
    // Fewer than 100 bytes, or a missing "SQLite format 3" header, is reported as not a database.
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        content.reason = QStringLiteral("file is not a database");
        return content;
    }
    // A file closed cleanly is at least as long as the pages its header counts.
    qint64 pageSize = (static_cast<uchar>(header[16]) << 8) | static_cast<uchar>(header[17]);
    // The code reads a stored size of 1 as 65536.
    if (pageSize == 1) pageSize = 65536;
    const qint64 pages = BigEndian32(header, 28);
    // The page count is trusted only when these two header fields match.
    const bool countValid = BigEndian32(header, 92) == BigEndian32(header, 24);
    // Example: 4096-byte pages and 10 pages need 40960 bytes, so a 32768-byte file is reported as
    // cut short.
    if (countValid && pages > 0 && size < pages * pageSize) {
        content.reason = QStringLiteral("the file is shorter than the database it holds (%1 of %2 bytes): it was cut short")
                             .arg(size)
                             .arg(pages * pageSize);
        return content;
    }
    ReadCatalog(path, true, busyTimeoutMs, &content);
    return content;
}

}  // namespace vantora
