/*
 * Keeps the expense heads: a read-only number, a name box and a grid of heads. Each change of the
 * name box text calls Refresh, so the name also narrows the grid. Double-clicking a row loads that
 * head for renaming and sets isNew_ false. Clear, and the Clear button, fetch the next head number
 * and set isNew_ true again. Save validates without the database, then saves and rereads the grid.
 */
#include "accounts/frmExpensesHeadsTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "accounts/ExpenseHeads.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {

ExpenseHeadsTab::ExpenseHeadsTab(AppContext& ctx, QWidget* parent) : ScreenTab(ctx, parent) {
    setObjectName(QStringLiteral("tabExpenseHeads"));
    auto* frame = new QGroupBox(QStringLiteral("Expense Heads"), this);
    frame->setObjectName(QStringLiteral("Frame3"));
    number_ = FormBox(frame, "Text2");
    number_->setReadOnly(true);
    name_ = FormBox(frame, "Text3");
    save_ = FormButton(frame, "Command9", "Save");
    auto* clear = FormButton(frame, "Command10", "Clear");
    auto* close = FormButton(frame, "Command4", "Close");
    grid_ = new Grid(frame);
    grid_->setObjectName(QStringLiteral("MSExp"));
    // Three columns, the first given width 0; HeadChosen reads the head number from column 1.
    grid_->SetColumnWidthsTwips({0, 800, 3600});

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel(QStringLiteral("Head ID:"), frame), 0, 0);
    fields->addWidget(number_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Head Name:"), frame), 1, 0);
    fields->addWidget(name_, 1, 1);
    fields->addLayout(ButtonRow({save_, clear, close}), 2, 0, 1, 2);
    fields->addWidget(grid_, 3, 0, 1, 2);
    fields->setRowStretch(3, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addStretch(1);

    connect(name_, &QLineEdit::textChanged, this, &ExpenseHeadsTab::Refresh);
    // Enter in the name box clicks Save, and QPushButton::click does nothing while ApplyRights
    // keeps the button disabled.
    connect(name_, &QLineEdit::returnPressed, save_, &QPushButton::click);
    connect(grid_, &Grid::doubleClicked, this,
            [this](const QModelIndex& index) { HeadChosen(index.row()); });
    connect(save_, &QPushButton::clicked, this, &ExpenseHeadsTab::Save);
    connect(clear, &QPushButton::clicked, this, [this] {
        ClearHead();
        name_->setFocus();
    });
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
}

void ExpenseHeadsTab::Clear() {
    ClearHead();
}

void ExpenseHeadsTab::ClearHead() {
    // isNew_ is set before the number is read, so a failed read still leaves the form as new.
    isNew_ = true;
    Guard(QStringLiteral("Expense Heads"),
          [this] { number_->setText(QString::number(NextExpenseHeadNumber(ctx_.db))); });
    name_->clear();  // refills the list
}

void ExpenseHeadsTab::ApplyRights() {
    save_->setEnabled(Can("Acc_Ex_S"));
}

void ExpenseHeadsTab::Refresh() {
    Guard(QStringLiteral("Expense Heads"),
          [this] { grid_->Fill(ctx_.db, ExpenseHeadList(ctx_.db.dialect(), name_->text())); });
}

QWidget* ExpenseHeadsTab::FirstBox() const {
    return name_;
}

void ExpenseHeadsTab::HeadChosen(int row) {
    // Rows outside the grid, and any row for a user without the edit right, are ignored.
    if (!Can("Acc_Ex_E") || row < 0 || row >= grid_->model()->rowCount()) return;
    std::optional<ExpenseHeadInput> head;
    if (!Guard(QStringLiteral("Expense Heads"),
               [&] { head = LoadExpenseHead(ctx_.db, grid_->Cell(row, 1).toLongLong()); }))
        return;
    // A head that no longer loads leaves the form as it was.
    if (!head) return;
    number_->setText(QString::number(head->number));
    {
        const QSignalBlocker quiet(name_);  // the list stays as it is
        name_->setText(head->name);
    }
    isNew_ = false;
}

void ExpenseHeadsTab::Save() {
    ExpenseHeadInput in{number_->text().toLongLong(), isNew_, name_->text()};
    // ValidateExpenseHead takes no database, so a refused name never reaches it.
    if (const std::optional<Refusal> refusal = ValidateExpenseHead(in)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    Guard(QStringLiteral("Expense Heads"), [&] {
        // The same head until the form is cleared: a second Save renames it.
        number_->setText(QString::number(SaveExpenseHead(ctx_.db, in)));
        StatusNote(this, QStringLiteral("Expense head %1 saved").arg(number_->text()));
        isNew_ = false;
    });
    // Refresh runs whether or not the save went through, and it filters by the name box as it now
    // stands.
    Refresh();
}

}  // namespace vantora
