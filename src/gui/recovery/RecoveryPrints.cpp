/*
 * Opens the recovery prints in the report preview. Each one checks first and shows a refusal, or
 * builds its report and calls ShowReport. The receipt and the ledger are checked against the
 * session and the given number before any database read. The schedule is loaded first and refused
 * when the deal is 0 or no schedule comes back. A DbError becomes a message, never an exception to
 * the caller.
 */
#include "recovery/RecoveryPrints.h"

#include "data/Database.h"
#include "recovery/InstallmentSchedule.h"
#include "recovery/Receipt.h"
#include "reports/ReportPreview.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// Used only by PrintInstallmentSchedule, when there is no schedule to show.
Refusal NoDealChosen() {
    return Refusal{Icon::Warning,
                   QStringLiteral("Deal?"),
                   QStringLiteral("Select a deal first and then try."),
                   {}};
}

}  // namespace

void PrintReceipt(QWidget* parent, AppContext& ctx, qint64 voucher) {
    if (const auto refusal = CheckReceipt(ctx.session, voucher)) {
        Messages::Refuse(parent, *refusal);
        return;
    }
    try {
        ShowReport(parent, TransactionReceipt(ctx.db, ctx.session, ctx.dataDir, voucher).report);
    } catch (const DbError& e) {
        Messages::Error(parent, QStringLiteral("Receipt"), e.text());
    }
}

void PrintDealLedger(QWidget* parent, AppContext& ctx, LedgerTab tab, qint64 deal,
                     Money shownBalance) {
    if (const auto refusal = CheckDealLedger(ctx.session, tab, deal)) {
        Messages::Refuse(parent, *refusal);
        return;
    }
    try {
        ShowReport(parent, rptCustAcc(ctx.db, ctx.session, ctx.dataDir, tab, deal, shownBalance));
    } catch (const DbError& e) {
        // A database failure of the ledger is shown as the refusal DealLedgerFailure builds for
        // the tab, not through Messages::Error.
        Messages::Refuse(parent, DealLedgerFailure(tab, e.text()));
    }
}

void PrintInstallmentSchedule(QWidget* parent, AppContext& ctx, qint64 deal) {
    try {
        // A deal of 0 or less skips the database and goes straight to the refusal.
        const auto schedule = deal > 0 ? LoadInstallmentSchedule(ctx.db, deal) : std::nullopt;
        if (!schedule) {
            Messages::Refuse(parent, NoDealChosen());
            return;
        }
        ShowReport(parent, rptInstallmentSchedule(ctx.session, ctx.dataDir, *schedule));
    } catch (const DbError& e) {
        Messages::Error(parent, QStringLiteral("Installment Schedule"), e.text());
    }
}

}  // namespace vantora
