#include "data/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include "common/DateFormats.h"
#include "common/Files.h"
#include "common/Money.h"
#include "data/PreparedStatements.h"
#include "data/Schema.h"
#include "data/SqliteFile.h"

namespace vantora {
namespace {

QString ErrorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    return text;
}

// Another workstation holds the write lock longer than a save waits: the embedded engine's
// "database is locked", or a server's lock wait that ran out.
bool WaitedOutAnotherSave(const QSqlError& error, Backend backend) {
    if (backend == Backend::Postgres) return error.nativeErrorCode() == QLatin1String("55P03");
    return error.nativeErrorCode() == QLatin1String("5") || error.nativeErrorCode() == QLatin1String("6") ||
           error.databaseText().contains(QLatin1String("database is locked"));
}

// Statements that change the tables and views kept statements read.
bool ChangesSchema(const QString& sql) {
    const QString head = sql.trimmed().left(6).toUpper();
    return head == QLatin1String("CREATE") || head.startsWith(QLatin1String("DROP")) || head == QLatin1String("ALTER ");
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
    const QUrlQuery query(url);
    connection.schema = query.queryItemValue(QStringLiteral("schema"));
    if (query.hasQueryItem(QStringLiteral("connect_timeout"))) {
        bool ok = false;
        const int seconds = query.queryItemValue(QStringLiteral("connect_timeout")).toInt(&ok);
        if (ok && seconds > 0) connection.connectTimeoutSeconds = seconds;
    }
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
    : connection_(connection),
      dialect_(connection.backend),
      connectionName_(connectionName),
      statements_(std::make_unique<PreparedStatements>()) {}

Database::~Database() {
    statements_.reset();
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

void Database::Close() {
    if (depth_ > 0) throw DbError(QStringLiteral("The database cannot be closed while a save is under way."));
    statements_->Clear();
    statements_->ReleaseRetired();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void Database::Reopen() {
    Close();
    foundEmptyFile_ = false;
    OpenOrThrow();
}

void Database::OpenOrThrow() {
    if (connection_.backend == Backend::Sqlite) {
        OpenSqlite();
    } else {
        OpenPostgres();
    }
}

void Database::OpenSqlite() {
    const QFileInfo info(connection_.sqliteFile);
    const QString file = info.absoluteFilePath();
    const QString folder = info.absolutePath();
    const QString shownFile = QDir::toNativeSeparators(file);
    const QString shownFolder = QDir::toNativeSeparators(folder);
    const QString readOnly = QStringLiteral(
        "%1 is read-only, so Vantora could not save anything there. Make it writable for this account, "
        "then start Vantora again.");

    // Look before writing anything, the journal mode included: a file that is not ours, or not
    // one this program can work on, stays exactly as it was.
    if (!QFileInfo(folder).isDir()) {
        if (!MakePrivateFolder(folder)) {
            QString parent = folder;
            while (!QFileInfo(parent).isDir() && QFileInfo(parent).absolutePath() != parent) parent = QFileInfo(parent).absolutePath();
            if (!HasWriteAccess(parent)) throw DbError(readOnly.arg(QStringLiteral("The folder ") + QDir::toNativeSeparators(parent)));
            throw DbError(QStringLiteral("The folder %1 cannot be created.").arg(shownFolder));
        }
    }
    if (!HasWriteAccess(folder)) throw DbError(readOnly.arg(QStringLiteral("The folder %1 that holds the database").arg(shownFolder)));
    if (info.exists()) {
        if (!HasWriteAccess(file)) throw DbError(readOnly.arg(QStringLiteral("The database file ") + shownFile));
        const SqliteFileContent content = InspectSqliteFile(file, connection_.busyTimeoutMs);
        switch (content.kind) {
            case SqliteFileContent::Unreadable:
                throw DbError(QStringLiteral("The file %1 cannot be opened as a Vantora database: %2").arg(shownFile, content.reason));
            case SqliteFileContent::Foreign:
                throw DbError(QStringLiteral("The file %1 holds other data and is not a Vantora database.").arg(shownFile));
            case SqliteFileContent::Vantora:
                if (content.version > kSchemaVersion) throw DbError(NewerDatabaseText(shownFile, content.version));
                break;
            case SqliteFileContent::Empty:
                foundEmptyFile_ = true;
                break;
        }
    } else if (!CreatePrivateFile(file)) {
        // The engine's side files take the database file's permissions, so it is made first.
        throw DbError(QStringLiteral("The file %1 cannot be created.").arg(shownFile));
    }

    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(file);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, connection_.busyTimeoutMs)));
    if (!db_.open()) {
        throw DbError(QStringLiteral("The file %1 cannot be opened: %2").arg(shownFile, ErrorText(db_.lastError())));
    }
    try {
        const bool share = OnNetworkShare(folder);
        SetJournalMode(share ? QStringLiteral("delete") : QStringLiteral("wal"));
        if (!share) Exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        Exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("The file %1 cannot be opened: %2").arg(shownFile, e.text()));
    }
}

void Database::SetJournalMode(const QString& mode) {
    // Changing the mode needs the file to itself: a workstation that opens it at the same moment
    // is waited for, as long as a save would wait.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QSqlQuery query(db_);
        const bool ok = query.exec(QStringLiteral("PRAGMA journal_mode=") + mode) && query.next();
        if (ok && query.value(0).toString().compare(mode, Qt::CaseInsensitive) == 0) return;
        const bool busy = !ok && WaitedOutAnotherSave(query.lastError(), Backend::Sqlite);
        if (!ok && !busy) Fail(query.lastError());
        if (clock.elapsed() > connection_.busyTimeoutMs) {
            if (ok) return;  // the journal the file has still works
            Fail(query.lastError());
        }
        QThread::msleep(20);
    }
}

void Database::OpenPostgres() {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
    db_.setHostName(connection_.host);
    db_.setPort(connection_.port);
    db_.setDatabaseName(connection_.databaseName);
    db_.setUserName(connection_.user);
    db_.setPassword(connection_.password);
    // A server that takes the connection and never answers is given up on, not waited for.
    db_.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(qMax(2, connection_.connectTimeoutSeconds)));
    if (!db_.open()) {
        throw DbError(QStringLiteral("The database %1 cannot be opened: %2").arg(connection_.Describe(), ErrorText(db_.lastError())));
    }
    StartSession();
}

void Database::StartSession() {
    // Run directly: a failure here is the connection's, not a statement's to try again.
    const auto run = [this](const QString& sql) {
        QSqlQuery query(db_);
        if (!query.exec(sql)) Fail(query.lastError());
    };
    run(QStringLiteral("SET client_min_messages TO WARNING"));
    // A save waits for another workstation's lock as long as on the embedded file, then says so.
    run(QStringLiteral("SET lock_timeout = %1").arg(qMax(0, connection_.busyTimeoutMs)));
    if (!connection_.schema.isEmpty()) {
        const QString schema = QString(connection_.schema).remove(QLatin1Char('"'));
        QSqlQuery create(db_);
        if (!create.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"%1\"").arg(schema))) {
            // Another workstation may have made it at the same moment.
            QSqlQuery made(db_);
            made.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
            made.addBindValue(schema);
            if (!made.exec() || !made.next()) Fail(create.lastError());
        }
        run(QStringLiteral("SET search_path TO \"%1\"").arg(schema));
    }
}

void Database::Recovered(const QSqlError& error, bool retried) {
    if (retried || depth_ > 0 || backend() != Backend::Postgres) Fail(error);
    if (db_.isOpen()) {
        QSqlQuery ping(db_);
        if (ping.exec(QStringLiteral("SELECT 1"))) Fail(error);  // the statement's own fault
    }
    // The session is gone: make a new one. Statements prepared in the old one went with it.
    statements_->Clear();
    db_.close();
    if (!db_.open()) {
        throw DbError(QStringLiteral("The connection to the database %1 was lost and could not be made again: %2")
                          .arg(connection_.Describe(), ErrorText(db_.lastError())));
    }
    StartSession();
}

void Database::Fail(const QSqlError& error) {
    QString text = ErrorText(error);
    if (text.isEmpty()) {
        text = db_.isOpen() ? ErrorText(db_.lastError()) : QString();
        if (text.isEmpty())
            text = db_.isOpen() ? QStringLiteral("The database %1 refused the statement without giving a reason.").arg(connection_.Describe())
                                : QStringLiteral("The connection to the database %1 was lost.").arg(connection_.Describe());
    }
    if (WaitedOutAnotherSave(error, backend())) {
        text = QStringLiteral("Another workstation is saving to the database at this moment. Nothing was saved here: "
                              "please try again in a moment.\n(%1)")
                   .arg(text);
    }
    throw DbError(text);
}

QString NewerDatabaseText(const QString& where, int version) {
    return QStringLiteral("The database %1 was written by a newer Vantora (data version %2). This program knows data "
                          "version %3 and leaves it as it is: open it with the newer Vantora.")
        .arg(where)
        .arg(version)
        .arg(kSchemaVersion);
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
    // Retired statements are dropped before a new statement starts: dropping one runs a statement,
    // which on a server would end the reading of the rows that follow.
    if (depth_ == 0) statements_->ReleaseRetired();
    for (bool retried = false;; retried = true) {
        PreparedStatements::Taken taken = statements_->Take(db_, sql);
        if (taken.ok) {
            // A statement made for one call is dropped only once no failed transaction waits, so
            // that dropping it on the server cannot fail and leave it there.
            if (taken.separate && backend() == Backend::Postgres) statements_->Retire(taken.query);
            return std::move(taken.query);
        }
        Recovered(taken.error, retried);
    }
}

void Database::Run(QSqlQuery& query, const QVariantList& params) {
    for (bool retried = false;; retried = true) {
        for (int i = 0; i < params.size(); ++i) query.bindValue(i, ToDbValue(params[i]));
        if (query.exec()) return;
        const QSqlError error = query.lastError();
        const QString sql = query.lastQuery();
        Recovered(error, retried);
        query = Prepare(sql);
    }
}

QSqlQuery Database::Exec(const QString& sql, const QVariantList& params) {
    if (!params.isEmpty()) {
        QSqlQuery query = Prepare(sql);
        Run(query, params);
        return query;
    }
    if (depth_ == 0) statements_->ReleaseRetired();
    for (bool retried = false;; retried = true) {
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (query.exec(sql)) {
            if (ChangesSchema(sql)) statements_->Clear();
            return query;
        }
        Recovered(query.lastError(), retried);
    }
}

QSqlQuery Database::ExecSlice(const QString& sql, const QVariantList& params) {
    if (depth_ == 0) statements_->ReleaseRetired();
    for (bool retried = false;; retried = true) {
        QSqlQuery query(db_);
        // A server's driver reads a forward-only result row by row, one answer each; an embedded
        // file streams its rows either way.
        query.setForwardOnly(backend() == Backend::Sqlite);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (query.prepare(sql)) {
            for (int i = 0; i < params.size(); ++i) query.bindValue(i, ToDbValue(params[i]));
            if (query.exec()) return query;
        }
        Recovered(query.lastError(), retried);
    }
}

void Database::TransactionEnded() { statements_->ReleaseRetired(); }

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
    if (level_ == 0) db_.TransactionEnded();
}

void Transaction::Rollback() {
    if (!open_) return;
    open_ = false;
    db_.depth_ = level_;
    if (level_ == 0) {
        db_.Exec(QStringLiteral("ROLLBACK"));
        db_.TransactionEnded();
    } else {
        db_.Exec(QStringLiteral("ROLLBACK TO SAVEPOINT vt_sp%1").arg(level_));
        db_.Exec(QStringLiteral("RELEASE SAVEPOINT vt_sp%1").arg(level_));
    }
}

}  // namespace vantora
