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
    // Work that goes on behind the screens while the user keeps working (the daily backup): it runs
    // on a thread of its own, catches its own failures, and done is called on the screen's thread
    // when it has ended. The program is not closed meanwhile; closing says busyText.
    static void Start(const QString& busyText, std::function<void()> work,
                      std::function<void()> done);
    // What closing is told while work started with Start goes on; empty when none does.
    static QString BackgroundText();
    // Waits for the work started with Start to end and hands back its results (the program's end).
    static void WaitForBackground();
    // True while a job runs, behind a progress window or behind the screens: the program is not
    // closed meanwhile.
    static bool Running();
};

}  // namespace vantora
