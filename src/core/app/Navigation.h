#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/Refusal.h"

namespace vantora {

struct Session;

// What a menu entry, toolbar button or side-menu item opens or does.
enum class Target {
    None, Dashboard, BusinessInfo, Admin, ChangePassword, Options, Exit, MasterData, Invoice, Attendance,
    Advances, Payments, WorkersSummary, ShareHolders, Deal, Recovery, SupplierLedger, Bank, Expenses, CashBook,
    ProfitAndLoss, Reports, WhatsAppLog, DatabaseUpdate, UpdateCustomerBalance, Backup, Compact, ClearData, About,
    Restore, BusinessSummary
};

// How an entry that needs a right behaves for a user without it.
enum class Gate {
    Open,          // no right needed
    Silent,        // nothing happens
    Display,       // "User Rights Restrictions. Can't display."
    OpenIt,        // "User Right Restrictions. Can't open it."
    Proceed,       // "User Rights Restrictions. Can't procedd."
    EnabledByRight // the entry is enabled only while the user holds the right
};

struct NavEntry {
    QString caption;       // "-" for a separator
    Target target = Target::None;
    QString tab;           // the tab to select, by caption; empty leaves it as it was
    QString right;
    Gate gate = Gate::Open;
    QString shortcut;
    std::vector<NavEntry> submenu;
};

struct NavMenu {
    QString caption;
    QString objectName;
    bool workersOnly = false;
    bool needsLogin = true;
    std::vector<NavEntry> entries;
};

const std::vector<NavMenu>& MainMenus();
struct ToolButton {
    QString key;
    NavEntry entry;
};
const std::vector<ToolButton>& ToolbarButtons();
struct SideGroup {
    QString caption;
    std::vector<NavEntry> items;
};
const std::vector<SideGroup>& SideMenuGroups();

enum class GateResult { Allowed, Silent, Refused };
// Whether the signed-in user may use the entry; the refusal box when he may not and is told so.
// The dashboard's button panel, top to bottom: each button's objectName with what it opens.
struct DashButton {
    QString objectName;
    NavEntry entry;
};
const std::vector<DashButton>& DashboardButtons();

// Before a login nothing of the business opens: every entry is silent except leaving the
// program and the About box.
GateResult CheckGate(const Session& session, const NavEntry& entry, Refusal* refusal);
// Whether the entry may be used before anyone has logged in (Exit, About).
bool OpensBeforeLogin(const NavEntry& entry);

QString BackupEntryCaption(const QString& folder);  // "Backup Your Data to : " + folder

}  // namespace vantora
