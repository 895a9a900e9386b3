/*
 * Each text change restarts a single-shot timer. A change that comes while the timer is idle
 * searches at once; later changes only set pending_, which the timeout turns into one search.
 */
#include "widgets/TypingPause.h"

#include <QLineEdit>

namespace vantora {

TypingPause::TypingPause(QLineEdit* box, std::function<void()> search)
    : QObject(box), search_(std::move(search)) {
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPauseMs);
    connect(&pause_, &QTimer::timeout, this, [this] {
        if (!pending_) return;
        pending_ = false;
        search_();
    });
    connect(box, &QLineEdit::textChanged, this, &TypingPause::Typed);
}

void TypingPause::Typed() {
    // Read before the restart: whether the previous key came within kTypingPauseMs.
    const bool typing = pause_.isActive();
    pause_.start();
    if (typing) {
        pending_ = true;
        return;
    }
    pending_ = false;
    search_();
}

}  // namespace vantora
