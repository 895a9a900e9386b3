/*
 * Delivers a reminder through the WhatsApp desktop program. Send opens the message link, waits
 * openWaitMs_, asks Keystrokes to press Enter, waits afterWaitMs_ and then reports success. On
 * Windows the keystroke check runs at once. On X11 it is a chain of asynchronous xdotool calls:
 * active window, its title, then the key. DesktopConnectivity reports whether the system sees the
 * internet.
 */
#include "reminders/DesktopSender.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "reminders/ForegroundKeys.h"

namespace vantora {
namespace {

#ifndef Q_OS_WIN
// Runs xdotool with the arguments and hands its trimmed output on; empty when it failed.
void Xdotool(QObject* owner, const QStringList& args, std::function<void(const QString&)> then) {
    // The process is parented to owner and deletes itself once it ends. Its output is passed on
    // only after a normal exit with code 0.
    auto* p = new QProcess(owner);
    QObject::connect(
        p, &QProcess::finished, owner, [p, then](int code, QProcess::ExitStatus status) {
            const QString out = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
            p->deleteLater();
            then(status == QProcess::NormalExit && code == 0 ? out : QString());
        });
    QObject::connect(p, &QProcess::errorOccurred, owner, [p, then](QProcess::ProcessError e) {
        // Only a failed start is answered here, because Qt then emits no finished; other errors
        // are followed by finished, which already calls then.
        if (e != QProcess::FailedToStart) return;
        p->deleteLater();
        then({});
    });
    p->start(QStringLiteral("xdotool"), args);
}
#endif

}  // namespace

void Keystrokes::PressEnterInWhatsApp(std::function<void(bool)> done) {
#ifdef Q_OS_WIN
    done(PressEnterIfWhatsAppInFront());
#else
    // Outside X11, or without xdotool on the path, there is no title check, so no key is pressed.
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        done(false);
        return;
    }
    Xdotool(this, {QStringLiteral("getactivewindow")}, [this, done](const QString& window) {
        if (window.isEmpty()) return done(false);
        Xdotool(this, {QStringLiteral("getwindowname"), window},
                [this, done, window](const QString& title) {
                    if (!title.contains(QLatin1String("WhatsApp"), Qt::CaseInsensitive))
                        return done(false);
                    // Given the window, xdotool types into it only while it has the focus; should
                    // the focus have moved meanwhile, the key is addressed to WhatsApp's window
                    // alone.
                    Xdotool(this,
                            {QStringLiteral("key"), QStringLiteral("--window"), window,
                             QStringLiteral("Return")},
                            [done](const QString&) { done(true); });
                });
    });
#endif
}

DesktopSender::DesktopSender(QObject* parent, int openWaitMs, int afterWaitMs)
    : QObject(parent),
      keys_(new Keystrokes(this)),
      openWaitMs_(openWaitMs),
      afterWaitMs_(afterWaitMs) {}

// If the link cannot be opened, the failure is reported at once. Otherwise the message is reported
// sent whether or not Enter was pressed.
void DesktopSender::Send(const OutgoingMessage& message, Done done) {
    if (!QDesktopServices::openUrl(message.link)) {
        done(false, QStringLiteral("the link could not be opened"));
        return;
    }
    QTimer::singleShot(openWaitMs_, this, [this, done] {
        keys_->PressEnterInWhatsApp([this, done](bool pressed) {
            // Without the keystroke the message waits in WhatsApp, filled in, for the user's Enter.
            Q_UNUSED(pressed);
            QTimer::singleShot(afterWaitMs_, this, [done] { done(true, {}); });
        });
    });
}

bool DesktopConnectivity::IsInternetConnected() {
    // No backend can be loaded: counts as connected. Unknown reachability also counts as online.
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    const auto reach = QNetworkInformation::instance()->reachability();
    return reach == QNetworkInformation::Reachability::Online ||
           reach == QNetworkInformation::Reachability::Unknown;
}

}  // namespace vantora
