/*
 * Runs the backup and compaction commands of the screens, either behind a modal progress window
 * or, for the daily backup, as a background job that reports through the status bar.
 * ProgressWindowRunner wraps LongJob::Run so that a BackupError thrown on the worker reaches the
 * caller's thread. A non-empty LongJob background text is the shared sign that the daily backup is
 * still running, and each command checks it first.
 */
#include "backup/BackupCommands.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

#include "backup/Backup.h"
#include "backup/BackupError.h"
#include "data/Database.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"

namespace vantora {

LongWorkRunner ProgressWindowRunner(QWidget* parent, const QString& title,
                                    const QString& firstStep) {
    // The runner keeps the three texts by value. refused is captured by reference, so this relies
    // on LongJob::Run finishing the work before it returns.
    return [parent, title, firstStep](const std::function<void(const ProgressFn&)>& work) {
        // The box a failure deserves travels back whole, its title included.
        std::optional<BackupError> refused;
        LongJob::Run(parent, title, firstStep, [&](const ProgressFn& progress) {
            try {
                work(progress);
            } catch (const BackupError& e) {
                // Only BackupError is held back here and rethrown after the window is done, on the
                // caller's thread. Any other exception is left to LongJob::Run.
                refused = e;
            }
        });
        if (refused) throw *refused;
    };
}

namespace {

const QString& DailyBackupBusyText() {
    static const QString text =
        QStringLiteral("The daily backup of the database is still being made. Please wait until it "
                       "is done; the status bar says how far it has come.");
    return text;
}

}  // namespace

void StartDailyBackup(AppContext& ctx, QWidget* parent, std::function<void(bool)> done) {
    if (!LongJob::BackgroundText().isEmpty()) return;  // one is being made
    const ConnectionSpec connection = ctx.db.connection();
    const QDate today = QDate::currentDate();
    // If the window is destroyed, the QPointer turns null, so later status notes are skipped.
    const QPointer<QWidget> window(parent);
    // The status bar hears of each whole step of ten, not of every page copied.
    auto shown = std::make_shared<std::atomic<int>>(-1);
    const ProgressFn progress = [window, shown](const QString& what, int percent) {
        // Percent is floored to its ten: 37 and 39 both give 30, and the second call returns early
        // because exchange hands back the 30 already stored. A negative percent becomes -1 and
        // shows the step text alone. The exchange is atomic because progress is called on the
        // worker thread.
        const int step = percent < 0 ? -1 : percent / 10 * 10;
        if (shown->exchange(step) == step) return;
        const QString text = step < 0 ? QStringLiteral("Daily backup: %1").arg(what)
                                      : QStringLiteral("Daily backup: %1 %2%").arg(what).arg(step);
        // The note is queued onto qApp so StatusNote runs on the screen's thread.
        QMetaObject::invokeMethod(
            qApp,
            [window, text] {
                if (window) StatusNote(window, text);
            },
            Qt::QueuedConnection);
    };
    // The outcomes live in shared pointers because the worker lambda fills them and the finishing
    // lambda reads them later. Only one catch runs, so at most one of refused and failed is set.
    auto refused = std::make_shared<std::optional<BackupError>>();
    auto failed = std::make_shared<std::optional<QString>>();
    auto made = std::make_shared<QString>();
    LongJob::Start(
        DailyBackupBusyText(),
        [connection, today, progress, refused, failed, made] {
            // The specific handlers come first because handlers are tried in order and the first
            // match wins.
            try {
                WithOwnConnection(connection, [&](Database& db) {
                    *made = Data_Backup(db, {today, progress});
                });
            } catch (const BackupError& e) {
                *refused = e;
            } catch (const DbError& e) {
                *failed = e.text();
            } catch (const std::exception& e) {
                *failed = QString::fromLocal8Bit(e.what());
            }
        },
        [window, refused, failed, made, done = std::move(done)] {
            if (*refused) {
                Messages::Refuse(window, (*refused)->refusal());
            } else if (*failed) {
                Messages::Warn(window, QStringLiteral("Database Backup"), **failed);
            } else if (window) {
                StatusNote(
                    window,
                    QStringLiteral("Daily backup made: %1").arg(QDir::toNativeSeparators(*made)));
            }
            // done gets true exactly when neither a refusal nor a failure was recorded, even if
            // the window has gone and no note was shown.
            if (done) done(!*refused && !*failed);
        });
}

bool RefuseWhileBackingUp(QWidget* parent) {
    const QString behind = LongJob::BackgroundText();
    if (behind.isEmpty()) return false;
    Messages::Info(parent, QStringLiteral("Please wait"), behind);
    return true;
}

bool RunBackup(AppContext& ctx, QWidget* parent, bool message) {
    if (RefuseWhileBackingUp(parent)) return false;
    try {
        const ConnectionSpec connection = ctx.db.connection();
        // The runner is built and called at once. connection is captured by reference, which holds
        // because the runner returns only after the work.
        ProgressWindowRunner(
            parent, QStringLiteral("Backup"),
            QStringLiteral("Copying the database..."))([&connection](const ProgressFn& progress) {
            WithOwnConnection(connection, [&](Database& db) {
                Data_Backup(db, {QDate::currentDate(), progress});
            });
        });
    } catch (const BackupError& e) {
        Messages::Refuse(parent, e.refusal());
        return false;
    } catch (const DbError& e) {
        Messages::Warn(parent, QStringLiteral("Database Backup"), e.text());
        return false;
    }
    if (message)
        Messages::Info(parent, QStringLiteral("Backup"),
                       QStringLiteral("Database backup completed successfully."));
    return true;
}

bool RunCompaction(AppContext& ctx, QWidget* parent, bool message) {
    if (RefuseWhileBackingUp(parent)) return false;
    const QString title = QStringLiteral("Compact and Repair Database");
    try {
        // No own connection is opened here: CompactDatabase receives the screens' database and the
        // runner.
        CompactDatabase(ctx.db, ProgressWindowRunner(parent, title,
                                                     QStringLiteral("Compacting the database...")));
    } catch (const BackupError& e) {
        Messages::Refuse(parent, e.refusal());
        return false;
    } catch (const DbError& e) {
        Messages::Error(parent, title, e.text());
        return false;
    }
    if (message)
        Messages::Info(parent, title,
                       QStringLiteral("Database Compact & Repair Completed Successfully."));
    return true;
}

}  // namespace vantora
