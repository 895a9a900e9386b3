/*
 * Keeps the bank records themselves: it checks the bank form, saves new or edited banks, loads one
 * for editing, and checks and carries out deletion. It also builds the bank lists and the bank
 * report. A new bank is inserted with only its code and a Balance of 0, then filled by the same
 * UPDATE that edits an existing bank, inside one transaction. Deletion is checked before the
 * delete and again in the DELETE itself, so the row goes only while no transaction names it.
 */
#include "accounts/BankRegister.h"

#include <QSqlQuery>

#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/TextLengths.h"

namespace vantora {
namespace {

// An empty focus is passed when the refusal points at no box.
Refusal Fail(const char* text, const char* title, const char* focus) {
    return Refusal{Icon::Error, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

bool BankExists(Database& db, qint64 code) {
    return db.Scalar(QStringLiteral("SELECT 1 FROM Bank WHERE BSNO=?"), {code}).isValid();
}

}  // namespace

qint64 NextBankCode(Database& db) {
    return NextNumber(db, QStringLiteral("Bank"), QStringLiteral("BSNO"));
}

std::optional<Refusal> ValidateBank(const BankInput& in) {
    // The boxes in form order; the first blank one is refused.
    const struct {
        const QString& text;
        const char* title;
        const char* focus;
    } boxes[] = {{in.code, "SNO", "Text1"},
                 {in.name, "Name", "Text2"},
                 {in.accountNo, "Ac/No", "Text3"},
                 {in.accountTitle, "Title", "Text11"},
                 {in.contact, "Contact", "Text4"}};
    for (const auto& box : boxes)
        if (box.text.trimmed().isEmpty()) return Fail("Enter the Box please", box.title, box.focus);
    // Lengths are checked only once every box is filled; Contact is held in the PNO column.
    return CheckTextLengths(
        {{in.name.trimmed(), "Bank", "Name", "Name", "Text2"},
         {in.accountNo.trimmed(), "Bank", "AccNo", "Account No.", "Text3"},
         {in.accountTitle.trimmed(), "Bank", "AccTitle", "Acc. Title", "Text11"},
         {in.contact.trimmed(), "Bank", "PNO", "Contact #", "Text4"}});
}

qint64 SaveBank(Database& db, const BankInput& in) {
    Transaction tx(db);
    qint64 code = in.code.trimmed().toLongLong();
    // A code that names no bank, such as one deleted elsewhere, is saved as a new bank under a
    // fresh code rather than the typed one.
    if (in.isNew || !BankExists(db, code)) {
        code =
            InsertWithNextKey(db, QStringLiteral("Bank"), QStringLiteral("BSNO"), [&](qint64 key) {
                // Balance starts at 0; the names are written by the UPDATE below, in the same
                // transaction.
                db.Exec(QStringLiteral("INSERT INTO Bank (BSNO, Balance) VALUES (?, 0)"), {key});
            });
    }
    // Runs for both a new and an existing bank.
    db.Exec(QStringLiteral("UPDATE Bank SET Name=?, AccNo=?, PNO=?, AccTitle=? WHERE BSNO=?"),
            {in.name.trimmed(), in.accountNo.trimmed(), in.contact.trimmed(),
             in.accountTitle.trimmed(), code});
    tx.Commit();
    return code;
}

std::optional<BankInput> LoadBank(Database& db, qint64 code) {
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT BSNO, Name, AccNo, AccTitle, PNO FROM Bank WHERE BSNO=?"), {code});
    if (!q.next()) return std::nullopt;
    BankInput bank;
    // The code comes back as text for the form's box, with isNew false so that a save edits it.
    bank.code = QString::number(q.value(0).toLongLong());
    bank.isNew = false;
    bank.name = q.value(1).toString();
    bank.accountNo = q.value(2).toString();
    bank.accountTitle = q.value(3).toString();
    bank.contact = q.value(4).toString();
    return bank;
}

std::optional<Refusal> CheckBankDeletable(Database& db, qint64 code) {
    // A code of 0 or below, or one that names no bank, is refused before the table of transactions
    // is looked at.
    if (code <= 0 || !BankExists(db, code))
        return Fail("Enter a valid Bank  please", "Bank", "Text2");
    if (db.Scalar(QStringLiteral("SELECT 1 FROM BankTransactions WHERE BSNO=? LIMIT 1"), {code})
            .isValid())
        return Fail("Bank Can not be deleted. Some records are attached to the Bank.", "Bank", "");
    return std::nullopt;
}

void DeleteBank(Database& db, qint64 code) {
    Transaction tx(db);
    // Checked again inside the transaction; a refusal is thrown as DbError with its text.
    if (const auto refusal = CheckBankDeletable(db, code)) throw DbError(refusal->text);
    // A transaction another workstation wrote meanwhile still keeps the bank.
    db.Exec(QStringLiteral("DELETE FROM Bank WHERE BSNO=? AND NOT EXISTS "
                           "(SELECT 1 FROM BankTransactions T WHERE T.BSNO=?)"),
            {code, code});
    tx.Commit();
}

Statement BankList() {
    // The grid list, with one kind per column and paging on.
    Statement s{
        QStringLiteral("SELECT BSNO, Name, AccNo, AccTitle, PNO, Balance FROM Bank ORDER BY BSNO"),
        {},
        {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text,
         ColumnKind::Money}};
    s.pageable = true;
    return s;
}

QStringList BankListItems(Database& db) {
    return FillList(db, QStringLiteral("SELECT BSNO, Name FROM Bank ORDER BY BSNO"), {}, true,
                    false);
}

// The code is the list item's first field; text that is not a number gives 0.
qint64 BankFromItem(const QString& item) {
    return ListItemFirst(item).toLongLong();
}

Report rptBank(Database& db, const Session& session, const QString& dataDir) {
    // Like BankList but with PNO shown as Contact.
    const Statement list{
        QStringLiteral(
            "SELECT BSNO, Name, AccNo, AccTitle, PNO AS Contact, Balance FROM Bank ORDER BY BSNO"),
        {},
        {ColumnKind::Count, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text,
         ColumnKind::Money}};
    Report report = ReportFromStatement(
        db, list,
        {{QStringLiteral("Code"), CellFormat::Integer},
         {QStringLiteral("Name"), CellFormat::Text},
         {QStringLiteral("Account No."), CellFormat::Text},
         {QStringLiteral("Title"), CellFormat::Text},
         {QStringLiteral("Contact"), CellFormat::Text},
         {QStringLiteral("Balance"), CellFormat::MoneyWhole, CellAlign::Auto, true}});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("BANK  LIST");
    return report;
}

}  // namespace vantora
