/*
 * Builds the "Search and Report" tab: a criteria group with a date range, a customer text box and
 * combo, and five status radio buttons, together with Report, Change Status, Schedule and Close
 * buttons above a grid. A change of date, status or chosen customer refreshes the grid. Typing in
 * the customer text instead refills the combo after a pause and then refreshes once. Filter
 * gathers the criteria into one DealFilter, which both the grid and the printed report use.
 * ChangeStatus and Schedule read the current grid row through the column constants.
 */
#include "deals/DealSearchTab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/TextNumbers.h"
#include "data/Database.h"
#include "deals/DealReports.h"
#include "deals/DealRights.h"
#include "deals/DealStatus.h"
#include "masterdata/FormParts.h"
#include "recovery/RecoveryPrints.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "widgets/TypingPause.h"

namespace vantora {
namespace {

// The grid's columns after "S.NO": the deal, its date, customer, name, contact, dealer, product,
// price, down payment, months, installment, status text and status code.
constexpr int kDealColumn = 1;
// The column holding the numeric status code; ChangeStatus reads it as an integer and passes it on
// with the row.
constexpr int kStatusColumn = 13;

}  // namespace

DealSearchTab::DealSearchTab(AppContext& ctx, QWidget* parent) : DealTab(ctx, parent) {
    setObjectName(QStringLiteral("tabDealSearch"));
    auto* criteria = new QGroupBox(QStringLiteral("Criterai"), this);
    criteria->setObjectName(QStringLiteral("fraCriteria"));
    from_ = new QDateEdit(criteria);
    from_->setObjectName(QStringLiteral("DTP1"));
    to_ = new QDateEdit(criteria);
    to_->setObjectName(QStringLiteral("DTP2"));
    for (QDateEdit* date : {from_, to_}) {
        SetupDatePicker(date);
        date->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    customerText_ = FormBox(criteria, "Text1");
    customer_ = new QComboBox(criteria);  // chosen from, never typed into
    customer_->setObjectName(QStringLiteral("Combo2"));
    customer_->setMinimumWidth(220);
    // Object name and caption pairs. Their order must match the kinds array in Filter, because the
    // index of the checked button picks the status.
    const char* options[][2] = {{"Option1", "Running"},
                                {"Option2", "Completed"},
                                {"Option3", "Defaulted"},
                                {"Option4", "Cancelled"},
                                {"Option5", "ALL"}};
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(QStringLiteral("Deal Status:"), criteria));
    // The buttons share one parent and are auto-exclusive, so exactly one of them is checked at
    // any time.
    for (const auto& option : options) {
        auto* button = new QRadioButton(QLatin1String(option[1]), criteria);
        button->setObjectName(QLatin1String(option[0]));
        statuses_ << button;
        statusRow->addWidget(button);
        connect(button, &QRadioButton::clicked, this, &DealSearchTab::Refresh);
    }
    statusRow->addStretch(1);
    // ALL is checked at the start. setChecked does not emit clicked, so this does not refresh the
    // grid.
    statuses_.last()->setChecked(true);
    report_ = FormButton(criteria, "cmdRep2", "Report");
    changeStatus_ = FormButton(criteria, "cmdSTChange", "Change Status");
    schedule_ = FormButton(criteria, "cmdSchedule", "Installment Schedule");
    auto* close = FormButton(criteria, "cmdclose2", "Close");

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("From Date:"), criteria), 0, 0);
    fields->addWidget(from_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("To Date:"), criteria), 0, 2);
    fields->addWidget(to_, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Customer:"), criteria), 1, 0);
    fields->addWidget(customerText_, 1, 1);
    fields->addWidget(customer_, 1, 2, 1, 2);
    fields->addLayout(statusRow, 2, 0, 1, 4);
    // The spacer in column 4 takes the extra width, so the fields stay packed at the left.
    fields->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    fields->setColumnStretch(4, 1);
    auto* criteriaLayout = new QHBoxLayout(criteria);
    criteriaLayout->addLayout(fields, 1);
    criteriaLayout->addLayout(ButtonRow({report_, changeStatus_, schedule_, close}));

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSDeal2"));
    grid_->SetColumnWidthsTwips(
        {0, 700, 1400, 600, 2200, 1700, 2200, 2200, 1200, 1200, 800, 1100, 1100, 0});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);

    for (QDateEdit* date : {from_, to_})
        connect(date, &QDateEdit::dateChanged, this, &DealSearchTab::Refresh);
    // Typing refills the customer combo rather than the grid. FillCustomers then refreshes the
    // grid itself.
    typing_ = new TypingPause(customerText_, [this] { FillCustomers(); });
    // FillCustomers blocks this signal while it refills the combo, so a refill causes one refresh
    // instead of one per change.
    connect(customer_, &QComboBox::currentIndexChanged, this, &DealSearchTab::Refresh);
    connect(report_, &QPushButton::clicked, this, &DealSearchTab::Report);
    connect(changeStatus_, &QPushButton::clicked, this, &DealSearchTab::ChangeStatus);
    connect(schedule_, &QPushButton::clicked, this, &DealSearchTab::Schedule);
    connect(close, &QPushButton::clicked, this, &DealTab::closeRequested);
}

void DealSearchTab::Clear() {
    const QDate today = QDate::currentDate();
    // All four boxes are blocked until the function returns. Without the blockers, clearing would
    // start up to four refreshes and a customer fill; instead MarkStale does a single refresh.
    const QSignalBlocker blockFrom(from_);
    const QSignalBlocker blockTo(to_);
    from_->setDate(DealListStart(today));
    to_->setDate(today);
    const QSignalBlocker blockText(customerText_);
    const QSignalBlocker blockCustomer(customer_);
    customerText_->clear();
    customer_->clear();
    MarkStale();
}

void DealSearchTab::ApplyRights() {
    report_->setEnabled(CanSeeDealReports(ctx_.session));
    changeStatus_->setEnabled(CanEditDeal(ctx_.session));
    // The schedule is printed under the report right, not the edit right.
    schedule_->setEnabled(CanSeeDealReports(ctx_.session));
}

QWidget* DealSearchTab::FirstBox() const {
    return customerText_;
}

DealFilter DealSearchTab::Filter() const {
    DealFilter filter;
    filter.from = from_->date();
    filter.to = to_->date();
    filter.customer = CustomerOfChoice(customer_->currentText());
    const DealStatusFilter kinds[] = {DealStatusFilter::Running, DealStatusFilter::Completed,
                                      DealStatusFilter::Defaulted, DealStatusFilter::Cancelled,
                                      DealStatusFilter::All};
    // The checked button's index i picks kinds[i]. For example, with "Defaulted" checked (index 2)
    // the filter gets DealStatusFilter::Defaulted.
    for (int i = 0; i < statuses_.size(); ++i)
        if (statuses_[i]->isChecked()) filter.status = kinds[i];
    return filter;
}

void DealSearchTab::Refresh() {
    // The statement is built from the filter alone; the database is only reached when FillGrid
    // runs it inside Guard.
    const Statement rows = DealSearchGrid(Filter());
    Guard(QStringLiteral("Search and Report"),
          [&] { FillGrid(grid_, rows, CanSeeDealReports(ctx_.session)); });
}

void DealSearchTab::FillCustomers() {
    typing_->Searched();
    Guard(QStringLiteral("Customer"), [this] {
        // The choices are read before the combo is blocked. If the query throws, the combo keeps
        // its old items.
        const QStringList choices = DealCustomerChoices(ctx_.db, customerText_->text());
        const QSignalBlocker block(customer_);
        FillCombo(customer_, choices);
    });
    // Runs even when the customer query failed, so the grid always follows the combo's current
    // text.
    Refresh();
}

void DealSearchTab::Report() {
    if (!CanSeeDealReports(ctx_.session)) return;
    Guard(QStringLiteral("Report"), [this] {
        // The report takes the same Filter as the grid, and the combo's text as its customer
        // caption.
        ShowReport(this, rptDealsList(ctx_.db, ctx_.session, ctx_.dataDir, Filter(),
                                      customer_->currentText()));
    });
}

void DealSearchTab::Schedule() {
    if (!CanSeeDealReports(ctx_.session)) return;
    const int row = grid_->currentIndex().row();
    // Deal 0 is passed when no row is current.
    PrintInstallmentSchedule(this, ctx_, row < 0 ? 0 : LeadingInt(grid_->Cell(row, kDealColumn)));
}

void DealSearchTab::ChangeStatus() {
    if (!CanEditDeal(ctx_.session)) return;
    // An empty grid has no deal to change.
    if (grid_->model()->rowCount() == 0) return;
    const int row = std::max(grid_->currentIndex().row(), 0);  // the first row until one is chosen
    const int status = static_cast<int>(LeadingInt(grid_->Cell(row, kStatusColumn)));
    // CheckStatusChangeable decides from the status code alone; when it returns a refusal, the
    // refusal is shown and no signal is sent.
    if (const auto refusal = CheckStatusChangeable(status)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    // Deal, date, name, contact, dealer, product and price.
    QStringList shown;
    for (int column : {kDealColumn, 2, 4, 5, 6, 7, 8}) shown << grid_->Cell(row, column);
    emit changeStatusRequested(shown, status);
}

}  // namespace vantora
