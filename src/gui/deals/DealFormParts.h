#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vantora {

// The pieces the deal screen's frames are built of.

// A read-only value shown in a sunken box, named for the tests and tools that read it.
QLabel* ValueLabel(QWidget* parent, const char* name);
// A photograph box of a customer or guarantor.
QLabel* PhotoLabel(QWidget* parent, const char* name);
// Shows the picture's bytes in the box, fitted to it; empty bytes (or no picture) empty the box.
void ShowPhoto(QLabel* box, const QByteArray& bytes);
// An affirmation text: a few lines high, read-only unless the user may change it.
QPlainTextEdit* AffirmationBox(QWidget* parent, const char* name);
// A small button beside an affirmation: reset to the default, or open the editor.
QPushButton* SmallButton(QWidget* parent, const char* name, const QString& caption,
                         const QString& tip);
// Enter (or Return) in the widget runs the action instead of reaching the widget; every other key
// types as usual.
void OnEnter(QWidget* widget, std::function<void()> action);
// Locks or unlocks a text box; a locked box is drawn on the window's colour, so the user sees that
// it takes no typing.
void SetLocked(QWidget* box, bool locked);
// A caption and its box on one row of a grid layout.
void AddRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box,
            int span = 1);

}  // namespace vantora
