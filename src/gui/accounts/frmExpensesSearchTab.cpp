/*
 * Builds a criteria panel to search expenses by date range, head and user. It fills MSS with the
 * matches and their total, or opens the rptExpenses preview for the same criteria. Each
 * criterion's check box enables or disables its own inputs. ReadFilter copies the boxes and inputs
 * into one ExpenseFilter, which Show List and Report both use. The head combo is narrowed by its
 * search box, and ReloadLists refills it and the user combo while keeping the chosen entry by
 * number.
 */
#include "accounts/frmExpensesSearchTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/ExpenseHeads.h"
#include "accounts/Expenses.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"

namespace vantora {
namespace {

QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QDateEdit* DateBox(QWidget* parent, const char* name, const QDate& date) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(QLatin1String(name));
    SetupDatePicker(box);
    box->setDate(date);
    return box;
}

// Refills a list, keeping the entry of the same number chosen when it is still there.
void Refill(QComboBox* combo, const QStringList& items) {
    const qint64 chosen = combo->currentIndex() >= 0 ? HeadOfItem(combo->currentText()) : -1;
    FillCombo(combo, items);
    // The loop does not stop at a match, so the last item with that number is chosen. If none
    // matches, the index stays where FillCombo left it. User items are matched with the same
    // HeadOfItem reading.
    for (int i = 0; i < combo->count(); ++i)
        if (HeadOfItem(combo->itemText(i)) == chosen) combo->setCurrentIndex(i);
}

}  // namespace

ExpenseSearchTab::ExpenseSearchTab(AppContext& ctx, QWidget* parent) : ScreenTab(ctx, parent) {
    setObjectName(QStringLiteral("tabSearchReport"));
    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
    criteria->setObjectName(QStringLiteral("Frame2"));
    const QDate today = QDate::currentDate();
    byDate_ = Check(criteria, "Check1", "Date");
    // From starts on the first day of the current month and To on today; for the 17th of a month,
    // the range is the 1st to the 17th.
    from_ = DateBox(criteria, "DT1", QDate(today.year(), today.month(), 1));
    to_ = DateBox(criteria, "DT2", today);
    byHead_ = Check(criteria, "Check2", "Head");
    headSearch_ = FormBox(criteria, "Text7");
    head_ = new QComboBox(criteria);  // not editable: a head is chosen, never typed
    head_->setObjectName(QStringLiteral("Combo1"));
    head_->setMinimumWidth(220);
    byUser_ = Check(criteria, "Check3", "User");
    user_ = new QComboBox(criteria);
    user_->setObjectName(QStringLiteral("Combo2"));
    user_->setMinimumWidth(220);
    list_ = FormButton(criteria, "Command6", "Show List");
    report_ = FormButton(criteria, "Command7", "Report");
    auto* close = FormButton(criteria, "WanButton1", "Close");

    auto* grid = new QGridLayout(criteria);
    grid->addWidget(byDate_, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("From:"), criteria), 0, 1);
    grid->addWidget(from_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("To:"), criteria), 0, 3);
    grid->addWidget(to_, 0, 4);
    grid->addWidget(byHead_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Search:"), criteria), 1, 1);
    grid->addWidget(headSearch_, 1, 2);
    grid->addWidget(head_, 1, 3, 1, 2);
    grid->addWidget(byUser_, 2, 0);
    grid->addWidget(user_, 2, 3, 1, 2);
    grid->addLayout(ButtonRow({list_, report_, close}), 0, 5, 3, 1);
    grid->setColumnStretch(6, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSS"));
    // Seven columns, the first given width 0.
    grid_->SetColumnWidthsTwips({0, 600, 1200, 600, 1500, 8100, 1200});
    grid_->setWordWrap(false);  // dates on one line
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("Label4"));
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(total_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);
    layout->addLayout(totalRow);

    const auto dateOn = [this](bool on) {
        from_->setEnabled(on);
        to_->setEnabled(on);
    };
    const auto headOn = [this](bool on) {
        headSearch_->setEnabled(on);
        head_->setEnabled(on);
    };
    // The inputs start disabled to match the unchecked boxes, and the toggled connections below
    // keep them in step.
    dateOn(false);
    headOn(false);
    user_->setEnabled(false);
    connect(byDate_, &QCheckBox::toggled, this, dateOn);
    connect(byHead_, &QCheckBox::toggled, this, headOn);
    connect(byUser_, &QCheckBox::toggled, user_, &QComboBox::setEnabled);
    EnterMovesNext({head_}, list_);
    connect(headSearch_, &QLineEdit::textChanged, this, &ExpenseSearchTab::FillHeads);
    connect(list_, &QPushButton::clicked, this, &ExpenseSearchTab::Refresh);
    connect(report_, &QPushButton::clicked, this, &ExpenseSearchTab::ShowReportPreview);
    connect(close, &QPushButton::clicked, this, &ScreenTab::closeRequested);
}

void ExpenseSearchTab::Clear() {
    ReloadLists();
}

void ExpenseSearchTab::ApplyRights() {
    list_->setEnabled(Can("Acc_Ex_R"));
    report_->setEnabled(Can("Acc_Ex_R"));
}

void ExpenseSearchTab::Refresh() {
    const ExpenseFilter filter = ReadFilter();
    // Without the report right, FillGrid gets false, and the total shows 0 without being read from
    // the database.
    const bool allowed = Can("Acc_Ex_R");
    Guard(QStringLiteral("Expenses"), [&] {
        FillGrid(grid_, ExpenseSearch(filter), allowed);
        total_->setText(allowed ? ExpenseSearchTotal(ctx_.db, filter).FormatNoGroup0()
                                : QStringLiteral("0"));
    });
}

QWidget* ExpenseSearchTab::FirstBox() const {
    return byDate_;
}

void ExpenseSearchTab::ReloadLists() {
    Guard(QStringLiteral("Expenses"), [this] {
        // Refill is used here, not FillCombo, so the chosen head and user survive the reload that
        // frmExpenses runs on every tab switch.
        Refill(head_, SearchHeadItems(ctx_.db, headSearch_->text()));
        Refill(user_, ExpenseUserItems(ctx_.db));
    });
}

void ExpenseSearchTab::FillHeads() {
    Guard(QStringLiteral("Head"),
          [this] { FillCombo(head_, SearchHeadItems(ctx_.db, headSearch_->text())); });
}

ExpenseFilter ExpenseSearchTab::ReadFilter() const {
    ExpenseFilter f;
    f.byDate = byDate_->isChecked();
    f.from = from_->date();
    f.to = to_->date();
    f.byHead = byHead_->isChecked();
    // The combo texts are read whether or not their boxes are checked; the byHead and byUser flags
    // go with them in the filter.
    f.headItem = head_->currentText();
    f.byUser = byUser_->isChecked();
    f.userItem = user_->currentText();
    return f;
}

void ExpenseSearchTab::ShowReportPreview() {
    Guard(QStringLiteral("Print Error"), [this] {
        // The report uses the criteria as they stand at the click, which may differ from those of
        // the list last shown.
        ShowReport(this, rptExpenses(ctx_.db, ctx_.session, ctx_.dataDir, ReadFilter()));
    });
}

}  // namespace vantora
