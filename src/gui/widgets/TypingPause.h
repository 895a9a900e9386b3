#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QLineEdit;

namespace vantora {

// How long the typing must pause before a live search runs again.
constexpr int kTypingPauseMs = 150;

// Runs a live search as the user types in a box without running it for every key: the first key
// after a pause searches at once, so the first rows show without delay; the keys that follow
// within kTypingPauseMs of each other are searched once, when the typing pauses. Owned by the box.
class TypingPause : public QObject {
    Q_OBJECT
  public:
    TypingPause(QLineEdit* box, std::function<void()> search);
    // The text as it stands has been searched (a filter click, a save): no search is left to run.
    void Searched() { pending_ = false; }

  private:
    void Typed();

    std::function<void()> search_;
    QTimer pause_;
    bool pending_ = false;
};

}  // namespace vantora
