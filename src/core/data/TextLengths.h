#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

#include "common/Refusal.h"

namespace vantora {

// A text as it will be stored, the column that stores it, and how the screen names its box.
struct FieldText {
    QString text;
    const char* table;
    const char* column;
    const char* caption;  // the field as the user knows it: "Name", "Address"
    const char* focus;    // the objectName of its entry box
};

// The first text longer than its column holds (ColumnTextLength), refused with a message that
// names the field and its limit; memo columns take any length. The same rule holds on every
// backend, so nothing is cut short on one and refused with the engine's words on another.
std::optional<Refusal> CheckTextLengths(std::initializer_list<FieldText> fields);
// "Name can hold at most 255 characters. Shorten it, please."
QString TooLongText(const QString& caption, int length);

}  // namespace vantora
