/*
 * Checks and saves the "New Deal" form. ValidateDeal runs three groups of checks in order (rights
 * and lock, then parties, capital and invoice, then figures and plan) and returns the first
 * refusal. DealFiguresOf turns the typed text into the saved figures, using the same defaults as
 * the checks: a blank down payment is 0, blank months are kDefaultMonths, and a markup of 0 or
 * less is the formula's. SaveDeal holds the share holders, checks the input again inside one
 * transaction, and writes the deal, its invoice link, investors, opening line and balances before
 * it commits.
 */
#include "deals/DealEntry.h"

#include <QDateTime>
#include <QSqlQuery>

#include "app/Session.h"
#include "common/TextNumbers.h"
#include "common/TypedAmounts.h"
#include "data/DataAccess.h"
#include "data/Keys.h"
#include "deals/Affirmations.h"
#include "deals/Balances.h"
#include "deals/DealCapital.h"
#include "deals/DealParties.h"
#include "deals/DealRights.h"
#include "deals/DealStatus.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/HoldShareHolders.h"

namespace vantora {
namespace {

// Builds a refusal from plain C strings for the title and the control to focus.
Refusal Box(Icon icon, const char* title, const QString& text, const char* focus) {
    return Refusal{icon, QLatin1String(title), text, QLatin1String(focus)};
}
Refusal Warn(const char* title, const char* text, const char* focus) {
    return Box(Icon::Warning, title, QLatin1String(text), focus);
}

// Text that is only whitespace counts as blank.
bool Blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// A blank down payment counts as 0 and blank months as 12.
QString DownPaymentText(const DealInput& in) {
    return Blank(in.downPayment) ? QStringLiteral("0") : in.downPayment;
}
QString MonthsText(const DealInput& in) {
    return Blank(in.months) ? QString::number(kDefaultMonths) : in.months;
}

// Text that does not start with a number, which leading-number parsing reads as 0.
bool IsText(const QString& typed) {
    const QString t = typed.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    if (i < t.size() && t[i] == QLatin1Char('.')) ++i;
    return !t.isEmpty() && !(i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9');
}

// A blank markup, 0 or less takes the formula's default, as leaving the box does.
Money MarkupOf(Database& db, const DealInput& in) {
    const Money typed = TypedMarkup(in.markup);
    // For example, a typed "0" or "-5" falls back to the formula's markup, while "12.5" is kept.
    return Blank(in.markup) || typed <= Money() ? FormulaMarkup(db, in.formula) : typed;
}

QVariant NullableKey(qint64 key) {
    // Only 0 becomes a typed null, so a cleared second guarantor is stored as NULL rather than 0.
    return key == 0 ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(key);
}

QString Affirmation(const QString& text) {
    // A blank affirmation is stored as "." instead of an empty string.
    return Blank(text) ? QStringLiteral(".") : text;
}

std::optional<Refusal> CheckRights(Database& db, const Session& session, const DealInput& in) {
    // Both conditions are needed: a deal just saved on this form has a number but editing false,
    // so saving it again still needs the add right.
    const bool opened = in.deal != 0 && in.editing;
    if (!(opened ? CanEditDeal(session) : CanAddDeal(session))) return NoDealRight();
    // Only a saved deal can be missing or locked; a new deal (0) skips both checks.
    if (in.deal != 0) {
        if (!db.Scalar(QStringLiteral("SELECT 1 FROM Deals WHERE DLID=?"), {in.deal}).isValid())
            return DealMissing(in.deal);
        if (IsDealLocked(db, in.deal)) return DealLockedRefusal();
    }
    return std::nullopt;
}

// The customer, share holders and invoice.
std::optional<Refusal> CheckParties(Database& db, const Session& session, const DealInput& in) {
    if (in.customer == 0) return Warn("Customer", "Select Customer please", "txtCSrch");
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM Customers WHERE CID=?"), {in.customer})
             .isValid()) {
        return Box(Icon::Error, "Customer",
                   QStringLiteral("Customer with ID : %1 does not exist.").arg(in.customer),
                   "txtCSrch");
    }
    // Eligibility is checked only for a new deal, and its refusal is redirected to the customer
    // search box.
    if (in.deal == 0) {
        if (auto refusal = CheckDealEligibility(db, in.customer, session.maxRunningDeals)) {
            refusal->focus = QStringLiteral("txtCSrch");
            return refusal;
        }
    }
    // Computed from the raw typed amounts, with unparseable ones taken as 0, because the capital
    // check runs here before CheckDeal validates the price and down payment.
    const Money financed = TypedAmount(in.price).value_or(Money()) -
                           TypedAmount(DownPaymentText(in)).value_or(Money());
    // The deal number is passed so the capital check can treat a saved deal differently from a new
    // one (0).
    if (auto refusal = CheckDealCapital(db, in.deal, financed)) return refusal;
    if (in.invoice == 0)
        return Warn("Invoice?", "Save an invoice against the customer and then try to save deal.",
                    "txtCSrch");
    // The customer's own invoice, unused or used by this deal only.
    const QVariant used = db.Scalar(QStringLiteral("SELECT DLID FROM InvM WHERE InvNo=? AND CID=?"),
                                    {in.invoice, in.customer});
    // The invoice is refused when no invoice with this number belongs to the customer, or when it
    // is linked to another deal. For example, invoice 12 linked to deal 5 is refused while saving
    // deal 7. A new deal (0) accepts only unused invoices, because a used one has a non-zero DLID
    // that cannot equal 0.
    if (!used.isValid() || (used.toLongLong() != 0 && used.toLongLong() != in.deal))
        return NoOpenInvoice();
    if (in.guarantor1 == 0) return Warn("Guarantor", "Select Guarantor please", "txtG1Srch");
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM Guarantors WHERE GNID=?"), {in.guarantor1})
             .isValid()) {
        return Box(Icon::Error, "Guarantor",
                   QStringLiteral("Guarantor with ID : %1 does not exist.").arg(in.guarantor1),
                   "txtG1Srch");
    }
    return std::nullopt;
}

// The product, the figures and the plan.
std::optional<Refusal> CheckDeal(Database& db, const DealInput& in) {
    if (Blank(in.dealer)) return Warn("Dealer", "Enter Dealer Name and address", "txtDealer");
    if (Blank(in.product)) return Warn("Product", "Enter Product Name ", "txtProduct");
    if (Blank(in.invoiceText))
        return Warn("Invoice", "Enter an Invoice and then proceed", "Combo4");
    if (Blank(in.price)) {
        return Warn("Market Price",
                    "Enter Product Market Price or Create an invoice against the customer. ",
                    "txtMPrice");
    }
    const std::optional<Money> price = TypedAmount(in.price);
    // TypedAmount gives nothing when the amount is too large for the box.
    if (!price) return AmountTooLarge(QStringLiteral("Market Price"), QStringLiteral("txtMPrice"));
    const QString downPaymentText = DownPaymentText(in);
    const std::optional<Money> downPayment = TypedAmount(downPaymentText);
    if (!downPayment)
        return AmountTooLarge(QStringLiteral("Down Payment"), QStringLiteral("txtDP"));
    // A down payment must be numeric text and not negative; a blank one has already become "0".
    if (IsText(downPaymentText) || *downPayment < Money())
        return Warn("Down Payment", "Enter a valid Down Payment amount please.", "txtDP");
    // After this check the financed amount (price minus down payment) is always above 0.
    if (*price <= *downPayment)
        return Warn("Down Payment", "Down Payment should be less than Market Price ", "txtDP");
    // Blank months become kDefaultMonths; anything else is read by its leading number and must
    // fall within 1 to kMaxMonths.
    const qint64 months = LeadingInt(MonthsText(in));
    if (months < 1 || months > kMaxMonths) {
        return Box(Icon::Warning, "Installment Months",
                   QStringLiteral(
                       "Installment Months should be from 1 to %1. A deal can not have 0 months.")
                       .arg(kMaxMonths),
                   "txtMonths");
    }
    // Refuses both an unchosen formula (0) and a number that has no Formula row.
    if (in.formula == 0 ||
        !db.Scalar(QStringLiteral("SELECT 1 FROM Formula WHERE FID=?"), {in.formula}).isValid())
        return Warn("Formula", "Select a Financing Formula. ", "Combo1");
    const Money markup = MarkupOf(db, in);
    // Compares against kMaxMarkup as a whole-number percent, after the formula default has been
    // applied.
    if (markup > Money::FromWhole(kMaxMarkup)) return MarkupLimitWarning();
    const std::optional<PlanFigures> plan = ComputePlan(
        static_cast<int>(in.formula), *price - *downPayment, markup, static_cast<int>(months));
    // ComputePlan may give no plan, or one whose installment rounds to 0; both are refused, with
    // the focus on the months box.
    if (!plan || plan->installment <= Money()) {
        return Warn("Monthly Installment",
                    "The monthly installment of this deal comes to 0. Check the price, down "
                    "payment, months and "
                    "formula, please.",
                    "txtMonths");
    }
    if (Blank(in.details)) return Warn("Details", "Enter Details Please. ", "txtDetails");
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> ValidateDeal(Database& db, const Session& session, const DealInput& in) {
    // The rights check comes first, so a user without the right gets only that refusal and no
    // details about the deal.
    if (auto refusal = CheckRights(db, session, in)) return refusal;
    if (auto refusal = CheckParties(db, session, in)) return refusal;
    return CheckDeal(db, in);
}

// The value_or fallbacks matter only for input that has not passed ValidateDeal; otherwise every
// amount parses.
DealFigures DealFiguresOf(Database& db, const DealInput& in) {
    DealFigures f;
    f.price = TypedAmount(in.price).value_or(Money());
    f.downPayment = TypedAmount(DownPaymentText(in)).value_or(Money());
    f.financed = f.price - f.downPayment;
    f.months = static_cast<int>(LeadingInt(MonthsText(in)));
    f.markup = MarkupOf(db, in);
    f.plan = ComputePlan(static_cast<int>(in.formula), f.financed, f.markup, f.months)
                 .value_or(PlanFigures{});
    return f;
}

qint64 SaveDeal(Database& db, const Session& session, const DealInput& in) {
    // Nothing is written for good unless tx.Commit below is reached; a DealRefused or DbError
    // thrown before that leaves it uncommitted.
    Transaction tx(db);
    // Holds the active share holders' rows (and those of the deal's present investors) until the
    // end: another workstation's deal or capital entry waits, and then sees this deal, so the pool
    // is never lent twice.
    HoldShareHolders(db, in.deal);
    // Validation runs after the hold, so the capital and invoice checks see figures that other
    // workstations cannot change before this commit.
    if (auto refusal = ValidateDeal(db, session, in)) throw DealRefused(*refusal);
    const DealFigures f = DealFiguresOf(db, in);

    // The order of these columns must match the order of values below. For UPDATE, the deal number
    // is appended as the final WHERE parameter.
    const QStringList columns = {
        QStringLiteral("DlDate"),  QStringLiteral("CID"),    QStringLiteral("GND1"),
        QStringLiteral("GND2"),    QStringLiteral("Dealer"), QStringLiteral("Product"),
        QStringLiteral("MPrice"),  QStringLiteral("DwnPay"), QStringLiteral("FinAmt"),
        QStringLiteral("Months"),  QStringLiteral("FID"),    QStringLiteral("Markup"),
        QStringLiteral("RecAMT"),  QStringLiteral("M_Inst"), QStringLiteral("InvNo"),
        QStringLiteral("Details"), QStringLiteral("CAff"),   QStringLiteral("G1Aff"),
        QStringLiteral("G2Aff"),   QStringLiteral("UID")};
    // An unset date saves as today; the time is midnight in Deals, while the opening line below
    // takes the current time.
    const QDate date = in.date.isValid() ? in.date : QDate::currentDate();
    QVariantList values = {QDateTime(date, QTime(0, 0)),
                           in.customer,
                           in.guarantor1,
                           NullableKey(in.guarantor2),
                           in.dealer.trimmed(),
                           in.product.trimmed(),
                           f.price.ToDb(),
                           f.downPayment.ToDb(),
                           f.financed.ToDb(),
                           f.months,
                           in.formula,
                           static_cast<double>(f.markup.raw()) / Money::kScale,
                           f.plan.total.ToDb(),
                           f.plan.installment.ToDb(),
                           in.invoice,
                           in.details.trimmed(),
                           Affirmation(in.customerAffirmation),
                           Affirmation(in.guarantor1Affirmation),
                           Affirmation(in.guarantor2Affirmation),
                           session.currentUserId};
    qint64 deal = in.deal;
    // Starting at the current customer means a new deal never enters the customer-move branch
    // below.
    qint64 previousCustomer = in.customer;
    if (deal == 0) {
        // InsertNumbered takes the next DLID at this moment, so the number may differ from the one
        // the form showed earlier.
        deal = InsertNumbered(db, QStringLiteral("Deals"), QStringLiteral("DLID"),
                              columns + QStringList{QStringLiteral("Status")},
                              values + QVariantList{kRunning});
    } else {
        // The stored customer is read before the UPDATE overwrites it, so a change of customer can
        // be detected.
        previousCustomer =
            db.Scalar(QStringLiteral("SELECT CID FROM Deals WHERE DLID=?"), {deal}).toLongLong();
        values << deal;
        // The join produces "DlDate=?, CID=?, …, UID" and the format adds the final "=?". For
        // example, the columns {A, B} give "UPDATE Deals SET A=?, B=? WHERE DLID=?".
        db.Exec(QStringLiteral("UPDATE Deals SET %1=? WHERE DLID=?")
                    .arg(columns.join(QStringLiteral("=?, "))),
                values);
    }

    // The deal's invoice; one it used before is free again.
    db.Exec(QStringLiteral("UPDATE InvM SET DLID=0 WHERE DLID=? AND InvNo<>?"), {deal, in.invoice});
    db.Exec(QStringLiteral("UPDATE InvM SET DLID=? WHERE InvNo=?"), {deal, in.invoice});

    AllocateDealInvestors(db, deal, f.financed);

    // The payment method of the deal's own line, and cash.
    db.Exec(QStringLiteral(
        "INSERT INTO PayMethods (PyMID, PayMethod, RefName, AccNo, AccTitle) SELECT 0, 'No "
        "Transaction', '00', '00', '00' WHERE NOT EXISTS (SELECT 1 FROM PayMethods WHERE "
        "PyMID=0)"));
    db.Exec(QStringLiteral(
        "INSERT INTO PayMethods (PyMID, PayMethod, RefName, AccNo, AccTitle) SELECT 1, 'Cash "
        "Payments', '00', '00', '00' WHERE NOT EXISTS (SELECT 1 FROM PayMethods WHERE PyMID=1)"));

    // The opening line: the total recoverable, dated the deal's day at the moment of its first
    // save.
    const QString details = in.product.trimmed() + QStringLiteral(" total purchase amount");
    // The opening line is the deal's first LOC=0 line by voucher number. It is inserted on the
    // first save; later saves rewrite its amount and customer but keep its original VDate.
    const QVariant opening = db.Scalar(
        QStringLiteral("SELECT VNo FROM CustAcc WHERE DLID=? AND LOC=0 ORDER BY VNo LIMIT 1"),
        {deal});
    if (!opening.isValid()) {
        InsertNumbered(
            db, QStringLiteral("CustAcc"), QStringLiteral("VNo"),
            {QStringLiteral("CID"), QStringLiteral("DLID"), QStringLiteral("VDate"),
             QStringLiteral("Details"), QStringLiteral("AmtDue"), QStringLiteral("AmtRec"),
             QStringLiteral("RBalance"), QStringLiteral("PyMID"), QStringLiteral("LOC"),
             QStringLiteral("UID")},
            {in.customer, deal, QDateTime(date, QTime::currentTime()), details, f.plan.total.ToDb(),
             Money().ToDb(), Money().ToDb(), 0, 0, session.currentUserId});
    } else {
        db.Exec(QStringLiteral("UPDATE CustAcc SET CID=?, Details=?, AmtDue=?, AmtRec=0, "
                               "RBalance=0, PyMID=0, LOC=0, "
                               "UID=? WHERE VNo=?"),
                {in.customer, details, f.plan.total.ToDb(), session.currentUserId, opening});
    }

    // When the customer changes, all of the deal's lines move to the new customer, the balance row
    // kept for the old customer is deleted, and the old customer's balance is recomputed.
    if (previousCustomer != in.customer) {
        // The deal moves to another customer: its lines and balance go with it.
        db.Exec(QStringLiteral("UPDATE CustAcc SET CID=? WHERE DLID=?"), {in.customer, deal});
        db.Exec(QStringLiteral("DELETE FROM DealBalance WHERE DLID=? AND CID<>?"),
                {deal, in.customer});
        UpdateCustomerBalance(db, previousCustomer);
    }
    UpdateDealBalance(db, deal, in.customer);
    tx.Commit();
    return deal;
}

Refusal DealSaveQuestion() {
    return Refusal{Icon::Question,
                   QStringLiteral("Save"),
                   QStringLiteral("Do you want to save this DEAL ?"),
                   {}};
}

qint64 NextDealNumber(Database& db) {
    return NextNumber(db, QStringLiteral("Deals"), QStringLiteral("DLID"));
}

QString DealNumberText(qint64 deal) {
    // The 5 is a minimum width: 7 becomes "00007", and 123456 stays as it is.
    return QStringLiteral("%1").arg(deal, 5, 10, QLatin1Char('0'));
}

QString AgreementPrefix(int year) {
    return QStringLiteral("AGR-%1-").arg(year);
}

DealFormDefaults LoadDealFormDefaults(Database& db) {
    DealFormDefaults d;
    // This is only the expected number; SaveDeal takes the real one when it inserts.
    d.nextDeal = NextDealNumber(db);
    d.dealNumberText = DealNumberText(d.nextDeal);
    d.agreementPrefix = AgreementPrefix(QDate::currentDate().year());
    d.customerAffirmation = DefaultAffirmation(db, 1);
    d.guarantorAffirmation = DefaultAffirmation(db, 2);
    d.formulas = FillList(db, QStringLiteral("SELECT FID, FName FROM Formula ORDER BY FID"), {},
                          true, false);
    return d;
}

Money FormulaMarkup(Database& db, qint64 formula) {
    // The formula's stored markup is rounded half away from zero to four decimals, the scale
    // DealFigures keeps.
    return RoundHalfAwayFromZero(
        Money::FromDecimal(
            db.Scalar(QStringLiteral("SELECT Markup FROM Formula WHERE FID=?"), {formula})),
        4);
}

qint64 FormulaOfEntry(const QString& entry) {
    return LeadingInt(entry);
}

}  // namespace vantora
