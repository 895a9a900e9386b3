/*
 * Shows the business summary figures as a column of captions and value boxes. The constructor
 * builds one caption and one box per figure from an empty BusinessSummary, naming each box after
 * its figure, then queues ShowFigures. ShowFigures computes the summary and writes each value into
 * the box found by that name.
 */
#include "accounts/frmBSummary.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "data/Database.h"
#include "reports/BusinessSummary.h"
#include "widgets/LongJob.h"

namespace vantora {

frmBSummary::frmBSummary(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmBSummary"));
    setWindowTitle(QStringLiteral("Summary"));
    figures_ = new QGridLayout;
    figures_->setHorizontalSpacing(24);
    figures_->setVerticalSpacing(8);
    // Each figure's caption and its box, empty until the figures are worked out.
    QFont font = this->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    // An empty summary is used only for the captions and names, so the rows exist, in their order,
    // before anything is computed.
    const QList<SummaryFigure> empty = SummaryFigures(BusinessSummary{});
    for (int i = 0; i < empty.size(); ++i) {
        auto* caption = new QLabel(empty[i].caption, this);
        caption->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        caption->setFont(font);
        auto* value = new QLabel(this);
        value->setObjectName(empty[i].name);
        value->setFont(font);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(180);
        value->setFrameShape(QFrame::StyledPanel);
        figures_->addWidget(caption, i, 0);
        figures_->addWidget(value, i, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures_);
    layout->addStretch(1);
    // The window shows first; the figures follow.
    QTimer::singleShot(0, this, &frmBSummary::ShowFigures);
}

void frmBSummary::ShowFigures() {
    BusinessSummary summary;
    const QDate today = QDate::currentDate();
    // today is fixed once before the job. When RunOrTell returns false, summary is not read and
    // the boxes stay empty.
    if (!LongJob::RunOrTell(
            this, QStringLiteral("Summary"), QStringLiteral("Adding up the business..."),
            ctx_.db.connection(),
            [&](Database& db, const ProgressFn&) { summary = ComputeBusinessSummary(db, today); }))
        return;
    for (const SummaryFigure& figure : SummaryFigures(summary))
        if (auto* value = findChild<QLabel*>(figure.name)) value->setText(figure.value);
}

}  // namespace vantora
