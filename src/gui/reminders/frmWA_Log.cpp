/*
 * Builds the WhatsApp log screen: date, customer and message-kind filters above a grid. ReadFilter
 * reads all the criteria into one MessageLogFilter. ShowList fills the grid from it, and the
 * Report button prints the same filter. The customer combo is refilled from the database as the
 * search text changes. Database errors are shown in a message box, and the screen stays as it was.
 */
#include "reminders/frmWA_Log.h"

#include <QCheckBox>
#include <QComboBox>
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
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {
// Makes a child widget of type T with the given object name, so the filters keep their form names.
template <typename T>
T* Named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}
// Sets the check state before any signal is connected, so no toggled signal fires during
// construction.
QCheckBox* Check(QWidget* parent, const char* name, const char* caption, bool on) {
    auto* box = Named<QCheckBox>(parent, name);
    box->setText(QLatin1String(caption));
    box->setChecked(on);
    return box;
}
}  // namespace

frmWA_Log::frmWA_Log(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmWA_Log"));
    setWindowTitle(QStringLiteral("WHATSAPP LOG"));
    auto* criteria = new QGroupBox(QStringLiteral("Whatsapp Log"), this);
    criteria->setObjectName(QStringLiteral("Frame1"));

    check1_ = Check(criteria, "Check1", "Date", true);
    dtp1_ = Named<QDateEdit>(criteria, "DTP1");
    dtp2_ = Named<QDateEdit>(criteria, "DTP2");
    for (QDateEdit* date : {dtp1_, dtp2_}) SetupDatePicker(date);
    const QDate today = QDate::currentDate();
    // The From date starts where MessageLogRangeStart puts it for today; the To date is today.
    dtp1_->setDate(MessageLogRangeStart(today));
    dtp2_->setDate(today);
    lblFrom_ = new QLabel(QStringLiteral("From :"), criteria);
    lblTo_ = new QLabel(QStringLiteral("To :"), criteria);

    check2_ = Check(criteria, "Check2", "Customer", false);
    text1_ = Named<QLineEdit>(criteria, "Text1");
    combo1_ = Named<QComboBox>(criteria, "Combo1");
    combo1_->setMinimumWidth(260);

    check3_ = Check(criteria, "Check3", "Message Before Due Date", true);
    check4_ = Check(criteria, "Check4", "Message On Due Date", true);
    check5_ = Check(criteria, "Check5", "Message After Due Date", true);
    check6_ = Check(criteria, "Check6", "Message To Guarantor", true);

    auto* cmdList = FormButton(criteria, "cmdList", "Show List");
    auto* cmdReport = FormButton(criteria, "cmdReport", "Report");
    auto* cmdClose = FormButton(criteria, "cmdClose", "Close");

    auto* grid = new QGridLayout(criteria);
    grid->addWidget(check1_, 0, 0);
    grid->addWidget(lblFrom_, 0, 1);
    grid->addWidget(dtp1_, 0, 2);
    grid->addWidget(lblTo_, 0, 3);
    grid->addWidget(dtp2_, 0, 4);
    grid->addWidget(check2_, 1, 0);
    grid->addWidget(text1_, 1, 1, 1, 2);
    grid->addWidget(combo1_, 1, 3, 1, 2);
    auto* kinds = new QHBoxLayout;
    for (QCheckBox* box : {check3_, check4_, check5_, check6_}) kinds->addWidget(box);
    kinds->addStretch(1);
    grid->addLayout(kinds, 2, 0, 1, 5);
    // The three buttons stand in one column beside all three filter rows.
    grid->addLayout(ButtonRow({cmdList, cmdReport, cmdClose}), 0, 5, 3, 1);
    grid->setColumnStretch(6, 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSLog"));
    // Twelve column widths, given in twips.
    grid_->SetColumnWidthsTwips(
        {500, 700, 600, 2000, 1500, 600, 1300, 1500, 2300, 6000, 1000, 2200});
    grid_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);

    // Unticking Date greys out both dates and their labels.
    const auto dateShown = [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(dtp1_), static_cast<QWidget*>(dtp2_),
                           static_cast<QWidget*>(lblFrom_), static_cast<QWidget*>(lblTo_)})
            w->setEnabled(on);
    };
    const auto customerShown = [this](bool on) {
        text1_->setEnabled(on);
        combo1_->setEnabled(on);
    };
    // These calls set the enabled state to match the initial ticks, since no toggled signal fired
    // for them.
    dateShown(true);
    customerShown(false);
    connect(check1_, &QCheckBox::toggled, this, dateShown);
    connect(check2_, &QCheckBox::toggled, this, customerShown);
    // Every change to the search text queries the database again and refills the customer combo.
    connect(text1_, &QLineEdit::textChanged, this, &frmWA_Log::FillCustomers);
    connect(cmdList, &QPushButton::clicked, this, &frmWA_Log::ShowList);
    connect(cmdReport, &QPushButton::clicked, this, &frmWA_Log::ShowReportPreview);
    connect(cmdClose, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    FillCustomers();
}

// Every criterion is read, ticked or not; the byDate and byCustomer flags say which of them apply.
MessageLogFilter frmWA_Log::ReadFilter() const {
    MessageLogFilter f;
    f.byDate = check1_->isChecked();
    f.from = dtp1_->date();
    f.to = dtp2_->date();
    f.byCustomer = check2_->isChecked();
    f.customerEntry = combo1_->currentText();
    f.before = check3_->isChecked();
    f.onDue = check4_->isChecked();
    f.after = check5_->isChecked();
    f.guarantor = check6_->isChecked();
    return f;
}

// The combo is cleared first, so a failed query leaves it empty rather than stale.
void frmWA_Log::FillCustomers() {
    try {
        combo1_->clear();
        combo1_->addItems(MessageLogCustomers(ctx_.db, text1_->text()));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Customers"), e.text());
    }
}

void frmWA_Log::ShowList() {
    try {
        // Rows are resized to their content because the grid wraps long text, such as the message
        // column.
        grid_->Fill(ctx_.db, MessageLogList(ReadFilter()));
        grid_->resizeRowsToContents();
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Whatsapp Log"), e.text());
    }
}

void frmWA_Log::ShowReportPreview() {
    try {
        // The report uses the same filter as the list, read again from the form at the moment
        // Report is clicked.
        ShowReport(this, rptWA_Log(ctx_.db, ctx_.session, ctx_.dataDir, ReadFilter()));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Report"), e.text());
    }
}

}  // namespace vantora
