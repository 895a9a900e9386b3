/*
 * Holds the save wrapper shared by the workers' tabs, along with small helpers that build their
 * controls under the screens' object names.
 */
#include "workers/WorkerTab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include "common/Money.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"
#include "workers/WorkerBalances.h"
#include "workers/WorkerCommon.h"

namespace vantora {

// Returns true only when the action returns normally; each of the three known failures shows its
// message and gives false, while any other exception propagates out of this method.
bool WorkerTab::Save(const QString& title, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const WorkerRefused& e) {
        Messages::Refuse(this, e.refusal());
    } catch (const WorkerBalancesError& e) {
        Messages::Warn(this, QStringLiteral("UpDates_W_Wages"), e.text());
    } catch (const DbError& e) {
        Messages::Error(this, title, e.text());
    }
    return false;
}

QDate WorkersToday() {
    return QDate::currentDate();
}

QRadioButton* OptionButton(QWidget* parent, const char* name, const char* caption) {
    auto* option = new QRadioButton(QLatin1String(caption), parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

// The label starts at "0" and is right-aligned in a sunken panel.
QLabel* FigureLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(90);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QDateEdit* DateBox(QWidget* parent, const char* name, const QDate& date) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(QLatin1String(name));
    SetupDatePicker(box);
    box->setDate(date);
    return box;
}

QComboBox* ChoiceList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);  // not editable: an entry is chosen, never typed
    list->setObjectName(QLatin1String(name));
    list->setMinimumWidth(220);
    return list;
}

// The first entry whose parsed worker matches is chosen, so idFirst must match how the list was
// filled. When no entry matches, the given entry is appended and chosen, so the list grows by one;
// for example, a worker the list did not offer still ends up shown.
void ChooseWorker(QComboBox* list, qint64 worker, const QString& entry, bool idFirst) {
    for (int i = 0; i < list->count(); ++i) {
        if (WorkerOfItem(list->itemText(i), idFirst) == worker) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->addItem(entry);
    list->setCurrentIndex(list->count() - 1);
}

QString FigureText(const Money& amount) {
    return amount.FormatNoGroup0();
}

}  // namespace vantora
