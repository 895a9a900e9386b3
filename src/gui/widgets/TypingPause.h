#pragma once

#include <functional>

class QLineEdit;
class QTimer;

namespace vantora {

// How long the typing must pause before a live search runs.
constexpr int kTypingPauseMs = 150;

// Runs search once the user stops typing in box for kTypingPauseMs, so that a word typed quickly
// is searched once, not once per key. The returned timer (owned by box) is the pending search:
// stop it when searching at once for another reason.
QTimer* SearchAfterTypingPause(QLineEdit* box, std::function<void()> search);

}  // namespace vantora
