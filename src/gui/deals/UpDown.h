#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vantora {

// A pair of arrows beside a number box: each click steps the box's number by the step, kept
// within the range. The box holds the value; the arrows only change it.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(QLineEdit* buddy, int minimum, int maximum, int step, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  private:
    void Step(int direction);

    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
    int step_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace vantora
