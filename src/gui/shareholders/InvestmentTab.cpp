/*
 * Records a share holder's capital deposit or withdrawal and lists every capital entry. Choosing a
 * share holder in the combo loads his present capital. Choosing Deposite or Withdrawal unlocks
 * that amount box and resets the other to 0. Each edit reruns Recompute, which redraws the net
 * capital and the four amounts in words and disables Save while the net is below zero. Save
 * validates the entry, asks for confirmation, stores it and then disables itself, rereads the next
 * number, refills the grid and emits figuresChanged. The search box, through TypingPause, and the
 * three filter options drive Refresh of the grid.
 */
#include "shareholders/InvestmentTab.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "recovery/AmountInWords.h"
#include "shareholders/Capital.h"
#include "shareholders/ShareHolders.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "widgets/TypingPause.h"

namespace vantora {
namespace {

// Builds a radio button carrying the object name the rest of the screen looks it up by.
QRadioButton* Option(QWidget* parent, const char* name, const char* caption) {
    auto* option = new QRadioButton(QLatin1String(caption), parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

// Builds the italic, word-wrapped label that shows one amount in words beside its box.
QLabel* Words(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    return label;
}

// Leaves one option of a group checked, or none.
void CheckOnly(QButtonGroup* group, QAbstractButton* checked) {
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while the states are set; passing nullptr leaves every option unchecked.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(button == checked);
    group->setExclusive(true);
}

}  // namespace

InvestmentTab::InvestmentTab(AppContext& ctx, QWidget* parent) : ShareTab(ctx, parent) {
    setObjectName(QStringLiteral("tabInvestmentRecord"));
    auto* frame = new QGroupBox(QStringLiteral("Capital"), this);
    frame->setObjectName(QStringLiteral("fraCapital"));
    holder_ = new QComboBox(frame);  // not editable: a share holder is chosen, never typed
    holder_->setObjectName(QStringLiteral("Combo1"));
    deposit_ = Option(frame, "Option1", "Deposite");
    withdrawal_ = Option(frame, "Option2", "Withdrawal");
    kind_ = new QButtonGroup(this);
    kind_->addButton(deposit_);
    kind_->addButton(withdrawal_);
    // Present capital only comes from the database, through HolderChosen.
    present_ = FormBox(frame, "txtCrCap");
    present_->setReadOnly(true);
    newDeposit_ = FormBox(frame, "txtNInv");
    newWithdrawal_ = FormBox(frame, "txtNW");
    // Net capital is only written by Recompute.
    net_ = FormBox(frame, "txtNC");
    net_->setReadOnly(true);
    for (QLineEdit* box : {newDeposit_, newWithdrawal_}) {
        box->setReadOnly(true);  // until its kind is chosen
        // Only digit keys reach the amount boxes.
        ApplyKeyFilter(box, KeyFilter::DigitsOnly);
        SelectAllOnFocus(box);
    }
    for (QLineEdit* box : {present_, newDeposit_, newWithdrawal_, net_})
        box->setAlignment(Qt::AlignRight);
    words_ = {Words(frame, "LbC1"), Words(frame, "LbC2"), Words(frame, "LbC3"),
              Words(frame, "Lbc4")};
    // Holds the next capital number, set by Clear and again after each save; it is never shown.
    nextNumber_ = new QLabel(frame);
    nextNumber_->setObjectName(QStringLiteral("lbTr"));
    nextNumber_->hide();
    save_ = FormButton(frame, "cmdSave2", "Save");
    auto* clear = FormButton(frame, "cmdClear2", "Clear");
    auto* close = FormButton(frame, "WanButton4", "Close");

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel(QStringLiteral("Share Holder Name:"), frame), 0, 0);
    fields->addWidget(holder_, 0, 1);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(deposit_);
    kinds->addWidget(withdrawal_);
    kinds->addStretch();
    fields->addLayout(kinds, 1, 1, 1, 2);
    // Pairs each caption with its box, in the same order as words_, so row i takes the caption,
    // the box and words_[i].
    const std::pair<const char*, QLineEdit*> amounts[] = {{"Present Capital:", present_},
                                                          {"New Investment:", newDeposit_},
                                                          {"New Withdrawal:", newWithdrawal_},
                                                          {"Net Capital:", net_}};
    // Rows 0 and 1 hold the share holder and the two kinds, so the amounts fill rows 2 to 5 and
    // the loop leaves row at 6 for the buttons.
    int row = 2;
    for (int i = 0; i < 4; ++i, ++row) {
        fields->addWidget(new QLabel(QLatin1String(amounts[i].first), frame), row, 0);
        fields->addWidget(amounts[i].second, row, 1);
        fields->addWidget(words_[i], row, 2);
    }
    fields->addLayout(ButtonRow({save_, clear, close}), row, 1, 1, 2);
    // The hidden number label shares row 6 with the buttons, in column 0.
    fields->addWidget(nextNumber_, row, 0);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 2);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search by Name :"), this));
    search_ = FormBox(this, "Text1");
    searchRow->addWidget(search_, 1);
    all_ = Option(this, "Option3", "ALL");
    all_->setChecked(true);
    deposits_ = Option(this, "Option7", "Deposite");
    auto* withdrawals = Option(this, "Option8", "Withdrawal");
    auto* filter = new QButtonGroup(this);
    // Clicking any filter option refills the grid at once; the Withdrawal option is only known by
    // neither ALL nor Deposite being checked.
    for (QRadioButton* option : {all_, deposits_, withdrawals}) {
        filter->addButton(option);
        searchRow->addWidget(option);
        connect(option, &QRadioButton::clicked, this, &InvestmentTab::Refresh);
    }
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MsCap"));
    // The moment is shown whole on one line.
    grid_->SetColumnWidthsTwips({960, 540, 5775, 645, 2800, 1500, 1500});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(searchRow);
    layout->addWidget(grid_, 1);

    EnterMovesNext({holder_, newDeposit_});
    EnterMovesNext({newWithdrawal_}, save_);
    // Every change of the chosen item reloads the present capital, except while signals are
    // blocked in Clear and ReloadHolders.
    connect(holder_, &QComboBox::currentIndexChanged, this, &InvestmentTab::HolderChosen);
    connect(deposit_, &QRadioButton::clicked, this, &InvestmentTab::DepositChosen);
    connect(withdrawal_, &QRadioButton::clicked, this, &InvestmentTab::WithdrawalChosen);
    // A change of the deposit only recomputes the figures; it never enables Save.
    connect(newDeposit_, &QLineEdit::textChanged, this, &InvestmentTab::Recompute);
    // Only a change of the withdrawal enables Save again, and only while the capital covers it.
    connect(newWithdrawal_, &QLineEdit::textChanged, this, [this] {
        Recompute();
        save_->setEnabled(Can("SHL_Cp_S") && !NetBelowZero());
    });
    connect(save_, &QPushButton::clicked, this, &InvestmentTab::Save);
    // Clear asks the whole screen to clear when something listens for that request, and otherwise
    // clears this tab alone and reapplies its rights.
    connect(clear, &QPushButton::clicked, this, [this] {
        ClearAllTabs();
        holder_->setFocus();
    });
    connect(close, &QPushButton::clicked, this, &ShareTab::closeRequested);
    // The search box and a callback that refills the grid are handed to TypingPause; Refresh in
    // turn calls Searched on it.
    typing_ = new TypingPause(search_, [this] { Refresh(); });
}

void InvestmentTab::Clear() {
    {
        const QSignalBlocker quiet(search_);  // the grid is refilled once, by the screen
        search_->clear();
    }
    // Neither kind is checked after a clear, so both amount boxes go back to read-only until one
    // is chosen.
    CheckOnly(kind_, nullptr);
    newDeposit_->setReadOnly(true);
    newWithdrawal_->setReadOnly(true);
    {
        // Refilling the combo with signals blocked keeps HolderChosen from running for each item;
        // the present capital is reset by hand just below instead.
        const QSignalBlocker quiet(holder_);
        // If the database fails, the error is shown and the boxes below are still reset.
        Guard(QStringLiteral("Clear"), [this] {
            FillCombo(holder_, CapitalListItems(ctx_.db));
            nextNumber_->setText(QString::number(NextCapitalNumber(ctx_.db)));
        });
    }
    present_->setText(QStringLiteral("0"));
    newDeposit_->setText(QStringLiteral("0"));
    newWithdrawal_->setText(QStringLiteral("0"));
    // With all three amounts at 0, this writes a net of 0 and the four amounts in words.
    Recompute();
}

// Rebuilds the share holder combo and selects again the holder who was chosen, matching by the
// number parsed from the item text.
void InvestmentTab::ReloadHolders() {
    const qint64 chosen = ShareHolderFromCapitalItem(holder_->currentText());
    {
        const QSignalBlocker quiet(holder_);
        Guard(QStringLiteral("Share Holder"),
              [this] { FillCombo(holder_, CapitalListItems(ctx_.db)); });
        // A number of 0 means no holder was chosen, so no item is selected again.
        for (int i = 0; i < holder_->count(); ++i)
            if (chosen != 0 && ShareHolderFromCapitalItem(holder_->itemText(i)) == chosen)
                holder_->setCurrentIndex(i);
    }
    // A share holder who is gone leaves the blank item, and his capital with him.
    if (ShareHolderFromCapitalItem(holder_->currentText()) != chosen) HolderChosen();
}

QWidget* InvestmentTab::FirstBox() const {
    return holder_;
}

// Saving needs SHL_Cp_S, and choosing a share holder needs SHL_Cp_R.
void InvestmentTab::ApplyRights() {
    save_->setEnabled(Can("SHL_Cp_S"));
    holder_->setEnabled(Can("SHL_Cp_R"));
}

// Fills the grid from the search text and the checked filter; without SHL_Cp_R the grid gets its
// columns and no rows.
void InvestmentTab::Refresh() {
    typing_->Searched();
    const CapitalFilter filter = all_->isChecked()        ? CapitalFilter::All
                                 : deposits_->isChecked() ? CapitalFilter::Deposits
                                                          : CapitalFilter::Withdrawals;
    Guard(QStringLiteral("Capital"), [&] {
        FillGrid(grid_, CapitalTransactions(ctx_.db.dialect(), search_->text(), filter),
                 Can("SHL_Cp_R"));
    });
}

// A number of 0, such as the blank item, gives a present capital of "0" without asking the
// database.
void InvestmentTab::HolderChosen() {
    const qint64 number = ShareHolderFromCapitalItem(holder_->currentText());
    if (number == 0) {
        present_->setText(QStringLiteral("0"));
    } else {
        std::optional<Money> capital;
        try {
            capital = PresentCapital(ctx_.db, number);
        } catch (const DbError&) {
            // A failed lookup shows no present capital, which counts as 0.
        }
        // An empty box is passed on to Recompute and to NetBelowZero as it stands.
        present_->setText(capital ? capital->FormatPlain() : QString());
    }
    Recompute();
}

// An entry carries only one kind, so the withdrawal is locked and reset to 0. When that box did
// not already read "0", the reset fires its textChanged handler, which can enable Save again.
void InvestmentTab::DepositChosen() {
    newDeposit_->setReadOnly(false);
    newWithdrawal_->setReadOnly(true);
    newWithdrawal_->setText(QStringLiteral("0"));
    newDeposit_->setFocus();
}

// The deposit is locked and reset to 0; its handler only recomputes, so Save keeps its current
// state.
void InvestmentTab::WithdrawalChosen() {
    newWithdrawal_->setReadOnly(false);
    newDeposit_->setReadOnly(true);
    newDeposit_->setText(QStringLiteral("0"));
    newWithdrawal_->setFocus();
}

// Uses the same NetCapital of the three boxes that Recompute shows, compared against a default
// Money.
bool InvestmentTab::NetBelowZero() const {
    return NetCapital(present_->text(), newDeposit_->text(), newWithdrawal_->text()) < Money();
}

// The words come from each box's own text, so the labels always match the figures on screen. The
// boxes are read in the same order as words_.
void InvestmentTab::Recompute() {
    net_->setText(
        NetCapital(present_->text(), newDeposit_->text(), newWithdrawal_->text()).FormatPlain());
    const QLineEdit* boxes[] = {present_, newDeposit_, newWithdrawal_, net_};
    for (int i = 0; i < 4; ++i) words_[i]->setText(NumberToText(boxes[i]->text()));
    // Whatever changed, a withdrawal the capital does not cover is never left to be saved.
    if (NetBelowZero()) save_->setEnabled(false);
}

// Builds the entry from the form, and only an entry that passes ValidateCapital and is confirmed
// is saved.
void InvestmentTab::Save() {
    CapitalInput in;
    // The blank item yields 0, and ValidateCapital decides what to do with it.
    in.shareHolder = ShareHolderFromCapitalItem(holder_->currentText());
    // CapitalKind::None is sent when neither option is checked, and validation judges it.
    in.kind = deposit_->isChecked()      ? CapitalKind::Deposit
              : withdrawal_->isChecked() ? CapitalKind::Withdrawal
                                         : CapitalKind::None;
    in.deposit = newDeposit_->text();
    in.withdrawal = newWithdrawal_->text();
    if (!Passes(QStringLiteral("Save"), [&] { return ValidateCapital(ctx_.db, in); })) return;
    if (!Messages::Ask(this, QStringLiteral("Capital Amount"),
                       QStringLiteral("Do you want to save this amount?")))
        return;
    Guard(QStringLiteral("Save"), [&] {
        SaveCapital(ctx_.db, in);
        StatusNote(this,
                   QStringLiteral("Capital entry of share holder %1 saved").arg(in.shareHolder));
        save_->setEnabled(false);  // one entry per save: a second click saves nothing
        // The next number is read again after the new row exists.
        nextNumber_->setText(QString::number(NextCapitalNumber(ctx_.db)));
        Refresh();
        // Tells any listener that the capital changed, so its figures can be read again.
        emit figuresChanged();
    });
}

}  // namespace vantora
