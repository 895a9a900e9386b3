/*
 * Maps the signed-in user's DLS_ rights onto the switches of the deal form. Each Can function asks
 * the session for one right. Both form builders start from the same report and edit switches, then
 * set the rest for a fresh or an opened deal.
 */
#include "deals/DealRights.h"

#include "app/Session.h"

namespace vantora {

bool CanAddDeal(const Session& s) {
    return s.HasRight(QStringLiteral("DLS_Add"));
}
bool CanEditDeal(const Session& s) {
    return s.HasRight(QStringLiteral("DLS_Edit"));
}
bool CanDeleteDeal(const Session& s) {
    return s.HasRight(QStringLiteral("DLS_Del"));
}
bool CanSeeDealReports(const Session& s) {
    return s.HasRight(QStringLiteral("DLS_Rep"));
}
bool CanWriteInvoices(const Session& s) {
    return s.HasRight(QStringLiteral("DLS_Inv"));
}

namespace {

DealFormRights Common(const Session& s) {
    DealFormRights r;
    r.print = CanSeeDealReports(s);
    r.lists = CanSeeDealReports(s);
    r.changeStatus = CanEditDeal(s);
    r.openForEdit = CanEditDeal(s);
    return r;
}

}  // namespace

DealFormRights FreshDealFormRights(const Session& s) {
    DealFormRights r = Common(s);
    // These three follow DLS_Add only, while parties, product and figures stay open on any fresh
    // form whatever the rights.
    r.save = r.searches = r.affirmations = CanAddDeal(s);
    r.partiesAndProduct = true;
    r.figures = true;
    r.del = CanDeleteDeal(s);
    return r;
}

DealFormRights OpenedDealFormRights(const Session& s, bool locked) {
    DealFormRights r = Common(s);
    r.figures = !locked;
    // On an opened deal even Delete follows DLS_Edit rather than DLS_Del, and each of these also
    // needs the deal unlocked; figures need only the unlock.
    r.save = r.searches = r.affirmations = r.partiesAndProduct = r.del = !locked && CanEditDeal(s);
    return r;
}

Refusal NoDealRight() {
    return Refusal{Icon::Warning,
                   QStringLiteral("User Rights"),
                   QStringLiteral("User Rights Restrictions. Can't procedd."),
                   {}};
}

}  // namespace vantora
