#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

namespace vantora {

// A message ready to go: the normalised number, its click-to-chat link and the composed text.
struct OutgoingMessage {
    QString number;
    QUrl link;
    QString text;
};

// How reminders leave the program. Send returns at once or soon; done is called once, possibly
// before Send returns, with false and the reason when the message could not be handed on.
class MessageSender {
  public:
    using Done = std::function<void(bool sent, const QString& failure)>;
    virtual ~MessageSender() = default;
    virtual void Send(const OutgoingMessage& message, Done done) = 0;
};

// The operating system's word on the internet connection.
class Connectivity {
  public:
    virtual ~Connectivity() = default;
    virtual bool IsInternetConnected() = 0;
};

// Keeps every message it is given, for tests and for a trial run; refuses them while failing.
class RecordingSender : public MessageSender {
  public:
    void Send(const OutgoingMessage& message, Done done) override {
        if (!failure.isEmpty()) {
            done(false, failure);
            return;
        }
        sent << message;
        done(true, {});
    }
    QList<OutgoingMessage> sent;
    QString failure;  // when set, every message fails with it
};

class FixedConnectivity : public Connectivity {
  public:
    explicit FixedConnectivity(bool connected = true) : connected(connected) {}
    bool IsInternetConnected() override { return connected; }
    bool connected;
};

}  // namespace vantora
