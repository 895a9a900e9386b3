#pragma once

#include <QString>

namespace vantora {

class Dialect;

// The split of a recovery (SplitRecovery) worked out by the database, for lines posted before the
// split was stored with them: the same principal and profit to the ten-thousandth, on either
// engine, for every amount of up to 2^55 ten-thousandths and installments totalling up to 2^52
// (far beyond any real plan; outside that the split is left Null rather than wrong).
//
// rows is a statement whose columns include SplitReceived, SplitFinanced, SplitInstallment and
// SplitMonths (the amount received and its deal's financed amount, monthly installment and months;
// Null counts as 0). The result gives the named columns of rows and SplitPrincipal and SplitProfit.
// Each step is worked out once per row, so it serves a statement over many rows as well as one row
// of a view (rows then names the outer row's columns without a FROM).
QString RecoverySplitSql(const Dialect& dialect, const QString& rows, const QString& columns);

}  // namespace vantora
