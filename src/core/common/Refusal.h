#pragma once

#include <QString>

namespace vantora {

enum class Icon { None, Information, Warning, Error, Question };

// What a screen must show when a core routine refuses: the message box and the control
// (by objectName) that takes the focus afterwards.
struct Refusal {
    Icon icon = Icon::Warning;
    QString title;
    QString text;
    QString focus;
};

}  // namespace vantora
