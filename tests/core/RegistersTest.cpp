/*
 * Tests for the register forms for payment types, workers, suppliers and markup formulas, run
 * against a fixture database. Each test seeds rows through the save functions or raw SQL, then
 * checks what validation, delete checks, search statements, number allocation and reports do with
 * them. A rejected action comes back as an optional Refusal, and ExpectRefusal compares its icon,
 * title, text and focus control in one place. A Statement's SQL and parameters are run directly,
 * and the returned column is read as strings.
 */
#include <QSqlQuery>
#include <functional>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Registers.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Fixture adding helpers that seed workers and suppliers with fixed contact, wages and join date,
// so each test only sets the fields it checks.
class Registers : public DbTest {
  protected:
    // Runs the statement's SQL with its parameters and collects one column from every row as text.
    // Column 1 is the default because the search tests read names from that column.
    QStringList Column(const Statement& s, int column = 1) {
        QStringList values;
        QSqlQuery q = db().Exec(s.sql, s.params);
        while (q.next()) values << q.value(column).toString();
        return values;
    }
    qint64 AddWorker(const QString& name, bool active) {
        WorkerInput w;
        w.name = name;
        w.contact = QStringLiteral("0300-1234567");
        w.wages = QStringLiteral("800");
        w.joinDate = QDate(2024, 6, 1);
        w.active = active;
        return SaveWorker(db(), w);
    }
    qint64 AddSupplier(const QString& name, const QString& balance = QStringLiteral("0")) {
        SupplierInput s;
        s.name = name;
        const qint64 sid = SaveSupplier(db(), s);
        // The balance is written straight into the row after saving. M parses a C string, hence
        // the Latin-1 conversion, and ToDb gives the stored form.
        db().Exec(QStringLiteral("UPDATE Suppliers SET Balance=? WHERE SID=?"),
                  {M(balance.toLatin1().constData()).ToDb(), sid});
        return sid;
    }
};

// Compares every field of a refusal. ASSERT_TRUE stops only this helper when no refusal came back,
// and it prints the expected text so the failing case is clear.
void ExpectRefusal(const std::optional<Refusal>& refusal, Icon icon, const char* title,
                   const char* text, const char* focus) {
    ASSERT_TRUE(refusal) << text;
    EXPECT_EQ(refusal->icon, icon);
    EXPECT_EQ(refusal->title, QLatin1String(title));
    EXPECT_EQ(refusal->text, QLatin1String(text));
    EXPECT_EQ(refusal->focus, QLatin1String(focus));
}

TEST_F(Registers, PaymentTypeInUseByAnAccountLineCannotBeDeleted) {
    AddCustomer(1);
    AddDeal(1, 1, 1);
    // Each pass points the single account line at one of the payment types 0 and 1. Only that one
    // is refused, and the other must pass the check in the same pass.
    for (const qint64 used : {0, 1}) {
        SCOPED_TRACE(used);
        const qint64 other = 1 - used;
        // Clears earlier lines so that only this pass's line counts as a use.
        db().Exec(QStringLiteral("DELETE FROM CustAcc"));
        db().Exec(QStringLiteral(
                      "INSERT INTO CustAcc (DLID, CID, VDate, AmtDue, AmtRec, PyMID, LOC, UID) "
                      "VALUES (1, 1, '2025-01-10 10:00:00', 0, 500000, ?, 2, 1)"),
                  {used});
        ExpectRefusal(CheckPayMethodDeletable(db(), used), Icon::Warning, "Delete",
                      "Unable to delete the record because it is in use.", "");
        EXPECT_FALSE(CheckPayMethodDeletable(db(), other));
    }
    // A payment type nobody used goes; a number with no payment type is not there to delete.
    PayMethodInput wallet{
        0, true, QStringLiteral(" JazzCash "), QStringLiteral("Mobilink"), QStringLiteral("0300"),
        {}};
    // The fixture already holds types 0 and 1, so the new type takes number 2.
    const qint64 number = SavePayMethod(db(), wallet);
    EXPECT_EQ(number, 2);
    const auto stored = LoadPayMethod(db(), number);
    ASSERT_TRUE(stored);
    // Surrounding spaces are trimmed from the type on save.
    EXPECT_EQ(stored->type, QStringLiteral("JazzCash"));
    // The account title comes back as the placeholder "...".
    EXPECT_EQ(stored->accountTitle, QStringLiteral("..."));
    EXPECT_FALSE(CheckPayMethodDeletable(db(), number));
    DeletePayMethod(db(), number);
    EXPECT_FALSE(PayMethodExists(db(), number));
    // Deleting number 2 leaves the other types in place.
    EXPECT_TRUE(PayMethodExists(db(), 0));
}

// Each case blanks or spoils fields of an otherwise valid input and expects the refusal for the
// first failing field. When two fields are blank, the earlier check wins.
TEST_F(Registers, RefusalsOfEachFormInOrder) {
    struct Case {
        std::function<std::optional<Refusal>()> check;
        const char* title;
        const char* text;
        const char* focus;
    };
    const PayMethodInput pay{
        0, true, QStringLiteral("Bank"), QStringLiteral("HBL"), QStringLiteral("123"), {}};
    const WorkerInput worker{0,   true, QStringLiteral("Aslam"), QStringLiteral("0300"),
                             {},  {},   QStringLiteral("700"),   QDate(2024, 1, 1),
                             true};
    auto payWith = [&](auto change) {
        PayMethodInput p = pay;
        change(p);
        return ValidatePayMethod(p);
    };
    auto workerWith = [&](auto change) {
        WorkerInput w = worker;
        change(w);
        return ValidateWorker(w);
    };
    const Case cases[] = {
        {[&] {
             // Type and reference are both empty or whitespace, and the type refusal is expected
             // because it comes first.
             return payWith([](auto& p) {
                 p.type = QStringLiteral("  ");
                 p.reference.clear();
             });
         },
         "Type", "Enter Payment Type", "Text14"},
        {[&] { return payWith([](auto& p) { p.reference.clear(); }); }, "Reference",
         "Enter Payment Reference Name", "Text14"},
        {[&] { return payWith([](auto& p) { p.accountNo.clear(); }); }, "Acount",
         "Enter Account Number ", "Text14"},
        {[&] {
             // Name and contact are both blank, and the name refusal is expected because it comes
             // first.
             return workerWith([](auto& w) {
                 w.name.clear();
                 w.contact.clear();
             });
         },
         "Worker Name", "Enter Worker Name, please.", "Text9"},
        {[&] { return workerWith([](auto& w) { w.contact = QStringLiteral(" "); }); }, "Contact",
         "Enter Worker Contact Number, please.", "Text5"},
        {[&] { return workerWith([](auto& w) { w.wages.clear(); }); }, "Wages",
         "Enter Daily wages, please.", "Text8"},
        {[&] { return workerWith([](auto& w) { w.wages = QStringLiteral("0"); }); }, "Wages",
         "Enter Daily wages, please.", "Text8"},
        {[&] { return workerWith([](auto& w) { w.wages = QStringLiteral("0.00"); }); }, "Wages",
         "Enter Daily wages, please.", "Text8"},
        {[&] { return workerWith([](auto& w) { w.wages = QStringLiteral("abc"); }); }, "Wages",
         "Enter Daily wages, please.", "Text8"},
        {[&] {
             // A supplier name of only a space is refused.
             return ValidateSupplier({0, true, QStringLiteral(" "), {}, {}, true});
         },
         "Name", "Enter Supplier Name", "Text10"},
        {[&] {
             // The formula name is checked before the markup.
             return ValidateFormula(db(), {1, {}, QStringLiteral("5")});
         },
         "Name", "Enter Formula Name", "Text2"},
        {[&] {
             return ValidateFormula(db(), {1, QStringLiteral("F"), {}});
         },
         "Markup", "Enter Markup Rate", "Text3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The check is called here, inside the trace, so a failure names its case.
        ExpectRefusal(c.check(), Icon::Warning, c.title, c.text, c.focus);
    }
    // The unmodified inputs must pass, which shows that each refusal came from the single change
    // in its case.
    EXPECT_FALSE(ValidatePayMethod(pay));
    EXPECT_FALSE(ValidateWorker(worker));
    EXPECT_FALSE(ValidateSupplier({0, true, QStringLiteral("Ahmad Traders"), {}, {}, true}));
}

TEST_F(Registers, OnlyExistingFormulasCanBeChangedAndMarkupStopsAt90) {
    // Validation refuses the next unused formula number, so only existing formulas can be edited.
    ExpectRefusal(ValidateFormula(db(), {NextFormulaNumber(db()), QStringLiteral("Weekly"),
                                         QStringLiteral("5")}),
                  Icon::Error, "New Formula?", "Net Formula adding is not allowed.", "Text2");
    // The refusal inserted nothing. The fixture's two formulas still make the next number 3.
    EXPECT_EQ(NextFormulaNumber(db()), 3);

    const FormulaInput changed{2, QStringLiteral(" Per month "), QStringLiteral("3.5")};
    ASSERT_FALSE(ValidateFormula(db(), changed));
    SaveFormula(db(), changed);
    const auto stored = LoadFormula(db(), 2);
    ASSERT_TRUE(stored);
    // The name is trimmed on save, and the markup keeps its typed text.
    EXPECT_EQ(stored->name, QStringLiteral("Per month"));
    EXPECT_EQ(stored->markup, QStringLiteral("3.5"));
    // Saving formula 2 updated it in place, so the count stays at two.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Formula"), QStringLiteral("1=1")), 2);

    const struct {
        const char* typed;
        const char* shown;
        // Anything above 90, including 90.5, is cut to "90" with a warning. Exactly 90, smaller
        // rates and empty text pass through unchanged and without a warning.
        bool warned;
    } limits[] = {{"95", "90", true},
                  {"90.5", "90", true},
                  {"90", "90", false},
                  {"12.5", "12.5", false},
                  {"", "", false}};
    for (const auto& l : limits) {
        SCOPED_TRACE(l.typed);
        const MarkupLimit limit = LimitMarkup(QLatin1String(l.typed));
        EXPECT_EQ(limit.text, QLatin1String(l.shown));
        ASSERT_EQ(limit.refusal.has_value(), l.warned);
        if (l.warned)
            ExpectRefusal(limit.refusal, Icon::Warning, "Max Limit",
                          "Maximum Markup rate is : 90. Can not exceed from that.", "");
    }
    // ValidateFormula gives the same limit warning with focus on the markup control, where
    // LimitMarkup gives an empty focus.
    ExpectRefusal(ValidateFormula(db(), {1, QStringLiteral("F"), QStringLiteral("95")}),
                  Icon::Warning, "Max Limit",
                  "Maximum Markup rate is : 90. Can not exceed from that.", "Text3");
    // The numerator text depends on the number passed in. With 1 it has two factors, and with 2 it
    // adds a third.
    EXPECT_EQ(MarkupNumerator(1), QStringLiteral("F x M"));
    EXPECT_EQ(MarkupNumerator(2), QStringLiteral("F x M x N"));
}

TEST_F(Registers, WorkerBlanksGetTheirPlaceholdersAndWagesAreExact) {
    WorkerInput w;
    // The name has surrounding spaces and an apostrophe, so the test checks both trimming and
    // quoting.
    w.name = QStringLiteral(" O'Brien ");
    w.contact = QStringLiteral("0301-7654321");
    w.wages = QStringLiteral("1250.75");
    w.joinDate = QDate(2024, 3, 5);
    w.active = false;
    const qint64 wid = SaveWorker(db(), w);
    // Workers start empty in the fixture, so the first save takes number 1.
    EXPECT_EQ(wid, 1);
    QSqlQuery q = db().Exec(QStringLiteral("SELECT WName, CNIC, Address, Wages, JoinDate, Act, "
                                           "Cont, WBal, AdvBal FROM Workers WHERE WID=?"),
                            {wid});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("O'Brien"));
    // The CNIC and address were left blank and are stored as placeholders.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("00000-0000000-0"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral(".."));
    // Wages with a fraction are read back exactly as typed.
    EXPECT_EQ(Money::FromDb(q.value(3)), M("1250.75"));
    EXPECT_EQ(DateFromDb(q.value(4)), QDate(2024, 3, 5));
    // An inactive worker is stored as 0. The wage balance, advance balance and Cont start at zero.
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(Money::FromDb(q.value(7)), Money());
    EXPECT_EQ(Money::FromDb(q.value(8)), Money());

    // Loaded and saved again, the same worker is updated; balances kept by wages stay untouched.
    db().Exec(QStringLiteral("UPDATE Workers SET WBal=?, Cont=1 WHERE WID=?"),
              {M("300").ToDb(), wid});
    auto loaded = LoadWorker(db(), wid);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->wages, QStringLiteral("1250.75"));
    EXPECT_FALSE(loaded->active);
    loaded->cnic = QStringLiteral("35202-1234567-1");
    loaded->active = true;
    // The loaded worker keeps its number, so saving it again returns the same number and adds no
    // row.
    EXPECT_EQ(SaveWorker(db(), *loaded), wid);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Workers"), QStringLiteral("1=1")), 1);
    q = db().Exec(QStringLiteral("SELECT CNIC, Act, Cont, WBal FROM Workers WHERE WID=?"), {wid});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("35202-1234567-1"));
    // Active is stored as -1 when true.
    EXPECT_EQ(q.value(1).toInt(), -1);
    // The save writes Cont back to 0 even though it was set to 1 before, while WBal keeps its 300.
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(Money::FromDb(q.value(3)), M("300"));
}

// The names are chosen so a wrong match shows. "100%" must not match "1000 Khan", and "A_" must
// not match "AxB", so % and _ are matched literally.
TEST_F(Registers, WorkerSearchByStateAndLiteralName) {
    AddWorker(QStringLiteral("Ali Raza"), true);
    AddWorker(QStringLiteral("alina"), false);
    AddWorker(QStringLiteral("Bilal"), true);
    AddWorker(QStringLiteral("100% Khan"), true);
    AddWorker(QStringLiteral("1000 Khan"), true);
    AddWorker(QStringLiteral("A_B"), false);
    AddWorker(QStringLiteral("AxB"), false);
    const struct {
        const char* text;
        StatusFilter filter;
        QStringList names;
    } cases[] = {
        {"ali", StatusFilter::All, {QStringLiteral("Ali Raza"), QStringLiteral("alina")}},
        {" ALI ", StatusFilter::Active, {QStringLiteral("Ali Raza")}},
        {"ali", StatusFilter::NonActive, {QStringLiteral("alina")}},
        {"100%", StatusFilter::All, {QStringLiteral("100% Khan")}},
        {"A_", StatusFilter::All, {QStringLiteral("A_B")}},
        {"",
         StatusFilter::NonActive,
         {QStringLiteral("A_B"), QStringLiteral("alina"), QStringLiteral("AxB")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList names = Column(WorkerSearch(db().dialect(), QLatin1String(c.text), c.filter));
        // Sorting makes the comparison independent of the order the query returns rows in.
        names.sort(Qt::CaseInsensitive);
        EXPECT_EQ(names, c.names);
    }
    // With no text and no state filter, all seven workers are listed.
    EXPECT_EQ(Column(WorkerSearch(db().dialect(), {}, StatusFilter::All)).size(), 7);
}

TEST_F(Registers, SupplierOnAccountLinesOrInvoicesIsRefusedAnyOtherIsDeleted) {
    const qint64 withLines = AddSupplier(QStringLiteral("Lines"));
    const qint64 onInvoice = AddSupplier(QStringLiteral("Invoiced"));
    const qint64 unused = AddSupplier(QStringLiteral("Unused"));
    // One supplier gets an account line and another gets only an invoice header, so each kind of
    // use is checked on its own.
    db().Exec(
        QStringLiteral(
            "INSERT INTO SuppAcc (InvNo, VDate, SID, Details, AmtDue, AmtPaid, Balance, LOC, UID) "
            "VALUES (0, '2025-02-01 00:00:00', ?, 'Stock', 100000, 0, 100000, 1, 1)"),
        {withLines});
    db().Exec(
        QStringLiteral("INSERT INTO InvM (CID, dat, SID) VALUES (1, '2025-02-01 00:00:00', ?)"),
        {onInvoice});

    // An invoice naming the supplier is a use as much as an account line is.
    for (const qint64 sid : {withLines, onInvoice}) {
        SCOPED_TRACE(sid);
        ExpectRefusal(CheckSupplierDeletable(db(), sid), Icon::Warning, "Delete",
                      "Unable to delete the record because it is in use.", "");
        // A refused check must leave the supplier in place.
        EXPECT_TRUE(LoadSupplier(db(), sid));
    }
    EXPECT_FALSE(CheckSupplierDeletable(db(), unused));
    DeleteSupplier(db(), unused);
    EXPECT_FALSE(LoadSupplier(db(), unused));
}

// Each register predicts its next number, and the second connection inserts a row with that number
// first. Saving with the predicted number must then take the following number and leave the other
// row as it is.
TEST_F(Registers, NewRecordTakesTheNextNumberWhenAnotherWorkstationTookThePredictedOne) {
    // The other workstation is a second connection to the same database.
    auto other = Database::Open(connection_);
    const struct {
        const char* table;
        const char* key;
        std::function<qint64(Database&)> predict;
        std::function<void(Database&, qint64)> takeFirst;
        std::function<qint64(qint64 predicted)> saveNew;
        const char* nameColumn;
    } registers[] = {
        {"PayMethods", "PyMID", NextPayMethodNumber,
         [](Database& d, qint64 n) {
             d.Exec(QStringLiteral("INSERT INTO PayMethods (PyMID, PayMethod) VALUES (?, 'Other')"),
                    {n});
         },
         [&](qint64 n) {
             return SavePayMethod(
                 db(),
                 {n, true, QStringLiteral("Mine"), QStringLiteral("R"), QStringLiteral("1"), {}});
         },
         "PayMethod"},
        {"Workers", "WID", NextWorkerNumber,
         [](Database& d, qint64 n) {
             d.Exec(QStringLiteral("INSERT INTO Workers (WID, WName) VALUES (?, 'Other')"), {n});
         },
         [&](qint64 n) {
             return SaveWorker(db(), {n,
                                      true,
                                      QStringLiteral("Mine"),
                                      QStringLiteral("1"),
                                      {},
                                      {},
                                      QStringLiteral("5"),
                                      QDate(2025, 1, 1),
                                      true});
         },
         "WName"},
        {"Suppliers", "SID", NextSupplierNumber,
         [](Database& d, qint64 n) {
             d.Exec(QStringLiteral(
                        "INSERT INTO Suppliers (SID, SName, Balance) VALUES (?, 'Other', 0)"),
                    {n});
         },
         [&](qint64 n) {
             return SaveSupplier(db(), {n, true, QStringLiteral("Mine"), {}, {}, true});
         },
         "SName"},
    };
    for (const auto& r : registers) {
        SCOPED_TRACE(r.table);
        // The prediction is read before the other connection writes, just as a form would read it
        // on opening.
        const qint64 predicted = r.predict(db());
        r.takeFirst(*other, predicted);
        const qint64 saved = r.saveNew(predicted);
        // With the predicted number taken, the save lands one higher.
        EXPECT_EQ(saved, predicted + 1);
        // The table and column names come from the fixed table above and are put into the SQL
        // text. The key value is bound as a parameter.
        const QString nameOf =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                .arg(QLatin1String(r.nameColumn), QLatin1String(r.table), QLatin1String(r.key));
        // The other connection's row keeps its name, so the save did not overwrite it.
        EXPECT_EQ(db().Scalar(nameOf, {predicted}).toString(), QStringLiteral("Other"));
        EXPECT_EQ(db().Scalar(nameOf, {saved}).toString(), QStringLiteral("Mine"));
    }
}

TEST_F(Registers, ReportsListWorkersAndSuppliersByName) {
    AddWorker(QStringLiteral("Zahid"), false);
    AddWorker(QStringLiteral("Asif"), true);
    AddSupplier(QStringLiteral("Zeta Traders"), QStringLiteral("1500.5"));
    AddSupplier(QStringLiteral("Alpha & Sons"), QStringLiteral("-20"));
    Session session;
    session.businessName = QStringLiteral("Qasim Electronics");

    // Both reports show the header with the session's business name.
    const Report workers = rptWorkers(db(), session, DataDir());
    EXPECT_TRUE(workers.showHeader);
    EXPECT_EQ(workers.header.businessName, QStringLiteral("Qasim Electronics"));
    ASSERT_EQ(workers.rows.size(), 2);
    // Rows are ordered by name, not by number. Inactive workers show "N.A.", and a blank address
    // shows "..".
    const QList<QStringList> workerCells = {{"2", "Asif", "0300-1234567", "..", "800", "Active"},
                                            {"1", "Zahid", "0300-1234567", "..", "800", "N.A."}};
    const QList<QStringList> supplierCells = {
        {"2", "Alpha & Sons", "000", "...", "-20", "Active"},
        {"1", "Zeta Traders", "000", "...", "1,501", "Active"}};
    const Report suppliers = rptSuppliers(db(), session, DataDir());
    EXPECT_TRUE(suppliers.showHeader);
    for (const auto& [report, expected] :
         {std::pair{&workers, workerCells}, std::pair{&suppliers, supplierCells}}) {
        ASSERT_EQ(report->rows.size(), expected.size());
        for (int r = 0; r < expected.size(); ++r) {
            QStringList cells;
            // Each cell goes through FormatCell with its column's format, so the comparison is
            // against the text the report would show.
            for (int c = 0; c < report->columns.size(); ++c)
                cells << FormatCell(report->rows[r][c], report->columns[c].format);
            EXPECT_EQ(cells, expected[r]);
        }
    }
}

}  // namespace
