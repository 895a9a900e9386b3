#include "data/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include "common/DateFormats.h"
#include "common/Money.h"

namespace vantora {
namespace {

QString ErrorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    return text;
}

bool OnNetworkShare(const QString& path) {
    const QByteArray type = QStorageInfo(path).fileSystemType().toLower();
    return type.startsWith("nfs") || type.startsWith("cifs") || type.startsWith("smb") ||
           type == "9p" || type.startsWith("fuse.sshfs");
}

}  // namespace

ConnectionSpec ConnectionSpec::Sqlite(const QString& file) {
    ConnectionSpec connection;
    connection.backend = Backend::Sqlite;
    connection.sqliteFile = file;
    return connection;
}

ConnectionSpec ConnectionSpec::FromUrl(const QString& text) {
    const QUrl url(text.trimmed());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("sqlite") || scheme == QLatin1String("file")) {
        return Sqlite(url.toLocalFile().isEmpty() ? url.path() : url.toLocalFile());
    }
    if (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres")) {
        throw DbError(QStringLiteral("The database address \"%1\" is not understood. Use "
                                     "postgresql://user@host/database.")
                          .arg(url.toDisplayString(QUrl::RemovePassword)));
    }
    ConnectionSpec connection;
    connection.backend = Backend::Postgres;
    connection.host = url.host().isEmpty() ? QStringLiteral("localhost") : url.host();
    connection.port = url.port(5432);
    connection.user = url.userName();
    connection.password = url.password();
    connection.databaseName = url.path().mid(1);
    connection.schema = QUrlQuery(url).queryItemValue(QStringLiteral("schema"));
    if (connection.databaseName.isEmpty()) {
        throw DbError(QStringLiteral("The database address \"%1\" names no database.")
                          .arg(url.toDisplayString(QUrl::RemovePassword)));
    }
    return connection;
}

QString ConnectionSpec::Describe() const {
    if (backend == Backend::Sqlite) return QDir::toNativeSeparators(sqliteFile);
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty()) text += user + QLatin1Char('@');
    text += host + QLatin1Char(':') + QString::number(port) + QLatin1Char('/') + databaseName;
    return text;
}

Database::Database(const ConnectionSpec& connection, const QString& connectionName)
    : connection_(connection), dialect_(connection.backend), connectionName_(connectionName) {}

Database::~Database() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Database> Database::Open(const ConnectionSpec& connection) {
    const QString name = QStringLiteral("vantora-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::unique_ptr<Database> db(new Database(connection, name));
    db->OpenOrThrow();
    return db;
}

void Database::OpenOrThrow() {
    if (connection_.backend == Backend::Sqlite) {
        const QFileInfo info(connection_.sqliteFile);
        const QString file = info.absoluteFilePath();
        const bool existed = info.exists();
        if (existed) {
            // Look before writing anything: a file that is not a database stays as it was.
            QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_ + QStringLiteral("-probe"));
            probe.setDatabaseName(file);
            probe.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QString failure;
            if (!probe.open()) {
                failure = ErrorText(probe.lastError());
            } else {
                QSqlQuery q(probe);
                if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) failure = ErrorText(q.lastError());
            }
            probe.close();
            probe = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName_ + QStringLiteral("-probe"));
            if (!failure.isEmpty()) {
                throw DbError(QStringLiteral("The file %1 cannot be opened as a Vantora database: %2")
                                  .arg(QDir::toNativeSeparators(file), failure));
            }
        } else if (!QDir().mkpath(info.absolutePath())) {
            throw DbError(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(info.absolutePath())));
        }
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db_.setDatabaseName(file);
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db_.open()) {
            throw DbError(QStringLiteral("The file %1 cannot be opened: %2")
                              .arg(QDir::toNativeSeparators(file), ErrorText(db_.lastError())));
        }
        try {
            if (OnNetworkShare(info.absolutePath())) {
                Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            } else {
                Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
                Exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            }
            Exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("The file %1 cannot be opened: %2").arg(QDir::toNativeSeparators(file), e.text()));
        }
        return;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
    db_.setHostName(connection_.host);
    db_.setPort(connection_.port);
    db_.setDatabaseName(connection_.databaseName);
    db_.setUserName(connection_.user);
    db_.setPassword(connection_.password);
    if (!db_.open()) {
        throw DbError(QStringLiteral("The database %1 cannot be opened: %2").arg(connection_.Describe(), ErrorText(db_.lastError())));
    }
    Exec(QStringLiteral("SET client_min_messages TO WARNING"));
    if (!connection_.schema.isEmpty()) {
        Exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"%1\"").arg(QString(connection_.schema).remove(QLatin1Char('"'))));
        Exec(QStringLiteral("SET search_path TO \"%1\"").arg(QString(connection_.schema).remove(QLatin1Char('"'))));
    }
}

bool Database::isEmpty() const {
    auto* self = const_cast<Database*>(this);
    if (backend() == Backend::Sqlite)
        return self->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view')")).toLongLong() == 0;
    return self->Scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema=current_schema()")).toLongLong() == 0;
}

QVariant Database::ToDbValue(const QVariant& value) {
    if (!value.isValid()) return value;
    const int type = value.typeId();
    if (type == qMetaTypeId<Money>()) return QVariant::fromValue<qlonglong>(value.value<Money>().raw());
    if (value.isNull()) return value;
    switch (type) {
        case QMetaType::QDateTime:
            return ToSqlDateTime(value.toDateTime());
        case QMetaType::QDate:
            return ToSqlDate(value.toDate());
        case QMetaType::QTime:
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::Bool:
            return value.toBool() ? -1 : 0;
        default:
            return value;
    }
}

QSqlQuery Database::Prepare(const QString& sql) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(sql)) throw DbError(ErrorText(query.lastError()));
    return query;
}

void Database::Run(QSqlQuery& query, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) query.bindValue(i, ToDbValue(params[i]));
    if (!query.exec()) throw DbError(ErrorText(query.lastError()));
}

QSqlQuery Database::Exec(const QString& sql, const QVariantList& params) {
    if (params.isEmpty()) {
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!query.exec(sql)) throw DbError(ErrorText(query.lastError()));
        return query;
    }
    QSqlQuery query = Prepare(sql);
    Run(query, params);
    return query;
}

QVariant Database::Scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery query = Exec(sql, params);
    if (!query.next()) return {};
    return query.value(0);
}

bool Database::TableExists(const QString& name) {
    return Scalar(dialect_.TableExistsSql(), {name}).isValid();
}

bool Database::ViewExists(const QString& name) { return Scalar(dialect_.ViewExistsSql(), {name}).isValid(); }

bool Database::ColumnExists(const QString& table, const QString& column) {
    return Scalar(dialect_.ColumnExistsSql(), {table, column}).isValid();
}

Transaction::Transaction(Database& db) : db_(db), level_(db.depth_) {
    if (level_ == 0) {
        db_.Exec(db_.dialect().BeginTransaction());
    } else {
        db_.Exec(QStringLiteral("SAVEPOINT vt_sp%1").arg(level_));
    }
    ++db_.depth_;
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        Rollback();
    } catch (...) {
        // Nothing more can be done while unwinding; the connection reports the state next time.
    }
}

void Transaction::Commit() {
    if (!open_) return;
    if (level_ == 0) {
        db_.Exec(QStringLiteral("COMMIT"));
    } else {
        db_.Exec(QStringLiteral("RELEASE SAVEPOINT vt_sp%1").arg(level_));
    }
    open_ = false;
    db_.depth_ = level_;
}

void Transaction::Rollback() {
    if (!open_) return;
    open_ = false;
    db_.depth_ = level_;
    if (level_ == 0) {
        db_.Exec(QStringLiteral("ROLLBACK"));
    } else {
        db_.Exec(QStringLiteral("ROLLBACK TO SAVEPOINT vt_sp%1").arg(level_));
        db_.Exec(QStringLiteral("RELEASE SAVEPOINT vt_sp%1").arg(level_));
    }
}

}  // namespace vantora
