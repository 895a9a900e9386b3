#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Database.h"
#include "deals/Plan.h"

namespace vantora {

struct Session;

// The "New Deal" tab as it stands when "Save" is pressed.
struct DealInput {
    // The deal the form shows once it has saved one or opened one from the lists; 0 for a new
    // deal, which takes the next number when it is saved.
    qint64 deal = 0;
    bool editing = false;   // opened from the lists (rather than entered on this form)
    QDate date;             // DtDL
    qint64 customer = 0;    // LbCID; 0 when no customer is shown
    qint64 guarantor1 = 0;  // lbG1ID; 0 when the slot is empty
    qint64 guarantor2 = 0;  // LbG2ID; 0 when the slot is empty
    QString dealer, product;
    qint64 invoice = 0;                          // LbInvNo
    QString invoiceText;                         // Combo4
    QString price, downPayment, months, markup;  // txtMPrice, txtDP, txtMonths, txtMarkup as typed
    qint64 formula = 0;                          // the FID of Combo1; 0 when none is chosen
    QString details;
    QString customerAffirmation, guarantor1Affirmation, guarantor2Affirmation;
};

// The figures a deal is saved with, read from the input once its checks have passed.
struct DealFigures {
    Money price, downPayment, financed;
    int months = 0;
    Money markup;  // percent, four decimals
    PlanFigures plan;
};

// The checks of a deal save, in order; the refusal names the box to show and the control to focus.
// Beyond the form's own checks: the right to save (DLS_Add on a fresh form, DLS_Edit for a deal
// opened from the lists), a saved deal that is no longer open for correction, a new deal's
// customer who is no longer eligible, an invoice that is not the customer's or is used by another
// deal, amounts larger than a box takes, a down payment that is text rather than a number, months
// below 1 or above 999, a markup above 70, and a plan whose installment is 0.
std::optional<Refusal> ValidateDeal(Database& db, const Session& session, const DealInput& input);
// The figures of an input that passes ValidateDeal.
DealFigures DealFiguresOf(Database& db, const DealInput& input);

// A save or delete refused by its checks when run: the box to show.
class DealRefused : public DbError {
  public:
    explicit DealRefused(const Refusal& refusal) : DbError(refusal.text), refusal_(refusal) {}
    const Refusal& refusal() const { return refusal_; }

  private:
    Refusal refusal_;
};

// Saves the deal as one transaction and returns its number: checks it again (DealRefused), writes
// the Deals row (a new deal takes the next number at this moment, Status 1), links its invoice
// (an invoice it no longer uses is freed), allocates the financed amount among the investors, makes
// sure of the payment methods 0 and 1, writes its opening account line (the total recoverable)
// and refreshes the deal's and the customer's balances. Any failure leaves the database as it was
// and is thrown (DbError).
qint64 SaveDeal(Database& db, const Session& session, const DealInput& input);

// "Do you want to save this DEAL ?" titled "Save".
Refusal DealSaveQuestion();

// The number a new deal is expected to take, and a deal number as the form shows it ("00008").
qint64 NextDealNumber(Database& db);
QString DealNumberText(qint64 deal);
// txtAgr: "AGR-2025-".
QString AgreementPrefix(int year);

// What a cleared "New Deal" tab shows.
struct DealFormDefaults {
    qint64 nextDeal = 0;
    QString dealNumberText, agreementPrefix;
    QString customerAffirmation, guarantorAffirmation;  // the defaults of settings rows 1 and 2
    QStringList formulas;                               // Combo1: "FID      FName", by number
};
DealFormDefaults LoadDealFormDefaults(Database& db);
// The default markup of a formula (0 when there is no such formula).
Money FormulaMarkup(Database& db, qint64 formula);
// The formula number of a Combo1 entry (its leading number).
qint64 FormulaOfEntry(const QString& entry);

}  // namespace vantora
