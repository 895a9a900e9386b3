#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QAbstractButton;
class QDateEdit;
class QLineEdit;
class QTimeEdit;
class QWidget;

namespace vantora {

enum class KeyFilter { DigitsOnly, DecimalOnly, NoQuotes };

// The box accepts only the keys the filter accepts; Enter still goes through.
void ApplyKeyFilter(QLineEdit* box, KeyFilter filter);
// Enter (or Return) in each box moves the focus to the next one in the list; in the last box it
// moves to `last` when given.
void EnterMovesNext(const QList<QWidget*>& chain, QWidget* last = nullptr);
// Enter on the button clicks it, as on a dialog.
void EnterClicks(QAbstractButton* button);
// All text selected whenever the box gets the focus.
void SelectAllOnFocus(QLineEdit* box);
// The typed text of a masked box; empty when nothing was typed into the mask.
QString MaskedText(const QLineEdit* box);
// Date and time pickers in the program's formats.
void SetupDatePicker(QDateEdit* edit);  // dd-MMM-yyyy
void SetupTimePicker(QTimeEdit* edit);  // hh:mm:ss AP
// Fills a list from FillList items and selects the first.
void FillCombo(QComboBox* combo, const QStringList& items);
// Closes a screen: its child window of the main window when it has one, else itself.
void CloseScreen(QWidget* screen);
// Pixels for a width given in twips (1/1440 inch) on the widget's screen.
int TwipsToPixels(const QWidget* widget, int twips);

}  // namespace vantora
