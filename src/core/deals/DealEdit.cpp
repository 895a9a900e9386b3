/*
 * Rebuilds a saved deal for the "New Deal" tab. LoadDeal reads the Deals row with its formula's
 * name and turns the stored figures into the text the boxes show. It then adds the status, lock,
 * number and agreement texts, and finally the linked invoice's combo text from QInvoice. It
 * returns nothing when no Deals row has the number.
 */
#include "deals/DealEdit.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "deals/DealParties.h"
#include "deals/DealStatus.h"
#include "shareholders/Rebalance.h"

namespace vantora {

std::optional<LoadedDeal> LoadDeal(Database& db, qint64 deal) {
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT D.DlDate, D.CID, D.GND1, D.GND2, D.Dealer, D.Product, "
                               "D.MPrice, D.DwnPay, D.FinAmt, "
                               "D.Months, D.FID, D.Markup, D.RecAMT, D.M_Inst, D.InvNo, D.Details, "
                               "D.CAff, D.G1Aff, D.G2Aff, "
                               "D.Status, F.FName, CASE WHEN D.AgrPic IS NULL THEN 0 ELSE 1 END "
                               "FROM Deals D LEFT JOIN Formula F ON F.FID = D.FID WHERE D.DLID=?"),
                {deal});
    // No Deals row for this number, so the caller shows the missing-deal screen.
    if (!q.next()) return std::nullopt;
    LoadedDeal l;
    DealInput& in = l.input;
    in.deal = deal;
    // With deal set and editing true, a later SaveDeal checks the edit right rather than the add
    // right, and updates this row in place.
    in.editing = true;
    in.date = DateFromDb(q.value(0));
    in.customer = q.value(1).toLongLong();
    in.guarantor1 = q.value(2).toLongLong();
    in.guarantor2 = q.value(3).toLongLong();
    in.dealer = q.value(4).toString();
    in.product = q.value(5).toString();
    in.price = Money::FromDb(q.value(6)).FormatPlain();
    in.downPayment = Money::FromDb(q.value(7)).FormatPlain();
    l.financedText = Money::FromDb(q.value(8)).FormatPlain();
    in.months = QString::number(q.value(9).toInt());
    in.formula = q.value(10).toLongLong();
    in.markup = StoredPercent(q.value(11)).FormatPlain();
    l.totalText = Money::FromDb(q.value(12)).FormatNoGroup0();
    l.installmentText = Money::FromDb(q.value(13)).FormatNoGroup0();
    in.invoice = q.value(14).toLongLong();
    in.details = q.value(15).toString();
    in.customerAffirmation = q.value(16).toString();
    in.guarantor1Affirmation = q.value(17).toString();
    in.guarantor2Affirmation = q.value(18).toString();
    l.status = q.value(19).toInt();
    l.formulaText = QStringLiteral("%1    %2").arg(in.formula).arg(q.value(20).toString());
    l.hasPicture = q.value(21).toInt() == 1;
    // Releases this result before the helper calls below run their own queries.
    q.finish();
    l.statusText = DealStatusText(l.status);
    // The lock comes from IsDealLocked, not from the status just read, so it matches the check
    // SaveDeal makes.
    l.locked = IsDealLocked(db, deal);
    l.dealNumberText = DealNumberText(deal);
    l.agreementPrefix = AgreementPrefix(in.date.year());
    // The invoice as the deal's own invoice is offered: its date and net total.
    QSqlQuery invoice =
        db.Exec(QStringLiteral("SELECT dat, NTotal FROM QInvoice WHERE InvNo=?"), {in.invoice});
    // If QInvoice has no row for the stored invoice, invoiceText stays blank, and CheckDeal then
    // refuses the save with "Enter an Invoice".
    if (invoice.next()) {
        in.invoiceText = QStringLiteral("%1      , Dated : %2,  Amount :%3")
                             .arg(in.invoice)
                             .arg(FormatDate(DateFromDb(invoice.value(0))),
                                  Money::FromDb(invoice.value(1)).FormatNoGroup0());
    }
    return l;
}

}  // namespace vantora
