/*
 * Runs the trash invoice screen: picking a customer, entering item lines, saving, printing and
 * stepping through saved invoices. Lines live in scratch rows keyed by this computer's name and
 * the current invoice number. The grid and totals are read back from those rows after each add,
 * delete, clear or load. Four flags steer the screen: isNew_ goes to validation and save, saved_
 * guards clearing, loading and closing, entryAllowed_ gates line changes, and locked_ disables
 * Save. Every database call runs inside Guard, which shows a DbError and reports the failure so
 * the caller stops.
 */
#include "invoices/frmTrInv.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "common/TypedAmounts.h"
#include "data/Database.h"
#include "invoices/CustomerPicker.h"
#include "invoices/InvoicePrint.h"
#include "invoices/Invoices.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

QLabel* Caption(const char* text, QWidget* parent = nullptr) {
    return new QLabel(QString::fromUtf8(text), parent);
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

frmTrInv::frmTrInv(AppContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      text1_(FormBox(this, "Text1")),
      text2_(FormBox(this, "Text2")),
      text3_(FormBox(this, "Text3")),
      text4_(FormBox(this, "Text4")),
      text5_(FormBox(this, "Text5")),
      text6_(FormBox(this, "Text6")),
      text7_(FormBox(this, "Text7")),
      text8_(FormBox(this, "Text8")),
      text9_(FormBox(this, "Text9")),
      text12_(FormBox(this, "Text12")),
      text10_(FormBox(this, "Text10")),
      text11_(FormBox(this, "Text11")),
      text13_(FormBox(this, "Text13")),
      txtDisc_(FormBox(this, "txtDisc")),
      txtGTot_(FormBox(this, "txtGTot")),
      label10_(new QLabel(this)),
      lbTot_(new QLabel(QStringLiteral("0"), this)),
      prev_(FormButton(this, "LaVolpeButton1", "<< Prev")),
      next_(FormButton(this, "LaVolpeButton2", "Next >>")),
      save_(FormButton(this, "Command2", "&Save")),
      print_(FormButton(this, "Command3", "&Pint")),
      clear_(FormButton(this, "Command5", "&Clear")),
      exit_(FormButton(this, "Command1", "&Exit")),
      msn_(new Grid(this)),
      picker_(new CustomerPicker(this)),
      clock_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmTrInv"));
    setWindowTitle(QStringLiteral("Trash Invoice"));
    label10_->setObjectName(QStringLiteral("Label10"));
    lbTot_->setObjectName(QStringLiteral("LbTot"));
    msn_->setObjectName(QStringLiteral("MSN"));
    picker_->setMaximumHeight(200);
    BuildLayout();

    // Date, time, serial number, line net and net amount are filled by the code, not typed.
    for (QLineEdit* box : {text5_, text6_, text8_, text13_, txtGTot_}) box->setReadOnly(true);
    for (QLineEdit* box : {text7_, text10_, text11_, txtDisc_})
        ApplyKeyFilter(box, KeyFilter::DigitsOnly);
    // Item names and remarks keep the characters they always refused, though every value is bound.
    for (QLineEdit* box : {text9_, text12_}) ApplyKeyFilter(box, KeyFilter::NoQuotes);
    LimitToColumns("Invoice", {{text9_, "ItemName"}, {text12_, "Remarks"}});
    // Every line edit gets this screen's event filter, where eventFilter maps Enter and arrow keys
    // per box; keys it does not map reach the box as usual.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        SelectAllOnFocus(box);
        box->installEventFilter(this);
    }
    msn_->installEventFilter(this);
    EnterMovesNext({txtDisc_}, save_);
    for (QPushButton* button : {prev_, next_, save_, print_, clear_, exit_}) EnterClicks(button);

    connect(text10_, &QLineEdit::textChanged, this, &frmTrInv::UpdateLineNet);
    connect(text11_, &QLineEdit::textChanged, this, &frmTrInv::UpdateLineNet);
    // The net amount follows the discount as it is typed, using the stored total_ without
    // rereading the scratch rows.
    connect(txtDisc_, &QLineEdit::textChanged, this,
            [this] { txtGTot_->setText(NetAmount(total_, txtDisc_->text()).FormatNoGroup0()); });
    // Only a user edit marks the invoice unsaved: textEdited is not emitted for setText, so
    // clearing and loading the discount do not count.
    connect(txtDisc_, &QLineEdit::textEdited, this, [this] { saved_ = false; });
    connect(msn_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { EditLine(index.row()); });
    connect(picker_, &CustomerPicker::chosen, this, &frmTrInv::ChooseCustomer);
    connect(picker_, &CustomerPicker::cancelled, this, [this] { text1_->setFocus(); });
    connect(save_, &QPushButton::clicked, this, &frmTrInv::Save);
    connect(print_, &QPushButton::clicked, this, &frmTrInv::Print);
    connect(clear_, &QPushButton::clicked, this, &frmTrInv::ClearClicked);
    connect(exit_, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connect(prev_, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { Step(1); });
    connect(clock_, &QTimer::timeout, this, &frmTrInv::Tick);
    // The one-second clock keeps the time box current while a new invoice is open; saving or
    // loading stops it.
    clock_->setInterval(1000);

    ClearAll();
}

void frmTrInv::BuildLayout() {
    auto* customer = new QGridLayout;
    customer->addWidget(Caption("Customer:"), 0, 0);
    customer->addWidget(text1_, 0, 1);
    customer->addWidget(text2_, 0, 2, 1, 3);
    customer->addWidget(Caption("Contact #"), 1, 0);
    customer->addWidget(text3_, 1, 1);
    customer->addWidget(Caption("Address:"), 1, 2);
    customer->addWidget(text4_, 1, 3, 1, 2);
    customer->addWidget(label10_, 2, 0, 1, 5);
    customer->setColumnStretch(2, 0);
    customer->setColumnStretch(3, 3);
    text1_->setMaximumWidth(160);
    label10_->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));

    auto* invoice = new QGridLayout;
    invoice->addWidget(Caption("Date:"), 0, 0);
    invoice->addWidget(text5_, 0, 1, 1, 2);
    invoice->addWidget(Caption("Time:"), 1, 0);
    invoice->addWidget(text6_, 1, 1, 1, 2);
    invoice->addWidget(Caption("Invoice #"), 2, 0);
    invoice->addWidget(text7_, 2, 1, 1, 2);
    invoice->addWidget(prev_, 3, 1);
    invoice->addWidget(next_, 3, 2);

    auto* top = new QHBoxLayout;
    top->addLayout(customer, 3);
    top->addSpacing(24);
    top->addLayout(invoice, 1);

    auto* entry = new QGridLayout;
    // Each heading sits above its box in the same column, and the stretch factors split the row
    // into 16 shares, with 6 going to the item name.
    const std::pair<const char*, QLineEdit*> columns[] = {
        {"SNO.", text8_},     {"ITEM NAME AND DETAILS", text9_},
        {"REMARKS", text12_}, {"RATE", text10_},
        {"QTY", text11_},     {"NET TOTAL", text13_}};
    const int stretch[] = {1, 6, 4, 2, 1, 2};
    for (int c = 0; c < 6; ++c) {
        auto* heading = Caption(columns[c].first);
        heading->setStyleSheet(QStringLiteral("font-weight: bold"));
        entry->addWidget(heading, 0, c);
        entry->addWidget(columns[c].second, 1, c);
        entry->setColumnStretch(c, stretch[c]);
    }
    for (QLineEdit* box : {text8_, text10_, text11_, text13_}) box->setAlignment(Qt::AlignRight);

    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(Caption("TOTAL:"));
    totals->addWidget(lbTot_);
    lbTot_->setMinimumWidth(110);
    lbTot_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTot_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt"));
    totals->addSpacing(24);
    totals->addWidget(Caption("Discount:"));
    totals->addWidget(txtDisc_);
    totals->addWidget(Caption("Net Amount:"));
    totals->addWidget(txtGTot_);
    for (QLineEdit* box : {txtDisc_, txtGTot_}) {
        box->setMaximumWidth(140);
        box->setAlignment(Qt::AlignRight);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {save_, print_, clear_, exit_}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }

    auto* frame = new QGroupBox(this);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(top);
    layout->addWidget(picker_);
    layout->addLayout(entry);
    layout->addWidget(Caption("ITEMS:"));
    layout->addWidget(msn_, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
}

void frmTrInv::ApplyRights() {
    const bool allowed = ctx_.session.HasRight(QStringLiteral("DLS_Inv"));
    // Save needs the DLS_Inv right and an unlocked invoice; print and the Prev and Next buttons
    // need only the right.
    save_->setEnabled(allowed && !locked_);
    for (QPushButton* button : {print_, prev_, next_}) button->setEnabled(allowed);
}

Scratch frmTrInv::scratch() const {
    // Every scratch read and write uses this pair of computer name and current invoice number, so
    // current_ must be set before lines are touched.
    return {ctx_.session.computerName, current_};
}

// Runs the action and turns a DbError into an error box under the given title; the return tells
// the caller whether to go on. Other exceptions pass through.
bool frmTrInv::Guard(const QString& title, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const DbError& e) {
        Messages::Error(this, title, e.text());
        return false;
    }
}

// ---- A new invoice -----------------------------------------------------------------------------

void frmTrInv::ClearAll() {
    clock_->start();
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->clear();
    picker_->hide();
    label10_->hide();
    // The next number is one past the highest saved, for example 41 when 40 is the highest. If
    // this fails, current_ keeps its previous value.
    Guard(QStringLiteral("Clear"), [this] {
        ClearScratch(ctx_.db, ctx_.session.computerName);
        current_ = HighestInvoiceNumber(ctx_.db) + 1;
    });
    const QDateTime now = QDateTime::currentDateTime();
    text5_->setText(FormatDate(now.date()));
    text6_->setText(FormatTime12(now.time()));
    text7_->setText(QString::number(current_));
    serial_ = 1;
    // A save or load leaves the discount read-only, so a new invoice makes it editable again.
    txtDisc_->setReadOnly(false);
    txtDisc_->setText(QStringLiteral("0"));
    isNew_ = true;
    // A fresh invoice counts as saved, so Clear or closing right away asks nothing.
    saved_ = true;
    entryAllowed_ = true;
    locked_ = false;
    // serial_ was reset to 1 above, so after the refresh the entry row shows serial 1.
    RefreshLines();
    ClearEntryRow();
    ApplyRights();
    text1_->setFocus();
}

// The question comes only when saved_ is false; declining keeps the invoice as it is.
void frmTrInv::ClearClicked() {
    if (!saved_ &&
        !Messages::Ask(this, QStringLiteral("Clear"),
                       QStringLiteral("The invoice is not saved. Do you want to refresh?")))
        return;
    ClearAll();
}

void frmTrInv::Tick() {
    text6_->setText(FormatTime12(QTime::currentTime()));
}

// ---- The customer ------------------------------------------------------------------------------

void frmTrInv::CustomerEntered() {
    // One match fills the customer at once, and several open the picker on the same text. No
    // match, or a lookup error, changes nothing.
    CustomerLookup lookup;
    if (!Guard(QStringLiteral("Customer"),
               [&] { lookup = LookUpInvoiceCustomer(ctx_.db, text1_->text()); }))
        return;
    if (lookup.found == 1) {
        ShowCustomer(lookup.customer.cid, lookup.customer.name, lookup.customer.contact,
                     lookup.customer.address);
    } else if (lookup.found > 1) {
        Guard(QStringLiteral("Customer"), [&] {
            picker_->Offer(ctx_.db, InvoiceCustomerSearch(ctx_.db.dialect(), text1_->text()));
        });
    }
}

void frmTrInv::ChooseCustomer(qint64 cid) {
    std::optional<InvoiceCustomer> customer;
    // The number from the picker is read again by id; if no customer comes back, the boxes stay as
    // they were.
    if (!Guard(QStringLiteral("Customer"), [&] { customer = InvoiceCustomerById(ctx_.db, cid); }) ||
        !customer)
        return;
    ShowCustomer(customer->cid, customer->name, customer->contact, customer->address);
}

void frmTrInv::ShowCustomer(qint64 cid, const QString& name, const QString& contact,
                            const QString& address) {
    text1_->setText(QString::number(cid));
    text2_->setText(name);
    text3_->setText(contact);
    text4_->setText(address);
    label10_->hide();
    CustomerChoice choice;
    if (!Guard(QStringLiteral("Customer"),
               [&] { choice = ChooseInvoiceCustomer(ctx_.db, ctx_.session, cid, current_); }))
        return;
    // On a refusal the customer's details stay shown, but the number is selected so a new one can
    // be typed over it.
    if (choice.refusal) {
        Messages::Refuse(this, *choice.refusal);
        text1_->selectAll();  // ready for another customer
        return;
    }
    // When an openInvoiceBox comes back, its note goes to the red label and the focus does not
    // move on to the items.
    if (choice.openInvoiceBox) {
        label10_->setText(choice.openInvoiceNote);
        label10_->show();
        Messages::Refuse(this, *choice.openInvoiceBox);
        return;
    }
    RefreshTotals();
    text9_->setFocus();
}

// ---- Lines -------------------------------------------------------------------------------------

void frmTrInv::ClearEntryRow() {
    // The entry row starts at rate 0 and quantity 1, so its net starts at 0.
    text8_->setText(QString::number(serial_));
    text9_->clear();
    text12_->clear();
    text10_->setText(QStringLiteral("0"));
    text11_->setText(QStringLiteral("1"));
    text13_->setText(QStringLiteral("0"));
}

void frmTrInv::UpdateLineNet() {
    // A rate that does not parse counts as zero; when LineNet gives no value, the net box is left
    // empty.
    const std::optional<Money> net = LineNet(
        TypedAmount(text10_->text().trimmed()).value_or(Money()), LineQuantity(text11_->text()));
    text13_->setText(net ? net->FormatNoGroup0() : QString());
}

void frmTrInv::AddLine() {
    // A save sets entryAllowed_ to false, so no line can be added to a saved invoice until it is
    // cleared or loaded again.
    if (!entryAllowed_) return;
    const LineInput input{serial_, text9_->text(), text12_->text(), text10_->text(),
                          text11_->text()};
    if (const auto refusal = ValidateLine(input)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    if (!Guard(QStringLiteral("Item"),
               [&] { serial_ = WriteLine(ctx_.db, scratch(), MakeLine(input)); }))
        return;
    saved_ = false;
    RefreshLines();
    ClearEntryRow();
    text9_->setFocus();
}

void frmTrInv::EditLine(int row) {
    if (!entryAllowed_ || row < 0) return;
    std::optional<InvoiceLine> line;
    if (!Guard(QStringLiteral("Item"),
               [&] { line = ReadLine(ctx_.db, scratch(), msn_->Cell(row, 1).toInt()); }) ||
        !line)
        return;
    // serial_ takes the line's own number, so the next AddLine passes that number to WriteLine.
    serial_ = line->sno;
    text8_->setText(QString::number(line->sno));
    text9_->setText(line->itemName);
    text12_->setText(line->remarks);
    text10_->setText(line->rate.FormatPlain());
    text11_->setText(line->qty.FormatPlain());
    text13_->setText(line->total.FormatNoGroup0());
    text9_->setFocus();
}

void frmTrInv::DeleteClicked() {
    const int row = msn_->currentIndex().row();
    if (!entryAllowed_ || row < 0) return;
    if (!Messages::Ask(this, QStringLiteral("Delete"),
                       QStringLiteral("Do you want to delete this item?")))
        return;
    const int sno = msn_->Cell(row, 1).toInt();
    if (!Guard(QStringLiteral("Delete"),
               [&] { serial_ = vantora::DeleteLine(ctx_.db, scratch(), sno); }))
        return;
    saved_ = false;
    RefreshLines();
    ClearEntryRow();
}

void frmTrInv::RefreshLines() {
    Guard(QStringLiteral("Items"), [this] { msn_->Fill(ctx_.db, ScratchLines(scratch())); });
    // The line numbers stay out of sight: the newest line comes first.
    msn_->SetColumnWidthsTwips({0, 0, 4600, 3400, 1500, 900, 1700});
    // The third column takes the leftover width, but only when the query returned that many
    // columns.
    if (msn_->model()->columnCount() > 2)
        msn_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    RefreshTotals();
}

void frmTrInv::RefreshTotals() {
    Guard(QStringLiteral("Total"), [this] { total_ = ScratchTotal(ctx_.db, scratch()); });
    lbTot_->setText(total_.FormatNoGroup0());
    // When the total changes, the net amount is worked out again from the discount now in the box.
    txtGTot_->setText(NetAmount(total_, txtDisc_->text()).FormatNoGroup0());
}

// ---- Save and print ----------------------------------------------------------------------------

void frmTrInv::Save() {
    // The button's state is checked again here, so a disabled Save, for lack of the right or a
    // locked invoice, blocks this call by any path.
    if (!save_->isEnabled()) return;
    const InvoiceInput input{current_, isNew_, text1_->text(), text2_->text(), txtDisc_->text()};
    std::optional<Refusal> refusal;
    if (!Guard(QStringLiteral("Save"),
               [&] { refusal = ValidateInvoice(ctx_.db, ctx_.session, input, scratch()); }))
        return;
    if (refusal) {
        Messages::Refuse(this, *refusal);
        return;
    }
    // The validation runs before the question, so a refused invoice never asks.
    if (!Messages::Ask(this, QStringLiteral("Save?"),
                       QStringLiteral("Do you want to save this invoice?"), true))
        return;
    for (QLineEdit* box : {text3_, text4_})
        if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral(".."));
    qint64 number = 0;
    if (!Guard(QStringLiteral("Save"),
               [&] { number = SaveInvoice(ctx_.db, ctx_.session, input, scratch()); }))
        return;
    // The number SaveInvoice returns becomes current_. From here on, lines and the discount cannot
    // change until the invoice is cleared or loaded again.
    current_ = number;
    text7_->setText(QString::number(number));
    isNew_ = false;
    saved_ = true;
    entryAllowed_ = false;
    txtDisc_->setReadOnly(true);
    clock_->stop();
    RefreshLines();
}

void frmTrInv::Print() {
    // Only a saved invoice prints, so the report reads the stored invoice current_ rather than
    // unsaved lines.
    if (!saved_) {
        Messages::Info(this, QStringLiteral("Save?"),
                       QStringLiteral("Save the invoice and then print."));
        return;
    }
    std::optional<Report> report;
    if (!Guard(QStringLiteral("Print"),
               [&] { report = rptInvThermTH(ctx_.db, ctx_.session, ctx_.dataDir, current_); }))
        return;
    if (!report) {
        Messages::Error(this, QStringLiteral("Invoice??"),
                        QStringLiteral("Required Invoice does not exist"));
        return;
    }
    ShowReport(this, *report);
}

// ---- Loading -----------------------------------------------------------------------------------

void frmTrInv::LoadEntered() {
    if (!saved_ &&
        !Messages::Ask(
            this, QStringLiteral("Not Saved"),
            QStringLiteral("This invoice is not saved. Do you want to load another one?"), true))
        return;
    // The typed invoice number is read by LeadingInt.
    Load(LeadingInt(text7_->text()));
}

void frmTrInv::Step(int direction) {
    if (!ctx_.session.HasRight(QStringLiteral("DLS_Inv"))) return;
    std::optional<qint64> target;
    if (direction < 0) {
        // Stepping back needs no database call, while stepping forward needs the highest number.
        // When there is no target, the screen stays as it is and nothing is asked.
        target = PreviousInvoiceNumber(current_);
    } else if (!Guard(QStringLiteral("Invoice"), [&] {
                   target = NextInvoiceNumber(current_, HighestInvoiceNumber(ctx_.db));
               })) {
        return;
    }
    if (!target) return;
    if (!saved_ &&
        !Messages::Ask(
            this, QStringLiteral("Not Saved"),
            QStringLiteral("This invoice is not saved. Do you want to load another one?"), true))
        return;
    Load(*target);
}

void frmTrInv::Load(qint64 number) {
    // The customer boxes are emptied first, so a failed load does not leave the old customer
    // shown.
    for (QLineEdit* box : {text1_, text2_, text3_, text4_}) box->clear();
    picker_->hide();
    label10_->hide();
    std::optional<LoadedInvoice> invoice;
    if (!Guard(QStringLiteral("Invoice"),
               [&] { invoice = LoadInvoice(ctx_.db, ctx_.session.computerName, number); }))
        return;
    if (!invoice) {
        Messages::Error(this, QStringLiteral("Invoice??"),
                        QStringLiteral("Required Invoice does not exist"));
        // Its lines are gone with the scratch rows: start a new invoice.
        ClearAll();
        return;
    }
    clock_->stop();
    current_ = invoice->number;
    isNew_ = false;
    saved_ = true;
    entryAllowed_ = true;
    // A locked invoice still loads with line entry allowed; ApplyRights below disables only Save.
    locked_ = invoice->locked;
    text1_->setText(QString::number(invoice->customer.cid));
    text2_->setText(invoice->customer.name);
    text3_->setText(invoice->customer.contact);
    text4_->setText(invoice->customer.address);
    text5_->setText(invoice->date.isValid() ? FormatDate(invoice->date.date()) : QString());
    text6_->setText(invoice->time.isValid() ? FormatTime12(invoice->time.time()) : QString());
    text7_->setText(QString::number(current_));
    txtDisc_->setText(invoice->discount.FormatNoGroup0());
    txtDisc_->setReadOnly(true);
    RefreshLines();
    // serial_ is read from the scratch rows after they are refreshed, and the entry row then shows
    // it.
    Guard(QStringLiteral("Invoice"), [this] { serial_ = NextSerial(ctx_.db, scratch()); });
    ClearEntryRow();
    ApplyRights();
    text9_->setFocus();
}

// ---- Keys and closing --------------------------------------------------------------------------

bool frmTrInv::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; every other event goes to the default filter.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    QWidget* move = nullptr;
    if (watched == msn_) {
        if (key == Qt::Key_Delete) {
            DeleteClicked();
            return true;
        }
        if (IsEnter(key)) {
            EditLine(msn_->currentIndex().row());
            return true;
        }
    } else if (watched == text1_ && IsEnter(key)) {
        CustomerEntered();
        return true;
    } else if (watched == text7_ && IsEnter(key)) {
        LoadEntered();
        return true;
    } else if (watched == text8_) {
        // In the entry row, Enter moves right through item, remarks, rate and quantity. Left goes
        // from remarks to quantity, rate to item, and quantity to rate, and Up from serial or item
        // returns to the customer box.
        if (key == Qt::Key_Right) move = text9_;
        if (key == Qt::Key_Up) move = text1_;
    } else if (watched == text9_) {
        if (IsEnter(key)) move = text12_;
        if (key == Qt::Key_Up) move = text1_;
    } else if (watched == text12_) {
        if (IsEnter(key)) {
            if (text12_->text().trimmed().isEmpty()) text12_->setText(QStringLiteral("..."));
            move = text10_;
        }
        if (key == Qt::Key_Left) move = text11_;
    } else if (watched == text10_) {
        if (IsEnter(key)) move = text11_;
        if (key == Qt::Key_Left) move = text9_;
    } else if (watched == text11_) {
        if (IsEnter(key)) {
            // Enter in the quantity box adds the line, and the key is consumed even when AddLine
            // refuses.
            AddLine();
            return true;
        }
        if (key == Qt::Key_Left) move = text10_;
    }
    if (!move) return QWidget::eventFilter(watched, event);
    move->setFocus(Qt::TabFocusReason);
    return true;
}

void frmTrInv::closeEvent(QCloseEvent* event) {
    // Closing an unsaved invoice asks first, and declining ignores the event so the screen stays
    // open. The clock stops only when the close goes ahead.
    if (!saved_ &&
        !Messages::Ask(this, QStringLiteral("Close"),
                       QStringLiteral("The invoice is not saved. Do you want to close?"))) {
        event->ignore();
        return;
    }
    clock_->stop();
    QWidget::closeEvent(event);
}

}  // namespace vantora
