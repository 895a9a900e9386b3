/*
 * Builds the main window and routes every navigation entry to a screen or a command. The menu bar,
 * the toolbar and the side menu are built from the navigation tables. Each created action or list
 * item is kept in actions_ or sideItems_ beside its NavEntry, so RefreshEntries can judge it again
 * with Usable whenever the session changes. Screens come from factories registered through
 * RegisterScreen. Open passes an entry through CheckGate, then either runs a built-in command or
 * opens the screen once, tracking it in open_ until its child window is destroyed. The constructor
 * leaves the login menus disabled until AfterLogin, which also starts the reminder service.
 */
#include "app/frmMD.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolBar>
#include <QToolBox>

#include "app/Options.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "backup/BackupCommands.h"
#include "common/TextNumbers.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "deals/Balances.h"
#include "reminders/ReminderService.h"
#include "widgets/GridExport.h"
#include "widgets/Icons.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"
#include "widgets/TabFocus.h"

namespace vantora {
namespace {

// The table is a function-local static, so RegisterScreen calls made during static initialisation
// of other files find it already constructed. A later registration for the same target replaces
// the earlier one.
QHash<Target, ScreenFactory>& Factories() {
    static QHash<Target, ScreenFactory> factories;
    return factories;
}

// These targets are handled by RunCommand rather than by a factory. None counts as a command, so
// it is always available, and RunCommand does nothing for it.
bool IsCommand(Target target) {
    switch (target) {
        case Target::Exit:
        case Target::DatabaseUpdate:
        case Target::UpdateCustomerBalance:
        case Target::None:
            return true;
        default:
            return false;
    }
}

// Builds a menu action's object name from "mnu" and the caption's letters and digits, so "Update
// Customer Balance" gives "mnuUpdateCustomerBalance".
QString ActionName(const QString& caption) {
    QString name = QStringLiteral("mnu");
    for (const QChar c : caption)
        if (c.isLetterOrNumber()) name += c;
    return name;
}

const QString kNotAvailable = QStringLiteral("Not available in this version");

// The data folder must take new files; the program cannot run without.
bool DataFolderWritable(const QString& dataDir) {
    // The XXXXXX is replaced by a unique suffix. open() creates the file, and the file is removed
    // again when probe goes out of scope. A missing Database subfolder also makes open() fail,
    // which counts as not writable.
    QTemporaryFile probe(QDir(dataDir).filePath(QStringLiteral("Database/.writeXXXXXX")));
    return probe.open();
}

}  // namespace

frmMD::~frmMD() {
    // Work behind the screens (the daily backup) ends before the window it reports to.
    LongJob::WaitForBackground();
    // The child windows go with the window; they must not report back to it while it goes.
    for (QMdiSubWindow* window : std::as_const(open_)) disconnect(window, nullptr, this, nullptr);
    // Clearing open_ after the disconnects leaves no entry pointing at a window that is about to
    // go with the MDI area.
    open_.clear();
}

void frmMD::RegisterScreen(Target target, ScreenFactory factory) {
    Factories().insert(target, std::move(factory));
}

bool frmMD::IsAvailable(Target target) {
    return IsCommand(target) || Factories().contains(target);
}

frmMD::frmMD(AppContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmMD"));
    setWindowTitle(QStringLiteral("Vantora Installment System"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(QColor(0xdf, 0xe6, 0xf0));
    setCentralWidget(mdi_);
    GridExport::SetFolder(QDir(ctx_.dataDir).filePath(QStringLiteral("Exports")));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));  // where saves leave their note
    BuildMenus();
    BuildToolbar();
    BuildSideMenu();

    // Load: business information, the data-folder check, the side-menu group to open.
    try {
        // The try stops at the first DbError, so a failing business-info load also skips the
        // folder check, the side-menu group and the backup folder caption.
        LoadBusinessInfo(ctx_.db, ctx_.session);
        if (!DataFolderWritable(ctx_.dataDir)) {
            Messages::Error(this, QStringLiteral("Admin??"),
                            QStringLiteral("Run the software as Adminstrator."));
            // The call is queued, so exitRequested is delivered from the event loop after the
            // constructor returns and the window's creator has had the chance to connect to it.
            QMetaObject::invokeMethod(this, &frmMD::exitRequested, Qt::QueuedConnection);
        }
        // LeadingInt reads the number at the start of the stored text. A value outside 0 to
        // count-1 leaves the toolbox's current group unchanged; for example, 7 is ignored when
        // there are six groups.
        const int group =
            static_cast<int>(LeadingInt(SettingText(ctx_.db, 4, QStringLiteral("Valu1"))));
        if (group >= 0 && group < side_->count()) side_->setCurrentIndex(group);
        SetBackupFolder(SettingText(ctx_.db, 4, QStringLiteral("Valu2")));
        RestoreLogoFile(ctx_.db,
                        ctx_.dataDir);  // the report header's logo, when its file went missing
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("MDI Error"), e.text());
    }
    // Entries are judged before any login here, so only those for which OpensBeforeLogin holds can
    // be enabled at this point.
    RefreshEntries();
    // The menus marked needsLogin stay disabled until AfterLogin turns them on.
    SetMenusEnabled(false);
    ShowWorkersMenu(ctx_.session.softwareId == 1);
}

// A caption of "-" becomes a separator. An entry with a submenu becomes a nested QMenu, filled
// recursively. Its menu action is kept in actions_ so RefreshEntries can disable the whole
// submenu, but it gets no triggered handler. Leaf actions open their entry through Open.
QAction* frmMD::AddEntry(QMenu* menu, const NavEntry& entry) {
    if (entry.caption == QLatin1String("-")) return menu->addSeparator();
    if (!entry.submenu.empty()) {
        QMenu* sub = menu->addMenu(entry.caption);
        sub->setObjectName(ActionName(entry.caption) + QStringLiteral("Menu"));
        for (const NavEntry& child : entry.submenu) AddEntry(sub, child);
        QAction* action = sub->menuAction();
        action->setObjectName(ActionName(entry.caption));
        actions_.append({action, entry});
        return action;
    }
    QAction* action = menu->addAction(entry.caption);
    action->setObjectName(ActionName(entry.caption));
    if (!entry.shortcut.isEmpty()) action->setShortcut(QKeySequence(entry.shortcut));
    // The slot captures a copy of entry, so it keeps its own NavEntry.
    connect(action, &QAction::triggered, this, [this, entry] { Open(entry); });
    actions_.append({action, entry});
    // If several entries target Backup, the last one built is the one SetBackupFolder renames.
    if (entry.target == Target::Backup) backupAction_ = action;
    return action;
}

// Menus flagged needsLogin are collected for SetMenusEnabled. If more than one menu is flagged
// workersOnly, only the last becomes workersMenu_.
void frmMD::BuildMenus() {
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    for (const NavMenu& menuDef : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(menuDef.caption);
        menu->setObjectName(menuDef.objectName);
        menu->setToolTipsVisible(true);
        for (const NavEntry& entry : menuDef.entries) AddEntry(menu, entry);
        if (menuDef.needsLogin) loginMenus_ << menu;
        if (menuDef.workersOnly) workersMenu_ = menu;
    }
}

void frmMD::BuildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Tb1"));
    bar->setObjectName(QStringLiteral("Tb1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(kToolIconSize, kToolIconSize));
    // Each button's picture says what it opens.
    const QHash<QString, QString> icons = {
        {QStringLiteral("1a"), QStringLiteral("layout-dashboard")},
        {QStringLiteral("2a"), QStringLiteral("user-plus")},
        {QStringLiteral("3a"), QStringLiteral("contract")},
        {QStringLiteral("4a"), QStringLiteral("cash-banknote")},
        {QStringLiteral("5a"), QStringLiteral("file-invoice")},
        {QStringLiteral("6a"), QStringLiteral("users-group")},
        {QStringLiteral("7a"), QStringLiteral("report-money")},
        {QStringLiteral("8a"), QStringLiteral("building-bank")},
        {QStringLiteral("9a"), QStringLiteral("receipt")},
        {QStringLiteral("10a"), QStringLiteral("report-analytics")},
        {QStringLiteral("11a"), QStringLiteral("logout")},
    };
    for (const ToolButton& button : ToolbarButtons()) {
        // A key missing from icons gives an empty name through QHash::value.
        QAction* action = bar->addAction(SetIcon(icons.value(button.key)), button.entry.caption);
        // ToolbarAction finds the button by this "Tb1_" plus key name.
        action->setObjectName(QStringLiteral("Tb1_") + button.key);
        const NavEntry entry = button.entry;
        connect(action, &QAction::triggered, this, [this, entry] { Open(entry); });
        actions_.append({action, entry});
    }
}

void frmMD::BuildSideMenu() {
    // side_ starts as a child of this temporary widget. toolbar->addWidget later reparents it, so
    // deleting dock at the end leaves the toolbox alive.
    auto* dock = new QWidget(this);
    side_ = new QToolBox(dock);
    side_->setObjectName(QStringLiteral("MnB1"));
    const auto& groups = SideMenuGroups();
    // As wide as its longest caption, so the screens keep the rest of the width.
    int widest = 0;
    for (const SideGroup& group : groups) {
        widest = qMax(widest, fontMetrics().horizontalAdvance(group.caption));
        for (const NavEntry& item : group.items)
            widest = qMax(widest, fontMetrics().horizontalAdvance(item.caption));
    }
    // The width is the widest caption plus 48 pixels, never below 170. A widest caption of 150
    // gives 198; one of 100 gives 170.
    side_->setFixedWidth(qMax(170, widest + 48));
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        auto* list = new QListWidget(side_);
        list->setObjectName(QStringLiteral("MnB1_%1").arg(g + 1));
        list->setSpacing(2);
        for (const NavEntry& item : groups[static_cast<size_t>(g)].items) {
            sideItems_.append({new QListWidgetItem(item.caption, list), item});
        }
        connect(list, &QListWidget::itemClicked, this, [this, g, list](QListWidgetItem* item) {
            // The group index and the row are turned into 1-based numbers to match
            // SideMenuClicked.
            SideMenuClicked(g + 1, list->row(item) + 1);
        });
        side_->addItem(list, groups[static_cast<size_t>(g)].caption);
    }
    auto* toolbar = new QToolBar(QStringLiteral("Side"), this);
    toolbar->setObjectName(QStringLiteral("SideBar"));
    toolbar->setMovable(false);
    toolbar->addWidget(side_);
    addToolBar(Qt::LeftToolBarArea, toolbar);
    delete dock;
}

void frmMD::SideMenuClicked(int group, int item) {
    if (!ctx_.session.isLoggedIn) return;
    const auto& groups = SideMenuGroups();
    // For example, group 2, item 3 selects groups[1].items[2]. A 0, or a number past the end in
    // either place, returns without effect.
    if (group < 1 || group > static_cast<int>(groups.size())) return;
    const auto& items = groups[static_cast<size_t>(group - 1)].items;
    if (item < 1 || item > static_cast<int>(items.size())) return;
    const NavEntry& entry = items[static_cast<size_t>(item - 1)];
    if (Usable(entry)) Open(entry);
}

void frmMD::SetMenusEnabled(bool enabled) {
    for (QMenu* menu : loginMenus_) menu->menuAction()->setEnabled(enabled);
}

void frmMD::ShowWorkersMenu(bool shown) {
    if (workersMenu_) workersMenu_->menuAction()->setVisible(shown);
}

void frmMD::SetBackupFolder(const QString& folder) {
    // Nothing happens when no Backup entry was built.
    if (backupAction_) backupAction_->setText(BackupEntryCaption(folder));
}

// A settings error is reported but stops nothing else: the menus stay enabled and the entries are
// still refreshed.
void frmMD::AfterLogin() {
    SetMenusEnabled(true);
    try {
        LoadSessionSettings(ctx_.db, ctx_.session);
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("MDI Error"), e.text());
    }
    ShowWorkersMenu(ctx_.session.softwareId == 1);
    RefreshEntries();
    // The reminder service is created only on the first login; later logins reuse it.
    if (!reminders_) {
        reminders_ = new ReminderService(ctx_, this);
        // A day begun while the program runs (past midnight) gets its backup here; the dashboard
        // makes the one of a day begun at its opening.
        connect(reminders_, &ReminderService::newDayStarted, this, [this](const QDate&) {
            if (ctx_.session.HasRight(QStringLiteral("UTL_BD"))) StartDailyBackup(ctx_, this);
        });
        reminders_->Start();
    }
}

// The rules apply in order. Before login, only OpensBeforeLogin entries pass. An EnabledByRight
// gate needs the right. A submenu then passes, and so does an existing screen or command. A
// missing screen stays enabled only when its gate is Display, OpenIt or Proceed and the user lacks
// the right, so a click gives CheckGate's refusal. Holding that right disables the entry.
bool frmMD::Usable(const NavEntry& entry) const {
    if (!ctx_.session.isLoggedIn && !OpensBeforeLogin(entry)) return false;
    if (entry.gate == Gate::EnabledByRight && !ctx_.session.HasRight(entry.right)) return false;
    if (!entry.submenu.empty()) return true;
    if (IsAvailable(entry.target)) return true;
    // A screen still to come: its rights warning is given all the same.
    const bool warns =
        entry.gate == Gate::Display || entry.gate == Gate::OpenIt || entry.gate == Gate::Proceed;
    return warns && !ctx_.session.HasRight(entry.right);
}

void frmMD::RefreshEntries() {
    for (const auto& pair : actions_) {
        const bool usable = Usable(pair.second);
        pair.first->setEnabled(usable);
        const bool missing = !IsAvailable(pair.second.target) && pair.second.submenu.empty();
        // The not-available tooltip goes only on a disabled leaf whose target has no factory;
        // every other action shows its own text.
        pair.first->setToolTip(missing && !usable ? kNotAvailable : pair.first->text());
    }
    for (const auto& pair : sideItems_) {
        const bool usable = Usable(pair.second);
        pair.first->setFlags(usable ? pair.first->flags() | Qt::ItemIsEnabled
                                    : pair.first->flags() & ~Qt::ItemIsEnabled);
        pair.first->setToolTip(usable ? QString() : kNotAvailable);
    }
}

void frmMD::Open(const NavEntry& entry) {
    Refusal refusal;
    // The gate comes first, so a missing screen with a warning gate still shows its refusal before
    // the IsAvailable check stops it.
    switch (CheckGate(ctx_.session, entry, &refusal)) {
        case GateResult::Silent:
            return;
        case GateResult::Refused:
            Messages::Refuse(this, refusal);
            return;
        case GateResult::Allowed:
            break;
    }
    if (!IsAvailable(entry.target)) return;
    if (IsCommand(entry.target)) {
        RunCommand(entry.target);
    } else {
        OpenScreen(entry.target, entry.tab);
    }
}

QWidget* frmMD::OpenScreen(Target target, const QString& tab) {
    // There is one child window per target: opening the same target again reuses and raises the
    // window held in open_.
    QMdiSubWindow* window = open_.value(target);
    if (!window) {
        const auto factory = Factories().value(target);
        if (!factory) return nullptr;
        QWidget* screen = factory(ctx_, *this);
        if (!screen) return nullptr;  // a modal dialog that has done its work
        // Switching its tabs puts the cursor where the user types.
        for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) FocusFirstBoxOnTabChange(tabs);
        window = mdi_->addSubWindow(screen);
        // Closing deletes the window, and its destroyed signal removes it from open_, so the next
        // Open builds a fresh screen.
        window->setAttribute(Qt::WA_DeleteOnClose);
        open_.insert(target, window);
        connect(window, &QObject::destroyed, this, [this, target] { open_.remove(target); });
    }
    // The tab first, so that a new screen shows (and fills) only the tab asked for.
    if (!tab.isEmpty()) {
        // Only the first QTabWidget found is searched. The tab is matched by its exact text; if
        // several tabs share that text, the last one wins.
        if (auto* tabs = window->widget()->findChild<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == tab) tabs->setCurrentIndex(i);
        }
    }
    window->showMaximized();
    mdi_->setActiveSubWindow(window);
    return window->widget();
}

void frmMD::RunCommand(Target target) {
    switch (target) {
        case Target::Exit:
            close();  // as the window's X: not while work on the database goes on
            break;
        case Target::DatabaseUpdate:
            try {
                UpgradeOptions options;
                options.dataDir = ctx_.dataDir;
                options.backupFolder = DefaultBackupFolder();
                options.forceRecompute = true;
                LongJob::Run(this, QStringLiteral("Database Update"),
                             QStringLiteral("Updating the database and every balance..."),
                             ctx_.db.connection(),
                             [options](Database& db, const ProgressFn& progress) {
                                 // options is captured by copy. The copy made here adds the
                                 // progress callback that LongJob passes in.
                                 UpgradeOptions withProgress = options;
                                 withProgress.progress = progress;
                                 RunUpgrade(db, withProgress);
                             });
            } catch (const DbError& e) {
                Messages::Error(this, QStringLiteral("MDI Error"), e.text());
            }
            break;
        case Target::UpdateCustomerBalance:
            try {
                LongJob::Run(
                    this, QStringLiteral("Update"),
                    QStringLiteral("Updating every customer's balance..."), ctx_.db.connection(),
                    [](Database& db, const ProgressFn&) { RecomputeAllCustomerBalances(db); });
                // This message is shown only when LongJob::Run returns normally; a DbError skips
                // it and reports the error instead.
                Messages::Info(this, QStringLiteral("Update"),
                               QStringLiteral("Updating completed."));
            } catch (const DbError& e) {
                Messages::Error(this, QStringLiteral("Update"), e.text());
            }
            break;
        default:
            break;
    }
}

void frmMD::closeEvent(QCloseEvent* event) {
    if (LongJob::Running()) {
        // The work holds the database open in a transaction of its own: let it finish first.
        event->ignore();
        // A non-empty BackgroundText from work behind the screens is shown in place of the general
        // wait message.
        const QString behind = LongJob::BackgroundText();
        Messages::Info(this, QStringLiteral("Please wait"),
                       !behind.isEmpty() ? behind
                                         : QStringLiteral("The program is still updating the "
                                                          "database. It can be closed when the "
                                                          "update is done."));
        return;
    }
    QMainWindow::closeEvent(event);
    // Only an accepted close reaches this line; a refused close has already returned.
    emit exitRequested();
}

QAction* frmMD::MenuAction(const QString& menuCaption, const QString& entryCaption) const {
    // findChildren also reaches nested submenus. Every menu with the caption is searched in turn;
    // the first matching action is returned, or nullptr when none matches.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        if (menu->title() != menuCaption) continue;
        for (QAction* action : menu->actions())
            if (action->text() == entryCaption) return action;
    }
    return nullptr;
}

QAction* frmMD::ToolbarAction(const QString& key) const {
    return findChild<QAction*>(QStringLiteral("Tb1_") + key);
}

}  // namespace vantora
