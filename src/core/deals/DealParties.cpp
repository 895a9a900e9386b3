/*
 * Finds and loads the customer, guarantors and invoice of the deal form. Search, shared by the
 * customer and guarantor searches, counts records whose number or name prefix matches the typed
 * text and builds a pageable grid of the name-prefix matches. The card loaders read one record
 * plus its photo. InvoiceForDeal picks the invoice a deal takes, and ChooseDealCustomer runs the
 * eligibility, capital and invoice checks in order before it loads the customer's card. The last
 * two functions describe an invoice's lines and its totals text.
 */
#include "deals/DealParties.h"

#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "data/Database.h"
#include "data/TextSearch.h"
#include "deals/Balances.h"
#include "deals/DealCapital.h"
#include "masterdata/Pictures.h"

namespace vantora {
namespace {

using K = ColumnKind;

constexpr int kCustomerPhoto = 1;
constexpr int kGuarantorPhoto = 5;

// Records whose number is the typed text's leading number or whose name starts with the text.
PartySearch Search(Database& db, const QString& typed, const QString& table, const QString& key,
                   const QString& name, const QString& status, const QString& gridColumns) {
    PartySearch found;
    const QString text = typed.trimmed();
    // Blank text matches nothing and leaves an empty grid statement.
    if (text.isEmpty()) return found;
    const TextMatch starts = MatchText(db.dialect(), name, text, false);
    // The leading number comes first and the name-match parameters follow, in the order of the
    // placeholders in the SQL.
    QVariantList params = {LeadingInt(text)};
    params << starts.params;
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT %1 FROM %2 WHERE (%1=? OR %3)%4 ORDER BY %1 LIMIT 2")
                    .arg(key, table, starts.sql, status),
                params);
    while (q.next()) {
        if (++found.matches == 1) found.single = q.value(0).toLongLong();
    }
    q.finish();
    // With two rows read, single would hold the first of them; it is cleared so it is set only for
    // an exact single match.
    if (found.matches != 1) found.single = 0;
    if (found.matches > 1) {
        // A full count is run only when there are several matches. For example, three matches read
        // two rows, clear single, and then COUNT gives 3.
        found.matches = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE (%2=? OR %3)%4")
                                      .arg(table, key, starts.sql, status),
                                  params)
                            .toLongLong();
    }
    found.grid.sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %5, %6")
            .arg(gridColumns, table, starts.sql, status, db.dialect().SearchKey(name), key);
    found.grid.params = starts.params;
    // One kind for each of the seven grid columns, in the order of gridColumns.
    found.grid.kinds = {K::Count, K::Text, K::Text, K::Date, K::Text, K::Text, K::Text};
    found.grid.pageable = true;
    return found;
}

}  // namespace

PartySearch SearchDealCustomers(Database& db, const QString& typed) {
    return Search(db, typed, QStringLiteral("Customers"), QStringLiteral("CID"),
                  QStringLiteral("CName"), QStringLiteral(" AND Status=1"),
                  QStringLiteral("CID, CName, FName, RDate AS Dated, CNIC, Contact, Add2"));
}

PartySearch SearchDealGuarantors(Database& db, const QString& typed) {
    return Search(db, typed, QStringLiteral("Guarantors"), QStringLiteral("GNID"),
                  QStringLiteral("GName"), QString(),
                  QStringLiteral("GNID, GName, FName, RDate AS Dated, CNIC, Contact, \"Add\""));
}

std::optional<CustomerCard> LoadDealCustomer(Database& db, qint64 customer) {
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT CID, CName, FName, CNIC, Contact, WAPN, Add1, Add2 FROM Customers "
                       "WHERE Status=1 AND CID=?"),
        {customer});
    // A customer who is missing or not active (Status other than 1) gives nothing.
    if (!q.next()) return std::nullopt;
    CustomerCard c;
    c.number = q.value(0).toLongLong();
    c.name = q.value(1).toString();
    c.fatherName = q.value(2).toString();
    c.cnic = q.value(3).toString();
    c.contact = q.value(4).toString();
    c.whatsapp = q.value(5).toString();
    c.address1 = q.value(6).toString();
    c.address2 = q.value(7).toString();
    // Releases the row before LoadPicture queries the same database.
    q.finish();
    c.photo = LoadPicture(db, kCustomerPhoto, customer);
    return c;
}

std::optional<GuarantorCard> LoadDealGuarantor(Database& db, qint64 guarantor) {
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT GNID, GName, CNIC, Contact, \"Add\" FROM Guarantors WHERE GNID=?"),
        {guarantor});
    if (!q.next()) return std::nullopt;
    GuarantorCard g;
    g.number = q.value(0).toLongLong();
    g.name = q.value(1).toString();
    g.cnic = q.value(2).toString();
    g.contact = q.value(3).toString();
    g.address = q.value(4).toString();
    q.finish();
    g.photo = LoadPicture(db, kGuarantorPhoto, guarantor);
    return g;
}

Refusal NoOpenInvoice() {
    return Refusal{
        Icon::Warning, QStringLiteral("Invoice??"),
        QStringLiteral(
            "First to save an in invoice against the selected customer, please and then try to "
            "save the deal."),
        QStringLiteral("txtCSrch")};
}

std::optional<DealInvoice> InvoiceForDeal(Database& db, qint64 customer, qint64 formDeal) {
    // Matching DLID to formDeal lets one query serve both cases: 0 finds the customer's unused
    // invoices and a deal number finds its linked invoice. The lowest InvNo wins.
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT InvNo, dat, NTotal FROM QInvoice WHERE CID=? AND DLID=? "
                               "ORDER BY InvNo LIMIT 1"),
                {customer, formDeal});
    if (!q.next()) return std::nullopt;
    DealInvoice invoice;
    invoice.number = q.value(0).toLongLong();
    invoice.date = DateTimeFromDb(q.value(1));
    invoice.netTotal = Money::FromDb(q.value(2));
    q.finish();
    invoice.priceText = invoice.netTotal.FormatNoGroup0();
    invoice.comboText = QStringLiteral("%1      , Dated : %2,  Amount :%3")
                            .arg(invoice.number)
                            .arg(FormatDate(invoice.date.date()), invoice.priceText);
    return invoice;
}

DealCustomerChoice ChooseDealCustomer(Database& db, const Session& session, qint64 customer,
                                      qint64 formDeal, Money financedShown) {
    DealCustomerChoice choice;
    // Sets the focus on the customer search box and returns the choice with only the refusal set,
    // so a refused choice carries neither an invoice nor a card.
    auto refuse = [&](Refusal refusal) {
        refusal.focus = QStringLiteral("txtCSrch");
        choice.refusal = refusal;
        return choice;
    };
    // Eligibility applies only to a new deal, matching CheckParties.
    if (formDeal == 0) {
        if (auto refusal = CheckDealEligibility(db, customer, session.maxRunningDeals))
            return refuse(*refusal);
    }
    if (auto refusal = CheckDealCapital(db, formDeal, financedShown)) return refuse(*refusal);
    choice.invoice = InvoiceForDeal(db, customer, formDeal);
    // Without an invoice the customer's card is not loaded.
    if (!choice.invoice) return refuse(NoOpenInvoice());
    // The choice can still have no refusal and no card, when the customer is not active.
    choice.customer = LoadDealCustomer(db, customer);
    return choice;
}

Statement DealInvoiceLines(qint64 invoice) {
    return {QStringLiteral("SELECT SNO, ItemName, Remarks, Rate, Qty, Total FROM Invoice WHERE "
                           "InvNo=? ORDER BY SNO"),
            {invoice},
            {K::Count, K::Text, K::Text, K::Money, K::Number, K::Money},
            true};
}

QString InvoiceTotalsText(Database& db, qint64 invoice) {
    const Money total = Money::FromDb(
        db.Scalar(QStringLiteral("SELECT SUM(Total) FROM Invoice WHERE InvNo=?"), {invoice}));
    const Money discount =
        Money::FromDb(db.Scalar(QStringLiteral("SELECT Disc FROM InvM WHERE InvNo=?"), {invoice}));
    // The net amount is the sum of the lines minus the InvM discount, each shown as a whole
    // number.
    return QStringLiteral("Invoice Total : %1,   Disc : %2,   Net Amount : %3")
        .arg(total.FormatWhole(), discount.FormatWhole(), (total - discount).FormatWhole());
}

}  // namespace vantora
