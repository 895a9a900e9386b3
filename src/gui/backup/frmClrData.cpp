/*
 * Builds the Data Settings screen, whose ticked boxes say which groups of records ClearData
 * deletes. The boxes stay disabled until Unlock checks the typed password. SetUnlocked and
 * ApplyLocks then enable them, except the dependents of a ticked leader, which Follow keeps ticked
 * and disabled. Proceed reads the ticks through Choice, clears on a job behind a progress window,
 * compacts, and asks for the program to end.
 */
#include "backup/frmClrData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Session.h"
#include "backup/BackupCommands.h"
#include "data/Database.h"
#include "widgets/EntryHelpers.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"

namespace vantora {

frmClrData::frmClrData(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmClrData"));
    setWindowTitle(QStringLiteral("Data Settings"));

    // The panel sits in the middle of the window, whatever its size.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel"));
    // Rows 0 and 2 and columns 0 and 2 take all the spare space, so the panel in cell (1,1) stays
    // centred.
    auto* outer = new QGridLayout(this);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    outer->addWidget(panel, 1, 1);
    auto* layout = new QVBoxLayout(panel);

    auto* security = new QGroupBox(QStringLiteral("Security"), panel);
    security->setObjectName(QStringLiteral("Frame1"));
    auto* securityRow = new QHBoxLayout(security);
    securityRow->addWidget(new QLabel(QStringLiteral("Enter Password"), security));
    password_ = new QLineEdit(security);
    password_->setObjectName(QStringLiteral("Text1"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setMinimumWidth(220);
    securityRow->addWidget(password_, 1);
    layout->addWidget(security);

    boxes_ = new QGroupBox(panel);
    boxes_->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(boxes_);
    // Box appends each box to checks_, so the order of these calls, not the numbers in the names,
    // sets the grid order.
    auto* check1 = Box("Check1", "Delete Customer and Guarantors");
    auto* check2 = Box("Check2", "Delete Accounts");
    auto* check3 = Box("Check3", "Delete Deals");
    auto* check4 = Box("Check4", "Delete Invoices");
    auto* check6 = Box("Check6", "Delete Capital");
    auto* check5 = Box("Check5", "Delete Share Holders");
    auto* check10 = Box("Check10", "Delete Expenses");
    auto* check9 = Box("Check9", "Delete Expense Heads");
    auto* check7 = Box("Check7", "Delete Bank Transactions");
    auto* check8 = Box("Check8", "Delete Banks");
    auto* check11 = Box("Check11", "Delete Worker Transactions");
    auto* check12 = Box("Check12", "Delete Workers");
    // Boxes go two to a row in checks_ order: index i lands in row i/2, column i%2. Check11, at
    // index 10, therefore lands in row 5, column 0.
    for (int i = 0; i < checks_.size(); ++i) grid->addWidget(checks_[i], i / 2, i % 2);
    layout->addWidget(boxes_);

    proceed_ = new QPushButton(QStringLiteral("Proceed the Request"), panel);
    proceed_->setObjectName(QStringLiteral("cmdGen"));
    auto* close = new QPushButton(QStringLiteral("Close"), panel);
    close->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed_);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Follow only reacts to later toggles. The starting enabled states come from SetUnlocked at
    // the end of the constructor, through ApplyLocks.
    Follow(check1, {check2, check3, check4});
    Follow(check5, {check6});
    Follow(check9, {check10});
    Follow(check8, {check7});
    Follow(check12, {check11});
    // The workers' boxes belong to the workers module.
    check11->setVisible(ctx_.session.softwareId == 1);
    check12->setVisible(ctx_.session.softwareId == 1);

    connect(password_, &QLineEdit::returnPressed, this, &frmClrData::Unlock);
    connect(proceed_, &QPushButton::clicked, this, &frmClrData::Proceed);
    connect(close, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // Every new screen starts locked, with all boxes and Proceed disabled.
    SetUnlocked(false);
}

QCheckBox* frmClrData::Box(const char* name, const char* caption) {
    auto* box = new QCheckBox(QLatin1String(caption), boxes_);
    box->setObjectName(QLatin1String(name));
    checks_.append(box);
    return box;
}

void frmClrData::Follow(QCheckBox* leader, const QList<QCheckBox*>& dependents) {
    follows_.append({leader, dependents});
    // Ticking a leader ticks and disables its dependents. Clearing it leaves them ticked and
    // enables them again, but only while unlocked.
    connect(leader, &QCheckBox::toggled, this, [this, dependents](bool on) {
        for (QCheckBox* box : dependents) {
            if (on) box->setChecked(true);
            box->setEnabled(!on && unlocked_);
        }
    });
}

// Recomputes each dependent from scratch: it is enabled only when the screen is unlocked and its
// leader is not ticked. This is needed after SetUnlocked, which enables every box.
void frmClrData::ApplyLocks() {
    for (const auto& follow : std::as_const(follows_))
        for (QCheckBox* box : follow.second)
            box->setEnabled(unlocked_ && !follow.first->isChecked());
}

void frmClrData::SetUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    boxes_->setEnabled(unlocked);
    for (QCheckBox* box : std::as_const(checks_)) box->setEnabled(unlocked);
    proceed_->setEnabled(unlocked);
    ApplyLocks();
}

void frmClrData::Unlock() {
    bool matches = false;
    try {
        // On a database error matches stays false, so the screen is locked and the
        // invalid-password box follows the error box.
        matches = ClearDataPasswordMatches(ctx_.db, password_->text());
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Passwrod"), e.text());
    }
    SetUnlocked(matches);
    if (!matches)
        Messages::Error(this, QStringLiteral("Passwrod"),
                        QStringLiteral("Password Invalid. Can Not Allow changes"));
}

ClearChoice frmClrData::Choice() const {
    const auto ticked = [this](const char* name) {
        // Boxes are looked up by object name. A hidden box, such as the workers' ones when
        // softwareId is not 1, never counts even if ticked.
        const auto* box = findChild<QCheckBox*>(QLatin1String(name));
        return box && box->isVisibleTo(this) && box->isChecked();
    };
    ClearChoice c;
    c.customers = ticked("Check1");
    c.accounts = ticked("Check2");
    c.deals = ticked("Check3");
    c.invoices = ticked("Check4");
    c.shareHolders = ticked("Check5");
    c.capital = ticked("Check6");
    c.bankTransactions = ticked("Check7");
    c.banks = ticked("Check8");
    c.expenseHeads = ticked("Check9");
    c.expenses = ticked("Check10");
    c.workerTransactions = ticked("Check11");
    c.workers = ticked("Check12");
    return c;
}

void frmClrData::Proceed() {
    // Proceed is public, so this guards calls that do not come through the disabled button.
    if (!unlocked_) return;
    if (!Messages::Ask(this, QStringLiteral("Clear Data"),
                       QStringLiteral("Do you want to clear the selected Records?")))
        return;
    const ClearChoice choice = Choice();
    try {
        // The clearing runs on a connection made from the spec. A DbError stops here, before
        // compaction and before the end request.
        LongJob::Run(this, QStringLiteral("Clear Data"), QStringLiteral("Deleting the records..."),
                     ctx_.db.connection(), [choice](Database& db, const ProgressFn& progress) {
                         ClearData(db, choice, progress);
                     });
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Clear Data"), e.text());
        return;
    }
    // The records are gone whatever the compaction does; a failed one says so itself.
    if (RunCompaction(ctx_, this, false))
        Messages::Info(this, QStringLiteral("Data Deletion"),
                       QStringLiteral("Task completed successfully"));
    // The end is requested whether or not the compaction worked, including when it was refused
    // because the daily backup was running.
    emit programEndRequested();
}

}  // namespace vantora
