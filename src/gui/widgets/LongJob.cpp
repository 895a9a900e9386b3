/*
 * Runs work on separate threads in two ways. Run blocks its caller inside a local event loop under
 * a modal progress window until the work ends, then rethrows any failure as DbError; RunOrTell
 * shows that failure in an error box instead. Start launches background work and records it in a
 * list, from which its finished handler removes it on the screen's thread. Running reports true
 * while either kind is under way.
 */
#include "widgets/LongJob.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "data/Database.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {
// The number of Run calls still waiting for their work; a nested Run adds one more.
std::atomic<int> running{0};

// The work started with Start, with what closing is told meanwhile; touched on the screen's thread
// only.
struct BackgroundWork {
    QThread* thread;
    QString busyText;
};
std::vector<BackgroundWork>& Background() {
    static std::vector<BackgroundWork> work;
    return work;
}
}  // namespace

bool LongJob::Running() {
    return running.load() > 0 || !Background().empty();
}

void LongJob::Start(const QString& busyText, std::function<void()> work,
                    std::function<void()> done) {
    QThread* thread = QThread::create(std::move(work));
    Background().push_back({thread, busyText});
    // The handler runs in qApp's thread, so the list is edited and done is called on the screen's
    // thread. The thread object is deleted later because it is still emitting the signal.
    QObject::connect(thread, &QThread::finished, qApp, [thread, done = std::move(done)] {
        auto& all = Background();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [thread](const BackgroundWork& w) { return w.thread == thread; }),
                  all.end());
        thread->deleteLater();
        if (done) done();
    });
    thread->start();
}

QString LongJob::BackgroundText() {
    return Background().empty() ? QString() : Background().front().busyText;
}

void LongJob::WaitForBackground() {
    while (!Background().empty()) {
        // Waiting leaves the list as it is, because only the queued finished handlers remove
        // entries. Sending the posted calls runs those handlers, and the loop repeats in case a
        // done callback started more work.
        for (const BackgroundWork& w : Background()) w.thread->wait();
        // The ends were posted to the screen's thread: they run now.
        QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
    }
}

void LongJob::Run(QWidget* parent, const QString& title, const QString& firstStep,
                  const ConnectionSpec& connection, const Work& work) {
    // Capturing the connection and work by reference holds up because the inner Run returns only
    // after the thread has ended.
    Run(parent, title, firstStep, [&connection, &work](const ProgressFn& progress) {
        WithOwnConnection(connection, [&](Database& db) { work(db, progress); });
    });
}

void LongJob::Run(QWidget* parent, const QString& title, const QString& firstStep,
                  const FileWork& work) {
    QProgressDialog dialog(firstStep, QString(), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("LongJobProgress"));
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumWidth(420);
    dialog.show();

    // Progress travels to the window through its event queue; what arrives after the window is
    // gone is dropped with it.
    QPointer<QProgressDialog> window(&dialog);
    // Called on the worker thread, each report is queued to the dialog's thread, and the QPointer
    // check drops reports that arrive after the dialog is gone. A negative percent switches the
    // bar to its busy style.
    const ProgressFn progress = [window](const QString& what, int percent) {
        QMetaObject::invokeMethod(
            window.data(),
            [window, what, percent] {
                if (!window) return;
                if (!what.isEmpty()) window->setLabelText(what);
                if (percent < 0) {
                    window->setRange(0, 0);
                } else {
                    window->setRange(0, 100);
                    window->setValue(qBound(0, percent, 100));
                }
            },
            Qt::QueuedConnection);
    };

    std::optional<QString> failure;
    ++running;
    // failure is written on the worker thread and read only after wait(), so the two threads never
    // use it at the same time.
    QThread* thread = QThread::create([&] {
        try {
            work(progress);
        } catch (const DbError& e) {
            failure = e.text();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // The local loop keeps the screens painting and the queued progress running until the thread
    // finishes.
    loop.exec();
    thread->wait();
    delete thread;
    --running;
    dialog.close();
    if (failure) throw DbError(*failure);
}

bool LongJob::RunOrTell(QWidget* parent, const QString& title, const QString& firstStep,
                        const ConnectionSpec& connection, const Work& work) {
    try {
        Run(parent, title, firstStep, connection, work);
        return true;
    } catch (const DbError& e) {
        Messages::Error(parent, title, e.text());
        return false;
    }
}

}  // namespace vantora
