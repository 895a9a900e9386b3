/*
 * Holds the program's navigation as fixed tables: the menu bar, the toolbar, the side menu groups
 * and the dashboard buttons. Every item is a NavEntry built by E, carrying a caption, a target, an
 * optional tab caption to select, an optional right and a gate. Each table is built on its first
 * call and then returned by reference. CheckGate decides for any entry, given the session, whether
 * it is allowed, silently ignored, or refused with a rights box.
 */
#include "app/Navigation.h"

#include "app/Session.h"

namespace vantora {
namespace {

// The defaults make an open entry with no tab and no right. A caption's & marks a mnemonic and &&
// shows a literal ampersand, as Qt menus read them.
NavEntry E(const char* caption, Target target, const char* tab = "", const char* right = "", Gate gate = Gate::Open) {
    NavEntry e;
    e.caption = QString::fromUtf8(caption);
    e.target = target;
    e.tab = QString::fromUtf8(tab);
    e.right = QString::fromUtf8(right);
    e.gate = gate;
    return e;
}
// A separator is recognised by its "-" caption and does nothing, since its target is None.
NavEntry Separator() { return E("-", Target::None); }

// Each NavMenu lists caption, objectName, workersOnly, needsLogin and entries. Only Workers is
// marked workersOnly, and only About has needsLogin false. Several entries share a target and
// differ only in the tab they select. For example, Deal opens on "New Deal", "List of Deals" or
// "Search and Report".
std::vector<NavMenu> BuildMenus() {
    // Exit is built apart because E takes no shortcut; it is the only entry here with one.
    NavEntry exitEntry = E("&Exit", Target::Exit);
    exitEntry.shortcut = QStringLiteral("Ctrl+X");
    // The right sits on the Reports submenu entry itself with EnabledByRight, so its six children
    // depend on Acc_WR_R without carrying a right of their own.
    NavEntry workerReports = E("Reports", Target::None, "", "Acc_WR_R", Gate::EnabledByRight);
    workerReports.submenu = {
        E("Advance Recovery", Target::Payments),
        E("Attendance", Target::Attendance, "Attendance Report"),
        E("Worker Ledger", Target::Attendance, "Worker Ledger"),
        Separator(),
        E("Search Payments", Target::Payments, "Search Payments"),
        E("Payment Details", Target::Payments, "Reporting"),
    };
    // The same right is gated the same way wherever it appears in these tables. For example,
    // RPT_CB is always Display, RPT_PLR is always OpenIt, and UTL_OPT is always Silent.
    return {
        {QStringLiteral("Main"), QStringLiteral("mnuMain"), false, true,
         {E("Business Information", Target::BusinessInfo, "", "UTL_BI", Gate::Silent),
          E("Dash Board", Target::Dashboard),
          E("Administrator &&  User Rights", Target::Admin),
          E("Change User Password", Target::ChangePassword),
          E("Options", Target::Options, "", "UTL_OPT", Gate::Silent),
          exitEntry}},
        {QStringLiteral("Add"), QStringLiteral("mnuAdd"), false, true,
         {E("Customers", Target::MasterData, "Customers"),
          E("Guarantors", Target::MasterData, "Guarantors"),
          E("Payment Type", Target::MasterData, "Payment Types"),
          E("Invoice", Target::Invoice, "", "DLS_Inv", Gate::Display),
          Separator(),
          E("Suppliers", Target::MasterData, "Suppliers")}},
        {QStringLiteral("Workers"), QStringLiteral("mnuWorkers"), true, true,
         {E("Workers", Target::MasterData, "Workers"),
          E("Attendance", Target::Attendance),
          E("Pay Advance", Target::Advances, "Advances"),
          E("Pay or Receive", Target::Payments, "Payments && Recovery"),
          E("Account Summary", Target::WorkersSummary, "", "Acc_WR_R", Gate::Silent),
          Separator(),
          workerReports}},
        {QStringLiteral("Share Holders"), QStringLiteral("mnuShareHolders"), false, true,
         {E("Add Share Holders", Target::ShareHolders, "Add Share Holders"),
          E("Add Role / Share Percentage", Target::ShareHolders, "Investor Percentage"),
          E("Deposite / Withdraw Capital", Target::ShareHolders, "Investment Record"),
          E("Capital Details Position", Target::ShareHolders, "Capital Detailed Position"),
          E("Share Holders Profit", Target::ShareHolders, "Profit Tracking", "RPT_SHR", Gate::Silent)}},
        {QStringLiteral("Deals"), QStringLiteral("mnuDeals"), false, true,
         {E("Add a deal", Target::Deal, "New Deal"),
          E("Edit a Deals", Target::Deal, "List of Deals"),
          E("Search and Report", Target::Deal, "Search and Report"),
          E("Change Deal Status", Target::Deal, "Search and Report")}},
        {QStringLiteral("Accounts"), QStringLiteral("mnuAccounts"), false, true,
         {E("Installment Recovery", Target::Recovery, "Installment Recovery"),
          E("Deal Account History", Target::Deal, "List of Deals"),
          Separator(),
          E("Suppliers Ledger", Target::SupplierLedger),
          E("Bank", Target::Bank, "Add / Remove Bank"),
          E("Expenses", Target::Expenses, "Add Expenses"),
          Separator(),
          E("Cash Book", Target::CashBook, "", "RPT_CB", Gate::Display),
          E("Profit and Loss", Target::ProfitAndLoss, "", "RPT_PLR", Gate::OpenIt)}},
        {QStringLiteral("Reports"), QStringLiteral("mnuReports"), false, true,
         {E("Deals Report", Target::Deal, "Search and Report"),
          E("Deal Customer History", Target::Recovery, "Deals Account History"),
          E("Deal Customer Transactions", Target::Recovery, "Transaction Report"),
          Separator(),
          E("Installment Due", Target::Reports, "Installment Due"),
          E("Monthly Recovery", Target::Reports, "Monthly Recovery "),
          Separator(),
          E("Share Holders Profit", Target::ShareHolders, "Profit Tracking"),
          E("Expenses", Target::Expenses, "Search and Report"),
          Separator(),
          E("Whatsapp Messages", Target::WhatsAppLog, "", "RPT_WA", Gate::EnabledByRight)}},
        {QStringLiteral("&Data"), QStringLiteral("mnuData"), false, true,
         {E("Database Update", Target::DatabaseUpdate),
          E("Update Customer Balance", Target::UpdateCustomerBalance),
          E("Backup Your Data to : ", Target::Backup, "", "UTL_BD", Gate::Proceed),
          E("Restore Data from a Backup", Target::Restore),
          E("Compact and Repair Database", Target::Compact),
          E("Clear All Records from Data", Target::ClearData, "", "UTL_CD", Gate::Display)}},
        {QStringLiteral("About"), QStringLiteral("mnuAbout"), false, false, {E("About us", Target::About)}},
    };
}

}  // namespace

// A function-local static is initialised once, even with concurrent first calls, and lives until
// program exit. Callers may therefore keep the returned reference.
const std::vector<NavMenu>& MainMenus() {
    static const std::vector<NavMenu> menus = BuildMenus();
    return menus;
}

// The keys run "1a" to "11a" in button order. A toolbar entry uses the same right and gate as the
// matching menu entry, for example Invoice with DLS_Inv and Display.
const std::vector<ToolButton>& ToolbarButtons() {
    static const std::vector<ToolButton> buttons = {
        {QStringLiteral("1a"), E("Main", Target::Dashboard)},
        {QStringLiteral("2a"), E("Add", Target::MasterData, "Customers")},
        {QStringLiteral("3a"), E("Deals", Target::Deal, "New Deal")},
        {QStringLiteral("4a"), E("Recovery", Target::Recovery, "Installment Recovery")},
        {QStringLiteral("5a"), E("Invoice", Target::Invoice, "", "DLS_Inv", Gate::Display)},
        {QStringLiteral("6a"), E("Share.HLD", Target::ShareHolders, "Add Share Holders")},
        {QStringLiteral("7a"), E("Cash Trans", Target::CashBook, "", "RPT_CB", Gate::Display)},
        {QStringLiteral("8a"), E("Bank", Target::Bank, "Add / Remove Bank")},
        {QStringLiteral("9a"), E("Expenses", Target::Expenses, "Add Expenses")},
        {QStringLiteral("10a"), E("Summary", Target::Reports)},
        {QStringLiteral("11a"), E("Close", Target::Exit)},
    };
    return buttons;
}

// The side groups repeat menu entries under shorter captions but keep their targets, tabs, rights
// and gates. Choosing an item from the side menu is therefore gated exactly like choosing it from
// the menu.
const std::vector<SideGroup>& SideMenuGroups() {
    static const std::vector<SideGroup> groups = {
        {QStringLiteral("Main"),
         {E("Dash Board", Target::Dashboard), E("Administrator", Target::Admin), E("Change User PW", Target::ChangePassword),
          E("Options", Target::Options, "", "UTL_OPT", Gate::Silent)}},
        {QStringLiteral("Add"),
         {E("Customers", Target::MasterData, "Customers"), E("Guarantors", Target::MasterData, "Guarantors"),
          E("Payment Types", Target::MasterData, "Payment Types"), E("Invoice", Target::Invoice, "", "DLS_Inv", Gate::Display)}},
        {QStringLiteral("Deals"),
         {E("Add Deal", Target::Deal, "New Deal"), E("Edit Deal", Target::Deal, "List of Deals"),
          E("Search & Report", Target::Deal, "Search and Report"), E("Change Status", Target::Deal, "List of Deals")}},
        {QStringLiteral("Accounts"),
         {E("Inst. Recovery", Target::Recovery, "Installment Recovery"), E("Deal Accounts", Target::Deal, "List of Deals"),
          E("Bank", Target::Bank, "Add / Remove Bank"), E("Expenses", Target::Expenses, "Add Expenses"),
          E("Cash Book", Target::CashBook, "", "RPT_CB", Gate::Display),
          E("Profit & Loss", Target::ProfitAndLoss, "", "RPT_PLR", Gate::OpenIt)}},
        {QStringLiteral("Share Holders"),
         {E("Add Share Holders", Target::ShareHolders, "Add Share Holders"),
          E("Manage Capital ", Target::ShareHolders, "Investment Record"),
          E("Capital Position", Target::ShareHolders, "Capital Detailed Position"),
          E("SH. Holder Profit", Target::ShareHolders, "Profit Tracking")}},
        {QStringLiteral("Reports"),
         {E("Deals Report", Target::Deal, "Search and Report"), E("Historty", Target::Recovery, "Deals Account History"),
          E("Deal Transactions", Target::Recovery, "Transaction Report"),
          E("SH. Holder Profit", Target::ShareHolders, "Profit Tracking"),
          E("Expenses", Target::Expenses, "Search and Report")}},
    };
    return groups;
}

// Each objectName names a button on the dashboard form, and the entry says what that button opens.
const std::vector<DashButton>& DashboardButtons() {
    static const std::vector<DashButton> buttons = {
        {QStringLiteral("S12"), E("Customers", Target::MasterData, "Customers")},
        {QStringLiteral("S41"), E("Guarantors", Target::MasterData, "Guarantors")},
        {QStringLiteral("WanButton2"), E("Invoice", Target::Invoice, "", "DLS_Inv", Gate::Display)},
        {QStringLiteral("s25"), E("Share Holders", Target::ShareHolders)},
        {QStringLiteral("WanButton1"), E("Deals", Target::Deal)},
        {QStringLiteral("WanButton5"), E("Deals List", Target::Deal, "List of Deals")},
        {QStringLiteral("S51"), E("Recovery ", Target::Recovery)},
        {QStringLiteral("S64"), E("Bank", Target::Bank)},
        {QStringLiteral("S16"), E("Expenses", Target::Expenses)},
        {QStringLiteral("S53"), E("Supplier Ledger", Target::SupplierLedger)},
        {QStringLiteral("WanButton1111"), E("Reports", Target::Reports)},
        {QStringLiteral("WanButton4"), E("Cash Book", Target::CashBook, "", "RPT_CB", Gate::Display)},
        {QStringLiteral("WanButton3"), E("Profit && Loss", Target::ProfitAndLoss, "", "RPT_PLR", Gate::OpenIt)},
        {QStringLiteral("S66"), E("Summary", Target::BusinessSummary)},
        {QStringLiteral("S27"), E("Options", Target::Options, "", "UTL_OPT", Gate::Silent)},
        {QStringLiteral("Command555"), E("Close", Target::Exit)},
    };
    return buttons;
}

// Only leaf entries qualify, so an entry with a submenu never opens before login even if its
// target were Exit or About.
bool OpensBeforeLogin(const NavEntry& entry) {
    return entry.submenu.empty() && (entry.target == Target::Exit || entry.target == Target::About);
}

// The login check comes first, then the right. The entry is allowed when it names no right, when
// its gate is Open, or when the session holds the right. Otherwise Display, OpenIt and Proceed
// refuse with their text, while Silent and EnabledByRight return Silent with no box. For example,
// a user without RPT_CB who picks Cash Book is refused with "Can't display.", while one without
// UTL_OPT who picks Options gets Silent.
GateResult CheckGate(const Session& session, const NavEntry& entry, Refusal* refusal) {
    // Before login every entry but Exit and About is Silent, whatever its right or gate, so no
    // rights box is shown.
    if (!session.isLoggedIn && !OpensBeforeLogin(entry)) return GateResult::Silent;
    if (entry.right.isEmpty() || entry.gate == Gate::Open || session.HasRight(entry.right)) return GateResult::Allowed;
    QString text;
    switch (entry.gate) {
        case Gate::Display: text = QStringLiteral("User Rights Restrictions. Can't display."); break;
        case Gate::OpenIt: text = QStringLiteral("User Right Restrictions. Can't open it."); break;
        case Gate::Proceed: text = QStringLiteral("User Rights Restrictions. Can't procedd."); break;
        default: return GateResult::Silent;
    }
    // The caller may pass a null refusal when only the result matters. The box is filled only on
    // Refused.
    if (refusal) *refusal = Refusal{Icon::Warning, QStringLiteral("User Rights"), text, {}};
    return GateResult::Refused;
}

// The prefix equals the Backup entry's caption in BuildMenus, so the relabelled entry reads the
// same with the folder appended.
QString BackupEntryCaption(const QString& folder) { return QStringLiteral("Backup Your Data to : ") + folder; }

}  // namespace vantora
