#pragma once

#include <QString>
#include <functional>

#include "data/OwnConnection.h"

class QWidget;

namespace vantora {

class Database;
struct ConnectionSpec;

// Work that takes more than a moment: it runs on a thread of its own with its own connection while
// a progress window says what it is doing, and the screens stay responsive. Run returns when the
// work is done; it throws DbError with the work's own error.
class LongJob {
  public:
    using Work = std::function<void(Database&, const ProgressFn&)>;
    static void Run(QWidget* parent, const QString& title, const QString& firstStep,
                    const ConnectionSpec& connection, const Work& work);
    // The same for work on files that opens no connection of the program's (a compaction, which
    // needs the database file to itself).
    using FileWork = std::function<void(const ProgressFn&)>;
    static void Run(QWidget* parent, const QString& title, const QString& firstStep,
                    const FileWork& work);
    // Runs the work as Run does; a database failure is shown in an error box with the title, and
    // false returned.
    static bool RunOrTell(QWidget* parent, const QString& title, const QString& firstStep,
                          const ConnectionSpec& connection, const Work& work);
    // True while a job runs: the program is not closed meanwhile.
    static bool Running();
};

}  // namespace vantora
