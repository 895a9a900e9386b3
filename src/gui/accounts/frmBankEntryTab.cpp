/*
 * Builds one tab that records either deposits or withdrawals for a chosen bank; the same class
 * serves both, and only its kind and the object names of its controls differ. Picking a bank fills
 * the heading, the grid of that bank's ledger and its current balance. A double click on a grid
 * row loads that entry into the form. Save and Delete write through the bank entry functions and
 * then emit booksChanged so the other tabs know their data is out of date. isNew_ records whether
 * the next Save adds an entry or updates the one shown.
 */
#include "accounts/frmBankEntryTab.h"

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

#include "accounts/BankLedger.h"
#include "accounts/BankRegister.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// The names of one tab's controls, and the grid's column widths in twips (the date shown whole on
// one line).
struct Names {
    // Object names for the tab, frame, controls and grid, one set per kind, so each control can be
    // found by its name.
    const char *tab, *frame, *bank, *heading, *number, *date, *detail, *amount, *save, *remove,
        *clear, *grid, *balance;
    // Six grid columns in twips; the first is zero wide, and column 1 holds the entry number that
    // LoadRow reads.
    QList<int> widths;
};

// The two sets are static locals, built on the first call and shared by every tab afterwards; any
// kind other than Deposit gets the withdrawal names.
const Names& NamesOf(BankEntryKind kind) {
    static const Names deposit{"tabDeposit", "Deposit",
                               "Combo1",     "Label2",
                               "Text5",      "DTD",
                               "Text6",      "Text7",
                               "Command6",   "Command7",
                               "Command8",   "MSD",
                               "Label10",    {0, 600, 1400, 8040, 1710, 1770}};
    static const Names withdrawal{"tabWithdrawal", "Withdrawal",
                                  "Combo2",        "Label3",
                                  "Text10",        "DTW",
                                  "Text9",         "Text8",
                                  "Command11",     "Command10",
                                  "Command9",      "MSW",
                                  "Label11",       {0, 600, 1400, 8565, 1500, 1500}};
    return kind == BankEntryKind::Deposit ? deposit : withdrawal;
}

}  // namespace

frmBankEntryTab::frmBankEntryTab(AppContext& ctx, qint64& currentBank, BankEntryKind kind,
                                 QWidget* parent)
    : frmBankTab(ctx, currentBank, parent), kind_(kind) {
    const Names& n = NamesOf(kind);
    setObjectName(QLatin1String(n.tab));
    auto* frame = new QGroupBox(QLatin1String(n.frame), this);
    bank_ = new QComboBox(frame);  // not editable: a bank is chosen, never typed
    bank_->setObjectName(QLatin1String(n.bank));
    number_ = FormBox(frame, n.number);
    // The number comes from NextBankTransactionNumber or from the saved entry; Save unlocks it
    // only when a refusal points at this box.
    number_->setReadOnly(true);
    ApplyKeyFilter(number_, KeyFilter::DigitsOnly);
    date_ = new QDateEdit(frame);
    date_->setObjectName(QLatin1String(n.date));
    SetupDatePicker(date_);
    detail_ = new QPlainTextEdit(frame);
    detail_->setObjectName(QLatin1String(n.detail));
    // Tab moves focus on to the next control instead of putting a tab character into the details.
    detail_->setTabChangesFocus(true);
    // Caps the details box at about four text lines so the form leaves room for the grid.
    detail_->setMaximumHeight(detail_->fontMetrics().lineSpacing() * 4);
    amount_ = FormBox(frame, n.amount);
    amount_->setAlignment(Qt::AlignRight);
    ApplyKeyFilter(amount_, KeyFilter::DigitsOnly);
    SelectAllOnFocus(amount_);
    save_ = FormButton(frame, n.save, "Save");
    delete_ = FormButton(frame, n.remove, "Delete");
    auto* clear = FormButton(frame, n.clear, "Clear");

    auto* fields = new QGridLayout(frame);
    const std::pair<const char*, QWidget*> rows[] = {{"Bank Name:", bank_},
                                                     {"TSNO.", number_},
                                                     {"Date:", date_},
                                                     {"Details:", detail_},
                                                     {"Amount:", amount_}};
    int row = 0;
    // Each caption goes in column 0 and its box in column 1, so the buttons land on row 5, under
    // the amount.
    for (const auto& [caption, box] : rows) {
        // Top alignment keeps each caption level with the first line of its box, which matters for
        // the taller details box.
        fields->addWidget(new QLabel(QLatin1String(caption), frame), row, 0, Qt::AlignTop);
        fields->addWidget(box, row++, 1);
    }
    fields->addLayout(ButtonRow({save_, delete_, clear}), row, 1);
    fields->setColumnStretch(1, 1);

    heading_ = new QLabel(this);
    heading_->setObjectName(QLatin1String(n.heading));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    grid_ = new Grid(this);
    grid_->setObjectName(QLatin1String(n.grid));
    grid_->SetColumnWidthsTwips(n.widths);
    balance_ = new QLabel(this);
    balance_->setObjectName(QLatin1String(n.balance));
    balance_->setFont(bold);
    auto* balanceRow = new QHBoxLayout;
    balanceRow->addStretch();
    balanceRow->addWidget(new QLabel(QStringLiteral("Current Balance:"), this));
    balanceRow->addWidget(balance_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(heading_);
    layout->addWidget(grid_, 1);
    layout->addLayout(balanceRow);

    // Enter in the number or date box jumps to the details, and Enter in the amount jumps to Save.
    EnterMovesNext({number_, date_}, detail_);
    EnterMovesNext({amount_}, save_);
    // Fires on programmatic changes too, so Prepare blocks it while the list is being refilled.
    connect(bank_, &QComboBox::currentIndexChanged, this, &frmBankEntryTab::BankChosen);
    // The bank the user picks becomes the screen's current bank; the first one, chosen when the
    // list is filled, does not.
    connect(bank_, &QComboBox::activated, this, [this] { currentBank_ = ChosenBank(); });
    connect(save_, &QPushButton::clicked, this, &frmBankEntryTab::Save);
    connect(delete_, &QPushButton::clicked, this, &frmBankEntryTab::Delete);
    connect(clear, &QPushButton::clicked, this, [this] { ClearScreen(); });
    connect(grid_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { LoadRow(index.row()); });
}

qint64 frmBankEntryTab::ChosenBank() const {
    // The bank's key is parsed out of the list item's text rather than read from stored item data.
    return BankFromItem(bank_->currentText());
}

void frmBankEntryTab::NewEntry() {
    detail_->clear();
    amount_->clear();
    date_->setDate(QDate::currentDate());
    // Locks the number again, in case an earlier refusal on Save unlocked it.
    number_->setReadOnly(true);
    isNew_ = true;
    // Emptied before the lookup, so if fetching the next number fails, the box stays blank instead
    // of keeping the old number.
    number_->clear();
    Guard(QStringLiteral("Clear"),
          [this] { number_->setText(QString::number(NextBankTransactionNumber(ctx_.db))); });
}

void frmBankEntryTab::Clear() {
    NewEntry();
}

void frmBankEntryTab::Prepare() {
    {
        // Holds back currentIndexChanged while the list is refilled, so BankChosen does not run
        // once for each item. The braces end the block before the single explicit BankChosen call
        // below.
        const QSignalBlocker quiet(bank_);
        Guard(QStringLiteral("Bank"), [this] { FillCombo(bank_, BankListItems(ctx_.db)); });
    }
    NewEntry();
    BankChosen();
}

void frmBankEntryTab::ApplyRights() {
    // Once an entry is saved, this Save stays off until the screen is opened again.
    save_->setEnabled(Can("Acc_B_S") && !saved_);
    delete_->setEnabled(Can("Acc_B_D"));
    canEdit_ = Can("Acc_B_E");
}

void frmBankEntryTab::Refresh() {
    // Without the Acc_B_R right, the grid is filled from the ledger of bank 0 with FillGrid's last
    // flag off, and no balance is shown.
    if (!Can("Acc_B_R")) {
        Guard(QStringLiteral("Bank"), [this] { FillGrid(grid_, BankLedger(kind_, 0), false); });
        balance_->clear();
        return;
    }
    const qint64 bank = ChosenBank();
    // Captures by reference so the lambda can use the local bank key; the grid and the balance
    // come from the same key.
    Guard(QStringLiteral("Bank"), [&] {
        FillGrid(grid_, BankLedger(kind_, bank), true);
        balance_->setText(CurrentBalanceText(ctx_.db, bank));
    });
}

QWidget* frmBankEntryTab::FirstBox() const {
    return bank_;
}

void frmBankEntryTab::BankChosen() {
    heading_->setText(bank_->currentText());
    Refresh();
}

void frmBankEntryTab::Save() {
    BankEntryInput in;
    in.kind = kind_;
    in.number = number_->text();
    in.isNew = isNew_;
    in.bank = ChosenBank();
    in.date = date_->date();
    in.detail = detail_->toPlainText();
    in.amount = amount_->text();
    std::optional<Refusal> refusal;
    // A false result from Guard means the check itself failed, so nothing is saved; a refusal, by
    // contrast, means the input was rejected.
    if (!Guard(QStringLiteral("Save"), [&] { refusal = ValidateBankEntry(ctx_.db, in); })) return;
    if (refusal) {
        // When the refusal points at the number box, the box is unlocked so the user can type the
        // number by hand.
        if (refusal->focus == number_->objectName()) number_->setReadOnly(false);
        Messages::Refuse(this, *refusal);
        return;
    }
    Guard(QStringLiteral("Save"), [&] {
        const qint64 number = SaveBankEntry(ctx_.db, in);
        StatusNote(this, QStringLiteral("%1 %2 saved")
                             .arg(kind_ == BankEntryKind::Deposit ? QStringLiteral("Deposit")
                                                                  : QStringLiteral("Withdrawal"))
                             .arg(number));
        number_->setText(QString::number(number));
        number_->setReadOnly(true);
        // Later Saves update this entry rather than add a new one, but the Save button stays off
        // until ApplyRights runs again.
        isNew_ = false;
        saved_ = true;
        save_->setEnabled(false);
        Refresh();
        emit booksChanged();
    });
}

void frmBankEntryTab::Delete() {
    if (!Messages::Ask(this, QStringLiteral("Delete"),
                       QStringLiteral("Are you sure to delete the Entry?")))
        return;
    // The number is taken from the box as text, so an empty or non-numeric box gives 0.
    const qint64 number = number_->text().trimmed().toLongLong();
    Guard(QStringLiteral("Delete"), [&] {
        DeleteBankEntry(ctx_.db, ChosenBank(), number);
        StatusNote(this, QStringLiteral("Entry %1 deleted").arg(number));
        // After the delete, the form starts a fresh entry with the next number and the grid is
        // reloaded.
        NewEntry();
        Refresh();
        emit booksChanged();
    });
}

void frmBankEntryTab::LoadRow(int row) {
    // Without the Acc_B_E right, a double click does nothing.
    if (!canEdit_) return;
    const qint64 number = grid_->Cell(row, 1).toLongLong();
    Guard(QStringLiteral("Bank"), [&] {
        // The entry is looked up by kind, the chosen bank and the row's number; if nothing is
        // found, the form is left unchanged.
        const auto entry = LoadBankEntry(ctx_.db, kind_, ChosenBank(), number);
        if (!entry) return;
        number_->setText(QString::number(entry->number));
        detail_->setPlainText(entry->detail);
        amount_->setText(entry->amount.FormatPlain());
        isNew_ = false;
    });
}

}  // namespace vantora
