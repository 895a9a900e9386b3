#include "backup/EngineFiles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include "backup/FileSwap.h"
#include "data/Database.h"

namespace vantora {
namespace {

// Pages copied between two reports of progress (16 MB of 4 KB pages).
constexpr int kPagesPerStep = 4096;
// The memory the integrity check may keep pages in (in KB).
constexpr int kCheckCacheKb = 65536;

QString Shown(const QString& file) {
    return QDir::toNativeSeparators(file);
}

// One connection of the engine, closed when it goes.
class Engine {
  public:
    Engine(const QString& name, int flags, int busyTimeoutMs = 0) {
        const int rc = sqlite3_open_v2(name.toUtf8().constData(), &handle_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString why = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_))
                                        : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(handle_);
            handle_ = nullptr;
            throw DbError(why);
        }
        sqlite3_extended_result_codes(handle_, 1);
        if (busyTimeoutMs > 0) sqlite3_busy_timeout(handle_, busyTimeoutMs);
    }
    ~Engine() { Close(); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Close() {
        if (handle_) sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
    sqlite3* get() const { return handle_; }
    QString Error() const { return QString::fromUtf8(sqlite3_errmsg(handle_)); }

    // Runs a statement; the first column of its rows, as text.
    QStringList Run(const QString& sql, const QString& value = QString()) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle_, text.constData(), static_cast<int>(text.size()), &statement,
                               nullptr) != SQLITE_OK)
            throw DbError(Error());
        if (!value.isNull()) {
            const QByteArray bound = value.toUtf8();
            sqlite3_bind_text(statement, 1, bound.constData(), static_cast<int>(bound.size()),
                              SQLITE_TRANSIENT);
        }
        QStringList rows;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            rows << (cell ? QString::fromUtf8(cell) : QString());
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) throw DbError(Error());
        return rows;
    }

  private:
    sqlite3* handle_ = nullptr;
};

// A file nobody writes, opened read-only as it lies: no lock, no side file.
QString Untouched(const QString& file) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    url.setQuery(QStringLiteral("immutable=1"));
    return url.toString(QUrl::FullyEncoded);
}
constexpr int kUntouchedFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;

bool Busy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Runs an online backup from one connection into another to its end, telling how far it has come.
void RunBackup(Engine& from, Engine& to, const ProgressFn& progress, const QString& what) {
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup) throw DbError(to.Error());
    int rc;
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        const int total = sqlite3_backup_pagecount(backup);
        if (progress && total > 0)
            progress(what,
                     static_cast<int>(100LL * (total - sqlite3_backup_remaining(backup)) / total));
    } while (rc == SQLITE_OK);
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const QString why = QString::fromUtf8(sqlite3_errstr(rc));
        if (Busy(rc))
            throw DbError(QStringLiteral("Another workstation is saving to the database at this "
                                         "moment (%1). Please try again in a moment.")
                              .arg(why));
        throw DbError(why);
    }
    if (finished != SQLITE_OK) throw DbError(to.Error());
}

}  // namespace

void CopyLiveDatabase(const QString& source, const QString& target, int busyTimeoutMs,
                      const ProgressFn& progress) {
    Engine from(source, SQLITE_OPEN_READWRITE, busyTimeoutMs);
    // One read transaction for the whole copy: its pages all come from the same moment.
    from.Run(QStringLiteral("BEGIN"));
    from.Run(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    if (!RemoveDatabaseFile(target))
        throw DbError(QStringLiteral("The file %1 cannot be replaced.").arg(Shown(target)));
    {
        Engine to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // A half-written copy is thrown away, never used: it needs no journal of its own.
        to.Run(QStringLiteral("PRAGMA journal_mode=OFF"));
        RunBackup(from, to, progress, QStringLiteral("Copying the database..."));
        from.Run(QStringLiteral("COMMIT"));
        // The copy came with the source's write-ahead log mode; it is kept as one plain file.
        const QStringList mode = to.Run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (mode.value(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw DbError(QStringLiteral("The copy %1 could not be made a file of its own.")
                              .arg(Shown(target)));
    }
    FlushToDisk(target);
}

QString IntegrityProblems(const QString& file) {
    if (!QFile::exists(file)) return QStringLiteral("the file %1 is not there").arg(Shown(file));
    try {
        Engine check(Untouched(file), kUntouchedFlags);
        check.Run(QStringLiteral("PRAGMA cache_size=-%1").arg(kCheckCacheKb));
        const QStringList rows = check.Run(QStringLiteral("PRAGMA integrity_check(20)"));
        if (rows.size() == 1 && rows.first() == QLatin1String("ok")) return {};
        return rows.isEmpty() ? QStringLiteral("the check gave no answer")
                              : rows.join(QLatin1Char('\n'));
    } catch (const DbError& e) {
        return e.text();
    }
}

void CopyOverLiveDatabase(const QString& backup, const QString& target, int busyTimeoutMs,
                          const ProgressFn& progress) {
    Engine from(Untouched(backup), kUntouchedFlags);
    Engine to(target, SQLITE_OPEN_READWRITE, busyTimeoutMs);
    RunBackup(from, to, progress, QStringLiteral("Putting the backup in place..."));
}

void CompactDatabaseFile(const QString& file, const QString& work, int busyTimeoutMs,
                         const ProgressFn& progress) {
    const auto say = [&](const QString& what) {
        if (progress) progress(what, -1);
    };
    if (!RemoveDatabaseFile(work))
        throw DbError(QStringLiteral("The file %1 cannot be deleted.").arg(Shown(work)));
    Engine own(file, SQLITE_OPEN_READWRITE, busyTimeoutMs);
    try {
        // The file to itself until it has been replaced: no other connection reads or writes it
        // meanwhile, and a workstation that has it open makes this fail rather than lose its work.
        own.Run(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        try {
            own.Run(QStringLiteral("BEGIN EXCLUSIVE"));
            own.Run(QStringLiteral("COMMIT"));
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("Another workstation has the database open, so it cannot "
                                         "be compacted now. Close "
                                         "Vantora there and try again.\n(%1)")
                              .arg(e.text()));
        }
        // What the write-ahead log still holds goes into the file first.
        own.Run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        say(QStringLiteral("Compacting the database..."));
        own.Run(QStringLiteral("VACUUM INTO ?"), QFileInfo(work).absoluteFilePath());
        say(QStringLiteral("Checking the compacted database..."));
        const QString problems = IntegrityProblems(work);
        if (!problems.isEmpty())
            throw DbError(
                QStringLiteral(
                    "The compacted database failed its check; the database was left as it was.\n%1")
                    .arg(problems));
        // The compacted file is open to whom the file was, and to no one else.
        QFile::setPermissions(work, QFile::permissions(file));
        FlushToDisk(work);
#ifdef Q_OS_WIN
        // A file that is open cannot be replaced here.
        own.Close();
#endif
        const QString failure = ReplaceFile(work, file);
        if (!failure.isEmpty()) throw DbError(failure);
    } catch (...) {
        own.Close();
        RemoveDatabaseFile(work);
        throw;
    }
}

}  // namespace vantora
