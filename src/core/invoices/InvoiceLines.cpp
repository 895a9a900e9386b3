/*
 * Validates and builds sale-invoice lines and keeps them in the TempInv scratch table, where each
 * invoice's rows are keyed by CompN and InvNo and numbered by SNO. A typed line goes through
 * ValidateLine, then MakeLine, then WriteLine. WriteLine and DeleteLine each run in a transaction
 * and return the next free serial read inside it. The other calls read the rows back as a line, a
 * grid statement, a sum or a count, and NetAmount subtracts a typed discount from a total.
 */
#include "invoices/InvoiceLines.h"

#include <QSqlQuery>

#include "common/TypedAmounts.h"
#include "data/Database.h"
#include "data/TextLengths.h"

namespace vantora {
namespace {

Refusal Warn(const char* text, const char* title, const char* focus) {
    return Refusal{Icon::Warning, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

// Blank remarks are stored as "...", and ValidateLine length-checks that same value.
QString RemarksOrDefault(const QString& remarks) {
    const QString r = remarks.trimmed();
    return r.isEmpty() ? QStringLiteral("...") : r;
}

// A quantity is a plain number in its column; whole numbers, as typed, stay exact there.
QVariant QtyToDb(Money qty) {
    // Example: a quantity of 3 is written as the integer 3, while 2.5 goes through its plain text
    // into a double.
    if (qty.raw() % Money::kScale == 0)
        return QVariant::fromValue<qlonglong>(qty.raw() / Money::kScale);
    return qty.FormatPlain().toDouble();
}

InvoiceLine LineFromRow(const QSqlQuery& q) {
    InvoiceLine line;
    line.sno = q.value(0).toInt();
    line.itemName = q.value(1).toString();
    line.remarks = q.value(2).toString();
    line.rate = Money::FromDb(q.value(3));
    line.qty = Money::FromDecimal(q.value(4));
    line.total = Money::FromDb(q.value(5));
    return line;
}

}  // namespace

std::optional<Money> LineNet(Money rate, Money qty) {
    const __int128 product = static_cast<__int128>(rate.raw()) * qty.raw();
    // The raw product carries the scale twice, so it is compared against the largest typed amount
    // scaled up once; the net is then rounded to whole units. Example: rate 12.5 times quantity 3
    // gives 37.5, stored as 38.
    const __int128 limit = static_cast<__int128>(kLargestTypedAmount.raw()) * Money::kScale;
    if (product > limit || product < -limit) return std::nullopt;
    return MulDiv(rate, qty.raw(), Money::kScale, 0, Rounding::HalfAwayFromZero);
}

Money LineQuantity(const QString& typed) {
    const std::optional<Money> qty = TypedAmount(typed.trimmed());
    if (!qty) return Money();  // too large: ValidateLine refuses it
    // Zero or a negative quantity becomes 1.
    return *qty > Money() ? *qty : Money::FromWhole(1);
}

std::optional<Refusal> ValidateLine(const LineInput& in) {
    if (in.itemName.trimmed().isEmpty())
        return Warn("Enter Item Name Please.", "Item Name", "Text9");
    const std::optional<Money> rate = TypedAmount(in.rate.trimmed());
    if (!rate) return AmountTooLarge(QStringLiteral("Item Rate"), QStringLiteral("Text10"));
    if (*rate <= Money()) return Warn("Enter a valid item rate Please.", "Item Rate", "Text10");
    // The quantity is range-checked on its own first, so LineQuantity below never meets the
    // too-large case.
    const std::optional<Money> qty = TypedAmount(in.qty.trimmed());
    if (!qty) return AmountTooLarge(QStringLiteral("Quantity"), QStringLiteral("Text11"));
    // The net uses the adjusted quantity, so a typed 0 is checked as 1, just as MakeLine will
    // store it.
    if (!LineNet(*rate, LineQuantity(in.qty)))
        return AmountTooLarge(QStringLiteral("Net Total"), QStringLiteral("Text11"));
    return CheckTextLengths(
        {{in.itemName.trimmed(), "Invoice", "ItemName", "Item Name", "Text9"},
         {RemarksOrDefault(in.remarks), "Invoice", "Remarks", "Remarks", "Text12"}});
}

InvoiceLine MakeLine(const LineInput& in) {
    InvoiceLine line;
    line.sno = in.sno;
    line.itemName = in.itemName.trimmed();
    line.remarks = RemarksOrDefault(in.remarks);
    // After a passing ValidateLine these fallbacks are not reached; without it, a rate or net that
    // is too large is stored as 0.
    line.rate = TypedAmount(in.rate.trimmed()).value_or(Money());
    line.qty = LineQuantity(in.qty);
    line.total = LineNet(line.rate, line.qty).value_or(Money());
    return line;
}

int WriteLine(Database& db, const Scratch& s, const InvoiceLine& line) {
    Transaction tx(db);
    // Writing an SNO that already exists updates that line in place instead of adding a second
    // row.
    const bool exists =
        db.Scalar(QStringLiteral("SELECT 1 FROM TempInv WHERE CompN=? AND InvNo=? AND SNO=?"),
                  {s.compN, s.invNo, line.sno})
            .isValid();
    if (exists) {
        db.Exec(QStringLiteral("UPDATE TempInv SET ItemName=?, Remarks=?, Rate=?, Qty=?, Total=? "
                               "WHERE CompN=? AND InvNo=? AND SNO=?"),
                {line.itemName, line.remarks, line.rate.ToDb(), QtyToDb(line.qty),
                 line.total.ToDb(), s.compN, s.invNo, line.sno});
    } else {
        db.Exec(QStringLiteral(
                    "INSERT INTO TempInv (SNO, InvNo, ItemName, Remarks, Rate, Qty, Total, CompN) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {line.sno, s.invNo, line.itemName, line.remarks, line.rate.ToDb(),
                 QtyToDb(line.qty), line.total.ToDb(), s.compN});
    }
    const int next = NextSerial(db, s);
    tx.Commit();
    return next;
}

int DeleteLine(Database& db, const Scratch& s, int sno) {
    Transaction tx(db);
    db.Exec(QStringLiteral("DELETE FROM TempInv WHERE CompN=? AND InvNo=? AND SNO=?"),
            {s.compN, s.invNo, sno});
    // The numbers are worked out from the lines as they were before any of them changes.
    db.Exec(
        QStringLiteral("UPDATE TempInv SET SNO = R.N FROM ("
                       "SELECT SNO AS OldSNO, ROW_NUMBER() OVER (ORDER BY SNO) AS N FROM TempInv "
                       "WHERE CompN=? AND InvNo=?) R "
                       "WHERE TempInv.CompN=? AND TempInv.InvNo=? AND TempInv.SNO = R.OldSNO AND "
                       "TempInv.SNO <> R.N"),
        {s.compN, s.invNo, s.compN, s.invNo});
    const int next = NextSerial(db, s);
    tx.Commit();
    return next;
}

int NextSerial(Database& db, const Scratch& s) {
    // An invoice with no lines gives 1.
    return static_cast<int>(
        db.Scalar(QStringLiteral(
                      "SELECT COALESCE(MAX(SNO), 0) + 1 FROM TempInv WHERE CompN=? AND InvNo=?"),
                  {s.compN, s.invNo})
            .toLongLong());
}

std::optional<InvoiceLine> ReadLine(Database& db, const Scratch& s, int sno) {
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT SNO, ItemName, Remarks, Rate, Qty, Total FROM TempInv "
                               "WHERE CompN=? AND InvNo=? AND SNO=?"),
                {s.compN, s.invNo, sno});
    if (!q.next()) return std::nullopt;
    return LineFromRow(q);
}

void ClearScratch(Database& db, const QString& compN) {
    // This clears the lines of every invoice under this CompN, not just one invoice.
    db.Exec(QStringLiteral("DELETE FROM TempInv WHERE CompN=?"), {compN});
}

Statement ScratchLines(const Scratch& s) {
    using K = ColumnKind;
    // Newest line first; quantity is read as a Number column, rate and total as Money.
    return {QStringLiteral("SELECT SNO, ItemName, Remarks, Rate, Qty, Total FROM TempInv "
                           "WHERE CompN=? AND InvNo=? ORDER BY SNO DESC"),
            {s.compN, s.invNo},
            {K::Count, K::Text, K::Text, K::Money, K::Number, K::Money}};
}

Money ScratchTotal(Database& db, const Scratch& s) {
    // An invoice with no lines sums to 0 through COALESCE.
    return Money::FromDb(db.Scalar(
        QStringLiteral("SELECT COALESCE(SUM(Total), 0) FROM TempInv WHERE CompN=? AND InvNo=?"),
        {s.compN, s.invNo}));
}

int ScratchCount(Database& db, const Scratch& s) {
    return static_cast<int>(
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM TempInv WHERE CompN=? AND InvNo=?"),
                  {s.compN, s.invNo})
            .toLongLong());
}

Money NetAmount(Money total, const QString& discount) {
    // A discount that does not parse, or is too large, subtracts nothing.
    return total - TypedAmount(discount.trimmed()).value_or(Money());
}

}  // namespace vantora
