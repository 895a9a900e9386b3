#pragma once

#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "data/Database.h"

class QThread;

namespace vantora {

// Writes chart pages on a thread of its own, over a connection of its own, one page after another,
// so that the screen stays responsive while the figures are read; each page's file (or the reason
// it could not be written) is handed back on the screen's thread.
class ChartRunner : public QObject {
    Q_OBJECT
  public:
    using Work = std::function<QString(Database&)>;  // writes a page, returns its file
    using Done = std::function<void(const QString& file, const QString& error)>;

    explicit ChartRunner(const ConnectionSpec& connection, QObject* parent = nullptr);
    // Lets the page being written finish, drops the rest, and ends the thread.
    ~ChartRunner() override;

    void Post(Work work, Done done);
    // True while pages are waiting or being written.
    bool Busy() const;

  signals:
    // Every page posted so far has been handed back.
    void idle();

  private:
    struct Job {
        Work work;
        Done done;
    };
    void Loop();

    ConnectionSpec connection_;
    QThread* thread_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    int pending_ = 0;  // posted and not yet handed back
    bool stopping_ = false;
};

}  // namespace vantora
