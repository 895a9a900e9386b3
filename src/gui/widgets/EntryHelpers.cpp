/*
 * Small event filters and setup helpers that give entry boxes, buttons and pickers the program's
 * keyboard and display behaviour. Each public function installs one filter object. That object is
 * parented to the widget it watches, so it is deleted along with the widget. The rest format
 * pickers, fill combos, close screens and convert twips to pixels.
 */
#include "widgets/EntryHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimeEdit>
#include <QTimer>

#include "common/KeyFilters.h"

namespace vantora {
namespace {

class KeyFilterObject : public QObject {
public:
    KeyFilterObject(QObject* parent, KeyFilter filter) : QObject(parent), filter_(filter) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Editing, navigation and Ctrl keys, and keys that carry no text, pass through untouched,
        // so only typed characters are judged.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete ||
            key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home ||
            key->key() == Qt::Key_End || key->text().isEmpty() || (key->modifiers() & Qt::ControlModifier))
            return false;
        // Only the first character of the key's text is checked. A zero from the filter function
        // means the key is dropped.
        const int code = key->text().at(0).unicode();
        int accepted = 0;
        switch (filter_) {
            case KeyFilter::DigitsOnly: accepted = DigitsOnly(code); break;
            case KeyFilter::DecimalOnly: accepted = DecimalOnly(code); break;
            case KeyFilter::NoQuotes: accepted = NoQuotes(code); break;
        }
        return accepted == 0;  // dropped keys never reach the box
    }

private:
    KeyFilter filter_;
};

class EnterMover : public QObject {
public:
    EnterMover(QObject* parent, QWidget* next) : QObject(parent), next_(next) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && next_) {
                next_->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* next_;
};

class EnterClicker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (auto* button = qobject_cast<QAbstractButton*>(watched)) button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

class SelectAll : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // The select-all is posted to run after focus handling ends. Otherwise a mouse click
            // that gave the focus would place the cursor and undo the selection.
            if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ApplyKeyFilter(QLineEdit* box, KeyFilter filter) { box->installEventFilter(new KeyFilterObject(box, filter)); }

void EnterMovesNext(const QList<QWidget*>& chain, QWidget* last) {
    for (int i = 0; i < chain.size(); ++i) {
        // Each widget points to the one after it, and the last points to last. When last is null,
        // no filter goes on the final widget, so with three boxes only the first two move on.
        QWidget* next = i + 1 < chain.size() ? chain[i + 1] : last;
        if (next) chain[i]->installEventFilter(new EnterMover(chain[i], next));
    }
}

void EnterClicks(QAbstractButton* button) { button->installEventFilter(new EnterClicker(button)); }

void SelectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectAll(box)); }

QString MaskedText(const QLineEdit* box) {
    if (box->inputMask().isEmpty()) return box->text();
    // With nothing typed, only the mask's literal characters are left.
    QLineEdit empty;
    empty.setInputMask(box->inputMask());
    const QString bare = empty.text();
    const QString typed = box->text();
    return typed.trimmed() == bare.trimmed() ? QString() : typed;
}

void SetupDatePicker(QDateEdit* edit) {
    edit->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    edit->setCalendarPopup(true);
    // A fixed English locale keeps the month abbreviations of dd-MMM-yyyy the same on every
    // system.
    edit->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void SetupTimePicker(QTimeEdit* edit) {
    edit->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    edit->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void FillCombo(QComboBox* combo, const QStringList& items) {
    combo->clear();
    combo->addItems(items);
    if (!items.isEmpty()) combo->setCurrentIndex(0);
}

void CloseScreen(QWidget* screen) {
    // Inside an MDI area the screen sits in a QMdiSubWindow, so that frame is closed rather than
    // only the widget inside it.
    if (auto* window = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        window->close();
    } else {
        screen->close();
    }
}

// Integer division truncates: at 96 dpi, 1440 twips give 96 pixels and 1000 twips give 66.
int TwipsToPixels(const QWidget* widget, int twips) { return twips * widget->logicalDpiX() / 1440; }

}  // namespace vantora
