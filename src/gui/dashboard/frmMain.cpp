#include "dashboard/frmMain.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "app/Navigation.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "backup/BackupCommands.h"
#include "backup/BackupFiles.h"
#include "common/TextNumbers.h"
#include "dashboard/ChartPanel.h"
#include "dashboard/ChartRunner.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "reminders/ReminderSettings.h"
#include "reports/ChartFiles.h"
#include "reports/InstallmentsDue.h"
#include "widgets/Messages.h"

namespace vantora {

frmMain::frmMain(AppContext& ctx, frmMD* main, QWidget* parent)
    : QWidget(parent), ctx_(ctx), main_(main) {
    setObjectName(QStringLiteral("frmMain"));
    today_ = QDate::currentDate();
    setWindowTitle(QStringLiteral("Main"));
    runner_ = new ChartRunner(ctx_.db.connection(), this);
    connect(runner_, &ChartRunner::idle, this, &frmMain::CheckDrawn);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("fraButtons"));
    panel->setStyleSheet(QStringLiteral("#fraButtons{background:#102A43;}"));
    BuildButtons(panel);

    profit_ = new ChartPanel(QStringLiteral("Profit & Loss Report"), "WebBrowser1", "Text1",
                             "cmdPrev", "cmdNext", this);
    capital_ =
        new ChartPanel(QStringLiteral("Share Holders Capital"), "WebBrowser2", "", "", "", this);
    deals_ = new ChartPanel(QStringLiteral("Month Wise Deals"), "WebBrowser3", "Text2", "cmdPrev2",
                            "cmdNext2", this);
    due_ = new ChartPanel(QString(), "WebDef", "", "", "", this);
    connect(profit_, &ChartPanel::yearChanged, this, &frmMain::DrawProfit);
    connect(deals_, &ChartPanel::yearChanged, this, &frmMain::DrawDeals);
    for (ChartPanel* chart : {profit_, capital_, deals_, due_}) {
        QWebEngineView* view = chart->view();
        connect(view, &QWebEngineView::loadFinished, this, [this, view] {
            loading_.remove(view);
            CheckDrawn();
        });
    }

    backupWarning_ = new QLabel(this);
    backupWarning_->setObjectName(QStringLiteral("lblBackupWarning"));
    backupWarning_->setWordWrap(true);
    backupWarning_->setStyleSheet(
        QStringLiteral("QLabel{background:#FDECEA;color:#B71C1C;border:1px solid "
                       "#E57373;padding:6px;font-weight:bold;}"));
    backupWarning_->hide();

    auto* charts = new QGridLayout;
    charts->addWidget(profit_, 0, 0);
    charts->addWidget(capital_, 0, 1);
    charts->addWidget(deals_, 1, 0);
    charts->addWidget(due_, 1, 1);
    charts->setColumnStretch(0, 3);
    charts->setColumnStretch(1, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(backupWarning_);
    right->addLayout(charts, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 4);
    layout->addWidget(panel);
    layout->addLayout(right, 1);

    // The window shows first; the load follows.
    QTimer::singleShot(0, this, &frmMain::Load);
}

frmMain::~frmMain() = default;

void frmMain::BuildButtons(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    auto* heading = new QLabel(QStringLiteral("VANTORA"), panel);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(
        QStringLiteral("QLabel{color:#FFD54F;font-size:22px;font-weight:bold;padding:8px;}"));
    layout->addWidget(heading);
    auto* grid = new QGridLayout;
    int i = 0;
    for (const DashButton& b : DashboardButtons()) {
        auto* button = new QPushButton(b.entry.caption, panel);
        button->setObjectName(b.objectName);
        button->setMinimumSize(130, 44);
        button->setStyleSheet(QStringLiteral(
            "QPushButton{background:#0D997F;color:white;font-weight:bold;border-radius:6px;}"
            "QPushButton:disabled{background:#52606D;color:#9AA5B1;}"));
        button->setEnabled(main_ && main_->Usable(b.entry));
        const NavEntry entry = b.entry;
        connect(button, &QPushButton::clicked, this, [this, entry] {
            if (main_) main_->Open(entry);
        });
        grid->addWidget(button, i / 2, i % 2);
        ++i;
    }
    layout->addLayout(grid);
    layout->addStretch(1);
}

void frmMain::Load() {
    try {
        LoadSessionSettings(ctx_.db, ctx_.session);
        if (main_) main_->SetBackupFolder(SettingText(ctx_.db, 4, QStringLiteral("Valu2")));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Main"), e.text());
    }
    DailyWork();
    ShowBackupWarning();
    const int year = today_.year();
    profit_->SetYear(year, year);
    deals_->SetYear(year, year);
    const QString library = InstallChartLibrary(ctx_.dataDir);
    if (!library.isEmpty()) Messages::Warn(this, QStringLiteral("Charts"), library);
    // The due payments take longest to work out: they go first, and the charts are shown while
    // the web view lays out the list.
    DrawDue();
    DrawProfit();
    DrawDeals();
    DrawCapital();
    try {
        ctx_.session.messageStage =
            static_cast<int>(LeadingInt(SettingText(ctx_.db, 11, QStringLiteral("Valu3"))));
    } catch (const DbError&) {
    }
    loaded_ = true;
}

// The first start of a day backs up (for a user who may) and begins the day's reminders afresh;
// the day is marked as started even when the backup was not the user's to make.
void frmMain::DailyWork() {
    try {
        // Claimed first, so that the reminders' own new-day check cannot back up a second time.
        if (!StartNewDay(ctx_.db, today_)) return;
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Main"), e.text());
        return;
    }
    if (!ctx_.session.HasRight(QStringLiteral("UTL_BD"))) return;
    // Made behind the dashboard, which draws meanwhile; the warning is looked at again after it.
    const QPointer<frmMain> self(this);
    StartDailyBackup(ctx_, main_ ? static_cast<QWidget*>(main_) : this, [self](bool) {
        if (self) self->ShowBackupWarning();
    });
}

void frmMain::ShowBackupWarning() {
    std::optional<QString> text;
    try {
        text = BackupWarning(BackupFolderSetting(ctx_.db), QDateTime::currentDateTime());
    } catch (const DbError&) {
    }
    backupWarning_->setText(text.value_or(QString()));
    backupWarning_->setVisible(text.has_value());
}

void frmMain::Draw(ChartPanel* panel, int& sequence, std::function<QString(Database&)> work) {
    const int mine = ++sequence;
    runner_->Post(std::move(work),
                  [this, panel, &sequence, mine](const QString& file, const QString& error) {
                      if (mine != sequence) return;  // a later request for the panel is on its way
                      loading_.insert(panel->view());
                      if (error.isEmpty())
                          panel->ShowPage(file);
                      else
                          panel->ShowFailure(error);
                  });
}

void frmMain::DrawProfit() {
    const QString dataDir = ctx_.dataDir;
    const int year = profit_->year();
    Draw(profit_, profitSequence_, [dataDir, year](Database& db) {
        return WriteMonthlyProfitChart(db, dataDir, QStringLiteral("bar"), year);
    });
}

void frmMain::DrawCapital() {
    const QString dataDir = ctx_.dataDir;
    const QDate today = today_;
    Draw(capital_, capitalSequence_,
         [dataDir, today](Database& db) { return WriteCapitalChart(db, dataDir, today); });
}

void frmMain::DrawDeals() {
    const QString dataDir = ctx_.dataDir;
    const int year = deals_->year();
    Draw(deals_, dealsSequence_,
         [dataDir, year](Database& db) { return WriteMonthlyDealsChart(db, dataDir, year); });
}

// The ticker scrolls one item every few seconds, so the first few hundred fill a working day; a web
// view laying out every deal that is behind (tens of thousands in a big business) would keep the
// dashboard blank for seconds. The reports screen lists them all.
constexpr qint64 kDueItemsShown = 500;

void frmMain::DrawDue() {
    const QString dataDir = ctx_.dataDir;
    const QDate today = today_;
    Draw(due_, dueSequence_, [dataDir, today](Database& db) {
        return WriteDuePayments(dataDir, ReadDueListHead(db, today, kDueItemsShown));
    });
}

bool frmMain::IsDrawn() const {
    return loaded_ && !runner_->Busy() && loading_.isEmpty();
}

void frmMain::CheckDrawn() {
    if (IsDrawn()) emit drawn();
}

}  // namespace vantora
