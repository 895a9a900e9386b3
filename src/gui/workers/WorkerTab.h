#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "common/Money.h"
#include "widgets/ScreenTab.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;

namespace vantora {

// One tab of the workers' screens (attendance, payments, advances).
class WorkerTab : public ScreenTab {
    Q_OBJECT
  public:
    using ScreenTab::ScreenTab;

  signals:
    // A save or a delete changed the workers' records: the other tabs' lists are out of date.
    void recordsChanged();

  protected:
    // Runs a save or a delete: a refusal found inside its transaction shows its own box, a failed
    // recomputation of the balances its text under "UpDates_W_Wages", any other failure its text
    // under the title. False when it did not go through.
    bool Save(const QString& title, const std::function<void()>& action);
};

// The day the workers' screens work on.
QDate WorkersToday();

// Controls named as the screens name them.
QRadioButton* OptionButton(QWidget* parent, const char* name, const char* caption);
QLabel* FigureLabel(QWidget* parent, const char* name);
QDateEdit* DateBox(QWidget* parent, const char* name, const QDate& date);
QComboBox* ChoiceList(QWidget* parent, const char* name);

// Chooses the worker's entry, adding it when the list does not offer him.
void ChooseWorker(QComboBox* list, qint64 worker, const QString& entry, bool idFirst);

// A whole amount as a figure shows it: "0" for nothing.
QString FigureText(const Money& amount);

}  // namespace vantora
