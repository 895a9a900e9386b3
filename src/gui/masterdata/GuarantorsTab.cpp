/*
 * Runs the guarantor register: a form, three document picture boxes, and a grid searched from the
 * search box's text. Clear fetches the next GNID and marks the form unloaded, so the next Save
 * inserts. Load and a successful Save both call SetRecordShown, which sets loaded_ so later saves
 * update and points the picture boxes at that number. Each database call runs inside Guard under a
 * title, and the buttons and picture actions follow the MST_ rights from Can.
 */
#include "masterdata/GuarantorsTab.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

GuarantorsTab::GuarantorsTab(AppContext& ctx, QWidget* parent) : MasterTab(ctx, parent) {
    setObjectName(QStringLiteral("tabGuarantors"));
    auto* frame = new QGroupBox(QStringLiteral("Guarantors"), this);
    frame->setObjectName(QStringLiteral("fraGuarantors"));
    auto* form = new QFormLayout;
    id_ = FormBox(frame, "txtGID");
    // The GNID is never typed: it comes from Clear or from a loaded or saved record.
    id_->setReadOnly(true);
    name_ = FormBox(frame, "txtGName");
    fatherName_ = FormBox(frame, "txtGFName");
    cnic_ = FormBox(frame, "txtGCNIC");
    cnic_->setInputMask(kCnicMask);
    contact_ = FormBox(frame, "txtGContact");
    contact_->setInputMask(kContactMask);
    whatsapp_ = FormBox(frame, "txtGWA");
    occupation_ = FormBox(frame, "txtGOccup");
    address_ = FormBox(frame, "txtGAdd");
    // Pairs each box with its column of the Guarantors table; id_ is not in the list.
    LimitToColumns("Guarantors", {{name_, "GName"}, {fatherName_, "FName"}, {cnic_, "CNIC"}, {contact_, "Contact"},
                                  {whatsapp_, "WAPN"}, {occupation_, "Occupation"}, {address_, "Add"}});
    form->addRow(QStringLiteral("GID:"), id_);
    form->addRow(QStringLiteral("Name:"), name_);
    form->addRow(QStringLiteral("F.Name:"), fatherName_);
    form->addRow(QStringLiteral("CNIC #"), cnic_);
    form->addRow(QStringLiteral("Contact #"), contact_);
    form->addRow(QStringLiteral("Whatsapp #"), whatsapp_);
    form->addRow(QStringLiteral("Occupation:"), occupation_);
    form->addRow(QStringLiteral("Address:"), address_);
    save_ = FormButton(frame, "cmdSave2", "Save");
    delete_ = FormButton(frame, "cmdDel2", "Delete");
    auto* clear = FormButton(frame, "cmdClear2", "Clear");
    auto* close = FormButton(frame, "cmdClose2", "Close");
    print_ = FormButton(frame, "cmdRep2", "Print Profile");
    form->addRow(ButtonRow({save_, delete_, clear, close, print_}));

    auto* pictures = new QGridLayout;
    // Guarantor pictures use kinds 5 to 7.
    const PictureSpec specs[] = {{5, "Picture:", "grtImg", "GLDp1", "GDLD1", "GDelP1"},
                                 {6, "CNIC Front:", "GCNICF", "GLDp2", "GDLD2", "GDelP2"},
                                 {7, "CNIC Back:", "GCNICB", "GLDp3", "GDLD3", "GDelP3"}};
    int i = 0;
    for (const PictureSpec& picture : specs) {
        auto* box = MakePictureBox(ctx_, picture, frame);
        pictures_ << box;
        // i/2 and i%2 place two boxes per row, so the third box (i = 2) sits alone at row 1,
        // column 0.
        pictures->addWidget(box, i / 2, i % 2);
        ++i;
    }
    auto* top = new QHBoxLayout(frame);
    top->addLayout(form, 3);
    top->addLayout(pictures, 4);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(
        new QLabel(QStringLiteral("Search Customer by Name, Contact or Address:"), this));
    search_ = FormBox(this, "txtGSearch");
    searchRow->addWidget(search_, 1);
    edit_ = FormButton(this, "cmdEdit2", "Edit");
    edit_->setToolTip(QStringLiteral("Edit the selected record"));
    searchRow->addWidget(edit_);
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSGR"));
    // Widths are given in twips; column 1 holds the GNID that EditSelected reads.
    grid_->SetColumnWidthsTwips({0, 700, 2600, 1900, 1500, 1500, 3600});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(searchRow);
    layout->addWidget(grid_, 1);

    // Enter walks the boxes in this order and ends on Save.
    EnterMovesNext({name_, fatherName_, cnic_, contact_, whatsapp_, occupation_, address_}, save_);
    connect(save_, &QPushButton::clicked, this, &GuarantorsTab::Save);
    connect(delete_, &QPushButton::clicked, this, &GuarantorsTab::Delete);
    connect(clear, &QPushButton::clicked, this, [this] { ClearScreen(search_); });
    connect(close, &QPushButton::clicked, this, &MasterTab::closeRequested);
    connect(print_, &QPushButton::clicked, this, &GuarantorsTab::PrintProfile);
    connect(edit_, &QPushButton::clicked, this, &GuarantorsTab::EditSelected);
    // The double-click checks MST_Edit itself, because disabling edit_ does not stop the grid's
    // signal.
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
        if (Can("MST_Edit")) EditSelected();
    });
    // With no status radios, only the search text drives Refresh.
    typing_ = new TypingPause(search_, [this] { Refresh(); });
}

// Readies the form for a new guarantor: the masked boxes get their templates back, the next GNID
// is fetched, loaded_ is cleared so Save inserts, and the pictures are detached.
void GuarantorsTab::Clear() {
    for (QLineEdit* box : {name_, fatherName_, whatsapp_, occupation_, address_}) box->clear();
    // The mask is set again before clearing, so the box shows its blank template whatever mask it
    // held.
    cnic_->setInputMask(kCnicMask);
    cnic_->clear();
    contact_->setInputMask(kContactMask);
    contact_->clear();
    // id_ changes only if NextNumber succeeds inside Guard.
    Guard(QStringLiteral("Clear"), [this] {
        id_->setText(QString::number(
            NextNumber(ctx_.db, QStringLiteral("Guarantors"), QStringLiteral("GNID"))));
    });
    loaded_ = false;
    for (PictureBox* box : pictures_) box->ClearRecord();
}

QWidget* GuarantorsTab::FirstBox() const { return name_; }

void GuarantorsTab::ApplyRights() {
    save_->setEnabled(Can("MST_Save"));
    delete_->setEnabled(Can("MST_Del"));
    edit_->setEnabled(Can("MST_Edit"));
    print_->setEnabled(Can("MST_Rep"));
    // Picture boxes get the same save and delete rights as the record buttons.
    for (PictureBox* box : pictures_) box->SetRights(Can("MST_Save"), Can("MST_Del"));
}

void GuarantorsTab::Refresh() {
    typing_->Searched();
    // The search takes only the text; there is no status filter here.
    const Statement s = GuarantorSearch(ctx_.db.dialect(), search_->text());
    Guard(QStringLiteral("Search"), [&] { grid_->Fill(ctx_.db, s); });
}

// Marks the form as showing the saved guarantor number, so the next Save updates it, and sets the
// pictures to that record.
void GuarantorsTab::SetRecordShown(qint64 number) {
    id_->setText(QString::number(number));
    loaded_ = true;
    for (PictureBox* box : pictures_) box->SetRecord(number);
}

void GuarantorsTab::Save() {
    GuarantorInput in;
    in.number = LeadingInt(id_->text());
    // isNew follows loaded_: a cleared form inserts and a loaded one updates.
    in.isNew = !loaded_;
    in.name = name_->text();
    in.fatherName = fatherName_->text();
    in.cnic = MaskedText(cnic_);
    in.contact = MaskedText(contact_);
    in.whatsapp = whatsapp_->text();
    in.occupation = occupation_->text();
    in.address = address_->text();
    // ConfirmSave receives the validation result; a false return stops the save before any write.
    if (!ConfirmSave(ValidateGuarantor(in))) return;
    Guard(QStringLiteral("Save"), [&] {
        // The number SaveGuarantor returns is what the form shows afterwards; the boxes keep their
        // typed text.
        const qint64 number = SaveGuarantor(ctx_.db, in);
        SetRecordShown(number);
        StatusNote(this, QStringLiteral("Guarantor %1 saved").arg(number));
        Refresh();
    });
}

void GuarantorsTab::Delete() {
    const qint64 number = LeadingInt(id_->text());
    Guard(QStringLiteral("Delete"), [&] {
        // The deletability check and the question both pass through ConfirmDelete inside the same
        // Guard as the delete itself.
        if (!ConfirmDelete(CheckGuarantorDeletable(ctx_.db, number),
                           QStringLiteral("Do you want to delete this Guarantor?")))
            return;
        // Only the grid is refreshed; the form still holds the deleted guarantor's fields.
        DeleteGuarantor(ctx_.db, number);
        StatusNote(this, QStringLiteral("Guarantor %1 deleted").arg(number));
        Refresh();
    });
}

void GuarantorsTab::EditSelected() {
    const int row = grid_->currentIndex().row();
    // row is -1 when the grid has no current cell, and then nothing loads.
    if (row < 0) return;
    Load(LeadingInt(grid_->Cell(row, 1)));
}

void GuarantorsTab::Load(qint64 number) {
    // Emits clearAllRequested before loading. If no guarantor has that number, the form stays as
    // the listeners left it and loaded_ does not change.
    emit clearAllRequested();
    Guard(QStringLiteral("Edit"), [&] {
        const auto g = LoadGuarantor(ctx_.db, number);
        if (!g) return;
        name_->setText(g->name);
        fatherName_->setText(g->fatherName);
        cnic_->setText(g->cnic);
        contact_->setText(g->contact);
        whatsapp_->setText(g->whatsapp);
        occupation_->setText(g->occupation);
        address_->setText(g->address);
        // Called only after the boxes are filled from a guarantor that was found.
        SetRecordShown(g->number);
    });
    // Outside Guard, so the name box gets focus even when the load fails.
    name_->setFocus();
}

void GuarantorsTab::PrintProfile() {
    const qint64 number = LeadingInt(id_->text());
    // When GuarantorProfile returns nothing, no preview opens.
    Guard(QStringLiteral("Print Error"), [&] {
        if (const auto report = GuarantorProfile(ctx_.db, ctx_.session, ctx_.dataDir, number))
            ShowReport(this, *report);
    });
}

}  // namespace vantora
