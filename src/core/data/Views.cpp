/*
 * Builds the SQL of each stored view for the current Dialect and creates or refreshes those views
 * in the database. Each body is a function of the Dialect, so date, text and padding expressions
 * come out right on either engine. StoredViews lists the views so that each comes after the views
 * it reads. DefineAllViews drops every view and makes all of them again, DefineChangedViews
 * remakes only those whose stored statement or fingerprint differs, and DefineMissingViews makes
 * only the absent ones. The cash book is assembled from the kCashBranches table, whose transaction
 * types CashBookTransactionTypes also lists.
 */
#include "data/Views.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include "data/Database.h"
#include "data/Dialect.h"
#include "recovery/RecoverySplitSql.h"

namespace vantora {
namespace {

// Latin-1 text as a QString, for view bodies that need no dialect expressions.
QString L(const char* text) { return QString::fromLatin1(text); }

// Every customer account line with its deal, customer and user; the LEFT JOINs keep a line whose
// deal, customer or user row is missing, with those columns null.
QString DealCustAcc(const Dialect&) {
    return L("SELECT A.VNo, A.DLID, A.CID, A.VDate, A.Details, A.AmtDue, A.AmtRec, A.RBalance, A.PyMID, A.LOC, "
             "A.UID, A.Principal, A.Profit, D.DlDate, D.Product, D.FinAmt, D.M_Inst, D.Months, C.CName, U.UName "
             "FROM ((CustAcc A LEFT JOIN Deals D ON D.DLID = A.DLID) "
             "LEFT JOIN Customers C ON C.CID = A.CID) LEFT JOIN USR U ON U.UID = A.UID");
}

// The deal columns shared by QDealsAll, QDealRep and QDeals, so a column added here appears in all
// three views.
const char* kDealColumns =
    "D.DLID, D.DlDate, D.CID, D.GND1, D.GND2, D.Dealer, D.Product, D.MPrice, D.DwnPay, D.FinAmt, D.Months, "
    "D.FID, D.Markup, D.RecAMT, D.M_Inst, D.InvNo, D.Details, D.CAff, D.G1Aff, D.G2Aff, D.Status, D.UID, "
    "D.AgrPic, D.PicLen";

QString AgreementNo(const Dialect& d) {
    // The number is built as 'AGR-', the deal date's year as text, '-', and the key passed through
    // ZeroPad with width 5, joined with the || operator.
    return QStringLiteral("('AGR-' || %1 || '-' || %2)").arg(d.ToText(d.Year(QStringLiteral("D.DlDate"))), d.ZeroPad(QStringLiteral("D.DLID"), 5));
}

QString DealsAllColumns(const Dialect& d) {
    // These columns name the aliases C and G, so every caller must join Customers as C and the
    // first guarantor as G.
    return L(kDealColumns) +
           L(", C.CName, C.FName, C.Contact AS CContact, C.WAPN AS CWAPN, C.CNIC AS CCNIC, C.Add1, C.Add2, "
             "G.GName AS G1Name, G.Contact AS G1Contact, ") +
           d.DayOfMonthAfter(QStringLiteral("D.DlDate"), QStringLiteral("1"), 5) + L(" AS FirstInstDate, ") +
           AgreementNo(d) + L(" AS AgreementNo");
}

QString DealsAll(const Dialect& d) {
    // Only the first guarantor is joined here; QDealRep also joins the second one and the formula.
    return QStringLiteral("SELECT %1 FROM (Deals D LEFT JOIN Customers C ON C.CID = D.CID) "
                          "LEFT JOIN Guarantors G ON G.GNID = D.GND1")
        .arg(DealsAllColumns(d));
}

QString DealRep(const Dialect& d) {
    // "Add" is quoted because ADD is an SQL keyword. LastInstDate passes the deal's month count to
    // DayOfMonthAfter, where FirstInstDate passes 1.
    return QStringLiteral(
               "SELECT %1, G.FName AS G1FName, G.CNIC AS G1CNIC, G.\"Add\" AS G1Add, "
               "G2.GName AS G2Name, G2.FName AS G2FName, G2.CNIC AS G2CNIC, G2.Contact AS G2Contact, "
               "G2.\"Add\" AS G2Add, F.FName AS FormulaName, %2 AS LastInstDate "
               "FROM (((Deals D LEFT JOIN Customers C ON C.CID = D.CID) "
               "LEFT JOIN Guarantors G ON G.GNID = D.GND1) "
               "LEFT JOIN Guarantors G2 ON G2.GNID = D.GND2) LEFT JOIN Formula F ON F.FID = D.FID")
        .arg(DealsAllColumns(d), d.DayOfMonthAfter(QStringLiteral("D.DlDate"), QStringLiteral("D.Months"), 5));
}

QString DealsView(const Dialect&) {
    // Deal columns with the customer's name only, without guarantors or computed dates.
    return L("SELECT ") + L(kDealColumns) + L(", C.CName FROM Deals D LEFT JOIN Customers C ON C.CID = D.CID");
}

QString InvoiceView(const Dialect&) {
    // Line totals are summed per InvNo in a subquery before the join, so each invoice yields
    // exactly one row. An invoice without lines gets NTotal equal to minus its discount (Disc 50
    // gives -50), and a null discount counts as 0.
    return L("SELECT M.InvNo, M.CID, M.DLID, M.dat, M.INVTIME, M.Disc, M.UID, M.CompN, M.SID, "
             "COALESCE(T.LinesTotal, 0) - COALESCE(M.Disc, 0) AS NTotal, "
             "C.CName, C.FName, C.CNIC, C.Contact, C.WAPN, C.Add1, C.Add2 "
             "FROM (InvM M LEFT JOIN (SELECT InvNo, SUM(Total) AS LinesTotal FROM Invoice GROUP BY InvNo) T "
             "ON T.InvNo = M.InvNo) LEFT JOIN Customers C ON C.CID = M.CID");
}

QString ExpensesView(const Dialect&) {
    // QProfitandLoss and the cash book's Expense branch read this view by dat, TRNO, HName, UName,
    // Details and Amount.
    return L("SELECT E.TRNO, E.dat, E.HID, E.Details, E.Amount, E.UID, E.RefNo, H.HName, U.UName "
             "FROM (Expenses E LEFT JOIN ExpHD H ON H.HID = E.HID) LEFT JOIN USR U ON U.UID = E.UID");
}

QString WorkersView(const Dialect&) {
    return L("SELECT WID, WName, Contact, CNIC, Address, Wages, JoinDate, Act, Cont, WBal, AdvBal FROM Workers");
}

QString AttendanceView(const Dialect&) {
    // "CTID" is quoted so that on a server it names the table's own column rather than the system
    // column ctid; quoting also makes the name case-sensitive there.
    return L("SELECT A.AttID, A.WID, A.WorkDate, A.Status, A.Wages, A.OverTime, A.Remarks, A.\"CTID\", W.WName "
             "FROM Attendance A LEFT JOIN Workers W ON W.WID = A.WID");
}

QString PaymentsView(const Dialect&) {
    // QWLedger and the cash book's Worker Recovery branch read this view.
    return L("SELECT P.PayID, P.PayDate, P.WID, P.AmtPaid, P.AmtRec, P.AdvID, P.AdvDed, P.Remarks, W.WName "
             "FROM Payments P LEFT JOIN Workers W ON W.WID = P.WID");
}

QString AdvancesView(const Dialect&) {
    return L("SELECT A.AdvID, A.AdDate, A.WID, A.AdvAmount, A.InstAmount, A.Remarks, A.Clos, W.WName "
             "FROM Advances A LEFT JOIN Workers W ON W.WID = A.WID");
}

QString AdvanceSumm(const Dialect&) {
    // An advance's remaining balance is its amount less the deductions summed per AdvID in
    // Payments: 1000 advanced with 300 and 200 deducted gives 500, and an advance without payments
    // keeps its full amount.
    return L("SELECT A.WID, A.AdvID, COALESCE(A.AdvAmount, 0) - COALESCE(P.Deducted, 0) AS AdvBal "
             "FROM Advances A LEFT JOIN (SELECT AdvID, SUM(AdvDed) AS Deducted FROM Payments GROUP BY AdvID) P "
             "ON P.AdvID = A.AdvID");
}

QString ShareCapitalView(const Dialect&) {
    // The two share branches of the cash book read this view's TrDate, TrNo and SHName.
    return L("SELECT K.TrNo, K.TrDate, K.SHID, K.Deposit, K.Withdrawal, S.SHName "
             "FROM ShareCapital K LEFT JOIN ShareHolders S ON S.SHID = K.SHID");
}

// The ledger's sums per share holder come from InvestorTotals, which its triggers keep current;
// only share holders with ledger rows have a row here, as in a grouping of the ledger.
QString InvestorProfit(const Dialect&) {
    return L("SELECT SHID, Profit FROM InvestorTotals WHERE LedgerRows > 0");
}

QString WaLog(const Dialect&) {
    // Skipped is selected here, so this view needs the column that the upgrade adds to
    // WhatsAppLog; it must exist before the view is defined.
    return L("SELECT L.LogID, L.DLID, L.CID, L.InstNo, L.DueDate, L.MsgType, L.MsgDate, L.Mobile, L.MessageText, "
             "L.UID, L.Skipped, C.CName, C.WAPN, D.DlDate, D.Product, U.UName "
             "FROM ((WhatsAppLog L LEFT JOIN Customers C ON C.CID = L.CID) "
             "LEFT JOIN Deals D ON D.DLID = L.DLID) LEFT JOIN USR U ON U.UID = L.UID");
}

// Sale and return invoices with their profit: nothing records purchase costs yet, so both are
// empty with their columns in place.
QString StockInvoice(const Dialect&) {
    // WHERE 1 = 0 yields no rows, while the CAST still gives the Profit column the type BIGINT.
    return L("SELECT InvNo, dat AS Dat, CAST(0 AS BIGINT) AS Profit FROM InvM WHERE 1 = 0");
}

QString StockInvoiceR(const Dialect& d) {
    // Dat comes from the dialect's null date-time expression, so the empty view still has a
    // date-typed column.
    return QStringLiteral("SELECT CAST(0 AS BIGINT) AS InvNoR, %1 AS Dat, CAST(0 AS BIGINT) AS Dsc, "
                          "CAST(0 AS BIGINT) AS Profit FROM InvM WHERE 1 = 0")
        .arg(d.NullDateTime());
}

// The split of a recovery is stored with the voucher when it is posted; for a line posted before
// that, it is worked out here the same way.
QString DealProfit(const Dialect& d) {
    // The view's columns are renamed to the Split names that the upgrade's FillMissingSplits also
    // passes to RecoverySplitSql, so both work out a split by one rule.
    const QString line = QStringLiteral(
        "SELECT Q.AmtRec AS SplitReceived, Q.FinAmt AS SplitFinanced, Q.M_Inst AS SplitInstallment, "
        "Q.Months AS SplitMonths");
    // A stored split is used only when both Principal and Profit are set; if either is null, both
    // are worked out again, so a half-stored split is never mixed with a computed one. Only LOC =
    // 2 lines, the recoveries, appear.
    return QStringLiteral(
               "SELECT %1 AS TrDate, Q.DLID AS RefNo, Q.CName AS Reference, Q.Details, Q.AmtRec AS Recovery, "
               "CASE WHEN Q.Principal IS NULL OR Q.Profit IS NULL THEN (%2) ELSE Q.Principal END AS Principal, "
               "CASE WHEN Q.Principal IS NULL OR Q.Profit IS NULL THEN (%3) ELSE Q.Profit END AS Profit "
               "FROM QDeal_Cust_Acc Q WHERE Q.LOC = 2")
        .arg(d.DateOnly(QStringLiteral("Q.VDate")), RecoverySplitSql(d, line, QStringLiteral("SplitPrincipal")),
             RecoverySplitSql(d, line, QStringLiteral("SplitProfit")));
}

QString ProfitAndLoss(const Dialect& d) {
    // Income rows come from QDealProfit and expense rows from QExpenses; each branch puts 0 in the
    // other's column, so every row has both an Income and an Expense value. Expense dates go
    // through DateOnly, as QDealProfit's already do.
    return QStringLiteral(
               "SELECT P.TrDate, 'Income' AS Category, 'Installment Profit' AS Head, P.RefNo, P.Reference, "
               "P.Details, P.Profit AS Income, CAST(0 AS BIGINT) AS Expense FROM QDealProfit P "
               "UNION ALL SELECT %1, 'Expense', E.HName, E.TRNO, E.UName, E.Details, CAST(0 AS BIGINT), "
               "E.Amount FROM QExpenses E")
        .arg(d.DateOnly(QStringLiteral("E.dat")));
}

QString ShareHolderCapital(const Dialect&) {
    // Capital here is deposits less withdrawals plus ledger profit, without investments or
    // recoveries, unlike QCapitalLog. A holder at zero or below is left out: 1000 deposited, 1200
    // withdrawn and 100 profit gives -100 and no row.
    return L("SELECT S.SHName, (COALESCE(C.Deposited, 0) - COALESCE(C.Withdrawn, 0) + COALESCE(L.ProfitC, 0)) "
             "AS CurrentCapital "
             "FROM (ShareHolders S LEFT JOIN (SELECT SHID, SUM(Deposit) AS Deposited, SUM(Withdrawal) AS Withdrawn "
             "FROM ShareCapital GROUP BY SHID) C ON S.SHID = C.SHID) "
             "LEFT JOIN (SELECT SHID, Profit AS ProfitC FROM InvestorTotals) L ON S.SHID = L.SHID "
             "WHERE (COALESCE(C.Deposited, 0) - COALESCE(C.Withdrawn, 0) + COALESCE(L.ProfitC, 0)) > 0 "
             "ORDER BY S.SHName");
}

QString ShareCapital2(const Dialect&) {
    // Deposits and withdrawals summed per holder; a holder without ShareCapital rows has no row
    // here.
    return L("SELECT SHID, SUM(Deposit) AS Deposited, SUM(Withdrawal) AS Withdrawn FROM ShareCapital GROUP BY SHID");
}

QString CapitalLog(const Dialect&) {
    // Every holder is listed, with zeros where capital or ledger rows are missing. CurrentCapital
    // is net capital less invested plus recovered plus profit: 5000 net, 3000 invested, 1000
    // recovered and 200 profit gives 3200.
    return L("SELECT S.SHID, S.SHName, S.Status, COALESCE(C.TDeposit, 0) AS TotalDeposit, "
             "COALESCE(C.TWithdrawal, 0) AS TotalWithdrawal, "
             "(COALESCE(C.TDeposit, 0) - COALESCE(C.TWithdrawal, 0)) AS NetCapital, "
             "COALESCE(L.TInvested, 0) AS InvestedInDeals, COALESCE(L.TRecovered, 0) AS CapitalRecovered, "
             "COALESCE(L.TProfit, 0) AS Profit, "
             "((COALESCE(C.TDeposit, 0) - COALESCE(C.TWithdrawal, 0)) - COALESCE(L.TInvested, 0) + "
             "COALESCE(L.TRecovered, 0) + COALESCE(L.TProfit, 0)) AS CurrentCapital "
             "FROM (ShareHolders S LEFT JOIN (SELECT SHID, SUM(Deposit) AS TDeposit, SUM(Withdrawal) AS TWithdrawal "
             "FROM ShareCapital GROUP BY SHID) C ON S.SHID = C.SHID) "
             "LEFT JOIN (SELECT SHID, Invested AS TInvested, Recovered AS TRecovered, Profit AS TProfit "
             "FROM InvestorTotals) L ON S.SHID = L.SHID "
             "ORDER BY S.SHName");
}

QString WLedger(const Dialect&) {
    // Payments and attendance as one worker ledger; each branch fills its own columns and puts 0
    // in the other's, and payment rows carry the status '...'. The column names come from the
    // first branch.
    return L("SELECT QPayments.WID, QPayments.PayDate AS Dated, '...' AS Status, CAST(0 AS BIGINT) AS Wages, "
             "CAST(0 AS BIGINT) AS OVT, QPayments.AmtRec AS Rec, QPayments.AmtPaid AS Paid, QPayments.AdvDed "
             "FROM QPayments "
             "UNION ALL SELECT QAttendance.WID, QAttendance.WorkDate AS Dated, QAttendance.Status, QAttendance.Wages, "
             "QAttendance.OverTime AS OVT, CAST(0 AS BIGINT) AS Rec, CAST(0 AS BIGINT) AS Paid, "
             "CAST(0 AS BIGINT) AS AdvDed FROM QAttendance");
}

// The movements of cash the cash book unites, one branch per transaction head.
struct CashBranch {
    const char* trType;
    const char* module;
    // The text after FROM, including any join and the WHERE filter that keeps only this branch's
    // rows.
    const char* from;
    const char* date;
    // Fills both ModuleID and RefNo of the cash book row.
    const char* id;
    const char* reference;
    const char* details;
    // cashIn and cashOut are SQL expressions; a null pointer makes CashBook put a BIGINT zero in
    // that column.
    const char* cashIn;
    const char* cashOut;
};

// Money put into a bank leaves the cash box and money drawn from it comes in; a deal's financed
// amount (its opening line) goes out and its down payment comes in. A recovery counts the cash
// received only (an amount credit given with it moves no cash).
const CashBranch kCashBranches[] = {
    {"Share Deposit", "ShareCapital", "QShareCapital Q WHERE Q.Deposit > 0", "Q.TrDate", "Q.TrNo", "Q.SHName",
     "'Share Capital Deposit'", "Q.Deposit", nullptr},
    {"Share Withdrawal", "ShareCapital", "QShareCapital Q WHERE Q.Withdrawal > 0", "Q.TrDate", "Q.TrNo",
     "Q.SHName", "'Share Capital Withdrawal'", nullptr, "Q.Withdrawal"},
    {"Deal Finance", "CustAcc", "QDeal_Cust_Acc Q WHERE Q.LOC = 0", "Q.VDate", "Q.VNo", "Q.CName", "Q.Details",
     nullptr, "Q.AmtDue"},
    {"Down Payment", "Deals", "Deals D INNER JOIN QDeal_Cust_Acc Q ON D.DLID = Q.DLID WHERE Q.LOC = 0 AND D.DwnPay > 0",
     "Q.VDate", "D.DLID", "Q.CName", "'Customer Down Payment'", "D.DwnPay", nullptr},
    {"Installment Recovery", "CustAcc", "QDeal_Cust_Acc Q WHERE Q.LOC = 2 AND Q.AmtRec > 0", "Q.VDate", "Q.VNo",
     "Q.CName", "Q.Details", "Q.AmtRec", nullptr},
    {"Customer Refund", "CustAcc", "QDeal_Cust_Acc Q WHERE Q.LOC = 3 AND Q.AmtDue > 0", "Q.VDate", "Q.VNo",
     "Q.CName", "Q.Details", nullptr, "Q.AmtDue"},
    {"Payment to Supplier", "SuppAcc",
     "Suppliers S INNER JOIN SuppAcc A ON S.SID = A.SID WHERE A.LOC = 1 AND A.AmtPaid > 0", "A.VDate", "A.VID",
     "S.SName", "A.Details", nullptr, "A.AmtPaid"},
    {"Supplier Overpayment", "SuppAcc",
     "Suppliers S INNER JOIN SuppAcc A ON S.SID = A.SID WHERE A.LOC = 1 AND A.AmtDue > 0", "A.VDate", "A.VID",
     "S.SName", "A.Details", "A.AmtDue", nullptr},
    {"Bank Deposit", "Bank", "Bank K INNER JOIN BankTransactions B ON K.BSNO = B.BSNO WHERE B.AmountIn > 0",
     "B.dat", "B.NBR", "K.Name", "B.Detail", nullptr, "B.AmountIn"},
    {"Bank Withdrawal", "Bank", "Bank K INNER JOIN BankTransactions B ON K.BSNO = B.BSNO WHERE B.AmountOut > 0",
     "B.dat", "B.NBR", "K.Name", "B.Detail", "B.AmountOut", nullptr},
    {"Expense", "Expense", "QExpenses E", "E.dat", "E.TRNO", "E.HName", "E.Details", nullptr, "E.Amount"},
    {"Worker Advance", "Advance", "Workers W INNER JOIN Advances A ON W.WID = A.WID", "A.AdDate", "A.AdvID",
     "W.WName", "A.Remarks", nullptr, "A.AdvAmount"},
    {"Worker Recovery", "Payment", "QPayments P WHERE (COALESCE(P.AmtRec, 0) + COALESCE(P.AdvDed, 0)) > 0",
     "P.PayDate", "P.PayID", "P.WName", "P.Remarks", "(COALESCE(P.AmtRec, 0) + COALESCE(P.AdvDed, 0))", nullptr},
};

QString CashBook(const Dialect& d) {
    // Each date is cut to its day by DateOnly, so rows of one day sort together whatever their
    // time.
    auto day = [&d](const char* expr) { return d.DateOnly(QLatin1String(expr)); };
    const QString zero = QStringLiteral("CAST(0 AS BIGINT)");
    QStringList selects;
    for (const CashBranch& b : kCashBranches) {
        // Every branch yields the same nine columns in the same order, as UNION ALL needs. Details
        // go through ToText, so literal captions and text columns unite as one type.
        selects << QStringLiteral(
                       "SELECT %1 AS TrDate, '%2' AS Module1, %3 AS ModuleID, '%4' AS TrType, %3 AS RefNo, "
                       "%5 AS Reference, %6 AS Details, %7 AS CashIn, %8 AS CashOut FROM %9")
                       .arg(day(b.date), QLatin1String(b.module), QLatin1String(b.id), QLatin1String(b.trType),
                            QLatin1String(b.reference), d.ToText(QLatin1String(b.details)),
                            b.cashIn ? QLatin1String(b.cashIn) : zero, b.cashOut ? QLatin1String(b.cashOut) : zero,
                            QLatin1String(b.from));
    }
    // The ORDER BY uses the first branch's output aliases, which is how a UNION as a whole is
    // ordered.
    return selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY TrDate, Module1, ModuleID");
}

}  // namespace

const std::vector<ViewDef>& StoredViews() {
    // The list order is the creation order: QDealProfit comes after QDeal_Cust_Acc, and QCashBook
    // after QShareCapital, QExpenses and QPayments. A new view that reads another must be placed
    // after it.
    static const std::vector<ViewDef> views = {
        {"QDeal_Cust_Acc", DealCustAcc},
        {"QDealsAll", DealsAll},
        {"QDealRep", DealRep},
        {"QDeals", DealsView},
        {"QInvoice", InvoiceView},
        {"QExpenses", ExpensesView},
        {"QWorkers", WorkersView},
        {"QAttendance", AttendanceView},
        {"QPayments", PaymentsView},
        {"QAdvances", AdvancesView},
        {"QADvanceSumm", AdvanceSumm},
        {"QShareCapital", ShareCapitalView},
        {"QInvestorProfit", InvestorProfit},
        {"QWA_Log", WaLog},
        {"QStockInvoice", StockInvoice},
        {"QStockInvoiceR", StockInvoiceR},
        {"QDealProfit", DealProfit},
        {"QProfitandLoss", ProfitAndLoss},
        {"QShareHolderCapital", ShareHolderCapital},
        {"QShareCapital2", ShareCapital2},
        {"QCapitalLog", CapitalLog},
        {"QWLedger", WLedger},
        {"QCashBook", CashBook},
    };
    return views;
}

QStringList CashBookTransactionTypes() {
    QStringList types;
    // Names follow the order of kCashBranches and are the TrType values that QCashBook yields.
    for (const CashBranch& b : kCashBranches) types << QLatin1String(b.trType);
    return types;
}

const ViewDef* FindView(const QString& name) {
    for (const ViewDef& view : StoredViews())
        if (name.compare(QLatin1String(view.name), Qt::CaseInsensitive) == 0) return &view;
    return nullptr;
}

namespace {

QString CreateViewSql(const Database& db, const ViewDef& view) {
    // This text is both run and compared by DefineChangedViews, so any change to a view's body or
    // to the dialect's output counts as a changed view.
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(QLatin1String(view.name), view.sql(db.dialect()));
}

// A server keeps a view's definition only in its own rewritten form, so each view carries a
// fingerprint of the statement that made it, as its comment.
QString Fingerprint(const QString& createSql) {
    // The SHA-256 of the UTF-8 CREATE VIEW text in hex, after the prefix 'vantora '; DefineView
    // stores it and DefineChangedViews compares it.
    return QStringLiteral("vantora ") +
           QString::fromLatin1(QCryptographicHash::hash(createSql.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// What the database holds of each view, by its name in lower case: the statement that made it in
// the embedded file, its fingerprint on a server.
QHash<QString, QString> DefinedViews(Database& db) {
    QHash<QString, QString> defined;
    // The embedded file's sqlite_master keeps the CREATE text as given. On a server the comment is
    // read from the view's pg_class row, limited to the current schema, and a view without a
    // comment reads as empty text.
    QSqlQuery q = db.Exec(db.dialect().IsSqlite()
                              ? QStringLiteral("SELECT lower(name), sql FROM sqlite_master WHERE type = 'view'")
                              : QStringLiteral("SELECT lower(c.relname), obj_description(c.oid, 'pg_class') FROM pg_class c "
                                               "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                               "WHERE c.relkind = 'v' AND n.nspname = current_schema()"));
    while (q.next()) defined.insert(q.value(0).toString(), q.value(1).toString());
    return defined;
}

}  // namespace

void DefineView(Database& db, const ViewDef& view) {
    const QString name = QLatin1String(view.name);
    const QString sql = CreateViewSql(db, view);
    // The old view is dropped before the CREATE, which would otherwise fail on an existing name.
    db.Exec(db.dialect().DropView(name));
    db.Exec(sql);
    // The fingerprint is stored only on a server. It holds only letters, a space and hex digits,
    // so placing it inside quotes needs no escaping.
    if (!db.dialect().IsSqlite()) db.Exec(QStringLiteral("COMMENT ON VIEW %1 IS '%2'").arg(name, Fingerprint(sql)));
}

void DefineAllViews(Database& db) {
    const auto& views = StoredViews();
    // Drops run in reverse list order, so a view goes before the views it reads; then all are
    // created in list order.
    for (auto it = views.rbegin(); it != views.rend(); ++it) db.Exec(db.dialect().DropView(QLatin1String(it->name)));
    for (const ViewDef& view : views) DefineView(db, view);
}

int DefineChangedViews(Database& db) {
    const bool sqlite = db.dialect().IsSqlite();
    QHash<QString, QString> defined = DefinedViews(db);
    int changed = 0;
    for (const ViewDef& view : StoredViews()) {
        const QString sql = CreateViewSql(db, view);
        const auto found = defined.constFind(QString::fromLatin1(view.name).toLower());
        // A view is kept only if its trimmed stored text equals the new CREATE text on the
        // embedded file, or its comment equals the new fingerprint on a server; a view with no
        // entry is always defined.
        if (found != defined.constEnd() && found.value().trimmed() == (sqlite ? sql : Fingerprint(sql))) continue;
        DefineView(db, view);
        ++changed;
        // On a server the views that read this one went with it, and are made again in turn.
        if (!sqlite) defined = DefinedViews(db);
    }
    // The upgrade counts its step as a change only when this number is above zero.
    return changed;
}

int DefineMissingViews(Database& db) {
    int created = 0;
    for (const ViewDef& view : StoredViews()) {
        // Only existence is checked; an out-of-date definition is left as it is.
        if (db.ViewExists(QLatin1String(view.name))) continue;
        DefineView(db, view);
        ++created;
    }
    return created;
}

}  // namespace vantora
