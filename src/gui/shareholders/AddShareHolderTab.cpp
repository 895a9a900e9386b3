/*
 * A form for entering, editing, deleting and printing one share holder, with three picture boxes
 * and a searchable grid of share holders. Clear prepares a new record with the next number.
 * EditSelected, or a double-click on the grid, loads the chosen row through Show. Save validates,
 * asks the user, stores the record, reloads what was stored and refreshes the grid. The loaded_
 * flag separates a new record from one read from the database: it sets the isNew flag that Save
 * passes on, and it decides whether Delete and Statement act. Saving and deleting emit
 * holdersChanged.
 */
#include "shareholders/AddShareHolderTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Session.h"
#include "common/TextNumbers.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "shareholders/HolderStatement.h"
#include "shareholders/ShareHolders.h"
#include "shareholders/StatementPeriod.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "widgets/PictureBox.h"
#include "widgets/TypingPause.h"

namespace vantora {
namespace {

// One caption and its box in a column of the form.
void AddField(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box) {
    // The caption goes in the given column and its box in the next one, so each side of the form
    // uses two grid columns.
    grid->addWidget(new QLabel(caption), row, column);
    grid->addWidget(box, row, column + 1);
}

}  // namespace

AddShareHolderTab::AddShareHolderTab(AppContext& ctx, QWidget* parent) : ShareTab(ctx, parent) {
    setObjectName(QStringLiteral("tabAddShareHolders"));
    auto* frame = new QGroupBox(QStringLiteral("Share Holder"), this);
    frame->setObjectName(QStringLiteral("fraShareHolder"));
    id_ = FormBox(frame, "txtSHID");
    // The number is never typed: Clear proposes the next one and Show puts in the loaded one.
    id_->setReadOnly(true);
    name_ = FormBox(frame, "txtName");
    fatherName_ = FormBox(frame, "txtFName");
    cnic_ = FormBox(frame, "txtCNIC");
    cnic_->setInputMask(kCnicMask);
    contact_ = FormBox(frame, "txtContact");
    contact_->setInputMask(kContactMask);
    whatsapp_ = FormBox(frame, "txtWA");
    occupation_ = FormBox(frame, "txtOccup");
    add1_ = FormBox(frame, "txtAdd1");
    add2_ = FormBox(frame, "txtAdd2");
    remarks_ = FormBox(frame, "txtRem");
    active_ = new QCheckBox(QStringLiteral("Active"), frame);
    active_->setObjectName(QStringLiteral("Check1"));
    role_ = new QComboBox(frame);  // not editable: a role is chosen, never typed
    role_->setObjectName(QStringLiteral("Combo3"));
    nominee_ = FormBox(frame, "txtNom");
    nomineeRelation_ = FormBox(frame, "txtNomRel");
    nomineeCnic_ = FormBox(frame, "txtNomCNIC");
    nomineeCnic_->setInputMask(kCnicMask);
    nomineeContact_ = FormBox(frame, "txtNomCont");
    nomineeContact_->setInputMask(kContactMask);
    // Each editable text box is paired with its column of the ShareHolders table by name, the
    // masked boxes included.
    LimitToColumns("ShareHolders", {{name_, "SHName"},
                                    {fatherName_, "FName"},
                                    {cnic_, "CNIC"},
                                    {contact_, "Contact"},
                                    {whatsapp_, "WAPN"},
                                    {occupation_, "Occupation"},
                                    {add1_, "Add1"},
                                    {add2_, "Add2"},
                                    {remarks_, "Remarks"},
                                    {nominee_, "Nominee"},
                                    {nomineeRelation_, "NomRelation"},
                                    {nomineeCnic_, "NomCNIC"},
                                    {nomineeContact_, "NomContact"}});

    auto* fields = new QGridLayout;
    const std::pair<const char*, QWidget*> left[] = {{"SHID:", id_},
                                                     {"Name:", name_},
                                                     {"F.Name:", fatherName_},
                                                     {"CNIC #", cnic_},
                                                     {"Contact #", contact_},
                                                     {"Whatsapp #", whatsapp_},
                                                     {"Occupation:", occupation_},
                                                     {"Address 1:", add1_},
                                                     {"Address 2 :", add2_},
                                                     {"Remarks:", remarks_}};
    int row = 0;
    // Left captions go to grid columns 0 and 1 and right ones to 2 and 3. The stretches below
    // share any extra width 3 to 2 between the two box columns.
    for (const auto& [caption, box] : left)
        AddField(fields, row++, 0, QString::fromUtf8(caption), box);
    const std::pair<const char*, QWidget*> right[] = {
        {"Status:", active_},     {"Role", role_},
        {"Mominee:", nominee_},   {"Relationship:", nomineeRelation_},
        {"CNIC #", nomineeCnic_}, {"Contact #", nomineeContact_}};
    row = 0;
    for (const auto& [caption, box] : right)
        AddField(fields, row++, 2, QString::fromUtf8(caption), box);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 2);

    save_ = FormButton(frame, "cmdSave", "Save");
    delete_ = FormButton(frame, "cmdDel", "Delete");
    auto* clear = FormButton(frame, "cmdClear", "Clear");
    auto* close = FormButton(frame, "cmdClose", "Close");
    print_ = FormButton(frame, "cmdReport", "Print Profile");
    statement_ = FormButton(frame, "cmdStatement", "Statement");
    statement_->setToolTip(
        QStringLiteral("The share holder's capital, deals and profit for a period"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(fields);
    frameLayout->addLayout(ButtonRow({save_, delete_, clear, close, print_, statement_}));

    auto* pictureFrame = new QGroupBox(this);
    pictureFrame->setObjectName(QStringLiteral("fraPictures"));
    auto* pictures = new QHBoxLayout(pictureFrame);
    const PictureSpec specs[] = {{9, "Picture:", "cstImg", "LDp1", "DLD1", "DelP1"},
                                 {10, "CNIC Front:", "CNICF", "LDp2", "DLD2", "DelP2"},
                                 {11, "CNIC Back:", "CNICB", "LDp3", "DLD3", "DelP3"}};
    // One picture box is made per spec. All of them are kept in pictures_, so Clear, Show and
    // ApplyRights reach each one.
    for (const PictureSpec& picture : specs) {
        auto* box = MakePictureBox(ctx_, picture, pictureFrame);
        pictures_ << box;
        pictures->addWidget(box);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 3);
    top->addWidget(pictureFrame, 2);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(
        new QLabel(QStringLiteral("Search Customer by Name, Contact or Address:"), this));
    search_ = FormBox(this, "txtCSearch");
    searchRow->addWidget(search_, 1);
    onlyActive_ = new QRadioButton(QStringLiteral("Active"), this);
    onlyActive_->setObjectName(QStringLiteral("Option4"));
    // The list starts filtered to active share holders.
    onlyActive_->setChecked(true);
    nonActive_ = new QRadioButton(QStringLiteral("Non Active"), this);
    nonActive_->setObjectName(QStringLiteral("Option5"));
    auto* all = new QRadioButton(QStringLiteral("ALL"), this);
    all->setObjectName(QStringLiteral("Option6"));
    edit_ = FormButton(this, "cmdEdit1", "Edit");
    edit_->setToolTip(QStringLiteral("Edit the selected record"));
    for (QWidget* w : std::initializer_list<QWidget*>{onlyActive_, nonActive_, all, edit_})
        searchRow->addWidget(w);
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSShrH"));
    grid_->SetColumnWidthsTwips({0, 510, 1830, 1500, 1500, 2505, 1425, 1335, 720, 0});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(searchRow);
    layout->addWidget(grid_, 1);

    EnterMovesNext({name_, fatherName_, cnic_, contact_, whatsapp_, occupation_, add1_, add2_,
                    remarks_, nominee_, nomineeRelation_, nomineeCnic_, nomineeContact_},
                   save_);
    connect(save_, &QPushButton::clicked, this, &AddShareHolderTab::Save);
    connect(delete_, &QPushButton::clicked, this, &AddShareHolderTab::Delete);
    connect(clear, &QPushButton::clicked, this, [this] {
        search_->clear();
        ClearScreen();
    });
    connect(close, &QPushButton::clicked, this, &ShareTab::closeRequested);
    connect(print_, &QPushButton::clicked, this, &AddShareHolderTab::PrintProfile);
    connect(statement_, &QPushButton::clicked, this, &AddShareHolderTab::PrintStatement);
    connect(edit_, &QPushButton::clicked, this, &AddShareHolderTab::EditSelected);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click edits only with the edit right, because the grid itself stays usable when
        // the Edit button is disabled.
        if (Can("SHL_Edit")) EditSelected();
    });
    // Typing in the search box refreshes the grid through TypingPause, while the filter options
    // refresh it at once.
    typing_ = new TypingPause(search_, [this] { Refresh(); });
    for (QRadioButton* option : {onlyActive_, nonActive_, all})
        connect(option, &QRadioButton::clicked, this, &AddShareHolderTab::Refresh);
}

void AddShareHolderTab::Clear() {
    for (QLineEdit* box : {name_, fatherName_, whatsapp_, occupation_, add1_, add2_, remarks_,
                           nominee_, nomineeRelation_})
        box->clear();
    // The masks are set again, so a masked box shows its empty mask.
    for (QLineEdit* box : {cnic_, nomineeCnic_}) {
        box->setInputMask(QString());
        box->clear();
        box->setInputMask(kCnicMask);
    }
    for (QLineEdit* box : {contact_, nomineeContact_}) {
        box->setInputMask(QString());
        box->clear();
        box->setInputMask(kContactMask);
    }
    active_->setChecked(true);
    // With loaded_ false, the next Save is stored as new, and Delete and PrintStatement return
    // without acting.
    loaded_ = false;
    for (PictureBox* box : pictures_) box->ClearRecord();
    Guard(QStringLiteral("Clear"), [this] {
        // The next number and the role list are read from the database here, so each Clear
        // proposes a fresh number.
        id_->setText(QString::number(NextShareHolderNumber(ctx_.db)));
        FillCombo(role_, RoleItems(ctx_.db));
    });
    if (role_->count() > 1) role_->setCurrentIndex(1);  // a new share holder is an investor
    // Re-enabled because Show disables the role for a loaded share holder.
    role_->setEnabled(true);
}

QWidget* AddShareHolderTab::FirstBox() const {
    return name_;
}

void AddShareHolderTab::ApplyRights() {
    save_->setEnabled(Can("SHL_Save"));
    delete_->setEnabled(Can("SHL_Del"));
    edit_->setEnabled(Can("SHL_Edit"));
    print_->setEnabled(Can("SHL_Rep"));
    // The picture boxes follow the save and delete rights of the share holder itself.
    for (PictureBox* box : pictures_) box->SetRights(Can("SHL_Save"), Can("SHL_Del"));
    UpdateRecordButtons();
}

void AddShareHolderTab::UpdateRecordButtons() {
    // A statement is of a saved share holder.
    statement_->setEnabled(loaded_ && Can("SHL_Rep"));
}

void AddShareHolderTab::Refresh() {
    typing_->Searched();
    // The third option, ALL, is the case where neither of the first two is checked.
    const StatusFilter filter = onlyActive_->isChecked()  ? StatusFilter::Active
                                : nonActive_->isChecked() ? StatusFilter::NonActive
                                                          : StatusFilter::All;
    // The search statement is built for the database's dialect from the typed text and the filter,
    // and the grid then runs it.
    const Statement s = ShareHolderSearch(ctx_.db.dialect(), search_->text(), filter);
    Guard(QStringLiteral("Search"), [&] { grid_->Fill(ctx_.db, s); });
}

void AddShareHolderTab::Show(const ShareHolderInput& holder) {
    id_->setText(QString::number(holder.number));
    name_->setText(holder.name);
    fatherName_->setText(holder.fatherName);
    cnic_->setText(holder.cnic);
    contact_->setText(holder.contact);
    whatsapp_->setText(holder.whatsapp);
    occupation_->setText(holder.occupation);
    add1_->setText(holder.address1);
    add2_->setText(holder.address2);
    remarks_->setText(holder.remarks);
    nominee_->setText(holder.nominee);
    nomineeRelation_->setText(holder.nomineeRelation);
    nomineeCnic_->setText(holder.nomineeCnic);
    nomineeContact_->setText(holder.nomineeContact);
    active_->setChecked(holder.active);
    // findText gives -1 when the stored role has no item, which leaves the combo with no current
    // role.
    const int roleIndex = role_->findText(RoleItem(ctx_.db, holder.role));
    role_->setCurrentIndex(roleIndex);
    role_->setEnabled(false);  // roles change on the percentage tab
    loaded_ = true;
    // The pictures are bound to this share holder's number, and UpdateRecordButtons can enable
    // Statement now that loaded_ is set.
    for (PictureBox* box : pictures_) box->SetRecord(holder.number);
    UpdateRecordButtons();
}

void AddShareHolderTab::Save() {
    // An empty number box is filled with the next number now; if reading that number fails,
    // nothing is saved.
    if (id_->text().trimmed().isEmpty() && !Guard(QStringLiteral("Save"), [this] {
            id_->setText(QString::number(NextShareHolderNumber(ctx_.db)));
        }))
        return;
    ShareHolderInput in;
    in.number = LeadingInt(id_->text());
    // A share holder shown from the database is updated; anything else is stored as new.
    in.isNew = !loaded_;
    in.name = name_->text();
    in.fatherName = fatherName_->text();
    in.cnic = MaskedText(cnic_);
    in.contact = MaskedText(contact_);
    in.whatsapp = whatsapp_->text();
    in.occupation = occupation_->text();
    in.address1 = add1_->text();
    in.address2 = add2_->text();
    in.remarks = remarks_->text();
    in.nominee = nominee_->text();
    in.nomineeRelation = nomineeRelation_->text();
    in.nomineeCnic = MaskedText(nomineeCnic_);
    in.nomineeContact = MaskedText(nomineeContact_);
    in.active = active_->isChecked();
    in.role = RoleFromItem(role_->currentText());
    // Validation runs before the question, so the user is asked only about a record that passes.
    if (!Passes(QStringLiteral("Save"), [&] { return ValidateShareHolder(ctx_.db, in); })) return;
    if (!Messages::Ask(this, QStringLiteral("Save"),
                       QStringLiteral("Do you want to save this record?"), true))
        return;
    Guard(QStringLiteral("Save"), [&] {
        // Reloading through Show sets loaded_, so saving again updates this same share holder
        // instead of adding another.
        const qint64 number = SaveShareHolder(ctx_.db, ctx_.session, in);
        // The form shows what was stored ("..." for the blanks), as a loaded share holder.
        if (const auto saved = LoadShareHolder(ctx_.db, number)) Show(*saved);
        StatusNote(this, QStringLiteral("Share holder %1 saved").arg(number));
        Refresh();
        // Emitted after the grid here has been refreshed, so listeners see the stored change.
        emit holdersChanged();
    });
}

void AddShareHolderTab::Delete() {
    if (!loaded_) return;  // nothing saved is shown
    const qint64 number = LeadingInt(id_->text());
    Guard(QStringLiteral("Delete"), [&] {
        // A non-empty result is the reason the share holder cannot be removed. It is shown to the
        // user, and nothing is deleted.
        if (const auto inUse = CheckShareHolderDeletable(ctx_.db, number)) {
            Messages::Refuse(this, *inUse);
            return;
        }
        if (!Messages::Ask(this, QStringLiteral("Delete"),
                           QStringLiteral("Do you want to delete this Share Holder?")))
            return;
        DeleteShareHolder(ctx_.db, number);
        StatusNote(this, QStringLiteral("Share holder %1 deleted").arg(number));
        // Every tab is cleared after a delete, so none keeps showing the removed share holder.
        ClearAllTabs();
        Refresh();
        emit holdersChanged();
    });
}

void AddShareHolderTab::EditSelected() {
    const int row = grid_->currentIndex().row();
    // row is -1 when the grid has no current index, so nothing happens without a selection.
    if (row < 0) return;
    const qint64 number = LeadingInt(grid_->Cell(row, 1));
    // Every tab is cleared first, so if loading finds nothing the form stays empty rather than
    // showing the previous share holder.
    ClearAllTabs();
    Guard(QStringLiteral("Edit"), [&] {
        if (const auto holder = LoadShareHolder(ctx_.db, number)) Show(*holder);
    });
    name_->setFocus();
}

void AddShareHolderTab::PrintProfile() {
    // The profile uses whatever number the box shows, and a preview opens only when rptSHProfile
    // returns a report.
    const qint64 number = LeadingInt(id_->text());
    Guard(QStringLiteral("Print Error"), [&] {
        if (const auto report = rptSHProfile(ctx_.db, ctx_.session, ctx_.dataDir, number))
            ShowReport(this, *report);
    });
}

void AddShareHolderTab::PrintStatement() {
    if (!loaded_) return;
    const qint64 number = LeadingInt(id_->text());
    // Choose returns nothing when the user cancels; otherwise first and second are the start and
    // end of the period.
    const auto period = StatementPeriod::Choose(this);
    if (!period) return;
    Guard(QStringLiteral("Print Error"), [&] {
        // The statement is worked out before the report is built, inside the same Guard, so if
        // either step throws, ShowReport is not reached.
        const HolderStatement statement =
            BuildHolderStatement(ctx_.db, number, period->first, period->second);
        ShowReport(this, rptSHStatement(ctx_.db, ctx_.session, ctx_.dataDir, statement));
    });
}

}  // namespace vantora
