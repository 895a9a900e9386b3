#pragma once

namespace vantora {

// Key-press filters of the entry boxes. Each takes a character code and returns it when the box
// accepts it, or 0 when the key is dropped.
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;

int DigitsOnly(int key);   // Backspace, "0" to "9", Enter
int DecimalOnly(int key);  // as DigitsOnly, and "."
int NoQuotes(int key);     // every key but ' * & ; : " / and comma

}  // namespace vantora
