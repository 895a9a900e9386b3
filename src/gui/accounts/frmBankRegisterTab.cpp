/*
 * Builds the tab that adds, updates and deletes banks and prints the bank list report. The form
 * takes the next code for a new bank, and a double click on the grid loads a bank into it. Loading
 * a bank also makes it the shared current bank, which is the one Delete removes. Every save or
 * delete refills the grid and emits booksChanged.
 */
#include "accounts/frmBankRegisterTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/BankRegister.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {

frmBankRegisterTab::frmBankRegisterTab(AppContext& ctx, qint64& currentBank, QWidget* parent)
    : frmBankTab(ctx, currentBank, parent) {
    setObjectName(QStringLiteral("tabBank"));
    auto* frame = new QGroupBox(QStringLiteral("Bank Account Details"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    code_ = FormBox(frame, "Text1");
    // The code is never typed; it comes from NextBankCode, from SaveBank's result, or from a
    // loaded bank.
    code_->setReadOnly(true);
    name_ = FormBox(frame, "Text2");
    accountNo_ = FormBox(frame, "Text3");
    accountTitle_ = FormBox(frame, "Text11");
    contact_ = FormBox(frame, "Text4");
    // Each box is capped by the named column of the Bank table.
    LimitToColumns(
        "Bank",
        {{name_, "Name"}, {accountNo_, "AccNo"}, {accountTitle_, "AccTitle"}, {contact_, "PNO"}});
    save_ = FormButton(frame, "Command1", "Save");
    auto* clear = FormButton(frame, "Command2", "Clear");
    delete_ = FormButton(frame, "Command3", "Delete");
    report_ = FormButton(frame, "Command4", "Report");

    auto* fields = new QGridLayout(frame);
    const std::pair<const char*, QLineEdit*> rows[] = {{"Code:", code_},
                                                       {"Name:", name_},
                                                       {"Account No.", accountNo_},
                                                       {"Acc. Title:", accountTitle_},
                                                       {"Contact #:", contact_}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        fields->addWidget(new QLabel(QLatin1String(caption), frame), row, 0);
        fields->addWidget(box, row++, 1);
    }
    fields->addLayout(ButtonRow({save_, clear, delete_, report_}), row, 1);
    fields->setColumnStretch(1, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("GRDs"));
    // Seven columns in twips; the first is zero wide, and column 1 holds the bank code that
    // LoadRow reads.
    grid_->SetColumnWidthsTwips({0, 600, 2700, 3345, 3000, 2100, 1995});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(grid_, 1);

    // Enter moves through the name, account number, title and contact boxes, then on to Save.
    EnterMovesNext({name_, accountNo_, accountTitle_, contact_}, save_);
    connect(save_, &QPushButton::clicked, this, &frmBankRegisterTab::Save);
    connect(delete_, &QPushButton::clicked, this, &frmBankRegisterTab::Delete);
    connect(report_, &QPushButton::clicked, this, &frmBankRegisterTab::PrintReport);
    connect(clear, &QPushButton::clicked, this, [this] { ClearScreen(); });
    connect(grid_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { LoadRow(index.row()); });
}

void frmBankRegisterTab::NewBank() {
    for (QLineEdit* box : {code_, name_, accountNo_, accountTitle_, contact_}) box->clear();
    isNew_ = true;
    // The code box is emptied first, so if fetching the next code fails it stays blank.
    Guard(QStringLiteral("Clear"),
          [this] { code_->setText(QString::number(NextBankCode(ctx_.db))); });
}

void frmBankRegisterTab::Clear() {
    NewBank();
}

void frmBankRegisterTab::ApplyRights() {
    save_->setEnabled(Can("Acc_B_S"));
    delete_->setEnabled(Can("Acc_B_D"));
    report_->setEnabled(Can("Acc_B_R"));
    canEdit_ = Can("Acc_B_E");
}

void frmBankRegisterTab::Refresh() {
    // The list is refilled only while there is a bank: the last one deleted stays in sight until
    // the screen is opened again.
    Guard(QStringLiteral("Bank"), [this] {
        // Keeps the grid only when it already has rows and no bank is left; an empty grid is
        // filled even with no banks.
        if (grid_->model()->rowCount() > 0 && BankListItems(ctx_.db).isEmpty()) return;
        FillGrid(grid_, BankList(), true);
    });
}

QWidget* frmBankRegisterTab::FirstBox() const {
    return name_;
}

void frmBankRegisterTab::Save() {
    BankInput in;
    in.code = code_->text();
    in.isNew = isNew_;
    in.name = name_->text();
    in.accountNo = accountNo_->text();
    in.accountTitle = accountTitle_->text();
    in.contact = contact_->text();
    // This check needs no database, so it runs before the confirmation question and outside Guard.
    if (const auto refusal = ValidateBank(in)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    if (!Messages::Ask(this, QStringLiteral("Add Bank"),
                       QStringLiteral("Do you want to add this Bank?")))
        return;
    Guard(QStringLiteral("Add Bank"), [&] {
        const qint64 code = SaveBank(ctx_.db, in);
        StatusNote(this, QStringLiteral("Bank %1 saved").arg(code));
        code_->setText(QString::number(code));
        isNew_ = false;  // a second Save updates the bank just added
        Refresh();
        emit booksChanged();
    });
}

void frmBankRegisterTab::Delete() {
    Guard(QStringLiteral("Bank"), [this] {
        // Delete works on the shared current bank, not on the code in the box, so it does nothing
        // useful until a bank has been chosen somewhere.
        if (const auto refusal = CheckBankDeletable(ctx_.db, currentBank_)) {
            Messages::Refuse(this, *refusal);
            return;
        }
        DeleteBank(ctx_.db, currentBank_);
        StatusNote(this, QStringLiteral("Bank %1 deleted").arg(currentBank_));
        // Resetting to 0 means the next Delete has no bank until the user chooses one again.
        currentBank_ = 0;
        NewBank();
        Refresh();
        emit booksChanged();
    });
}

void frmBankRegisterTab::PrintReport() {
    Report report;
    // If building the report fails, Guard reports it and no preview opens.
    if (!Guard(QStringLiteral("Error"),
               [&] { report = rptBank(ctx_.db, ctx_.session, ctx_.dataDir); }))
        return;
    ShowReport(this, report);
}

void frmBankRegisterTab::LoadRow(int row) {
    // Without the Acc_B_E right, a double click does nothing.
    if (!canEdit_) return;
    const qint64 code = grid_->Cell(row, 1).toLongLong();
    Guard(QStringLiteral("Bank"), [&] {
        const auto bank = LoadBank(ctx_.db, code);
        if (!bank) return;
        code_->setText(bank->code);
        name_->setText(bank->name);
        accountNo_->setText(bank->accountNo);
        accountTitle_->setText(bank->accountTitle);
        contact_->setText(bank->contact);
        isNew_ = false;
        // Makes the loaded bank the shared current bank, which Delete then acts on.
        currentBank_ = code;
    });
}

}  // namespace vantora
