/*
 * Describes every table of the database as TableDef values and turns them into CREATE TABLE and
 * CREATE INDEX statements for a dialect. BuildTables runs once, on the first call of SchemaTables,
 * and every lookup here (FindTable, ColumnTextLength, CanonicalColumnName) reads that same list.
 * CreateSchema builds a new database from it: each table with its indexes and key rule in list
 * order, then the ledger triggers, then the starting rows. It runs its statements through the
 * caller's Database and opens no transaction of its own.
 */
#include "data/Schema.h"

#include <QDate>
#include <QHash>

#include "app/RightKeys.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/LedgerTotals.h"

namespace vantora {
namespace {
using C = ColType;

// Each entry gives, in order, the table's name, how its first column is numbered, its columns
// (name, type, and a text length where one is given) and its indexes (name, column list, and a
// WHERE condition for a partial index); the optional fields after them are a named key constraint,
// extra table text placed after the columns, and a value passed to the dialect's TableOptions.
// PRole, for instance, names its key PK_PRole, ShareHolders adds a foreign key as extra text, and
// only Customers, CustAcc and DealBalance pass 50.
std::vector<TableDef> BuildTables() {
    // A column named in quotes, as Guarantors' "Add" and Attendance's "CTID", goes into the SQL
    // with its quotes, while the lookups below strip them. A table without a numbered key, such as
    // InvestorTotals, can still declare a primary key through its extra text.
    return {
        // Settings, users and rights.
        {"Sysop", KeyKind::Assigned,
         {{"NBR", C::Int}, {"Valu1", C::Text}, {"Valu2", C::Text}, {"Valu3", C::Text}, {"Valu4", C::Text},
          {"Valu5", C::Text}, {"Valu6", C::Memo}, {"Img", C::Blob}, {"ImgLn", C::Text}},
         {}},
        {"USR", KeyKind::Assigned, {{"UID", C::Long}, {"UName", C::Text}, {"PW", C::Text}, {"Act", C::Bool}}, {}},
        {"UserRights", KeyKind::None, {{"UID", C::Long}, {"RightKey", C::Text, 50}, {"Allowed", C::Bool}},
         {{"IX_UserRights_UID", "UID"}}},
        {"PRole", KeyKind::Assigned, {{"RID", C::Byte}, {"RName", C::Text, 20}}, {}, "PK_PRole"},
        // Master data.
        {"Customers", KeyKind::Assigned,
         {{"CID", C::Long}, {"CName", C::Text}, {"FName", C::Text}, {"RDate", C::DateTime}, {"CNIC", C::Text},
          {"Contact", C::Text}, {"WAPN", C::Text}, {"Alternate", C::Text}, {"email", C::Text},
          {"Occupation", C::Text}, {"MInc", C::Number}, {"Add1", C::Text}, {"Add2", C::Text},
          {"Balance", C::Money}, {"Status", C::Int}, {"CPhoto", C::Blob}, {"CPFL1", C::Long},
          {"CNIC_F", C::Blob}, {"CNFL2", C::Long}, {"CNIC_B", C::Blob}, {"CNFL3", C::Long},
          {"U_Bill", C::Blob}, {"UBFL4", C::Long}},
         {{"IX_Customers_CName", "CName"}, {"IX_Customers_Status", "Status"}},
         nullptr, nullptr, 50},
        {"Guarantors", KeyKind::Assigned,
         {{"GNID", C::Long}, {"GName", C::Text}, {"FName", C::Text}, {"RDate", C::DateTime}, {"CNIC", C::Text},
          {"Contact", C::Text}, {"WAPN", C::Text}, {"Occupation", C::Text}, {"\"Add\"", C::Text},
          {"GPhoto", C::Blob}, {"GPL", C::Long}, {"GCNIC_F", C::Blob}, {"GCNFL", C::Long},
          {"GCNIC_B", C::Blob}, {"GCNBL", C::Long}},
         {{"IX_Guarantors_GName", "GName"}}},
        {"PayMethods", KeyKind::Assigned,
         {{"PyMID", C::Long}, {"PayMethod", C::Text}, {"RefName", C::Text}, {"AccNo", C::Text}, {"AccTitle", C::Text}},
         {}},
        {"Formula", KeyKind::Assigned, {{"FID", C::Long}, {"FName", C::Text}, {"Markup", C::Number}}, {}},
        {"Suppliers", KeyKind::Assigned,
         {{"SID", C::Long}, {"SName", C::Text, 200}, {"Address", C::Text, 200}, {"Contact", C::Text, 100},
          {"Balance", C::Money}, {"Act", C::Bool}},
         {{"IX_Suppliers_SName", "SName"}}, "PK_Suppliers"},
        {"Workers", KeyKind::Assigned,
         {{"WID", C::Long}, {"WName", C::Text}, {"Contact", C::Text}, {"CNIC", C::Text}, {"Address", C::Text},
          {"Wages", C::Money}, {"JoinDate", C::DateTime}, {"Act", C::Bool}, {"Cont", C::Int},
          {"WBal", C::Money}, {"AdvBal", C::Money}},
         {{"IX_Workers_WName", "WName"}}},
        // Deals.
        {"Deals", KeyKind::Assigned,
         {{"DLID", C::Long}, {"DlDate", C::DateTime}, {"CID", C::Long}, {"GND1", C::Long}, {"GND2", C::Long},
          {"Dealer", C::Text}, {"Product", C::Text}, {"MPrice", C::Money}, {"DwnPay", C::Money},
          {"FinAmt", C::Money}, {"Months", C::Int}, {"FID", C::Long}, {"Markup", C::Number},
          {"RecAMT", C::Money}, {"M_Inst", C::Money}, {"InvNo", C::Long}, {"Details", C::Text},
          {"CAff", C::Memo}, {"G1Aff", C::Memo}, {"G2Aff", C::Memo}, {"Status", C::Int}, {"UID", C::Long},
          {"AgrPic", C::Blob}, {"PicLen", C::Long}},
         {{"IX_Deals_CID", "CID"}, {"IX_Deals_Status", "Status"}, {"IX_Deals_DlDate", "DlDate"},
          {"IX_Deals_GND1", "GND1"}, {"IX_Deals_GND2", "GND2"}, {"IX_Deals_InvNo", "InvNo"}}},
        // Principal and Profit hold the split of a recovery, worked out once when it is posted, so
        // that every report adds up the same figures the investors were credited with.
        {"CustAcc", KeyKind::Counter,
         {{"VNo", C::Long}, {"DLID", C::Long}, {"CID", C::Long}, {"VDate", C::DateTime}, {"Details", C::Text},
          {"AmtDue", C::Money}, {"AmtRec", C::Money}, {"RBalance", C::Money}, {"PyMID", C::Long},
          {"LOC", C::Byte}, {"UID", C::Long}, {"Principal", C::Money}, {"Profit", C::Money}},
         // Only the few down-payment lines are looked up by their kind.
         {{"IX_CustAcc_DLID_VNo", "DLID, VNo"}, {"IX_CustAcc_CID", "CID"}, {"IX_CustAcc_VDate", "VDate"},
          {"IX_CustAcc_DownPayment", "LOC", "LOC = 1"}},
         nullptr, nullptr, 50},
        // Recovered and LastRecDate summarise each deal's receipts for the reports.
        {"DealBalance", KeyKind::None,
         {{"DLID", C::Long}, {"CID", C::Long}, {"Balance", C::Money}, {"Recovered", C::Money},
          {"LastRecDate", C::DateTime}},
         {{"IX_DealBalance_DLID_CID", "DLID, CID"}, {"IX_DealBalance_CID", "CID"}},
         nullptr, nullptr, 50},
        {"InvM", KeyKind::Counter,
         {{"InvNo", C::Long}, {"CID", C::Long}, {"dat", C::DateTime}, {"INVTIME", C::DateTime},
          {"Disc", C::Money}, {"DLID", C::Long}, {"UID", C::Long}, {"CompN", C::Text}, {"SID", C::Long}},
         {{"IX_InvM_CID", "CID"}, {"IX_InvM_DLID", "DLID"}, {"IX_InvM_SID", "SID"}}},
        {"Invoice", KeyKind::None,
         {{"InvNo", C::Long}, {"SNO", C::Int}, {"ItemName", C::Text}, {"Remarks", C::Text}, {"Rate", C::Money},
          {"Qty", C::Number}, {"Total", C::Money}},
         {{"IX_Invoice_InvNo", "InvNo, SNO"}}},
        {"TempInv", KeyKind::None,
         {{"InvNo", C::Long}, {"SNO", C::Int}, {"ItemName", C::Text}, {"Remarks", C::Text}, {"Rate", C::Money},
          {"Qty", C::Number}, {"Total", C::Money}, {"CompN", C::Text}},
         {{"IX_TempInv_CompN", "CompN, SNO"}}},
        // Skipped holds why a reminder was not sent (a number that cannot be used); empty when sent.
        {"WhatsAppLog", KeyKind::Counter,
         {{"LogID", C::Long}, {"DLID", C::Long}, {"CID", C::Long}, {"InstNo", C::Int}, {"DueDate", C::DateTime},
          {"MsgType", C::Byte}, {"MsgDate", C::DateTime}, {"Mobile", C::Text, 20}, {"MessageText", C::Memo},
          {"UID", C::Long}, {"Skipped", C::Text, 100}},
         {{"IX_WhatsAppLog_DLID", "DLID, InstNo, MsgType"}, {"IX_WhatsAppLog_CID", "CID"},
          {"IX_WhatsAppLog_MsgDate", "MsgDate"}},
         "PK_WhatsAppLog"},
        // Share holders.
        {"ShareHolders", KeyKind::Assigned,
         {{"SHID", C::Long}, {"SHName", C::Text}, {"JoinDate", C::DateTime}, {"FName", C::Text}, {"CNIC", C::Text},
          {"Contact", C::Text}, {"WAPN", C::Text}, {"Occupation", C::Text}, {"Add1", C::Text}, {"Add2", C::Text},
          {"Remarks", C::Text}, {"Nominee", C::Text}, {"NomRelation", C::Text}, {"NomCNIC", C::Text},
          {"NomContact", C::Text}, {"Status", C::Int}, {"UID", C::Long}, {"RID", C::Byte},
          {"ProfitPct", C::Single}, {"Photo", C::Blob}, {"PhotoLen", C::Long}, {"CNIC_Front", C::Blob},
          {"CNICFLen", C::Long}, {"CNIC_Back", C::Blob}, {"CNICBLen", C::Long}},
         {{"IX_ShareHolders_RID", "RID"}, {"IX_ShareHolders_SHName", "SHName"}}, nullptr,
         "CONSTRAINT FK_ShareHolders_PRole FOREIGN KEY (RID) REFERENCES PRole (RID)"},
        {"ShareCapital", KeyKind::Counter,
         {{"TrNo", C::Long}, {"TrDate", C::DateTime}, {"SHID", C::Long}, {"Deposit", C::Money},
          {"Withdrawal", C::Money}},
         {{"IX_ShareCapital_SHID", "SHID"}, {"IX_ShareCapital_TrDate", "TrDate"}}},
        {"DealInvestors", KeyKind::None,
         {{"DLID", C::Long}, {"SHID", C::Long}, {"InvestAmt", C::Money}, {"SharePct", C::Number},
          {"Status", C::Int}},
         {{"IX_DealInvestors_DLID", "DLID, SHID"}, {"IX_DealInvestors_SHID", "SHID"}}},
        {"DealInvestorLedger", KeyKind::None,
         {{"DLID", C::Long}, {"SHID", C::Long}, {"Invested", C::Money}, {"Recovered", C::Money},
          {"Profit", C::Money}, {"Balance", C::Money}},
         {{"IX_DealInvestorLedger_DLID", "DLID, SHID"}, {"IX_DealInvestorLedger_SHID", "SHID"}}},
        // Each share holder's ledger rows and their sums, kept current by the ledger's triggers
        // (LedgerTotals.h).
        {"InvestorTotals", KeyKind::None,
         {{"SHID", C::Long}, {"LedgerRows", C::Long}, {"Invested", C::Money}, {"Recovered", C::Money},
          {"Profit", C::Money}},
         {}, nullptr, "CONSTRAINT PK_InvestorTotals PRIMARY KEY (SHID)"},
        // Accounts.
        {"SuppAcc", KeyKind::Counter,
         {{"VID", C::Long}, {"InvNo", C::Long}, {"VDate", C::DateTime}, {"SID", C::Long},
          {"Details", C::Text, 255}, {"AmtDue", C::Money}, {"AmtPaid", C::Money}, {"Balance", C::Money},
          {"LOC", C::Byte}, {"UID", C::Long}},
         {{"IX_SuppAcc_SID", "SID, VID"}, {"IX_SuppAcc_VDate", "VDate"}}, nullptr,
         "CONSTRAINT FK_SuppAcc_Suppliers FOREIGN KEY (SID) REFERENCES Suppliers (SID)"},
        {"Bank", KeyKind::Assigned,
         {{"BSNO", C::Long}, {"Name", C::Text}, {"AccNo", C::Text}, {"AccTitle", C::Text}, {"PNO", C::Text},
          {"Balance", C::Money}},
         {}},
        {"BankTransactions", KeyKind::Assigned,
         {{"NBR", C::Long}, {"BSNO", C::Long}, {"dat", C::DateTime}, {"Detail", C::Text}, {"AmountIn", C::Money},
          {"AmountOut", C::Money}, {"Bal", C::Money}},
         {{"IX_BankTransactions_BSNO", "BSNO, NBR"}, {"IX_BankTransactions_dat", "dat"}}},
        {"ExpHD", KeyKind::Assigned, {{"HID", C::Long}, {"HName", C::Text}}, {}},
        {"Expenses", KeyKind::Counter,
         {{"TRNO", C::Long}, {"dat", C::DateTime}, {"HID", C::Long}, {"Details", C::Text}, {"Amount", C::Money},
          {"UID", C::Long}, {"RefNo", C::Long}},
         {{"IX_Expenses_HID", "HID"}, {"IX_Expenses_dat", "dat"}, {"IX_Expenses_RefNo", "RefNo"}}},
        // Workers.
        {"Attendance", KeyKind::Counter,
         {{"AttID", C::Long}, {"WID", C::Long}, {"WorkDate", C::DateTime}, {"Status", C::Text},
          {"Wages", C::Money}, {"OverTime", C::Money}, {"Remarks", C::Text}, {"\"CTID\"", C::Long}},
         {{"IX_Attendance_WID", "WID, WorkDate"}, {"IX_Attendance_WorkDate", "WorkDate"}}},
        {"Payments", KeyKind::Counter,
         {{"PayID", C::Long}, {"PayDate", C::DateTime}, {"WID", C::Long}, {"AmtPaid", C::Money},
          {"AmtRec", C::Money}, {"AdvID", C::Long}, {"AdvDed", C::Money}, {"Remarks", C::Text}},
         {{"IX_Payments_WID", "WID"}, {"IX_Payments_AdvID", "AdvID"}, {"IX_Payments_PayDate", "PayDate"}}},
        {"Advances", KeyKind::Counter,
         {{"AdvID", C::Long}, {"AdDate", C::DateTime}, {"WID", C::Long}, {"AdvAmount", C::Money},
          {"InstAmount", C::Money}, {"Remarks", C::Text}, {"Clos", C::Bool}},
         {{"IX_Advances_WID", "WID"}}},
        // Work tables.
        {"TmpMonthSummary", KeyKind::None, {{"SNO", C::Int}, {"TMonth", C::Text}, {"TAMTRec", C::Money}}, {}},
        {"WeekSummary", KeyKind::None,
         {{"WID", C::Long}, {"WName", C::Text}, {"WType", C::Text}, {"Wages", C::Money}, {"AdvBal", C::Money},
          {"D1", C::Text}, {"D2", C::Text}, {"D3", C::Text}, {"D4", C::Text}, {"D5", C::Text}, {"D6", C::Text},
          {"D7", C::Text}, {"PDays", C::Number}, {"OTDays", C::Number}, {"OTAmount", C::Money},
          {"TWages", C::Money}, {"WKTotal", C::Money}, {"PRec", C::Money}, {"WKBal", C::Money},
          {"PWBal", C::Money}, {"TWgBal", C::Money}},
         {{"IX_WeekSummary_WID", "WID"}}},
        // How far this database has come, and whether its stored balances can be trusted.
        {"SchemaVersion", KeyKind::None, {{"Version", C::Int}, {"BalancesOK", C::Bool}}, {}},
    };
}

// Renders one column's definition. The first column of a numbered table is its key: with a named
// constraint it becomes a primary key under that name, otherwise the dialect's AssignedKey text
// decides. Every other column takes the dialect's type name with its length. Example: Suppliers'
// SID on a server becomes the Long type name followed by NOT NULL CONSTRAINT PK_Suppliers PRIMARY
// KEY.
QString RenderColumn(const Dialect& dialect, const TableDef& table, int index) {
    const ColumnDef& col = table.columns[static_cast<size_t>(index)];
    QString text = QLatin1String(col.name) + QLatin1Char(' ');
    if (index == 0 && table.key != KeyKind::None) {
        // Numbered by the program, counter tables included: see Keys.h.
        if (table.keyConstraint && !dialect.IsSqlite()) {
            text += dialect.TypeName(col.type) + QStringLiteral(" NOT NULL CONSTRAINT %1 PRIMARY KEY").arg(QLatin1String(table.keyConstraint));
        } else if (table.keyConstraint) {
            // On SQLite the named key is declared INTEGER whatever its column type, so PRole's
            // Byte RID becomes INTEGER too; an INTEGER PRIMARY KEY column there is the table's
            // rowid.
            text += QStringLiteral("INTEGER NOT NULL CONSTRAINT %1 PRIMARY KEY").arg(QLatin1String(table.keyConstraint));
        } else {
            text += dialect.AssignedKey(col.type);
        }
    } else {
        text += dialect.TypeName(col.type, col.length);
    }
    return text;
}

}  // namespace

const std::vector<TableDef>& SchemaTables() {
    // A function-local static, built once on first use even when threads race for it; the
    // references and pointers handed out stay valid for the rest of the program.
    static const std::vector<TableDef> tables = BuildTables();
    return tables;
}

// Case-insensitive linear scan, so "customers" finds Customers; an unknown name gives nullptr.
const TableDef* FindTable(const QString& name) {
    for (const TableDef& table : SchemaTables()) {
        if (name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0) return &table;
    }
    return nullptr;
}

namespace {
// Maps each column name, without quotes and in lower case, to its spelling in the model. A name
// found in several tables keeps the spelling of the last one listed: ShareCapital's TrNo and
// Expenses' TRNO share "trno", and Expenses comes later, so "trno" maps to TRNO.
const QHash<QString, QString>& ColumnNames() {
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> map;
        for (const TableDef& table : SchemaTables())
            for (const ColumnDef& col : table.columns) {
                const QString name = QString::fromLatin1(col.name).remove(QLatin1Char('"'));
                map.insert(name.toLower(), name);
            }
        return map;
    }();
    return names;
}
}  // namespace

// Gives 0 for a column that is not Text, else its declared length, or kDefaultTextLength when none
// is declared; an unknown table or column throws. Examples: Suppliers.SName gives 200,
// Customers.CName the default, Customers.Balance 0. The model's quotes are ignored, so
// Guarantors.Add matches "Add".
int ColumnTextLength(const QString& table, const QString& column) {
    if (const TableDef* def = FindTable(table)) {
        for (const ColumnDef& col : def->columns) {
            if (column.compare(QString::fromLatin1(col.name).remove(QLatin1Char('"')), Qt::CaseInsensitive) != 0) continue;
            if (col.type != ColType::Text) return 0;
            return col.length > 0 ? col.length : kDefaultTextLength;
        }
    }
    throw DbError(QStringLiteral("The data model has no column %1.%2.").arg(table, column));
}

// An unknown name comes back as given; a known one, in any case, comes back spelled as in the
// model, such as cname as CName.
QString CanonicalColumnName(const QString& name) { return ColumnNames().value(name.toLower(), name); }

// Columns come in list order, each through RenderColumn, then the extra text as one more item of
// the list, and the dialect's TableOptions text goes after the closing parenthesis. Unlike the
// index statements, this one has no IF NOT EXISTS.
QString CreateTableSql(const Dialect& dialect, const TableDef& table) {
    QStringList parts;
    for (int i = 0; i < static_cast<int>(table.columns.size()); ++i) parts << RenderColumn(dialect, table, i);
    if (table.extra) parts << QLatin1String(table.extra);
    return QStringLiteral("CREATE TABLE %1 (%2)%3")
        .arg(QLatin1String(table.name), parts.join(QStringLiteral(", ")), dialect.TableOptions(table.fillFactor));
}

// IF NOT EXISTS lets the statements run again over a database that has some of the indexes. A
// where condition makes a partial index: CustAcc's last one reads CREATE INDEX IF NOT EXISTS
// IX_CustAcc_DownPayment ON CustAcc (LOC) WHERE LOC = 1.
QStringList CreateIndexSql(const TableDef& table) {
    QStringList sql;
    for (const IndexDef& index : table.indexes) {
        sql << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)%4")
                   .arg(QLatin1String(index.name), QLatin1String(table.name), QLatin1String(index.columns),
                        index.where ? QStringLiteral(" WHERE ") + QLatin1String(index.where) : QString());
    }
    return sql;
}

// Names only; neither is among CustAcc's indexes in the list above, where LOC appears only in the
// partial IX_CustAcc_DownPayment.
QStringList ObsoleteIndexes() {
    // The kind and the payment method of an account line: nearly every line has the same few
    // values, and each rewrite of a line's balance paid for keeping them.
    return {QStringLiteral("IX_CustAcc_LOC"), QStringLiteral("IX_CustAcc_PyMID")};
}

// The order matters: ApplyKeyRule alters a table and puts a trigger on it, so it follows that
// table's CREATE TABLE, and the ledger triggers come after the loop, when both DealInvestorLedger
// and InvestorTotals exist. The starting rows come last, and each names its key explicitly, so no
// key rule numbers them.
void CreateSchema(Database& db, const QString& backupFolder) {
    for (const TableDef& table : SchemaTables()) {
        db.Exec(CreateTableSql(db.dialect(), table));
        for (const QString& sql : CreateIndexSql(table)) db.Exec(sql);
        ApplyKeyRule(db, table);
    }
    CreateLedgerTotalsTriggers(db);
    // Seven placeholders, for NBR and Valu1 to Valu6; Img and ImgLn are left out of the insert.
    // Each row below supplies them in that order, a null QVariant writing NULL.
    const QString sysop = QStringLiteral(
        "INSERT INTO Sysop (NBR, Valu1, Valu2, Valu3, Valu4, Valu5, Valu6) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QVariant null;
    // Today's date as ISO text (yyyy-MM-dd), stored in Valu3 of row 4 beside the backup folder in
    // Valu2.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QList<QVariantList> rows = {
        {1, QStringLiteral("Owner Name"), QStringLiteral("Business Name"), QStringLiteral("Your Address"),
         QStringLiteral("Contact #"), null, QStringLiteral("..")},
        {2, null, null, QStringLiteral("0"), null, QStringLiteral("1"), QStringLiteral("..")},
        {3, null, QStringLiteral("0"), null, null, null, null},
        {4, QStringLiteral("2"), backupFolder, today, null, null, null},
        {6, null, null, null, null, null, null},  // the administrator password, set at first start
        {10, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2"), null},
        {11, QStringLiteral("02:00:00 PM"), QStringLiteral("03:00:00 PM"), QStringLiteral("0"), null, null, null},
    };
    // Prepared once and run for each row with that row's seven values bound in order.
    QSqlQuery insert = db.Prepare(sysop);
    for (const QVariantList& row : rows) db.Run(insert, row);

    // The two names are bound as parameters; the markups 12 and 2 are literals in the statement.
    db.Exec(QStringLiteral("INSERT INTO Formula (FID, FName, Markup) VALUES (1, ?, 12), (2, ?, 2)"),
            {QStringLiteral("Markup over the whole term"), QStringLiteral("Markup per month")});
    db.Exec(QStringLiteral("INSERT INTO PRole (RID, RName) VALUES (1, 'Manager'), (2, 'Investor')"));
    // PayMethods, like ExpHD below, starts its numbers at 0.
    db.Exec(QStringLiteral(
        "INSERT INTO PayMethods (PyMID, PayMethod, RefName, AccNo, AccTitle) VALUES "
        "(0, 'No Transaction', '00', '00', '00'), (1, 'Cash Payments', '00', '00', '00')"));
    db.Exec(QStringLiteral("INSERT INTO ExpHD (HID, HName) VALUES (0, 'Worker Payments')"));
    // The first user; his password is set at the first start, never built in.
    db.Exec(QStringLiteral("INSERT INTO USR (UID, UName, PW, Act) VALUES (1, 'Admin', NULL, -1)"));
    // Grants user 1 every key AllRightKeys returns, one run of this prepared insert per key, each
    // with Allowed -1, the same value USR.Act gets for this user.
    QSqlQuery right = db.Prepare(QStringLiteral("INSERT INTO UserRights (UID, RightKey, Allowed) VALUES (1, ?, -1)"));
    for (const QString& key : AllRightKeys()) db.Run(right, {key});
    // Written last, after every table, trigger and starting row, with BalancesOK set to -1.
    db.Exec(QStringLiteral("INSERT INTO SchemaVersion (Version, BalancesOK) VALUES (?, -1)"), {kSchemaVersion});
}

}  // namespace vantora
