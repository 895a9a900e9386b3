/*
 * Builds the expense entry form beside a grid of the expenses since the From date, and runs save,
 * edit and delete through the expense helpers, each wrapped in Guard. isNew_ tells Save whether
 * the number shown is a fresh one from ShowNextNumber or belongs to an expense already saved or
 * loaded. It turns false after a save or an edit load and true again on Clear. The head combo is
 * filled from the search text, and ChooseHead and ReloadHeads match its items by the number
 * HeadOfItem reads from them. Other tabs are reached through the headsWanted, reportWanted and
 * expensesChanged signals.
 */
#include "accounts/frmExpensesEntryTab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "accounts/ExpenseHeads.h"
#include "accounts/Expenses.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// EditSelected reads the expense number from this column of the chosen row.
constexpr int kNumberColumn = 1;  // TRNO, after "S.NO"

}  // namespace

ExpenseEntryTab::ExpenseEntryTab(AppContext& ctx, QWidget* parent) : ScreenTab(ctx, parent) {
    setObjectName(QStringLiteral("tabAddExpenses"));
    auto* frame = new QGroupBox(this);
    number_ = FormBox(frame, "Text1");
    number_->setReadOnly(true);
    date_ = new QDateEdit(frame);
    date_->setObjectName(QStringLiteral("DTP"));
    SetupDatePicker(date_);
    date_->setDate(QDate::currentDate());
    headSearch_ = FormBox(frame, "Text6");
    head_ = new QComboBox(frame);  // not editable: a head is chosen, never typed
    head_->setObjectName(QStringLiteral("Combo3"));
    head_->setMinimumWidth(220);
    details_ = new QPlainTextEdit(frame);
    details_->setObjectName(QStringLiteral("Text4"));
    details_->setTabChangesFocus(true);
    amount_ = FormBox(frame, "Text5");
    ApplyKeyFilter(amount_, KeyFilter::DigitsOnly);
    amount_->setAlignment(Qt::AlignRight);
    save_ = FormButton(frame, "Command1", "Save");
    clear_ = FormButton(frame, "Command2", "Clear");
    edit_ = FormButton(frame, "Command5", "Edit");
    edit_->setToolTip(QStringLiteral("Update the selected record"));
    delete_ = FormButton(frame, "Command3", "Delete");
    report_ = FormButton(frame, "Command8", "Report");
    auto* close = FormButton(frame, "WanButton2", "Close");

    auto* fields = new QGridLayout(frame);
    const std::pair<const char*, QWidget*> rows[] = {
        {"SNO.", number_},     {"Date:", date_},       {"Search:", headSearch_},
        {"Exp. Head:", head_}, {"Details:", details_}, {"Amount:", amount_}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        fields->addWidget(new QLabel(QLatin1String(caption), frame), row, 0, Qt::AlignTop);
        fields->addWidget(box, row++, 1);
    }
    fields->addLayout(ButtonRow({save_, clear_, edit_, delete_, report_, close}), row, 0, 1, 2);
    fields->setRowStretch(row + 1, 1);

    from_ = new QDateEdit(this);
    from_->setObjectName(QStringLiteral("DTS"));
    SetupDatePicker(from_);
    from_->setDate(QDate::currentDate());
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSGrd"));
    // Eight columns, the first and last given width 0.
    grid_->SetColumnWidthsTwips({0, 800, 1500, 800, 1500, 7400, 1125, 0});
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("Label3"));
    auto* listSide = new QVBoxLayout;
    auto* fromRow = new QHBoxLayout;
    fromRow->addWidget(new QLabel(QStringLiteral("From Date:"), this));
    fromRow->addWidget(from_);
    fromRow->addStretch(1);
    listSide->addLayout(fromRow);
    listSide->addWidget(grid_, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(
        new QLabel(QStringLiteral("Double Click the Entry to edit or Delete."), this));
    totalRow->addStretch(1);
    totalRow->addWidget(total_);
    listSide->addLayout(totalRow);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 2);
    layout->addLayout(listSide, 5);

    EnterMovesNext({amount_}, save_);
    // Every edit of the search text refills the head combo with the heads that match it.
    connect(headSearch_, &QLineEdit::textChanged, this, &ExpenseEntryTab::FillHeads);
    // A new From date rereads both the list and its total.
    connect(from_, &QDateEdit::dateChanged, this, &ExpenseEntryTab::Refresh);
    connect(save_, &QPushButton::clicked, this, &ExpenseEntryTab::Save);
    connect(clear_, &QPushButton::clicked, this, [this] { ClearScreen(); });
    connect(edit_, &QPushButton::clicked, this, &ExpenseEntryTab::EditSelected);
    connect(grid_, &Grid::doubleClicked, this, &ExpenseEntryTab::EditSelected);
    connect(delete_, &QPushButton::clicked, this, &ExpenseEntryTab::Delete);
    connect(report_, &QPushButton::clicked, this, &ExpenseEntryTab::reportWanted);
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
}

void ExpenseEntryTab::Clear() {
    {
        // The blocker keeps the clear from calling FillHeads through textChanged, so the combo is
        // filled just once, on the next line.
        const QSignalBlocker quiet(headSearch_);
        headSearch_->clear();
    }
    FillHeads();
    details_->clear();
    amount_->clear();
    // ShowNextNumber also sets isNew_ true, so the next Save passes isNew as true.
    ShowNextNumber();
}

void ExpenseEntryTab::ApplyRights() {
    save_->setEnabled(Can("Acc_Ex_S"));
    edit_->setEnabled(Can("Acc_Ex_E"));
    delete_->setEnabled(Can("Acc_Ex_D"));
    report_->setEnabled(Can("Acc_Ex_R"));
}

void ExpenseEntryTab::Refresh() {
    Guard(QStringLiteral("Expenses"), [this] {
        grid_->Fill(ctx_.db, ExpensesSince(from_->date()));
        // The total is read for the same From date as the grid above it.
        total_->setText(ExpensesSinceTotal(ctx_.db, from_->date()).FormatNoGroup0());
    });
}

QWidget* ExpenseEntryTab::FirstBox() const {
    return date_;
}

void ExpenseEntryTab::FillHeads() {
    Guard(QStringLiteral("Exp. Head"),
          [this] { FillCombo(head_, ExpenseHeadItems(ctx_.db, headSearch_->text())); });
}

void ExpenseEntryTab::ReloadHeads() {
    // The chosen head is remembered by its number, because the refill replaces every item; -1
    // stands for nothing chosen.
    const qint64 chosen = head_->currentIndex() >= 0 ? HeadOfItem(head_->currentText()) : -1;
    FillHeads();
    // The loop does not stop at a match, so if two items carry the same number the last one is
    // chosen. If none matches, the index stays where FillCombo left it.
    for (int i = 0; i < head_->count(); ++i)
        if (HeadOfItem(head_->itemText(i)) == chosen) head_->setCurrentIndex(i);
}

bool ExpenseEntryTab::ChooseHead(const QString& item) {
    const qint64 wanted = HeadOfItem(item);
    // The first pass searches the list as the search text narrowed it. Between passes the search
    // box is cleared, and its textChanged refills the combo with all heads. The second pass then
    // looks again, and false means the head was in neither list. If the box was already empty, no
    // refill happens and both passes see the same items.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < head_->count(); ++i) {
            if (HeadOfItem(head_->itemText(i)) == wanted) {
                head_->setCurrentIndex(i);
                return true;
            }
        }
        headSearch_->clear();  // the head may be narrowed away by the search text
    }
    return false;
}

void ExpenseEntryTab::ShowNextNumber() {
    // isNew_ is set before the read, so the form counts as new even if NextExpenseNumber fails.
    isNew_ = true;
    Guard(QStringLiteral("Expenses"),
          [this] { number_->setText(QString::number(NextExpenseNumber(ctx_.db))); });
}

void ExpenseEntryTab::Save() {
    ExpenseInput in;
    in.number = number_->text().toLongLong();
    in.isNew = isNew_;
    in.date = date_->date();
    // With no head chosen, headItem stays empty and ValidateExpense judges that case.
    in.headItem = head_->currentIndex() >= 0 ? head_->currentText() : QString();
    in.details = details_->toPlainText();
    in.amount = amount_->text();
    std::optional<Refusal> refusal;
    // A false from Guard ends Save before any message is shown or anything is written.
    if (!Guard(QStringLiteral("Expenses"), [&] { refusal = ValidateExpense(ctx_.db, in); })) return;
    if (refusal) {
        // Text3 is the object name of the head name box on the heads tab. A refusal pointing there
        // is shown with only an OK button, and headsWanted then switches to that tab instead of
        // the usual Refuse.
        if (refusal->focus == QLatin1String("Text3")) {
            Messages::Show(this,
                           {refusal->icon, refusal->title, refusal->text, Buttons::Ok, Answer::Ok});
            emit headsWanted();
        } else {
            Messages::Refuse(this, *refusal);
        }
        return;
    }
    // If SaveExpense fails, the number, isNew_ and the expensesChanged signal are left as they
    // were, but Refresh below still runs.
    Guard(QStringLiteral("Expenses"), [&] {
        // The same expense until the form is cleared: a second Save updates it.
        number_->setText(QString::number(SaveExpense(ctx_.db, ctx_.session, in)));
        StatusNote(this, QStringLiteral("Expense %1 saved").arg(number_->text()));
        isNew_ = false;
        emit expensesChanged();
    });
    Refresh();
    clear_->setFocus();
}

void ExpenseEntryTab::EditSelected() {
    // A click does nothing without the edit right or with an empty list. With no current cell, row
    // 0 is taken.
    if (!Can("Acc_Ex_E") || grid_->model()->rowCount() == 0) return;
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    ExpenseEdit edit;
    if (!Guard(QStringLiteral("Expenses"), [&] {
            edit = LoadExpenseForEdit(ctx_.db, grid_->Cell(row, kNumberColumn).toLongLong());
        }))
        return;
    if (edit.refusal) {
        Messages::Refuse(this, *edit.refusal);
        return;
    }
    // An empty result with no refusal leaves the form unchanged.
    if (!edit.expense) return;
    const ExpenseInput& e = *edit.expense;
    number_->setText(QString::number(e.number));
    date_->setDate(e.date);
    // The result is ignored: when the head is found in neither list, the combo stays as the refill
    // left it.
    ChooseHead(e.headItem);
    details_->setPlainText(e.details);
    amount_->setText(e.amount);
    // From here on, Save updates this expense and Delete may remove it.
    isNew_ = false;
}

void ExpenseEntryTab::Delete() {
    const qint64 number = number_->text().toLongLong();
    bool exists = false;
    std::optional<Refusal> refusal;
    if (!Guard(QStringLiteral("Expenses"), [&] {
            // A number not yet saved is never looked up, so Delete on a fresh form, or on a number
            // no longer stored, ends silently.
            exists = !isNew_ && ExpenseExists(ctx_.db, number);
            if (exists) refusal = CheckExpenseDeletable(ctx_.db, number);
        }))
        return;
    if (!exists) return;
    if (refusal) {
        Messages::Refuse(this, *refusal);
        return;
    }
    if (!Messages::Ask(this, QStringLiteral("Expenses"),
                       QStringLiteral("Are you sure to delete this record?")))
        return;
    Guard(QStringLiteral("Expenses"), [&] {
        DeleteExpense(ctx_.db, number);
        StatusNote(this, QStringLiteral("Expense %1 deleted").arg(number));
        emit expensesChanged();
    });
    // ClearAllTabs and Refresh run whether or not DeleteExpense succeeded.
    ClearAllTabs();
    Refresh();
}

}  // namespace vantora
