#pragma once

#include <QString>

#include "data/Statement.h"

namespace vantora {

class Dialect;

// A line kind as lists and reports name it: LOC 0 "Deal Amount", 1 "Down Payment", 2 "Installment
// Recovery", any other "Cash Adjustment". The first takes the line kind from C++, the second is
// the same rule over a column of a statement.
QString LineKindLabel(int loc);
QString LineKindLabelSql(const QString& locColumn);
// The month of a moment column as "Mar-2025", on either engine.
QString MonthYearSql(const Dialect& dialect, const QString& momentColumn);

// The account lines of one deal on the recovery tab (MSTrans), newest voucher first: VNo,
// TrMonth, "Deal Date", AmtDue, AmtRec, RBalance, PyMID, PayMethod, Details, TrType, UID, UName,
// LOC. A line whose payment method or user is gone still shows.
Statement DealAccountLines(const Dialect& dialect, qint64 deal);
// The same lines on the history tab (MsHist), oldest first: VNo, "Deal Date", Details, AmtDue,
// AmtRec, RBalance, PyMID, PayMethod, TrType, UID, UName, LOC.
Statement DealHistoryLines(qint64 deal);

}  // namespace vantora
