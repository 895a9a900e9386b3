#include "widgets/TypingPause.h"

#include <QLineEdit>
#include <QTimer>

namespace vantora {

QTimer* SearchAfterTypingPause(QLineEdit* box, std::function<void()> search) {
    auto* pause = new QTimer(box);
    pause->setSingleShot(true);
    pause->setInterval(kTypingPauseMs);
    QObject::connect(pause, &QTimer::timeout, box, std::move(search));
    QObject::connect(box, &QLineEdit::textChanged, pause, qOverload<>(&QTimer::start));
    return pause;
}

}  // namespace vantora
