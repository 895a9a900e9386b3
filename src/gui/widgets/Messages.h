#pragma once

#include <QString>
#include <functional>

#include "common/Refusal.h"

class QWidget;

namespace vantora {

enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct MessageRequest {
    Icon icon = Icon::Information;
    QString title;
    QString text;
    Buttons buttons = Buttons::Ok;
    Answer defaultButton = Answer::Ok;
};

// Every message box of the program goes through here. A test installs a handler that records each
// box and answers it; without one the box is shown and the user answers.
class Messages {
public:
    using Handler = std::function<Answer(const MessageRequest&)>;

    static Answer Show(QWidget* parent, const MessageRequest& request);
    static void Info(QWidget* parent, const QString& title, const QString& text);
    static void Warn(QWidget* parent, const QString& title, const QString& text);
    static void Error(QWidget* parent, const QString& title, const QString& text);
    // A Yes/No question; No is the default unless said otherwise. True on Yes.
    static bool Ask(QWidget* parent, const QString& title, const QString& text, bool defaultYes = false);
    // Shows a core refusal and moves the focus to the control it names, when there is one.
    static void Refuse(QWidget* parent, const Refusal& refusal);

    static void SetHandler(Handler handler);
    static void ClearHandler();

private:
    static Handler& CurrentHandler();
};

// A short note of what a save, delete or change did ("Customer 12 saved"), shown for a few seconds
// in the status bar of the main window the widget belongs to; no box to click away. Without a main
// window nothing is shown.
void StatusNote(QWidget* from, const QString& text);
// How long a note stays, in milliseconds.
constexpr int kStatusNoteMs = 5000;

}  // namespace vantora
