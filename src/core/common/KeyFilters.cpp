/*
 * Key filters for the entry boxes: each returns the key code unchanged when the box takes it, or 0
 * to drop it.
 */
#include "common/KeyFilters.h"

namespace vantora {

int DigitsOnly(int key) {
    if (key == kKeyBackspace || key == kKeyEnter || (key >= '0' && key <= '9')) return key;
    return 0;
}

int DecimalOnly(int key) { return key == '.' ? key : DigitsOnly(key); }

int NoQuotes(int key) {
    switch (key) {
        case '\'': case '*': case '&': case ';': case ':': case '"': case '/': case ',':
            return 0;
        default:
            return key;
    }
}

}  // namespace vantora
