#pragma once

#include <QString>
#include <functional>

#include "app/AppContext.h"
#include "backup/Compaction.h"

class QWidget;

namespace vantora {

// Runs long work of the backup kind on a thread of its own behind a progress window titled title;
// the window stays responsive meanwhile.
LongWorkRunner ProgressWindowRunner(QWidget* parent, const QString& title,
                                    const QString& firstStep);

// The backup: the copy made behind a progress window; with the message flag the success is told
// ("Database backup completed successfully."), a failure always. True when the backup was made.
bool RunBackup(AppContext& ctx, QWidget* parent, bool message);

// The daily backup, made behind the screens while the user goes on working: the status bar of the
// main window says how far it has come and when it is made; a failure is shown in its box when it
// ends. The program is not closed meanwhile. done(made) follows on the screen's thread. Nothing
// starts while a backup is being made.
void StartDailyBackup(AppContext& ctx, QWidget* parent, std::function<void(bool)> done = {});

// True, after saying what goes on, while work behind the screens (the daily backup) is under way:
// the backup, compaction, restore and clearing of the Data menu wait for it.
bool RefuseWhileBackingUp(QWidget* parent);

// The compaction, with its completion message when asked for; a failure is always shown. True when
// the database was compacted.
bool RunCompaction(AppContext& ctx, QWidget* parent, bool message);

}  // namespace vantora
