#pragma once

#include <QString>

#include "common/Money.h"

namespace vantora {

// The two calculators beside a deal's plan. They save nothing.

// "Total": from the product cost, down payment, months and markup, the financed amount, the
// recoverable total and installment of the chosen formula (as the plan computes them) and the
// markup amount (recoverable - financed). With months 0 or a formula other than 1 and 2 the
// recoverable and installment keep what they show, and only the markup amount is refreshed from
// them. A blank cost or months resets the calculator: outputs 0, months 12, markup the deal's.
struct TotalCalculatorInput {
    QString cost, downPayment, months, markup;   // Text8, Text7, Text6, Text9 as typed
    int formula = 0;                             // the formula chosen for the deal
    QString dealMarkup;                          // txtMarkup
    QString shownRecoverable, shownInstallment;  // Text4 and Text5 as they are
};
struct TotalCalculatorResult {
    bool reset = false;
    QString months, markup;  // what Text6 and Text9 show after a reset
    // Text2, Text4, Text5 and Text3: amounts in format "0".
    QString financed, recoverable, installment, markupAmount;
};
TotalCalculatorResult ComputeTotalCalculator(const TotalCalculatorInput& input);

// "Instalmnt": from the product cost, a monthly installment and the months, with the deal's markup
// m: total = installment x months; financed = total / (1 + rate / 100), where rate is m when the
// first formula of the list is chosen and m x months otherwise; markup amount = financed x rate /
// 100; down payment = cost - financed; recoverable = financed + markup amount.
struct InstallmentCalculatorInput {
    QString cost, installment, months;  // txtCashPrice2, txtMonthly2, txtMonths2 as typed
    QString markup;                     // txtMarkup
    bool firstFormula = true;           // the first entry of the formula list is chosen
};
struct InstallmentCalculatorResult {
    Money downPayment, financed, markupAmount, recoverable;
    // txtDP2, txtFinance2, txtMarkupAmt2 and txtRecover2, in format "#,##0".
    QString downPaymentText, financedText, markupAmountText, recoverableText;
};
InstallmentCalculatorResult ComputeInstallmentCalculator(const InstallmentCalculatorInput& input);

}  // namespace vantora
