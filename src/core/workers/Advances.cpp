/*
 * Validates, saves, loads, lists and prints workers' advances. Check holds the one set of rules:
 * ValidateAdvance runs it to show a refusal, and SaveAdvance runs it again inside its transaction
 * after HoldWorker. SaveAdvance then uses the amounts Check parsed, and whether the advance is
 * already stored, to choose between an update and an insert. Every save recomputes the worker
 * balances before the commit, so the balances and the advance are written together. The listing
 * and report statements read open state and balances from Clos and from QAdvances, QADvanceSumm
 * and QPayments.
 */
#include "workers/Advances.h"

#include <QSqlQuery>
#include <cstdlib>

#include "common/DateFormats.h"
#include "common/TypedAmounts.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/TextLengths.h"
#include "workers/AttendanceLists.h"
#include "workers/WorkerBalances.h"
#include "workers/WorkerCommon.h"

namespace vantora {
namespace {

using K = ColumnKind;

// An advance may be corrected while its date is at most this many days from today.
constexpr qint64 kCorrectionDays = 4;

// Empty remarks get the fixed text. The same function feeds both the length check and the write,
// so the check sees what is stored.
QString RemarksOf(const AdvanceInput& in) {
    const QString t = in.remarks.trimmed();
    return t.isEmpty() ? QStringLiteral("Advance amount paid") : t;
}

std::optional<QDate> StoredDate(Database& db, qint64 number) {
    // Numbers of 0 or below are never looked up.
    if (number <= 0) return std::nullopt;
    QSqlQuery q = db.Exec(QStringLiteral("SELECT AdDate FROM Advances WHERE AdvID=?"), {number});
    if (!q.next()) return std::nullopt;
    const QDate date = DateFromDb(q.value(0));
    // finish releases the query's result before the caller runs further statements.
    q.finish();
    return date;
}

// Filled by Check: the parsed amount and installment, and stored, which is true when the number
// names an existing advance and makes the save an update.
struct Amounts {
    Money amount, installment;
    bool stored = false;
};

std::optional<Refusal> Check(Database& db, const AdvanceInput& in, const QDate& today, Amounts& a) {
    if (in.worker <= 0 || !WorkerDailyWage(db, in.worker))
        return WorkerNotFound(QStringLiteral("Combo1"));
    // A new form is never treated as stored. A loaded one whose row has gone counts as not stored
    // and is saved as a new advance.
    const std::optional<QDate> stored = in.isNew ? std::nullopt : StoredDate(db, in.number);
    a.stored = stored.has_value();
    // A NULL Clos counts as open. For a stored advance its own row is excluded so it does not
    // block itself; otherwise 0 is bound and every open advance of the worker counts.
    const bool running =
        db.Scalar(QStringLiteral("SELECT 1 FROM Advances WHERE WID=? AND COALESCE(Clos, 0)=0 "
                                 "AND AdvID<>?"),
                  {in.worker, a.stored ? in.number : 0})
            .isValid();
    if (running)
        return Refusal{
            Icon::Error, QStringLiteral("Running Advance"),
            QStringLiteral(
                "The selected worker has already a running advance. Can not save another one."),
            QStringLiteral("Combo1")};
    // An amount TypedAmount cannot take gives the too-large refusal; one of 0 or less is refused
    // as not entered.
    const std::optional<Money> amount = TypedAmount(in.amount.trimmed());
    if (!amount) return AmountTooLarge(QStringLiteral("Advance"), QStringLiteral("Text2"));
    if (*amount <= Money())
        return Refusal{Icon::Warning, QStringLiteral("Advance"),
                       QStringLiteral("The advance amount must be enetered."),
                       QStringLiteral("Text2")};
    const std::optional<Money> installment = TypedAmount(in.installment.trimmed());
    if (!installment) return AmountTooLarge(QStringLiteral("Installment"), QStringLiteral("Text3"));
    if (*installment <= Money())
        return Refusal{Icon::Warning, QStringLiteral("Installment"),
                       QStringLiteral("The advance monthly recovery must be enetered."),
                       QStringLiteral("Text3")};
    // Example: an amount of 10000 with an installment of 12000 is refused, while 10000 with 10000
    // passes.
    if (*installment > *amount)
        return Refusal{Icon::Warning, QStringLiteral("Installment"),
                       QStringLiteral("Monthly Installment must not be greater that Total Amount."),
                       QStringLiteral("Text3")};
    // The age is taken both ways with abs, so a stored date 5 days before or after today is
    // refused while 4 days either way passes. New advances skip this check, since they are
    // inserted with today's date.
    if (stored && std::abs(DaysBefore(*stored, today)) > kCorrectionDays)
        return Refusal{Icon::Error,
                       QStringLiteral("Old Advance"),
                       QStringLiteral("Advances older than 4 days cannot be changed."),
                       {}};
    // The amounts are handed back only after every refusal before them has passed; the remarks
    // length check comes last.
    a.amount = *amount;
    a.installment = *installment;
    return CheckTextLengths({{RemarksOf(in), "Advances", "Remarks", "Remarks", "Text4"}});
}

}  // namespace

qint64 NextAdvanceNumber(Database& db) {
    return NextNumber(db, QStringLiteral("Advances"), QStringLiteral("AdvID"));
}

std::optional<Refusal> ValidateAdvance(Database& db, const AdvanceInput& input,
                                       const QDate& today) {
    Amounts a;
    // The parsed amounts are discarded; only the refusal matters here.
    return Check(db, input, today, a);
}

Refusal SaveAdvanceQuestion() {
    return Refusal{Icon::Question,
                   QStringLiteral("Advances"),
                   QStringLiteral("Do you want to save this record?"),
                   {}};
}

qint64 SaveAdvance(Database& db, const AdvanceInput& in, const QDate& today) {
    Transaction tx(db);
    // The worker is held first, so Check, which reads his other open advances, runs while his turn
    // is taken.
    HoldWorker(db, in.worker);
    Amounts a;
    // The checks of ValidateAdvance run again on the current rows; a refusal is thrown as
    // WorkerRefused and nothing is written.
    if (auto refusal = Check(db, in, today, a)) throw WorkerRefused(*refusal);
    qint64 number = in.number;
    if (a.stored) {
        // An update leaves AdDate and Clos as they are, so a correction keeps the advance's date
        // and open state.
        db.Exec(
            QStringLiteral(
                "UPDATE Advances SET WID=?, AdvAmount=?, InstAmount=?, Remarks=? WHERE AdvID=?"),
            {in.worker, a.amount.ToDb(), a.installment.ToDb(), RemarksOf(in), number});
    } else {
        // The new advance is dated today and stored with Clos false, which the open-advance
        // queries read as open.
        number = InsertNumbered(
            db, QStringLiteral("Advances"), QStringLiteral("AdvID"),
            {QStringLiteral("AdDate"), QStringLiteral("WID"), QStringLiteral("AdvAmount"),
             QStringLiteral("InstAmount"), QStringLiteral("Remarks"), QStringLiteral("Clos")},
            {today, in.worker, a.amount.ToDb(), a.installment.ToDb(), RemarksOf(in), false});
    }
    // Balances are recomputed inside the same transaction, so they include this advance when it
    // commits.
    RecomputeWorkerBalances(db);
    tx.Commit();
    return number;
}

std::optional<LoadedAdvance> LoadAdvance(Database& db, qint64 number) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT AdvID, WID, AdDate, AdvAmount, InstAmount, "
                                         "Remarks FROM Advances WHERE AdvID=?"),
                          {number});
    if (!q.next()) return std::nullopt;
    LoadedAdvance loaded;
    loaded.input.number = q.value(0).toLongLong();
    loaded.input.isNew = false;
    loaded.input.worker = q.value(1).toLongLong();
    // The date is kept beside the input because the input carries none; a save keeps the stored
    // date anyway.
    loaded.date = DateFromDb(q.value(2));
    // Amounts are formatted plain so the loaded text can go back through TypedAmount on the next
    // save.
    loaded.input.amount = Money::FromDb(q.value(3)).FormatPlain();
    loaded.input.installment = Money::FromDb(q.value(4)).FormatPlain();
    loaded.input.remarks = q.value(5).toString();
    q.finish();
    return loaded;
}

Statement OpenAdvances() {
    Statement s;
    // A NULL Clos counts as open here, as in Check.
    s.sql = QStringLiteral(
        "SELECT WID, WName, AdvID, AdDate AS Dated, AdvAmount, InstAmount, Remarks FROM QAdvances "
        "WHERE COALESCE(Clos, 0)=0 ORDER BY WName, AdvID");
    s.kinds = {K::Count, K::Text, K::Count, K::Date, K::Money, K::Money, K::Text};
    return s;
}

Statement WorkerAdvances(qint64 worker) {
    Statement s;
    // The LEFT JOIN keeps advances without a summary row; their balance falls back to the full
    // amount.
    s.sql = QStringLiteral(
        "SELECT A.AdvID, A.AdDate AS Dated, A.AdvAmount AS Amount, A.InstAmount AS Inst, "
        "CASE WHEN COALESCE(A.Clos, 0)=0 THEN 'Active' ELSE 'Closed' END AS Status, "
        "COALESCE(S.AdvBal, A.AdvAmount) AS AdvBal, A.Remarks "
        "FROM Advances A LEFT JOIN QADvanceSumm S ON S.WID = A.WID AND S.AdvID = A.AdvID "
        "WHERE A.WID=? ORDER BY A.AdvID DESC");
    s.params = {worker};
    s.kinds = {K::Count, K::Date, K::Money, K::Money, K::Text, K::Money, K::Text};
    return s;
}

Statement AdvanceRecoveries(qint64 advance) {
    Statement s;
    // Only payments that deducted something for this advance are listed.
    s.sql = QStringLiteral(
        "SELECT PayID, PayDate AS Rec_Date, AdvDed AS Received, Remarks FROM QPayments "
        "WHERE AdvDed>0 AND AdvID=? ORDER BY PayID DESC");
    s.params = {advance};
    s.kinds = {K::Count, K::Date, K::Money, K::Text};
    return s;
}

std::optional<Report> rptAdvRec(Database& db, const Session& session, const QString& dataDir,
                                const QDate& today, qint64 advance) {
    // This is read first, and the query finished, before the recoveries statement runs. Here the
    // summary is joined on AdvID alone.
    QSqlQuery q =
        db.Exec(QStringLiteral(
                    "SELECT A.AdDate, A.AdvAmount, A.InstAmount, COALESCE(S.AdvBal, A.AdvAmount) "
                    "FROM Advances A LEFT JOIN QADvanceSumm S ON S.AdvID = A.AdvID "
                    "WHERE A.AdvID=?"),
                {advance});
    // An unknown advance number gives no report.
    if (!q.next()) return std::nullopt;
    const QDate date = DateFromDb(q.value(0));
    const Money amount = Money::FromDb(q.value(1));
    const Money installment = Money::FromDb(q.value(2));
    const Money balance = Money::FromDb(q.value(3));
    q.finish();
    Statement s;
    // The same recoveries as AdvanceRecoveries, but oldest first for printing.
    s.sql = QStringLiteral(
        "SELECT PayID, PayDate AS Rec_Date, AdvDed AS Received, Remarks FROM QPayments "
        "WHERE AdvDed>0 AND AdvID=? ORDER BY PayID");
    s.params = {advance};
    s.kinds = {K::Count, K::Date, K::Money, K::Text};
    Report r = ReportFromStatement(
        db, s,
        {{QStringLiteral("ID"), CellFormat::Integer},
         {QStringLiteral("Date"), CellFormat::Date},
         {QStringLiteral("Recovery"), CellFormat::MoneyWhole, CellAlign::Auto, true},
         {QStringLiteral("Remarks")}});
    SetReportHeader(r, session, dataDir, false);
    r.title = QStringLiteral("Recovery in Advance");
    r.fields << ReportingDate(today);
    r.headingLines << QStringLiteral(" Adv ID : ") + QString::number(advance) +
                          QStringLiteral(", Dated : ") + FormatDate(date)
                   << QStringLiteral(" Total Amount : ") + amount.FormatWhole()
                   << QStringLiteral(" Installment : ") + installment.FormatWhole()
                   << QStringLiteral("Net Balance : ") + balance.FormatWhole();
    return r;
}

}  // namespace vantora
