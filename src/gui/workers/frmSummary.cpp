/*
 * Summarizes the workers' attendance over a chosen period. Generate() first fills the week's
 * attendance for the two dates in the database and then fills the grid from it, and the report is
 * built from the same dates. The two buttons are enabled only with the "Acc_WR_R" right, and
 * Generate() checks that right again itself.
 */
#include "workers/frmSummary.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "workers/WeekSummary.h"
#include "workers/WorkerTab.h"

namespace vantora {

frmSummary::frmSummary(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmSummary"));
    setWindowTitle(QStringLiteral("Workers Summary"));
    auto* criteria = new QGroupBox(this);
    const QDate today = WorkersToday();
    // The default span is seven days counting both ends; for example, 4 March to 10 March.
    from_ = DateBox(criteria, "DTPS", today.addDays(-6));
    to_ = DateBox(criteria, "DTPT", today);
    generate_ = FormButton(criteria, "cmdGen", "Generate Summary");
    report_ = FormButton(criteria, "cmdReport", "Report");
    auto* close = FormButton(criteria, "WanButton2", "Close");
    auto* row = new QHBoxLayout(criteria);
    row->addWidget(new QLabel(QStringLiteral("From Date:"), criteria));
    row->addWidget(from_);
    row->addWidget(new QLabel(QStringLiteral("To Date:"), criteria));
    row->addWidget(to_);
    row->addLayout(ButtonRow({generate_, report_, close}));
    row->addStretch(1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSWS"));
    grid_->SetColumnWidthsTwips(WeekSummaryWidths());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);

    const bool allowed = ctx_.session.HasRight(QStringLiteral("Acc_WR_R"));
    generate_->setEnabled(allowed);
    report_->setEnabled(allowed);
    connect(generate_, &QPushButton::clicked, this, &frmSummary::Generate);
    connect(report_, &QPushButton::clicked, this, &frmSummary::PrintReport);
    connect(close, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // When the right is held, the screen opens with the summary already generated.
    Generate();
}

bool frmSummary::Generate() {
    if (!ctx_.session.HasRight(QStringLiteral("Acc_WR_R"))) return false;
    try {
        // A refusal from the fill stops before the grid is touched, so the grid keeps its previous
        // rows.
        if (const auto refusal = FillWeekAttendance(ctx_.db, from_->date(), to_->date())) {
            Messages::Refuse(this, *refusal);
            return false;
        }
        grid_->Fill(ctx_.db, WeekSummaryGrid());
        return true;
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Workers Summary"), e.text());
        return false;
    }
}

void frmSummary::PrintReport() {
    // The summary is regenerated first so that the report follows the dates now chosen; if that
    // fails, no report is made.
    if (!Generate()) return;
    try {
        ShowReport(this, rptWKSummary(ctx_.db, ctx_.session, ctx_.dataDir, WorkersToday(),
                                      from_->date(), to_->date()));
    } catch (const DbError& e) {
        // A report failure is shown as a warning rather than as an error box.
        Messages::Warn(this, QStringLiteral("Print Error"), e.text());
    }
}

}  // namespace vantora
