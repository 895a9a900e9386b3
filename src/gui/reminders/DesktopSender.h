#pragma once

#include <QObject>
#include <QPointer>

#include "reminders/MessageSender.h"

namespace vantora {

// Presses Enter in the WhatsApp window, and only there: X11 through xdotool when it is installed
// (the active window's title must name WhatsApp); nothing where no such check is possible.
class Keystrokes : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Calls done(true) once Enter went to WhatsApp, done(false) when it did not.
    virtual void PressEnterInWhatsApp(std::function<void(bool)> done);
};

// Opens the click-to-chat link with the desktop's handler, which hands it to the WhatsApp desktop
// program with the text filled in; 10 seconds later presses Enter if WhatsApp has the focus, then
// gives it 5 seconds before the next message. The waits are timers: the window stays responsive.
class DesktopSender : public QObject, public MessageSender {
    Q_OBJECT
  public:
    explicit DesktopSender(QObject* parent = nullptr, int openWaitMs = 10000,
                           int afterWaitMs = 5000);
    void Send(const OutgoingMessage& message, Done done) override;

  private:
    Keystrokes* keys_;
    int openWaitMs_, afterWaitMs_;
};

// The operating system's word on the internet connection (QNetworkInformation where the platform
// has a backend; without one the connection counts as present, as the link then fails on its own).
class DesktopConnectivity : public Connectivity {
  public:
    bool IsInternetConnected() override;
};

}  // namespace vantora
