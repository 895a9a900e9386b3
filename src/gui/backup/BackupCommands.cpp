#include "backup/BackupCommands.h"

#include <optional>

#include "backup/Backup.h"
#include "backup/BackupError.h"
#include "data/Database.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"

namespace vantora {

LongWorkRunner ProgressWindowRunner(QWidget* parent, const QString& title,
                                    const QString& firstStep) {
    return [parent, title, firstStep](const std::function<void(const ProgressFn&)>& work) {
        // The box a failure deserves travels back whole, its title included.
        std::optional<BackupError> refused;
        LongJob::Run(parent, title, firstStep, [&](const ProgressFn& progress) {
            try {
                work(progress);
            } catch (const BackupError& e) {
                refused = e;
            }
        });
        if (refused) throw *refused;
    };
}

bool RunBackup(AppContext& ctx, QWidget* parent, bool message) {
    try {
        const ConnectionSpec connection = ctx.db.connection();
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
    const QString title = QStringLiteral("Compact and Repair Database");
    try {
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
