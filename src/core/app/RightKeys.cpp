/*
 * Holds the fixed rights tree as one static table and works out from it which keys are leaves, the
 * ones that are actually granted. A node is a leaf when no node names it as parent, so Acc_B is a
 * group even though it sits under ACC. AllRightKeys walks the table in its order and then adds
 * RPT_SHR, which has no node in the table.
 */
#include "app/RightKeys.h"

namespace vantora {

const std::vector<RightNode>& RightTree() {
    // Each parent comes before its children and the order numbers rise with position; the Workers
    // branch and all its children carry the workersOnly flag.
    static const std::vector<RightNode> nodes = {
        {"", "MST", "Masters", 1, false},
        {"MST", "MST_Save", "Save", 2, false},
        {"MST", "MST_Edit", "Edit", 3, false},
        {"MST", "MST_Del", "Delete", 4, false},
        {"MST", "MST_Rep", "Report", 5, false},
        {"", "DLS", "Deals", 6, false},
        {"DLS", "DLS_Add", "Add Deal", 7, false},
        {"DLS", "DLS_Edit", "Edit Deal", 8, false},
        {"DLS", "DLS_Del", "Delete Deal", 9, false},
        {"DLS", "DLS_Rec", "Recovery", 10, false},
        {"DLS", "DLS_CL", "Customer Ledger", 11, false},
        {"DLS", "DLS_Chg", "Change Status", 12, false},
        {"DLS", "DLS_Inv", "Invoice", 13, false},
        {"DLS", "DLS_Rep", "See Reports", 14, false},
        {"", "SHL", "Share Holders", 15, false},
        {"SHL", "SHL_Save", "Add S.Holders", 16, false},
        {"SHL", "SHL_Edit", "Edit S.Holders", 17, false},
        {"SHL", "SHL_Del", "Delete S.Holders", 18, false},
        {"SHL", "SHL_Rep", "Report S.Holders", 19, false},
        {"SHL", "SHL_Cp", "Capital", 20, false},
        {"SHL_Cp", "SHL_Cp_S", "Save", 21, false},
        {"SHL_Cp", "SHL_Cp_R", "Report", 22, false},
        {"", "ACC", "Accounts", 23, false},
        {"ACC", "Acc_B", "Bank", 24, false},
        {"Acc_B", "Acc_B_S", "Save", 25, false},
        {"Acc_B", "Acc_B_E", "Edit", 26, false},
        {"Acc_B", "Acc_B_D", "Delete", 27, false},
        {"Acc_B", "Acc_B_R", "Report", 28, false},
        {"ACC", "Acc_Ex", "Expenses", 29, false},
        {"Acc_Ex", "Acc_Ex_S", "Save", 30, false},
        {"Acc_Ex", "Acc_Ex_E", "Edit", 31, false},
        {"Acc_Ex", "Acc_Ex_D", "Delete", 32, false},
        {"Acc_Ex", "Acc_Ex_R", "Report", 33, false},
        {"ACC", "Acc_SP", "Suppliers", 34, false},
        {"Acc_SP", "Acc_SP_S", "Save", 35, false},
        {"Acc_SP", "Acc_SP_E", "Edit", 36, false},
        {"Acc_SP", "Acc_SP_D", "Delete", 37, false},
        {"Acc_SP", "Acc_SP_R", "Report", 38, false},
        {"ACC", "Acc_WR", "Workers", 39, true},
        {"Acc_WR", "Acc_WR_S", "Save", 40, true},
        {"Acc_WR", "Acc_WR_E", "Edit", 41, true},
        {"Acc_WR", "Acc_WR_D", "Delete", 42, true},
        {"Acc_WR", "Acc_WR_R", "Report", 43, true},
        {"", "RPT", "Reports", 44, false},
        {"RPT", "RPT_RR", "Recovery Report", 45, false},
        {"RPT", "RPT_DR", "Dealer Report", 46, false},
        {"RPT", "RPT_CB", "Cash Book", 47, false},
        {"RPT", "RPT_WA", "Whatsapp Report", 48, false},
        {"RPT", "RPT_PLR", "Profit and Loss Report", 49, false},
        {"", "UTL", "Utilities", 50, false},
        {"UTL", "UTL_BI", "Business Information", 51, false},
        {"UTL", "UTL_BD", "Backup Database", 52, false},
        {"UTL", "UTL_CD", "Clear ALL Database", 53, false},
        {"UTL", "UTL_OPT", "Options", 54, false},
    };
    return nodes;
}

// Scans the whole table: as soon as a node names key as its parent, the key is a group and the
// answer is false; otherwise it is true only if some node has that key. Case is ignored, so
// "dls_add" is a leaf. "DLS" finds its own node first, then returns false at DLS_Add. An unknown
// key gives false, and an empty key matches the "" parent of MST and gives false.
bool IsLeafRight(const QString& key) {
    bool found = false;
    for (const RightNode& node : RightTree()) {
        if (key.compare(QLatin1String(node.parent), Qt::CaseInsensitive) == 0) return false;
        if (key.compare(QLatin1String(node.key), Qt::CaseInsensitive) == 0) found = true;
    }
    return found;
}

// Each node costs a full scan in IsLeafRight, so the work grows with the square of the table size.
// For example, Acc_B is skipped because Acc_B_S names it as parent, while Acc_B_S is kept.
QStringList AllRightKeys() {
    QStringList keys;
    for (const RightNode& node : RightTree()) {
        const QString key = QLatin1String(node.key);
        if (IsLeafRight(key)) keys << key;
    }
    // RPT_SHR is added without the leaf check, since no node carries that key.
    keys << QStringLiteral("RPT_SHR");
    return keys;
}

}  // namespace vantora
