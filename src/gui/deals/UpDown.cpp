/*
 * Builds two arrow buttons stacked beside a line edit and turns their clicks into changes of that
 * edit's number. Each click reads the box's leading integer and clamps it into the range. It then
 * adds or subtracts one step and clamps again, so the box's text stays the only place the value is
 * kept.
 */
#include "deals/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/TextNumbers.h"

namespace vantora {
namespace {

// The arrows repeat while held and never take the focus, so typing stays in the number box.
QToolButton* Arrow(QWidget* parent, Qt::ArrowType type, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(18);
    return button;
}

}  // namespace

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, int step, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), step_(step) {
    up_ = Arrow(this, Qt::UpArrow, "Up");
    down_ = Arrow(this, Qt::DownArrow, "Down");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    setFixedHeight(buddy->sizeHint().height());
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::Step(int direction) {
    if (buddy_->isReadOnly()) return;
    // Clamping before the step makes an out-of-range text snap to the limit first: with range
    // 0..100 and step 5, a box reading 120 goes Down to 95, not 115.
    const qint64 now = std::clamp<qint64>(LeadingInt(buddy_->text()), minimum_, maximum_);
    const qint64 next = std::clamp<qint64>(now + direction * step_, minimum_, maximum_);
    buddy_->setText(QString::number(next));
}

}  // namespace vantora
