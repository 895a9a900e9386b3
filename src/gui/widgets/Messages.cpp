/*
 * Shows message boxes and status-bar notes. Every box goes through Show, which hands the request
 * to an installed handler when one is set and otherwise builds a QMessageBox. Info, Warn, Error,
 * Ask and Refuse are presets over Show. The handler lives in a function-local static, so setting
 * it affects every later message until ClearHandler is called.
 */
#include "widgets/Messages.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QWidget>

namespace vantora {
namespace {
QMessageBox::Icon ToQt(Icon icon) {
    switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
        // None, like any value outside the enum, falls through to no icon.
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ToQt(Answer answer) {
    switch (answer) {
        case Answer::Ok: return QMessageBox::Ok;
        case Answer::Yes: return QMessageBox::Yes;
        case Answer::No: return QMessageBox::No;
        case Answer::Cancel: return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}
}  // namespace

Messages::Handler& Messages::CurrentHandler() {
    static Handler handler;
    return handler;
}

void Messages::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }
void Messages::ClearHandler() { CurrentHandler() = nullptr; }

Answer Messages::Show(QWidget* parent, const MessageRequest& request) {
    // With a handler installed, no box is shown at all and the handler's answer is returned
    // unchanged.
    if (CurrentHandler()) return CurrentHandler()(request);
    QMessageBox box(ToQt(request.icon), request.title, request.text, QMessageBox::NoButton, parent);
    switch (request.buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    box.setDefaultButton(ToQt(request.defaultButton));
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        // Any result other than Yes, No or Cancel, Ok included, counts as Ok.
        default: return Answer::Ok;
    }
}

void Messages::Info(QWidget* parent, const QString& title, const QString& text) {
    Show(parent, {Icon::Information, title, text, Buttons::Ok, Answer::Ok});
}
void Messages::Warn(QWidget* parent, const QString& title, const QString& text) {
    Show(parent, {Icon::Warning, title, text, Buttons::Ok, Answer::Ok});
}
void Messages::Error(QWidget* parent, const QString& title, const QString& text) {
    Show(parent, {Icon::Error, title, text, Buttons::Ok, Answer::Ok});
}

bool Messages::Ask(QWidget* parent, const QString& title, const QString& text, bool defaultYes) {
    // Anything other than Yes counts as No; defaultYes only picks which button starts as the
    // default.
    return Show(parent, {Icon::Question, title, text, Buttons::YesNo, defaultYes ? Answer::Yes : Answer::No}) == Answer::Yes;
}

void Messages::Refuse(QWidget* parent, const Refusal& refusal) {
    Show(parent, {refusal.icon, refusal.title, refusal.text, Buttons::Ok, Answer::Ok});
    // The focus moves only after the box has closed, and only when the parent has a child with the
    // named object name.
    if (parent && !refusal.focus.isEmpty()) {
        if (auto* target = parent->findChild<QWidget*>(refusal.focus)) target->setFocus();
    }
}

namespace {
// The main window of the widget: its own window, or the one a dialog was opened over; else the
// application's main window.
QMainWindow* MainWindowOf(QWidget* from) {
    // Each step jumps to the current widget's top window and then to that window's parent, so a
    // dialog leads on to the window it was opened over.
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (auto* main = qobject_cast<QMainWindow*>(w->window())) return main;
        w = w->window();
    }
    // Falls back to the first visible main window among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(top);
        if (main && main->isVisible()) return main;
    }
    return nullptr;
}
}  // namespace

void StatusNote(QWidget* from, const QString& text) {
    if (QMainWindow* main = MainWindowOf(from)) main->statusBar()->showMessage(text, kStatusNoteMs);
}

}  // namespace vantora
