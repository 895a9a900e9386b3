/*
 * Lists the transactions between two dates, with their due and received totals, and opens them as
 * a report. Clear sets the range to run from TransactionRangeStart(today) to today and marks the
 * tab stale. "Show List" runs Refresh and "Report" runs Report. Two rights are used:
 * transactionTab enables both buttons and gates Report. transactionList is the flag Refresh gives
 * FillGrid and decides whether the totals are read at all.
 */
#include "recovery/TransactionReportTab.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/Database.h"
#include "deals/DealFormParts.h"
#include "masterdata/FormParts.h"
#include "recovery/AccountHistory.h"
#include "recovery/RecoveryRights.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"

namespace vantora {

TransactionReportTab::TransactionReportTab(AppContext& ctx, QWidget* parent)
    : DealTab(ctx, parent) {
    setObjectName(QStringLiteral("tabTransactions"));
    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
    criteria->setObjectName(QStringLiteral("fraCriteria2"));
    from_ = new QDateEdit(criteria);
    from_->setObjectName(QStringLiteral("DTP1"));
    to_ = new QDateEdit(criteria);
    to_->setObjectName(QStringLiteral("DTP2"));
    // Both date boxes get the same setup from SetupDatePicker.
    for (QDateEdit* date : {from_, to_}) SetupDatePicker(date);
    show_ = FormButton(criteria, "cmdShow", "Show List");
    report_ = FormButton(criteria, "cmdRep3", "Report");
    auto* close = FormButton(criteria, "cmdClose3", "Close");
    auto* row = new QHBoxLayout(criteria);
    row->addWidget(new QLabel(QStringLiteral("From Date:"), criteria));
    row->addWidget(from_);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("To Date:"), criteria));
    row->addWidget(to_);
    row->addSpacing(24);
    row->addLayout(ButtonRow({show_, report_, close}));
    row->addStretch(1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MsTrans2"));
    grid_->SetColumnWidthsTwips(
        {600, 700, 1350, 600, 2000, 1900, 800, 1350, 2600, 2300, 1300, 1300, 0, 1200});

    totalDue_ = ValueLabel(this, "LbTotalDue2");
    totalReceived_ = ValueLabel(this, "LbTotalRec2");
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Totals:"), this));
    for (QLabel* total : {totalDue_, totalReceived_}) {
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A fixed minimum width and a Fixed size policy keep each total at least 1500 twips wide
        // and stop it from stretching.
        total->setMinimumWidth(TwipsToPixels(this, 1500));
        total->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        QFont bold = total->font();
        bold.setBold(true);
        total->setFont(bold);
        totals->addWidget(total);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);

    connect(show_, &QPushButton::clicked, this, &TransactionReportTab::Refresh);
    connect(report_, &QPushButton::clicked, this, &TransactionReportTab::Report);
    connect(close, &QPushButton::clicked, this, &DealTab::closeRequested);
}

void TransactionReportTab::Clear() {
    const QDate today = QDate::currentDate();
    // Only the start of the range comes from TransactionRangeStart; the end is always today.
    from_->setDate(TransactionRangeStart(today));
    to_->setDate(today);
    MarkStale();
}

void TransactionReportTab::ApplyRights() {
    const RecoveryFormRights rights = RecoveryRights(ctx_.session);
    // Only the buttons depend on transactionTab here. Refresh itself checks transactionList, not
    // transactionTab.
    show_->setEnabled(rights.transactionTab);
    report_->setEnabled(rights.transactionTab);
}

QWidget* TransactionReportTab::FirstBox() const {
    return from_;
}

void TransactionReportTab::Refresh() {
    const bool listed = RecoveryRights(ctx_.session).transactionList;
    Guard(QStringLiteral("Transaction Report"), [&] {
        // Both dates are read once, so the list and the totals cover the same range.
        const QDate from = from_->date();
        const QDate to = to_->date();
        FillGrid(grid_, TransactionList(ctx_.db, from, to), listed);
        const TransactionTotals totals =
            listed ? LoadTransactionTotals(ctx_.db, from, to) : TransactionTotals{};
        totalDue_->setText(totals.due.FormatWhole());
        totalReceived_->setText(totals.received.FormatWhole());
    });
}

void TransactionReportTab::Report() {
    // The right is checked again at click time; without it Report returns with no message.
    if (!RecoveryRights(ctx_.session).transactionTab) return;
    Guard(QStringLiteral("Report"), [this] {
        ShowReport(this,
                   rptDealTrans(ctx_.db, ctx_.session, ctx_.dataDir, from_->date(), to_->date()));
    });
}

}  // namespace vantora
