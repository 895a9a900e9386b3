#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>

#include "app/AppContext.h"
#include "app/Navigation.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBox;
class QAction;
class QListWidgetItem;

namespace vantora {

class frmMD;
class ReminderService;
// Makes the screen a target opens; registered by the screens that exist in this build.
using ScreenFactory = std::function<QWidget*(AppContext&, frmMD&)>;

// The main window: every screen opens as a maximised child window, reached from the menu bar, the
// toolbar Tb1 and the side menu MnB1, each entry gated by the user's rights.
class frmMD : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMD(AppContext& ctx, QWidget* parent = nullptr);
    ~frmMD() override;

    static void RegisterScreen(Target target, ScreenFactory factory);
    static bool IsAvailable(Target target);

    // What a login turns on: the eight menus, the session settings, the workers menu.
    void AfterLogin();
    // Opens or does what the entry says, after its rights gate.
    void Open(const NavEntry& entry);
    // A click on the side menu, groups and items counted from 1; ignored before a login.
    void SideMenuClicked(int group, int item);
    void ShowWorkersMenu(bool shown);
    void SetBackupFolder(const QString& folder);

    QMdiArea* mdiArea() const { return mdi_; }
    QWidget* OpenScreen(Target target, const QString& tab);
    QAction* MenuAction(const QString& menuCaption, const QString& entryCaption) const;
    QAction* ToolbarAction(const QString& key) const;
    // The daily WhatsApp reminders, running from the login; null before it. Its newDayStarted is
    // where the daily backup of a day begun while the program runs is made.
    ReminderService* reminders() const { return reminders_; }
    // Whether the entry can be used: its screen exists in this build (or its rights gate has a
    // warning to give this user), and the user holds the right that enables it.
    bool Usable(const NavEntry& entry) const;

signals:
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildSideMenu();
    void SetMenusEnabled(bool enabled);
    void RunCommand(Target target);
    QAction* AddEntry(QMenu* menu, const NavEntry& entry);

    AppContext& ctx_;
    QMdiArea* mdi_;
    QToolBox* side_;
    QList<QMenu*> loginMenus_;
    QMenu* workersMenu_ = nullptr;
    QAction* backupAction_ = nullptr;
    ReminderService* reminders_ = nullptr;
    // Every entry with what it opens: enabled while its screen exists, or while its rights gate
    // has a warning to give this user.
    void RefreshEntries();
    QList<QPair<QAction*, NavEntry>> actions_;
    QList<QPair<QListWidgetItem*, NavEntry>> sideItems_;
    QHash<Target, QMdiSubWindow*> open_;
};

}  // namespace vantora
