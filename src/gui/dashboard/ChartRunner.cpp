/*
 * Runs posted jobs one at a time on one worker thread that keeps a single database connection
 * throughout. Post queues a job under mutex_ and wakes the thread, starting it on first use. Loop
 * takes jobs in order and queues each Done back onto the runner's own thread. pending_ counts a
 * job from Post until its Done has run, so Busy stays true until results are delivered, not just
 * until they are written.
 */
#include "dashboard/ChartRunner.h"

#include <QPointer>
#include <QThread>

#include "data/OwnConnection.h"

namespace vantora {

ChartRunner::ChartRunner(const ConnectionSpec& connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

ChartRunner::~ChartRunner() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so Loop sees it on waking, whether it is waiting or between jobs, and
        // returns; the job in progress still runs to its end before wait() returns.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

void ChartRunner::Post(Work work, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(work), std::move(done)});
        ++pending_;
    }
    wake_.notify_all();
    if (!thread_) {
        thread_ = QThread::create([this] { Loop(); });
        thread_->start();
    }
}

bool ChartRunner::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_ > 0;
}

void ChartRunner::Loop() {
    const QPointer<ChartRunner> self(this);
    // Hands a result back on the screen's thread; nothing arrives once the runner is gone.
    const auto handBack = [this, self](Done done, QString file, QString error) {
        QMetaObject::invokeMethod(
            this,
            [this, self, done = std::move(done), file, error] {
                if (!self) return;
                done(file, error);
                bool nowIdle = false;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    // Decremented only here, after done has run, so with two jobs posted idle
                    // fires once, when the second is handed back.
                    nowIdle = --pending_ == 0;
                }
                if (nowIdle) emit idle();
            },
            Qt::QueuedConnection);
    };
    try {
        WithOwnConnection(connection_, [&](Database& db) {
            for (;;) {
                Job job;
                {
                    std::unique_lock<std::mutex> lock(mutex_);
                    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                    if (stopping_) return;
                    job = std::move(jobs_.front());
                    jobs_.pop_front();
                }
                QString file, error;
                try {
                    file = job.work(db);
                } catch (const DbError& e) {
                    error = e.text();
                } catch (const std::exception& e) {
                    error = QString::fromLocal8Bit(e.what());
                }
                handBack(std::move(job.done), file, error);
            }
        });
    } catch (const DbError& e) {
        // No connection: every page waiting, and those posted later, get the reason.
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            while (!jobs_.empty()) {
                Job job = std::move(jobs_.front());
                jobs_.pop_front();
                // handBack only queues a call, so calling it while holding mutex_ does not block
                // on the lambda that later locks it.
                handBack(std::move(job.done), QString(), e.text());
            }
            if (stopping_) return;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
        }
    }
}

}  // namespace vantora
