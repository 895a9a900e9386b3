#pragma once

class QTabWidget;
class QWidget;

namespace vantora {

// The first box of the page the user can type in, in the order the Tab key goes: an entry box,
// number, date or time box or text area that is shown, enabled and not read-only, or a list that
// takes typing. Null when the page has none.
QWidget* FirstTypingBox(QWidget* page);
// From now on a tab that becomes current puts the cursor in its first box the user can type in
// (its own first box when it names one), never in a read-only number box.
void FocusFirstBoxOnTabChange(QTabWidget* tabs);

}  // namespace vantora
