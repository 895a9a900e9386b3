/*
 * Shows the profit and loss lines between two dates in MSProf, with gross profit, expenses and net
 * profit below, and prints them as rptProfit. The list is read directly through ctx_.db, once when
 * the screen opens and again on each List click. The report is built inside LongJob::RunOrTell,
 * with the Database it hands to the callback, on a connection taken from ctx_.db.
 */
#include "accounts/frmProfit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/CashBook.h"
#include "reports/ProfitAndLoss.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"

namespace vantora {

frmProfit::frmProfit(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmProfit"));
    setWindowTitle(QStringLiteral("Profit and Loass"));

    auto* heading = new QLabel(QStringLiteral("Profit and Loss Report"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);

    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
    criteria->setObjectName(QStringLiteral("Frame1"));
    from_ = new QDateEdit(criteria);
    from_->setObjectName(QStringLiteral("DTP1"));
    to_ = new QDateEdit(criteria);
    to_->setObjectName(QStringLiteral("DTP2"));
    for (QDateEdit* date : {from_, to_}) SetupDatePicker(date);
    auto* list = FormButton(criteria, "cmdList", "List");
    auto* report = FormButton(criteria, "cmdReport", "Report");
    auto* close = FormButton(criteria, "cmdClose", "Close");
    auto* row = new QHBoxLayout(criteria);
    row->addWidget(new QLabel(QStringLiteral("From Date:"), criteria));
    row->addWidget(from_);
    row->addWidget(new QLabel(QStringLiteral("To Date:"), criteria));
    row->addWidget(to_);
    row->addLayout(ButtonRow({list, report, close}), 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSProf"));
    // S.NO, Dated, Category, Head, RefNo, Reference, Details, Income, Expense.
    grid_->SetColumnWidthsTwips({600, 1300, 1100, 1800, 800, 2400, 4000, 1300, 1300});

    gross_ = TotalBox(this, "txtGross");
    expenses_ = TotalBox(this, "txtExpenses");
    net_ = TotalBox(this, "txtNet");
    auto* totals = TotalsRow(
        this, {{"Gross Profit :", gross_}, {"Expenses :", expenses_}, {"Net Profit :", net_}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);

    connect(list, &QPushButton::clicked, this, &frmProfit::ShowList);
    connect(report, &QPushButton::clicked, this, &frmProfit::Report);
    connect(close, &QPushButton::clicked, this, [this] { CloseScreen(this); });

    const QDate today = QDate::currentDate();
    from_->setDate(FirstOfPreviousMonth(today));
    to_->setDate(today);
    // The first list runs after both dates are set, so it covers that range as the screen opens.
    ShowList();
}

void frmProfit::ShowList() {
    const QDate from = from_->date(), to = to_->date();
    std::vector<ProfitLine> lines;
    ProfitFigures figures;
    // Both reads finish before anything is shown, so a DbError in either leaves the grid and
    // totals as they were.
    try {
        lines = ReadProfitAndLoss(ctx_.db, from, to);
        figures = ProfitAndLossFigures(ctx_.db, from, to);
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Profit and Loss"), e.text());
        return;
    }
    grid_->ShowRows(ProfitGridHeadings(), ProfitGridRows(lines));
    // The totals are shown through FormatWhole.
    gross_->setText(figures.gross.FormatWhole());
    expenses_->setText(figures.expenses.FormatWhole());
    net_->setText(figures.net.FormatWhole());
}

void frmProfit::Report() {
    const QDate from = from_->date(), to = to_->date();
    vantora::Report report;
    // session and dataDir are copied into locals. The callback captures these and the dates by
    // reference and reads the database it is handed, not ctx_.
    const Session session = ctx_.session;
    const QString dataDir = ctx_.dataDir;
    // When RunOrTell returns false, nothing is shown and report is not used.
    if (!LongJob::RunOrTell(this, QStringLiteral("Profit and Loss"),
                            QStringLiteral("Preparing the report..."), ctx_.db.connection(),
                            [&](Database& db, const ProgressFn&) {
                                report = rptProfit(db, session, dataDir, from, to);
                            }))
        return;
    ShowReport(this, report);
}

}  // namespace vantora
