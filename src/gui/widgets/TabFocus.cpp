/*
 * Finds where the cursor goes when a tab becomes current. It walks the page's focus chain for the
 * first widget that is visible, enabled, reachable by Tab and editable. A ScreenTab's own FirstBox
 * is preferred when that box qualifies.
 */
#include "widgets/TabFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include "widgets/ScreenTab.h"

namespace vantora {
namespace {

bool TakesTyping(const QWidget* w) {
    // Null is accepted and gives false. An editable combo box qualifies; buttons and every type
    // not listed give false.
    if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(w)) return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QTextEdit*>(w)) return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QComboBox*>(w)) return box->isEditable();
    return false;
}

}  // namespace

QWidget* FirstTypingBox(QWidget* page) {
    if (!page) return nullptr;
    // The widgets of the page in the order the Tab key visits them.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        // The focus chain runs through the whole window, so widgets outside this page are skipped.
        if (!page->isAncestorOf(w)) continue;
        if (TakesTyping(w)) return w;  // a spin or combo box comes before the line edit inside it
    }
    return nullptr;
}

void FocusFirstBoxOnTabChange(QTabWidget* tabs) {
    // The tab widget is the connection's context, so the lambda is disconnected when the tab
    // widget is destroyed.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int index) {
        QWidget* page = tabs->widget(index);
        if (!page) return;
        QWidget* box = nullptr;
        if (const auto* tab = qobject_cast<const ScreenTab*>(page)) box = tab->FirstBox();
        // A named FirstBox that is hidden, disabled or read-only falls back to the page's first
        // typing box.
        if (!TakesTyping(box)) box = FirstTypingBox(page);
        if (box) box->setFocus(Qt::TabFocusReason);
    });
}

}  // namespace vantora
