/*
 * Builds and runs the customer register tab: a form of text boxes with an Active check, four
 * document picture boxes, and a grid of customers searched by text and status. Clear puts the next
 * free CID in the read-only id box and marks the form unloaded, so the next Save inserts. Load and
 * a successful Save both call SetRecordShown, which sets loaded_ so later saves update and points
 * the picture boxes at that number. The search text and the three status radios all rebuild the
 * grid through Refresh. Each database call runs inside Guard under a title, and ApplyRights
 * enables the buttons and picture actions from the MST_ rights.
 */
#include "masterdata/CustomersTab.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/TextNumbers.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "masterdata/Customers.h"
#include "masterdata/FormParts.h"
#include "masterdata/Profiles.h"
#include "reports/ReportPreview.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "widgets/PictureBox.h"
#include "widgets/TypingPause.h"

namespace vantora {

// Widgets are parented to frame or this, and form is handed to top below, so Qt deletes all of
// them with the tab.
CustomersTab::CustomersTab(AppContext& ctx, QWidget* parent) : MasterTab(ctx, parent) {
    setObjectName(QStringLiteral("tabCustomers"));
    auto* frame = new QGroupBox(QStringLiteral("Customer"), this);
    frame->setObjectName(QStringLiteral("fraCustomer"));
    auto* form = new QFormLayout;
    id_ = FormBox(frame, "txtCID");
    // The CID is never typed: it comes from Clear (the next free number) or from a loaded or saved
    // record.
    id_->setReadOnly(true);
    name_ = FormBox(frame, "txtName");
    fatherName_ = FormBox(frame, "txtFName");
    cnic_ = FormBox(frame, "txtCNIC");
    cnic_->setInputMask(kCnicMask);
    contact_ = FormBox(frame, "txtContact");
    contact_->setInputMask(kContactMask);
    whatsapp_ = FormBox(frame, "txtWA");
    alternate_ = FormBox(frame, "txtalter");
    email_ = FormBox(frame, "txtemail");
    occupation_ = FormBox(frame, "txtOccup");
    income_ = FormBox(frame, "txtMInc");
    // Income accepts digits only, and Save passes its text on unchanged.
    ApplyKeyFilter(income_, KeyFilter::DigitsOnly);
    add1_ = FormBox(frame, "txtAdd1");
    add2_ = FormBox(frame, "txtAdd2");
    // Pairs each box with its column of the Customers table; id_ and income_ are not in the list.
    LimitToColumns("Customers", {{name_, "CName"}, {fatherName_, "FName"}, {cnic_, "CNIC"}, {contact_, "Contact"},
                                 {whatsapp_, "WAPN"}, {alternate_, "Alternate"}, {email_, "email"},
                                 {occupation_, "Occupation"}, {add1_, "Add1"}, {add2_, "Add2"}});
    active_ = new QCheckBox(QStringLiteral("Active"), frame);
    active_->setObjectName(QStringLiteral("Check3"));
    form->addRow(QStringLiteral("CID:"), id_);
    form->addRow(QStringLiteral("Name:"), name_);
    form->addRow(QStringLiteral("F.Name:"), fatherName_);
    form->addRow(QStringLiteral("CNIC #"), cnic_);
    form->addRow(QStringLiteral("Contact #"), contact_);
    form->addRow(QStringLiteral("Whatsapp #"), whatsapp_);
    form->addRow(QStringLiteral("Alternate #"), alternate_);
    form->addRow(QStringLiteral("Email:"), email_);
    form->addRow(QStringLiteral("Occupation:"), occupation_);
    form->addRow(QStringLiteral("Monthly Income:"), income_);
    form->addRow(QStringLiteral("Present Address:"), add1_);
    form->addRow(QStringLiteral("Permanent Address:"), add2_);
    form->addRow(QStringLiteral("Status:"), active_);
    save_ = FormButton(frame, "cmdSave", "Save");
    delete_ = FormButton(frame, "cmdDel", "Delete");
    auto* clear = FormButton(frame, "cmdClear", "Clear");
    auto* close = FormButton(frame, "cmdClose", "Close");
    print_ = FormButton(frame, "cmdRep1", "Print Profile");
    form->addRow(ButtonRow({save_, delete_, clear, close, print_}));

    auto* pictures = new QGridLayout;
    // Customer pictures use kinds 1 to 4; the guarantor tab uses 5 to 7.
    const PictureSpec specs[] = {{1, "Picture:", "cstImg", "LDp1", "DLD1", "DelP1"},
                                 {2, "CNIC Front:", "CNICF", "LDp2", "DLD2", "DelP2"},
                                 {3, "CNIC Back:", "CNICB", "LDp3", "DLD3", "DelP3"},
                                 {4, "Unility Bill:", "UBimg", "LDp4", "DLD4", "DelP4"}};
    int i = 0;
    for (const PictureSpec& picture : specs) {
        auto* box = MakePictureBox(ctx_, picture, frame);
        pictures_ << box;
        // Two boxes per row: i/2 gives the row and i%2 the column, so the fourth box (i = 3) lands
        // at row 1, column 1.
        pictures->addWidget(box, i / 2, i % 2);
        ++i;
    }
    auto* top = new QHBoxLayout(frame);
    // Stretch factors of 3 and 4 give the pictures a little more width than the form.
    top->addLayout(form, 3);
    top->addLayout(pictures, 4);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(
        new QLabel(QStringLiteral("Search Customer by Name, Contact or Address:"), this));
    search_ = FormBox(this, "txtCSearch");
    searchRow->addWidget(search_, 1);
    onlyActive_ = new QRadioButton(QStringLiteral("Active"), this);
    onlyActive_->setObjectName(QStringLiteral("Option4"));
    // Active starts checked, so the first Refresh lists active customers only.
    onlyActive_->setChecked(true);
    nonActive_ = new QRadioButton(QStringLiteral("Non Active"), this);
    nonActive_->setObjectName(QStringLiteral("Option5"));
    // ALL has no member; Refresh picks it as the case where neither of the other two radios is
    // checked.
    auto* all = new QRadioButton(QStringLiteral("ALL"), this);
    all->setObjectName(QStringLiteral("Option6"));
    edit_ = FormButton(this, "cmdEdit1", "Edit");
    edit_->setToolTip(QStringLiteral("Edit the selected record"));
    for (QWidget* w : std::initializer_list<QWidget*>{onlyActive_, nonActive_, all, edit_})
        searchRow->addWidget(w);
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSCst"));
    // Widths are given in twips, one per column; column 1 holds the CID that EditSelected reads.
    grid_->SetColumnWidthsTwips({0, 700, 2600, 1500, 1500, 3200, 1300, 900});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(searchRow);
    layout->addWidget(grid_, 1);

    // Enter walks the boxes in this order and ends on Save.
    EnterMovesNext({name_, fatherName_, cnic_, contact_, whatsapp_, alternate_, email_, occupation_,
                    income_, add1_, add2_},
                   save_);
    connect(save_, &QPushButton::clicked, this, &CustomersTab::Save);
    connect(delete_, &QPushButton::clicked, this, &CustomersTab::Delete);
    connect(clear, &QPushButton::clicked, this, [this] { ClearScreen(search_); });
    connect(close, &QPushButton::clicked, this, &MasterTab::closeRequested);
    connect(print_, &QPushButton::clicked, this, &CustomersTab::PrintProfile);
    connect(edit_, &QPushButton::clicked, this, &CustomersTab::EditSelected);
    // The double-click checks MST_Edit itself, because disabling edit_ in ApplyRights does not
    // stop the grid's signal.
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
        if (Can("MST_Edit")) EditSelected();
    });
    typing_ = new TypingPause(search_, [this] { Refresh(); });
    // Every radio, ALL included, reruns the search when clicked.
    for (QRadioButton* option : {onlyActive_, nonActive_, all})
        connect(option, &QRadioButton::clicked, this, &CustomersTab::Refresh);
}

// Readies the form for a new customer: the masked boxes get their templates back, Active is
// checked, the next CID is fetched, loaded_ is cleared so Save inserts, and the pictures are
// detached from any record.
void CustomersTab::Clear() {
    for (QLineEdit* box :
         {name_, fatherName_, whatsapp_, alternate_, email_, occupation_, income_, add1_, add2_})
        box->clear();
    // The mask is set again before clearing, so the box shows its blank template whatever mask it
    // held.
    cnic_->setInputMask(kCnicMask);
    cnic_->clear();
    contact_->setInputMask(kContactMask);
    contact_->clear();
    active_->setChecked(true);
    // id_ changes only if NextNumber succeeds inside Guard.
    Guard(QStringLiteral("Clear"), [this] {
        id_->setText(QString::number(
            NextNumber(ctx_.db, QStringLiteral("Customers"), QStringLiteral("CID"))));
    });
    loaded_ = false;
    for (PictureBox* box : pictures_) box->ClearRecord();
}

QWidget* CustomersTab::FirstBox() const { return name_; }

void CustomersTab::ApplyRights() {
    save_->setEnabled(Can("MST_Save"));
    delete_->setEnabled(Can("MST_Del"));
    edit_->setEnabled(Can("MST_Edit"));
    print_->setEnabled(Can("MST_Rep"));
    // Picture boxes get the same save and delete rights as the record buttons.
    for (PictureBox* box : pictures_) box->SetRights(Can("MST_Save"), Can("MST_Del"));
}

// Runs on typing pauses, on radio clicks and after each save or delete.
void CustomersTab::Refresh() {
    typing_->Searched();
    // If neither Active nor Non Active is checked, ALL must be, which gives StatusFilter::All.
    const StatusFilter filter = onlyActive_->isChecked()  ? StatusFilter::Active
                                : nonActive_->isChecked() ? StatusFilter::NonActive
                                                          : StatusFilter::All;
    const Statement s = CustomerSearch(ctx_.db.dialect(), search_->text(), filter);
    Guard(QStringLiteral("Search"), [&] { grid_->Fill(ctx_.db, s); });
}

// Marks the form as showing the saved customer number, so the next Save updates it, and sets the
// pictures to that record.
void CustomersTab::SetRecordShown(qint64 number) {
    id_->setText(QString::number(number));
    loaded_ = true;
    for (PictureBox* box : pictures_) box->SetRecord(number);
}

// Gathers the form into a CustomerInput. isNew follows loaded_, so a cleared form inserts and a
// loaded one updates.
void CustomersTab::Save() {
    CustomerInput in;
    in.number = LeadingInt(id_->text());
    in.isNew = !loaded_;
    in.name = name_->text();
    in.fatherName = fatherName_->text();
    in.cnic = MaskedText(cnic_);
    in.contact = MaskedText(contact_);
    in.whatsapp = whatsapp_->text();
    in.alternate = alternate_->text();
    in.email = email_->text();
    in.occupation = occupation_->text();
    in.monthlyIncome = income_->text();
    in.presentAddress = add1_->text();
    in.permanentAddress = add2_->text();
    in.active = active_->isChecked();
    // ConfirmSave receives the validation result; a false return stops the save before any write.
    if (!ConfirmSave(ValidateCustomer(in))) return;
    Guard(QStringLiteral("Save"), [&] {
        // The number SaveCustomer returns, not in.number, is what the form shows afterwards.
        const qint64 number = SaveCustomer(ctx_.db, in);
        SetRecordShown(number);
        StatusNote(this, QStringLiteral("Customer %1 saved").arg(number));
        // After a save, a blank email or present-address box is filled with "..."; a filled box
        // keeps its text.
        email_->setText(in.email.trimmed().isEmpty() ? QStringLiteral("...") : email_->text());
        add1_->setText(in.presentAddress.trimmed().isEmpty() ? QStringLiteral("...")
                                                             : add1_->text());
        Refresh();
    });
}

// The deletability check and the question both pass through ConfirmDelete inside the same Guard as
// the delete itself.
void CustomersTab::Delete() {
    const qint64 number = LeadingInt(id_->text());
    Guard(QStringLiteral("Delete"), [&] {
        if (!ConfirmDelete(CheckCustomerDeletable(ctx_.db, number),
                           QStringLiteral("Do you want to delete this Customer?")))
            return;
        // Only the grid is refreshed; the form still holds the deleted customer's fields.
        DeleteCustomer(ctx_.db, number);
        StatusNote(this, QStringLiteral("Customer %1 deleted").arg(number));
        Refresh();
    });
}

// row is -1 when the grid has no current cell, and then nothing loads.
void CustomersTab::EditSelected() {
    const int row = grid_->currentIndex().row();
    if (row < 0) return;
    Load(LeadingInt(grid_->Cell(row, 1)));
}

// Emits clearAllRequested before loading. If no customer has that number, the form stays as the
// listeners left it and loaded_ does not change.
void CustomersTab::Load(qint64 number) {
    emit clearAllRequested();
    Guard(QStringLiteral("Edit"), [&] {
        const auto c = LoadCustomer(ctx_.db, number);
        if (!c) return;
        name_->setText(c->name);
        fatherName_->setText(c->fatherName);
        cnic_->setText(c->cnic);
        contact_->setText(c->contact);
        whatsapp_->setText(c->whatsapp);
        alternate_->setText(c->alternate);
        email_->setText(c->email);
        occupation_->setText(c->occupation);
        income_->setText(c->monthlyIncome);
        add1_->setText(c->presentAddress);
        add2_->setText(c->permanentAddress);
        active_->setChecked(c->active);
        // Called only after the boxes are filled from a customer that was found, so loaded_ and
        // the pictures follow a real record.
        SetRecordShown(c->number);
    });
    // Outside Guard, so the name box gets focus even when the load fails or finds nothing.
    name_->setFocus();
}

void CustomersTab::PrintProfile() {
    const qint64 number = LeadingInt(id_->text());
    // When CustomerProfile returns nothing, no preview opens.
    Guard(QStringLiteral("Print Error"), [&] {
        if (const auto report = CustomerProfile(ctx_.db, ctx_.session, ctx_.dataDir, number))
            ShowReport(this, *report);
    });
}

}  // namespace vantora
