#pragma once

#include <QString>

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

// The compaction, with its completion message when asked for; a failure is always shown. True when
// the database was compacted.
bool RunCompaction(AppContext& ctx, QWidget* parent, bool message);

}  // namespace vantora
