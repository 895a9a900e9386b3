/*
 * Builds the reports tab: a bank, a date range and an entry type make up a BankReportCriteria.
 * That one set of criteria drives three outputs: the on-screen list from QryDes, the printed
 * statement from rptBankStat, and an export of whatever the grid is showing. Changing the bank or
 * the type refreshes the list at once, while the dates take effect on Show List.
 */
#include "accounts/frmBankReportsTab.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "accounts/BankRegister.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/GridExport.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// A radio button with its caption and an object name, so the controls can be found by name.
QRadioButton* Option(QWidget* parent, const char* name, const char* caption) {
    auto* option = new QRadioButton(QLatin1String(caption), parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

// A date editor set up with the shared date-picker settings.
QDateEdit* DatePicker(QWidget* parent, const char* name) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    SetupDatePicker(picker);
    return picker;
}

}  // namespace

frmBankReportsTab::frmBankReportsTab(AppContext& ctx, qint64& currentBank, QWidget* parent)
    : frmBankTab(ctx, currentBank, parent) {
    setObjectName(QStringLiteral("tabReports"));
    auto* frame = new QGroupBox(QStringLiteral("Criteria"), this);
    frame->setObjectName(QStringLiteral("Frame3"));
    bank_ = new QComboBox(frame);  // not editable: a bank is chosen, never typed
    bank_->setObjectName(QStringLiteral("Combo3"));
    from_ = DatePicker(frame, "DT1");
    to_ = DatePicker(frame, "DT2");
    all_ = Option(frame, "Option1", "All");
    all_->setChecked(true);
    deposits_ = Option(frame, "Option2", "Deposite");
    withdrawals_ = Option(frame, "Option3", "Withdrawal");
    // The group keeps the three options exclusive, and a click on any of them reloads the list.
    auto* kinds = new QButtonGroup(this);
    auto* kindRow = new QHBoxLayout;
    for (QRadioButton* option : {all_, deposits_, withdrawals_}) {
        kinds->addButton(option);
        kindRow->addWidget(option);
        connect(option, &QRadioButton::clicked, this, &frmBankReportsTab::Refresh);
    }
    kindRow->addStretch();
    show_ = FormButton(frame, "Command12", "Show List");
    report_ = FormButton(frame, "Command13", "Report");
    export_ = FormButton(frame, "Command19", "Export to Excel");
    progress_ = new QProgressBar(frame);
    progress_->setObjectName(QStringLiteral("PG"));
    // Stays hidden until Export hands it to ExportGridToExcel.
    progress_->hide();

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel(QStringLiteral("Bank :"), frame), 0, 0);
    // The bank list spans columns 1 to 3, across both date columns.
    fields->addWidget(bank_, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("From Date:"), frame), 1, 0);
    fields->addWidget(from_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("To Date:"), frame), 1, 2);
    fields->addWidget(to_, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Transaction Type:"), frame), 2, 0);
    fields->addLayout(kindRow, 2, 1, 1, 3);
    fields->addLayout(ButtonRow({show_, report_, export_}), 3, 1, 1, 3);
    fields->addWidget(progress_, 4, 0, 1, 4);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSR"));
    grid_->SetColumnWidthsTwips({0, 525, 1500, 7095, 1395, 1395, 1395});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(grid_, 1);

    // Fires on programmatic changes too, so Prepare blocks it while the list is refilled.
    connect(bank_, &QComboBox::currentIndexChanged, this, &frmBankReportsTab::Refresh);
    connect(show_, &QPushButton::clicked, this, &frmBankReportsTab::Refresh);
    connect(report_, &QPushButton::clicked, this, &frmBankReportsTab::PrintReport);
    connect(export_, &QPushButton::clicked, this, &frmBankReportsTab::Export);
}

void frmBankReportsTab::Clear() {
    // Resets only the type option; the list is not refreshed until something else triggers it.
    all_->setChecked(true);
}

void frmBankReportsTab::Prepare() {
    {
        // Without the blocker, each change while the list is filled would run Refresh; instead
        // Refresh runs once at the end.
        const QSignalBlocker quiet(bank_);
        Guard(QStringLiteral("Bank"), [this] { FillCombo(bank_, BankListItems(ctx_.db)); });
    }
    const QDate today = QDate::currentDate();
    // The period starts on the 1st of this month; on the 15th, for example, it runs from the 1st
    // to the 15th.
    from_->setDate(QDate(today.year(), today.month(), 1));
    to_->setDate(today);
    Refresh();
}

void frmBankReportsTab::ApplyRights() {
    const bool reports = Can("Acc_B_R");
    // All three buttons hang on the single Acc_B_R right.
    for (QPushButton* button : {show_, report_, export_}) button->setEnabled(reports);
}

QWidget* frmBankReportsTab::FirstBox() const {
    return bank_;
}

BankReportCriteria frmBankReportsTab::Criteria() const {
    BankReportCriteria c;
    // The bank key is parsed from the item text, and the text itself is kept alongside it for the
    // report.
    c.bank = BankFromItem(bank_->currentText());
    c.bankItem = bank_->currentText();
    c.from = from_->date();
    c.to = to_->date();
    // All is the fallback whenever neither Deposits nor Withdrawals is checked.
    c.filter = deposits_->isChecked()      ? BankEntryFilter::Deposits
               : withdrawals_->isChecked() ? BankEntryFilter::Withdrawals
                                           : BankEntryFilter::All;
    return c;
}

void frmBankReportsTab::Refresh() {
    const BankReportCriteria criteria = Criteria();
    // The list loads even without Acc_B_R, for example on a bank or option change, but FillGrid's
    // last flag follows that right.
    Guard(QStringLiteral("Error"), [&] { FillGrid(grid_, QryDes(criteria), Can("Acc_B_R")); });
}

void frmBankReportsTab::PrintReport() {
    Report report;
    const BankReportCriteria criteria = Criteria();
    if (!Guard(QStringLiteral("Error"), [&] {
            // Today's date is passed in along with the criteria.
            report =
                rptBankStat(ctx_.db, ctx_.session, ctx_.dataDir, criteria, QDate::currentDate());
        }))
        return;
    ShowReport(this, report);
}

void frmBankReportsTab::Export() {
    // Exports what the grid holds now, so it reflects the last refresh rather than the current
    // criteria. The window title is passed as its name.
    ExportGridToExcel(this, grid_, progress_, window()->windowTitle());
}

}  // namespace vantora
