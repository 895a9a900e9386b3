/*
 * Builds the Cash Book window, which lists cash in and out between two dates for the ticked heads
 * and an optional reference search. Criteria gathers the form into a CashBookCriteria, and
 * CheckCashBookCriteria must pass before either the list or the report is produced. The list runs
 * in the window; the report runs as a long job on the database connection and then opens in a
 * preview. Typing in the search box also reruns the list through TypingPause.
 */
#include "accounts/frmCashBook.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"
#include "widgets/TypingPause.h"

namespace vantora {

frmCashBook::frmCashBook(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmCashBook"));
    setWindowTitle(QStringLiteral("Cash Book"));

    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
    criteria->setObjectName(QStringLiteral("Frame1"));
    from_ = new QDateEdit(criteria);
    from_->setObjectName(QStringLiteral("DTP1"));
    to_ = new QDateEdit(criteria);
    to_->setObjectName(QStringLiteral("DTP2"));
    // Both date editors get the shared date-picker settings.
    for (QDateEdit* date : {from_, to_}) SetupDatePicker(date);
    heads_ = new QListWidget(criteria);
    heads_->setObjectName(QStringLiteral("List1"));
    heads_->setMaximumHeight(120);
    auto* list = FormButton(criteria, "cmdList", "List");
    auto* report = FormButton(criteria, "cmdReport", "Report");
    auto* close = FormButton(criteria, "cmdClose", "Close");
    auto* form = new QGridLayout(criteria);
    form->addWidget(new QLabel(QStringLiteral("From Date:"), criteria), 0, 0);
    form->addWidget(from_, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("To Date:"), criteria), 1, 0);
    form->addWidget(to_, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Select Transaction Head"), criteria), 0, 2);
    form->addWidget(heads_, 1, 2, 2, 1);
    form->addLayout(ButtonRow({list, report, close}), 0, 3, 3, 1);
    form->setColumnStretch(2, 1);

    search_ = FormBox(this, "Text1");
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search By Reference Name :"), this));
    searchRow->addWidget(search_, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSCB"));
    // S.NO, ModuleID (hidden), Dated, Module1, TrType, RefNo, Reference, Details, CashIn, CashOut.
    grid_->SetColumnWidthsTwips({600, 0, 1300, 1300, 2000, 800, 2400, 4000, 1300, 1300});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addLayout(searchRow);
    layout->addWidget(grid_, 1);

    connect(list, &QPushButton::clicked, this, &frmCashBook::ShowList);
    connect(report, &QPushButton::clicked, this, &frmCashBook::Report);
    connect(close, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // ShowList runs for the search box through TypingPause, as well as from the List button.
    typing_ = new TypingPause(search_, [this] { ShowList(); });

    const QDate today = QDate::currentDate();
    // The default period runs from the first of the previous month up to today.
    from_->setDate(FirstOfPreviousMonth(today));
    to_->setDate(today);
    try {
        for (const QString& head : CashBookHeads(ctx_.db)) {
            auto* item = new QListWidgetItem(head, heads_);
            // Every head is made checkable and starts ticked, so the first list covers all heads.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Cash Book"), e.text());
        // If loading the heads fails, the window stops here without a first list, and the head
        // list may be incomplete.
        return;
    }
    ShowList();
}

CashBookCriteria frmCashBook::Criteria() const {
    CashBookCriteria c;
    c.from = from_->date();
    c.to = to_->date();
    for (int i = 0; i < heads_->count(); ++i)
        if (heads_->item(i)->checkState() == Qt::Checked) c.heads << heads_->item(i)->text();
    c.reference = search_->text();
    return c;
}

void frmCashBook::ShowList() {
    // Tells the TypingPause that a search has run, whether the search box or the List button
    // started it.
    typing_->Searched();
    const CashBookCriteria c = Criteria();
    if (const auto refusal = CheckCashBookCriteria(c)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    try {
        // The query is built for the database's SQL dialect and then run by the grid.
        grid_->Fill(ctx_.db, CashBookList(ctx_.db.dialect(), c));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Cash Book"), e.text());
    }
}

void frmCashBook::Report() {
    const CashBookCriteria c = Criteria();
    if (const auto refusal = CheckCashBookCriteria(c)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    vantora::Report report;
    // Session and data directory are copied into locals that the job lambda captures; the job
    // works on the Database that LongJob passes in.
    const Session session = ctx_.session;
    const QString dataDir = ctx_.dataDir;
    // When the job fails or does not finish, RunOrTell returns false and no preview opens.
    if (!LongJob::RunOrTell(this, QStringLiteral("Cash Book"),
                            QStringLiteral("Preparing the report..."), ctx_.db.connection(),
                            [&](Database& db, const ProgressFn&) {
                                report = rptCashBook(db, session, dataDir, c);
                            }))
        return;
    ShowReport(this, report);
}

}  // namespace vantora
