/*
 * Validates, saves, loads, deletes and searches share holder rows. ValidateShareHolder gives the
 * form's refusal before a save. SaveShareHolder and DeleteShareHolder repeat, inside their
 * transactions, the checks that depend on other rows, throwing DbError when one fails. SavesNew
 * decides in both validation and saving whether input becomes a new row, so a loaded share holder
 * whose row was deleted meanwhile is checked and saved as new. ShareHolderSearch only builds the
 * statement; the caller runs it.
 */
#include "shareholders/ShareHolders.h"

#include <QDateTime>
#include <QSqlQuery>

#include "app/Session.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Keys.h"
#include "data/TextLengths.h"
#include "data/TextSearch.h"

namespace vantora {
namespace {

// Every refusal here is a warning; focus names the form control to put the cursor in, and may be
// empty.
Refusal Warn(const char* text, const char* title, const char* focus) {
    return Refusal{Icon::Warning, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

// True when nothing was typed into a masked box: only blanks, the mask's dashes and placeholders
// and its fixed start ("03" of a mobile number) are there.
bool BareMask(const QString& text, QLatin1String fixedStart = QLatin1String()) {
    QString typed;
    for (const QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('_')) typed += c;
    // Example: "03  -        " leaves "03", equal to the mobile start, so it is bare; "     -
    // - " leaves nothing. "0300-1234567" leaves digits beyond the start and is not bare. With no
    // fixed start, only an empty remainder is bare.
    return typed.isEmpty() || typed == fixedStart;
}

const QLatin1String kMobileStart("03");

QString OrDots(const QString& text) {
    const QString t = text.trimmed();
    // Optional text left blank is stored as "..." rather than as an empty string.
    return t.isEmpty() ? QStringLiteral("...") : t;
}

QString MaskedOrDots(const QString& text, QLatin1String fixedStart = QLatin1String()) {
    // The nominee's masked numbers also get "..." when nothing was typed, so an untouched mask is
    // not stored.
    return BareMask(text, fixedStart) ? QStringLiteral("...") : text.trimmed();
}

const char* const kSecondManager =
    "There is a manager already. The manager is changed on the Investor Percentage tab.";

bool ManagerExists(Database& db) {
    // LIMIT 1 is enough, because one matching row shows that a manager is there.
    return db
        .Scalar(QStringLiteral("SELECT 1 FROM ShareHolders WHERE RID=? LIMIT 1"), {kManagerRole})
        .isValid();
}

bool Exists(Database& db, qint64 number) {
    return db.Scalar(QStringLiteral("SELECT 1 FROM ShareHolders WHERE SHID=?"), {number}).isValid();
}

// A save of input makes a new share holder: a new form, or a loaded one whose row has gone since.
bool SavesNew(Database& db, const ShareHolderInput& in) {
    // The number of a new form is not looked up. For a loaded one, the existence check sends a
    // since-deleted row down the new path, where it takes a fresh number and gets the role checks.
    return in.isNew || !Exists(db, in.number);
}

}  // namespace

qint64 NextShareHolderNumber(Database& db) {
    return NextNumber(db, QStringLiteral("ShareHolders"), QStringLiteral("SHID"));
}

std::optional<Refusal> ValidateShareHolder(Database& db, const ShareHolderInput& in) {
    // The required fields are checked first, in form order, and the first empty one is refused.
    // Address 2, remarks and the nominee's CNIC and contact may stay blank.
    if (in.name.trimmed().isEmpty())
        return Warn("Enter ShareHolders name please", "Name", "txtName");
    if (in.fatherName.trimmed().isEmpty())
        return Warn("Enter ShareHolders Father name please", "F.Name", "txtFName");
    if (BareMask(in.cnic)) return Warn("Enter ShareHolders CNIC please", "CNIC", "txtCNIC");
    if (BareMask(in.contact, kMobileStart))
        return Warn("Enter ShareHolders Contact please", "Contact #", "txtContact");
    // WhatsApp is checked only for blank text, not as a bare mask.
    if (in.whatsapp.trimmed().isEmpty())
        return Warn("Enter ShareHolders Whatsapp Number please", "Whatsapp", "txtWA");
    if (in.occupation.trimmed().isEmpty())
        return Warn("Enter ShareHolders Occupation please", "Occupation", "txtOccup");
    if (in.address1.trimmed().isEmpty())
        return Warn("Enter ShareHolders Address please", "Address", "txtAdd1");
    if (in.nominee.trimmed().isEmpty())
        return Warn("Enter ShareHolders Nominee Name please", "Name of Nominee", "txtNom");
    if (in.nomineeRelation.trimmed().isEmpty())
        return Warn("Enter ShareHolders Nominee Relationship please", "Relashion of Nominee",
                    "txtNomRel");
    // Lengths are checked on the trimmed text, which is the same text the save writes, against the
    // ShareHolders columns.
    if (auto tooLong = CheckTextLengths(
            {{in.name.trimmed(), "ShareHolders", "SHName", "Name", "txtName"},
             {in.fatherName.trimmed(), "ShareHolders", "FName", "F.Name", "txtFName"},
             {in.cnic.trimmed(), "ShareHolders", "CNIC", "CNIC #", "txtCNIC"},
             {in.contact.trimmed(), "ShareHolders", "Contact", "Contact #", "txtContact"},
             {in.whatsapp.trimmed(), "ShareHolders", "WAPN", "Whatsapp #", "txtWA"},
             {in.occupation.trimmed(), "ShareHolders", "Occupation", "Occupation", "txtOccup"},
             {in.address1.trimmed(), "ShareHolders", "Add1", "Address 1", "txtAdd1"},
             {in.address2.trimmed(), "ShareHolders", "Add2", "Address 2", "txtAdd2"},
             {in.remarks.trimmed(), "ShareHolders", "Remarks", "Remarks", "txtRem"},
             {in.nominee.trimmed(), "ShareHolders", "Nominee", "Nominee", "txtNom"},
             {in.nomineeRelation.trimmed(), "ShareHolders", "NomRelation", "Relationship",
              "txtNomRel"},
             {in.nomineeCnic.trimmed(), "ShareHolders", "NomCNIC", "Nominee CNIC #", "txtNomCNIC"},
             {in.nomineeContact.trimmed(), "ShareHolders", "NomContact", "Nominee Contact #",
              "txtNomCont"}}))
        return tooLong;
    // The role matters only for a new row. The UPDATE of a save never writes RID, so a loaded
    // share holder's role cannot change here.
    if (SavesNew(db, in)) {
        if (in.role != kManagerRole && in.role != kInvestorRole)
            return Warn("Select the role of the share holder, please.", "Role", "Combo3");
        if (in.role == kManagerRole && ManagerExists(db))
            return Warn(kSecondManager, "Role", "Combo3");
    }
    return std::nullopt;
}

qint64 SaveShareHolder(Database& db, const Session& session, const ShareHolderInput& in) {
    // Everything up to Commit runs in one transaction; a throw before Commit leaves it
    // uncommitted.
    Transaction tx(db);
    qint64 number = in.number;
    if (SavesNew(db, in)) {
        // Checked again here because another save may have added a manager after
        // ValidateShareHolder ran.
        if (in.role == kManagerRole && ManagerExists(db))
            throw DbError(QLatin1String(kSecondManager));
        // The insert writes only the name, join date and role. The UPDATE below fills the
        // remaining columns for new and loaded rows alike, so both paths store them the same way.
        number = InsertNumbered(
            db, QStringLiteral("ShareHolders"), QStringLiteral("SHID"),
            {QStringLiteral("SHName"), QStringLiteral("JoinDate"), QStringLiteral("RID")},
            {in.name.trimmed(), QDateTime::currentDateTime(), in.role});
    }
    // number is the new SHID on the insert path and the loaded one otherwise. Status is stored as
    // 1 for active and 0 otherwise.
    db.Exec(
        QStringLiteral(
            "UPDATE ShareHolders SET SHName=?, FName=?, CNIC=?, Contact=?, WAPN=?, Occupation=?, "
            "Add1=?, "
            "Add2=?, Remarks=?, Nominee=?, NomRelation=?, NomCNIC=?, NomContact=?, Status=?, UID=? "
            "WHERE SHID=?"),
        {in.name.trimmed(), in.fatherName.trimmed(), in.cnic.trimmed(), in.contact.trimmed(),
         in.whatsapp.trimmed(), in.occupation.trimmed(), in.address1.trimmed(), OrDots(in.address2),
         OrDots(in.remarks), in.nominee.trimmed(), in.nomineeRelation.trimmed(),
         MaskedOrDots(in.nomineeCnic), MaskedOrDots(in.nomineeContact, kMobileStart),
         in.active ? 1 : 0, session.currentUserId, number});
    tx.Commit();
    return number;
}

std::optional<ShareHolderInput> LoadShareHolder(Database& db, qint64 number) {
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT SHID, SHName, FName, CNIC, Contact, WAPN, Occupation, Add1, Add2, "
                       "Remarks, Nominee, NomRelation, NomCNIC, NomContact, Status, RID "
                       "FROM ShareHolders WHERE SHID=?"),
        {number});
    // No row for the number gives nothing.
    if (!q.next()) return std::nullopt;
    ShareHolderInput s;
    // The value indexes follow the SELECT's column order. Values come back as stored, so a blank
    // field saved as "..." loads as "...".
    s.number = q.value(0).toLongLong();
    s.isNew = false;
    s.name = q.value(1).toString();
    s.fatherName = q.value(2).toString();
    s.cnic = q.value(3).toString();
    s.contact = q.value(4).toString();
    s.whatsapp = q.value(5).toString();
    s.occupation = q.value(6).toString();
    s.address1 = q.value(7).toString();
    s.address2 = q.value(8).toString();
    s.remarks = q.value(9).toString();
    s.nominee = q.value(10).toString();
    s.nomineeRelation = q.value(11).toString();
    s.nomineeCnic = q.value(12).toString();
    s.nomineeContact = q.value(13).toString();
    // Only a stored Status of 1 counts as active.
    s.active = q.value(14).toInt() == 1;
    s.role = q.value(15).toInt();
    return s;
}

std::optional<Refusal> CheckShareHolderDeletable(Database& db, qint64 number) {
    // The three SELECTs are chained with UNION ALL and cut to one row, so a single capital entry,
    // deal investor row or ledger row is enough. The number is bound once for each SELECT.
    const bool used =
        db.Scalar(QStringLiteral("SELECT 1 FROM ShareCapital WHERE SHID=? UNION ALL "
                                 "SELECT 1 FROM DealInvestors WHERE SHID=? UNION ALL "
                                 "SELECT 1 FROM DealInvestorLedger WHERE SHID=? LIMIT 1"),
                  {number, number, number})
            .isValid();
    if (used)
        return Warn("This Share Holder has some records associated. Can't be delete.", "Delete",
                    "");
    return std::nullopt;
}

void DeleteShareHolder(Database& db, qint64 number) {
    Transaction tx(db);
    // Checked again inside the transaction, so a record that came to name him after the first
    // check still stops the delete.
    if (const auto refusal = CheckShareHolderDeletable(db, number)) throw DbError(refusal->text);
    db.Exec(QStringLiteral("DELETE FROM ShareHolders WHERE SHID=?"), {number});
    tx.Commit();
}

Statement ShareHolderSearch(const Dialect& d, const QString& text, StatusFilter filter) {
    Statement s;
    // "WHERE 1=1" lets every later condition be appended as " AND ...". A Status of 0 shows as
    // "No" and any other value as "Yes".
    s.sql = QStringLiteral(
        "SELECT SHID, SHName, Contact, WAPN, Add2 AS Address, Occupation, Nominee, "
        "CASE WHEN Status=0 THEN 'No' ELSE 'Yes' END AS IsActive, RID FROM ShareHolders WHERE 1=1");
    const QString typed = text.trimmed();
    if (!typed.isEmpty()) {
        // The name from its start; the addresses and both numbers anywhere.
        QStringList terms;
        const TextMatch name = MatchText(d, QStringLiteral("SHName"), typed, false);
        terms << name.sql;
        // Each term's parameters are appended in the same order as its SQL, so the placeholders
        // line up with s.params.
        s.params << name.params;
        for (const char* column : {"Add1", "Add2", "Contact", "WAPN"}) {
            const TextMatch inside = MatchText(d, QLatin1String(column), typed, true);
            terms << inside.sql;
            s.params << inside.params;
        }
        // Example: typing "ali" gives " AND (name term OR Add1 term OR Add2 term OR Contact term
        // OR WAPN term)". Blank text adds no condition and lists everyone.
        s.sql += QStringLiteral(" AND (%1)").arg(terms.join(QStringLiteral(" OR ")));
    }
    if (filter == StatusFilter::Active) s.sql += QStringLiteral(" AND Status=1");
    // Any other filter adds no Status condition.
    if (filter == StatusFilter::NonActive) s.sql += QStringLiteral(" AND Status=0");
    // SHID breaks ties between equal names, so the order stays fixed across pages.
    s.sql += QStringLiteral(" ORDER BY %1, SHID").arg(d.SearchKey(QStringLiteral("SHName")));
    // Nine kinds for the nine selected columns, with SHID and RID as counts.
    s.kinds = {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text,
               ColumnKind::Text,  ColumnKind::Text, ColumnKind::Text,
               ColumnKind::Text,  ColumnKind::Text, ColumnKind::Count};
    s.pageable = true;
    return s;
}

}  // namespace vantora
