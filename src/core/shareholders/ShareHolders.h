#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/Refusal.h"
#include "data/Statement.h"
#include "masterdata/Customers.h"  // StatusFilter
#include "reports/Report.h"

namespace vantora {

class Database;
class Dialect;
struct Session;

// The share holder register. The form is read into an input struct; a new share holder (isNew)
// takes the next free number at the moment of saving, a loaded one is updated.

// The two roles.
constexpr int kManagerRole = 1;
constexpr int kInvestorRole = 2;

// The share holder's pictures in the shared picture routines (masterdata/Pictures.h): his photo and
// both sides of his identity card, on ShareHolders keyed by SHID.
constexpr int kShareHolderPhoto = 9;
constexpr int kShareHolderCnicFront = 10;
constexpr int kShareHolderCnicBack = 11;

struct ShareHolderInput {
    qint64 number = 0;
    bool isNew = true;
    QString name, fatherName, cnic, contact, whatsapp, occupation, address1, address2, remarks;
    QString nominee, nomineeRelation, nomineeCnic, nomineeContact;
    bool active = true;
    int role = kInvestorRole;  // taken for a new share holder only; a loaded one keeps his role
};

qint64 NextShareHolderNumber(Database& db);
// The checks of a save, in order, with the field to focus. A masked box with nothing typed into
// its mask ("     -       - ", "03  -        ") counts as empty. Then a text longer than its column
// holds, and for a new share holder a role that is neither manager nor investor, or a second
// manager (there is one manager; it changes on the percentage tab).
std::optional<Refusal> ValidateShareHolder(Database& db, const ShareHolderInput& input);
// Saves in one transaction and returns the number: blank Address 2, Remarks, nominee CNIC and
// nominee contact (a bare mask counting as blank) are stored as "..."; every text trimmed; UID the
// signed-in user; a new share holder takes the next number inside the transaction and gets JoinDate
// now, the role given and no percentage; a loaded one keeps his role, percentage and JoinDate. A
// second manager is refused here too (DbError), so two workstations cannot both add one.
qint64 SaveShareHolder(Database& db, const Session& session, const ShareHolderInput& input);
std::optional<ShareHolderInput> LoadShareHolder(Database& db, qint64 number);
// "This Share Holder has some records associated. Can't be delete." (title "Delete") while any
// capital entry, deal investor row or investor ledger row names him.
std::optional<Refusal> CheckShareHolderDeletable(Database& db, qint64 number);
// Deletes in one transaction, checking again first: throws DbError with the refusal's text while
// a row names him.
void DeleteShareHolder(Database& db, qint64 number);

// The register's grid (SHID, ShName, Contact, WAPN, Address, Occupation, Nominee, IsActive, RID):
// name from its start, addresses, contact and WhatsApp anywhere, any case, "%" "_" and quotes
// taken literally; by name.
Statement ShareHolderSearch(const Dialect& dialect, const QString& text, StatusFilter filter);
// The role list: "1      Manager", "2      Investor".
QStringList RoleItems(Database& db);
// The role number at the start of a role list item; 0 when there is none.
int RoleFromItem(const QString& item);
// "RID" + six spaces + the role's name, as the role list shows it.
QString RoleItem(Database& db, int role);

// The printed profile (title "SHARE HOLDER FROFILE") with the three pictures; nothing when the
// share holder does not exist.
std::optional<Report> rptSHProfile(Database& db, const Session& session, const QString& dataDir,
                                   qint64 shid);
Statement ShareHolderProfileStatement(qint64 shid);

// The share holder lists of the screen, every share holder by number: the capital list
// ("SHID" + six spaces + "SHName", a first item of eight spaces) and the profit tracking list
// ("SHName" + six spaces + "SHID", a first empty item). The first item is there even when the
// table is empty.
QStringList CapitalListItems(Database& db);
QStringList ProfitListItems(Database& db);
// The share holder number a list item carries: the leading number of a capital item, the trailing
// number of a profit item, whatever its digits; 0 for the blank item.
qint64 ShareHolderFromCapitalItem(const QString& item);
qint64 ShareHolderFromProfitItem(const QString& item);

}  // namespace vantora
