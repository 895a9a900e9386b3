/*
 * Sets a share holder's share percentage and can mark him as manager. A click on a grid row copies
 * his number, role and percentage into the hidden labels and the form. The checkbox enables the
 * spin box, and the spin box writes its value into the read-only percentage box. Save asks for
 * confirmation, validates the entry, may ask a second question about the manager, then stores the
 * entry, refreshes the grid and emits figuresChanged.
 */
#include "shareholders/PercentageTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/TextNumbers.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "shareholders/Percentages.h"
#include "shareholders/ShareHolders.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {

PercentageTab::PercentageTab(AppContext& ctx, QWidget* parent) : ShareTab(ctx, parent) {
    setObjectName(QStringLiteral("tabInvestorPercentage"));
    auto* heading = new QLabel(QStringLiteral("SET ROLE AND SHARE PERCENT"), this);
    heading->setObjectName(QStringLiteral("lblPercentHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MsPercent"));
    // The first column is 0 twips wide, so it stays in the data but never shows.
    grid_->SetColumnWidthsTwips({0, 630, 2565, 570, 1230, 1665, 1095});

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraPercent"));
    manager_ = new QCheckBox(QStringLiteral("Mark as Manager"), frame);
    manager_->setObjectName(QStringLiteral("Check2"));
    percent_ = FormBox(frame, "Text2");
    percent_->setReadOnly(true);  // changed through the up-down only
    percent_->setAlignment(Qt::AlignRight);
    // The digit filter applies even though the box is read-only, which matters only if it is ever
    // made editable.
    ApplyKeyFilter(percent_, KeyFilter::DigitsOnly);
    upDown_ = new QSpinBox(frame);
    upDown_->setObjectName(QStringLiteral("UpDown1"));
    // Percentages run from 0 to 100 in whole steps.
    upDown_->setRange(0, 100);
    upDown_->setSingleStep(1);
    upDown_->setFixedWidth(upDown_->sizeHint().height());  // the arrows beside the percentage box
    // Hidden: holds the role of the clicked row, which Save reads back.
    role_ = new QLabel(frame);
    role_->setObjectName(QStringLiteral("LbMng"));
    role_->hide();
    // Hidden: holds the share holder number of the clicked row, which Save reads back.
    holder_ = new QLabel(frame);
    holder_->setObjectName(QStringLiteral("LbSHP"));
    holder_->hide();
    save_ = FormButton(frame, "cmdSave3", "Save");
    auto* close = FormButton(frame, "cmdClose3", "Close");

    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(new QLabel(QStringLiteral("Share Percentage:"), frame));
    percentRow->addWidget(percent_);
    percentRow->addWidget(upDown_);
    percentRow->setSpacing(0);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(manager_);
    frameLayout->addLayout(percentRow);
    frameLayout->addLayout(ButtonRow({save_, close}));
    frameLayout->addWidget(role_);
    frameLayout->addWidget(holder_);
    frameLayout->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(grid_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(frame, 1);

    connect(grid_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { RowClicked(index.row()); });
    // The checkbox's checked state goes straight to setEnabled, so unchecking it locks the spin
    // box again.
    connect(manager_, &QCheckBox::clicked, upDown_, &QSpinBox::setEnabled);
    connect(upDown_, &QSpinBox::valueChanged, this,
            [this](int value) { percent_->setText(QString::number(value)); });
    connect(save_, &QPushButton::clicked, this, &PercentageTab::Save);
    connect(close, &QPushButton::clicked, this, &ShareTab::closeRequested);
}

void PercentageTab::Clear() {
    percent_->clear();
    // With "0" in both labels, a Save made before any row is clicked sends share holder 0 and role
    // 0 to ValidatePercentage.
    role_->setText(QStringLiteral("0"));
    holder_->setText(QStringLiteral("0"));
    manager_->setChecked(false);
    upDown_->setEnabled(false);
}

QWidget* PercentageTab::FirstBox() const {
    return grid_;
}

// The tab has no rights to apply; the grid's own right is checked in Refresh.
void PercentageTab::ApplyRights() {}

void PercentageTab::Refresh() {
    Guard(QStringLiteral("Percentage"),
          [this] { FillGrid(grid_, PercentageGrid(), Can("SHL_Cp_R")); });
}

void PercentageTab::RowClicked(int row) {
    // A negative row comes from a click outside the rows and is ignored.
    if (row < 0) return;
    // Column 1 holds the share holder number, column 3 the role and column 6 the percentage.
    const int role = static_cast<int>(LeadingInt(grid_->Cell(row, 3)));
    role_->setText(QString::number(role));
    holder_->setText(QString::number(LeadingInt(grid_->Cell(row, 1))));
    const double percent = LeadingDouble(grid_->Cell(row, 6));
    {
        // The spin box is set with its signals blocked, so the box keeps the grid's exact value.
        // For example, 33.5 stays in the box while the spin box shows 34.
        const QSignalBlocker quiet(upDown_);
        upDown_->setValue(qRound(percent));
    }
    percent_->setText(QString::number(percent));
    // Only role 1 checks the manager box and unlocks the spin box.
    manager_->setChecked(role == 1);
    upDown_->setEnabled(role == 1);
}

void PercentageTab::Save() {
    // Confirmation is asked before the entry is validated, so a refused entry has already been
    // confirmed once.
    if (!Messages::Ask(this, QStringLiteral("Save?"),
                       QStringLiteral("Do you want to save the changes?")))
        return;
    PercentageInput in;
    in.shareHolder = LeadingInt(holder_->text());
    in.role = static_cast<int>(LeadingInt(role_->text()));
    in.markManager = manager_->isChecked();
    // The percentage is rounded, so a box reading 33.5 saves 34.
    in.percent = qRound(LeadingDouble(percent_->text()));
    if (const auto refusal = ValidatePercentage(in)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    try {
        // The database may raise one more question about the manager, and declining it returns
        // before SavePercentage runs.
        if (const auto question = ManagerQuestion(ctx_.db, in)) {
            if (!Messages::Ask(this, question->title, question->text))
                return;  // nothing is changed
        }
        SavePercentage(ctx_.db, in);
    } catch (const DbError& e) {
        Messages::Warn(this, QStringLiteral("SH Error"), e.text());
        return;
    }
    // After marking a manager, the role label takes kManagerRole, so a second save from the same
    // row sees the new role.
    if (in.markManager) role_->setText(QString::number(kManagerRole));
    StatusNote(this, QStringLiteral("Share of share holder %1 saved").arg(in.shareHolder));
    Refresh();
    emit figuresChanged();
}

}  // namespace vantora
