/*
 * Records amounts paid to and due from a supplier. A name search fills the supplier grid, and
 * clicking a supplier fills its details and previous balance and shows its account in MSSA_Det.
 * Save writes an entry after validation and a yes/no question. The net balance is recomputed from
 * the previous balance and the paid and due texts on each edit of either box. isNew_ and the
 * number label tell Save whether it inserts a fresh entry or updates one loaded by double-clicking
 * a typed row of the account.
 */
#include "accounts/frmSuppAcc.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "accounts/SupplierAccount.h"
#include "accounts/SupplierLedger.h"
#include "app/Session.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "widgets/TypingPause.h"

namespace vantora {
namespace {

QLineEdit* ShownBox(QWidget* parent, const char* name) {
    QLineEdit* box = FormBox(parent, name);
    box->setReadOnly(true);
    return box;
}

// Amount boxes take digits only and are right-aligned; they hold 0 after a clear or a supplier
// choice.
QLineEdit* AmountBox(QWidget* parent, const char* name) {
    QLineEdit* box = FormBox(parent, name);
    ApplyKeyFilter(box, KeyFilter::DigitsOnly);
    SelectAllOnFocus(box);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Grid columns: SID, SName, Address, Balance after "S.NO".
constexpr int kSupplierId = 1, kSupplierName = 2, kSupplierAddress = 3, kSupplierBalance = 4;
// Account columns: VID first, LOC last.
constexpr int kEntryId = 1, kEntryOrigin = 7;

}  // namespace

frmSuppAcc::frmSuppAcc(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmSuppAcc"));
    setWindowTitle(QStringLiteral("Supplier Account"));

    auto* frame = new QGroupBox(QStringLiteral("Search Supplier"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    search_ = FormBox(frame, "Text1");
    suppliers_ = new Grid(frame);
    suppliers_->setObjectName(QStringLiteral("MSSP1"));
    // Five columns, the first given width 0; SupplierChosen reads columns 1 to 4.
    suppliers_->SetColumnWidthsTwips({0, 435, 1725, 2550, 780});
    sid_ = ShownBox(frame, "txtSID");
    name_ = ShownBox(frame, "txtSName");
    address_ = ShownBox(frame, "txtAdd");
    details_ = FormBox(frame, "txtRem");
    date_ = new QDateTimeEdit(frame);
    date_->setObjectName(QStringLiteral("DTP"));
    date_->setDisplayFormat(QStringLiteral("dd-MMM-yyyy  hh:mm:ss AP"));
    // A fixed US English locale keeps the month names and AM/PM marker of the display format in
    // English, whatever the system locale.
    date_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    date_->setCalendarPopup(true);
    previous_ = ShownBox(frame, "txtPBal");
    paid_ = AmountBox(frame, "txtAMP");
    due_ = AmountBox(frame, "txtARc");
    net_ = ShownBox(frame, "txtNBal");
    for (QLineEdit* box : {previous_, net_}) box->setAlignment(Qt::AlignRight);
    number_ = new QLabel(frame);
    number_->setObjectName(QStringLiteral("LbSN"));
    save_ = FormButton(frame, "cmdSave", "Save");
    report_ = FormButton(frame, "cmdReport", "Report");
    auto* clear = FormButton(frame, "cmdClear", "Clear");
    auto* close = FormButton(frame, "cmdClose", "Close");

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel(QStringLiteral("Search By Name:"), frame), 0, 0);
    fields->addWidget(search_, 0, 1);
    fields->addWidget(suppliers_, 1, 0, 1, 2);
    const std::pair<const char*, QWidget*> rows[] = {
        {"SID:", sid_},
        {"Supp. Name:", name_},
        {"Address:", address_},
        {"Purchase / Transaction Details:", details_},
        {"Transaction Date:", date_},
        {"Previous Balance:", previous_},
        {"Amount Paid:", paid_},
        {"Amount Due:", due_},
        {"Net Balance:", net_},
    };
    int row = 2;
    for (const auto& [caption, box] : rows) {
        fields->addWidget(new QLabel(QLatin1String(caption), frame), row, 0);
        fields->addWidget(box, row++, 1);
    }
    fields->addWidget(number_, row, 0);
    fields->addLayout(ButtonRow({save_, report_, clear, close}), row, 1);
    fields->setRowStretch(1, 1);

    account_ = new Grid(this);
    account_->setObjectName(QStringLiteral("MSSA_Det"));
    // Eight columns; column 1 holds the entry id and column 7, given width 0, holds the origin
    // that EntryChosen checks.
    account_->SetColumnWidthsTwips({0, 705, 2310, 5145, 1230, 1080, 1245, 0});
    account_->setWordWrap(false);  // dates on one line

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 2);
    layout->addWidget(account_, 3);

    EnterMovesNext({details_, paid_, due_}, save_);
    // Typing in the search box refills the supplier grid through typing_, and FillSuppliers
    // reports each fill back to it with Searched().
    typing_ = new TypingPause(search_, [this] { FillSuppliers(); });
    connect(suppliers_, &Grid::clicked, this,
            [this](const QModelIndex& index) { SupplierChosen(index.row()); });
    connect(account_, &Grid::doubleClicked, this,
            [this](const QModelIndex& index) { EntryChosen(index.row()); });
    // Each edit of paid or due recomputes the net balance, including the edits that
    // SupplierChosen, EntryChosen and ClearAll make.
    connect(paid_, &QLineEdit::textChanged, this, &frmSuppAcc::Recompute);
    connect(due_, &QLineEdit::textChanged, this, &frmSuppAcc::Recompute);
    connect(save_, &QPushButton::clicked, this, &frmSuppAcc::Save);
    connect(report_, &QPushButton::clicked, this, &frmSuppAcc::ShowLedger);
    connect(clear, &QPushButton::clicked, this, [this] {
        ClearAll();
        search_->setFocus();
    });
    connect(close, &QPushButton::clicked, this, [this] { CloseScreen(this); });

    ClearAll();
    // The first supplier is chosen at start, so the form opens with an account shown; with no
    // suppliers it stays blank.
    if (suppliers_->model()->rowCount() > 0) {
        suppliers_->selectRow(0);
        SupplierChosen(0);
    }
}

bool frmSuppAcc::Can(const char* right) const {
    return ctx_.session.HasRight(QLatin1String(right));
}

void frmSuppAcc::ClearAll() {
    {
        const QSignalBlocker quiet(search_);  // the list is refilled once, below
        search_->clear();
    }
    for (QLineEdit* box : {sid_, name_, address_, details_, previous_, net_}) box->clear();
    previousBalance_ = Money();
    // previousBalance_ is reset before these edits, so any Recompute they cause works from a zero
    // balance.
    paid_->setText(QStringLiteral("0"));
    due_->setText(QStringLiteral("0"));
    FillSuppliers();
    // sid_ is empty here, so ShowAccount asks for supplier 0.
    ShowAccount();
    ShowNextNumber();
    date_->setDateTime(QDateTime::currentDateTime());
    // The rights are applied again on every clear.
    save_->setEnabled(Can("Acc_SP_S"));
    report_->setEnabled(Can("Acc_SP_R"));
}

void frmSuppAcc::FillSuppliers() {
    typing_->Searched();
    try {
        suppliers_->Fill(ctx_.db, SupplierChoices(ctx_.db.dialect(), search_->text()));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Supplier"), e.text());
    }
}

void frmSuppAcc::ShowNextNumber() {
    // isNew_ is set before the read, so a failed read still leaves the form as new.
    isNew_ = true;
    try {
        number_->setText(QString::number(NextSupplierEntryNumber(ctx_.db)));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Supplier Account"), e.text());
    }
}

void frmSuppAcc::SupplierChosen(int row) {
    if (row < 0 || row >= suppliers_->model()->rowCount()) return;
    sid_->setText(suppliers_->Cell(row, kSupplierId));
    name_->setText(suppliers_->Cell(row, kSupplierName));
    address_->setText(suppliers_->Cell(row, kSupplierAddress));
    // An unreadable balance cell gives a zero Money.
    previousBalance_ = Money::Parse(suppliers_->Cell(row, kSupplierBalance)).value_or(Money());
    previous_->setText(previousBalance_.FormatPlain());
    paid_->setText(QStringLiteral("0"));
    due_->setText(QStringLiteral("0"));
    details_->setText(QStringLiteral("Amount Paid "));
    // Called directly so the net follows the new previousBalance_ even when paid_ and due_ already
    // held 0.
    Recompute();
    ShowNextNumber();
    ShowAccount();
}

void frmSuppAcc::ShowAccount() {
    const qint64 supplier = sid_->text().toLongLong();
    try {
        Statement lines = SupplierAccountLines(supplier);
        account_->Fill(ctx_.db, lines);
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Supplier Account"), e.text());
    }
}

void frmSuppAcc::EntryChosen(int row) {
    if (!Can("Acc_SP_E") || row < 0 || row >= account_->model()->rowCount()) return;
    // Only rows whose origin column equals kSupplierEntryTyped are loaded; other rows of the
    // account ignore a double click.
    if (account_->Cell(row, kEntryOrigin).toInt() != kSupplierEntryTyped) return;
    std::optional<SupplierEntry> entry;
    try {
        entry = LoadSupplierEntry(ctx_.db, account_->Cell(row, kEntryId).toLongLong());
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Supplier Account"), e.text());
        return;
    }
    if (!entry) return;
    date_->setDateTime(entry->date);
    details_->setText(entry->details);
    // The balance comes from the stored entry, not the supplier grid, so a later Recompute works
    // from the balance as it stood before this entry.
    previousBalance_ = entry->previousBalance;
    previous_->setText(previousBalance_.FormatPlain());
    due_->setText(entry->amountDue.FormatPlain());
    paid_->setText(entry->amountPaid.FormatPlain());
    // net_ is set last, after the paid and due edits have already recomputed it, so the stored
    // balance is what shows.
    net_->setText(entry->balance.FormatPlain());
    number_->setText(QString::number(entry->entry));
    isNew_ = false;
}

void frmSuppAcc::Recompute() {
    net_->setText(SupplierNetBalance(previousBalance_, paid_->text(), due_->text()).FormatPlain());
}

void frmSuppAcc::Save() {
    SupplierEntryInput in;
    // An empty or unreadable SID becomes 0, which is left to ValidateSupplierEntry.
    in.supplier = sid_->text().trimmed().toLongLong();
    in.entry = number_->text().toLongLong();
    in.isNew = isNew_;
    in.date = date_->dateTime();
    in.details = details_->text();
    in.amountPaid = paid_->text();
    in.amountDue = due_->text();
    std::optional<Refusal> refusal;
    try {
        refusal = ValidateSupplierEntry(ctx_.db, in);
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Save"), e.text());
        return;
    }
    if (refusal) {
        Messages::Refuse(this, *refusal);
        return;
    }
    if (!Messages::Ask(this, QStringLiteral("Save?"),
                       QStringLiteral("Do you want to save this transaction?")))
        return;
    try {
        const qint64 entry = SaveSupplierEntry(ctx_.db, ctx_.session, in);
        StatusNote(this, QStringLiteral("Supplier entry %1 saved").arg(entry));
        // The same entry until a supplier is chosen or the form cleared: a second Save updates it.
        number_->setText(QString::number(entry));
        isNew_ = false;
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Save"), e.text());
        return;
    }
    // Both lists are reread only after a successful save; on an error, Save returns above.
    ShowAccount();
    FillSuppliers();  // the supplier's balance as it now stands
}

void frmSuppAcc::ShowLedger() {
    const qint64 supplier = sid_->text().trimmed().toLongLong();
    // An empty or unreadable SID gives 0, which is taken as no supplier chosen.
    if (supplier == 0) {
        Messages::Warn(this, QStringLiteral("Supplier?"),
                       QStringLiteral("Select a supplier first and then try."));
        return;
    }
    // The heading's balance is read back from the net box, so it is the net on screen, typed but
    // unsaved amounts included, or a zero Money if unreadable.
    const SupplierLedgerHeading heading{supplier, name_->text(), address_->text(),
                                        Money::Parse(net_->text()).value_or(Money())};
    try {
        ShowReport(this, rptSuppAcc(ctx_.db, ctx_.session, ctx_.dataDir, heading));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Report"), e.text());
    }
}

}  // namespace vantora
