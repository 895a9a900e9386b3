#pragma once

#include "common/Refusal.h"

namespace vantora {

struct Session;

// The deal rights of the signed-in user.
bool CanAddDeal(const Session& session);         // DLS_Add: save a new deal, the three searches
bool CanEditDeal(const Session& session);        // DLS_Edit: open a deal, change status, save it
bool CanDeleteDeal(const Session& session);      // DLS_Del: "Delete" on a fresh form
bool CanSeeDealReports(const Session& session);  // DLS_Rep: the deal lists and prints
bool CanWriteInvoices(const Session& session);   // DLS_Inv: the sale invoice screen

// What the "New Deal" tab enables. A fresh form (a new deal, or one it has just saved) follows
// DLS_Add and DLS_Del. A deal opened from the lists follows DLS_Edit, and only while it is open
// for correction (running, with no recovery or adjustment); otherwise everything that could
// change it is locked.
struct DealFormRights {
    bool save = false;               // cmdSave
    bool searches = false;           // txtCSrch, txtG1Srch, txtG2Srch
    bool affirmations = false;       // cmdAdd1-cmdAdd3, CRef, G1Ref, G2Ref
    bool partiesAndProduct = false;  // dealer, product, formula list and both spinners
    bool figures = false;       // price, details, down payment, financed, months, markup unlocked
    bool del = false;           // cmdDel
    bool print = false;         // cmdReport and cmdRep2
    bool changeStatus = false;  // cmdSTChange and cmdSave3
    bool openForEdit = false;   // cmdEdit1 and the double-click on MsDeals
    bool lists = false;         // both deal lists are filled
};
DealFormRights FreshDealFormRights(const Session& session);
DealFormRights OpenedDealFormRights(const Session& session, bool locked);

// "User Rights Restrictions. Can't procedd." titled "User Rights": a routine called without the
// right its button needs.
Refusal NoDealRight();

}  // namespace vantora
