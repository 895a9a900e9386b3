#pragma once

#include <QDate>
#include <QList>

#include "common/Money.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// A share holder's statement for a period: what he put in and took out, what each deal took of
// his money and gave back, and his current capital at both ends.
struct HolderDealLine {
    qint64 deal = 0;
    QDateTime dealDate;
    Money invested;   // his part of the financed amount, when the deal was made in the period
    Money principal;  // principal returned to him in the period
    Money profit;     // profit credited to him in the period
};

struct HolderStatement {
    qint64 shareHolder = 0;
    QString name;
    QDate from, to;
    Money openingCapital;  // current capital at the start of from
    Money deposited, withdrawn;
    QList<HolderDealLine> deals;
    Money closingCapital;  // current capital at the end of to
};

HolderStatement BuildHolderStatement(Database& db, qint64 shareHolder, QDate from, QDate to);
// The printable form, with the business header; titled "Share Holder Statement".
Report rptSHStatement(Database& db, const Session& session, const QString& dataDir, const HolderStatement& statement);

}  // namespace vantora
