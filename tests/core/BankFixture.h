/*
 * Test base that creates banks and bank entries through the same save calls the bank screen uses,
 * then reads back what was stored. Deposit and Withdraw each take the next transaction number just
 * before saving, so numbers follow the order of the calls. Edit reuses an existing number to
 * change that entry in place.
 */
#pragma once

#include <QSqlQuery>
#include <QStringList>

#include "accounts/BankBalances.h"
#include "accounts/BankEntries.h"
#include "accounts/BankRegister.h"
#include "fixtures/DbFixture.h"

namespace vantora::test {

// Banks and their deposits and withdrawals, made as the bank screen makes them.
class BankTest : public DbTest {
  protected:
    // Only the name varies. The code is the next free one and the other boxes are fixed, so a
    // report test can expect the same account details on every row. Returns the code that SaveBank
    // gives back.
    qint64 AddBank(const QString& name) {
        BankInput in;
        in.code = QString::number(NextBankCode(db()));
        in.name = name;
        in.accountNo = QStringLiteral("0012-345678");
        in.accountTitle = QStringLiteral("Qasim Electronics");
        in.contact = QStringLiteral("042-1234567");
        return SaveBank(db(), in);
    }
    // Fills the boxes shared by new and edited entries and leaves the number to the caller.
    static BankEntryInput Entry(BankEntryKind kind, qint64 bank, const QString& amount,
                                QDate date = QDate(2025, 3, 10),
                                const QString& detail = QStringLiteral("Cash")) {
        BankEntryInput in;
        in.kind = kind;
        in.bank = bank;
        in.amount = amount;
        in.date = date;
        in.detail = detail;
        return in;
    }
    qint64 Deposit(qint64 bank, const QString& amount, QDate date = QDate(2025, 3, 10)) {
        BankEntryInput in = Entry(BankEntryKind::Deposit, bank, amount, date);
        in.number = QString::number(NextBankTransactionNumber(db()));
        return SaveBankEntry(db(), in);
    }
    qint64 Withdraw(qint64 bank, const QString& amount, QDate date = QDate(2025, 3, 10)) {
        BankEntryInput in = Entry(BankEntryKind::Withdrawal, bank, amount, date);
        in.number = QString::number(NextBankTransactionNumber(db()));
        return SaveBankEntry(db(), in);
    }
    // Changes a saved entry as the screen does after loading it from its grid.
    void Edit(BankEntryKind kind, qint64 bank, qint64 number, const QString& amount) {
        BankEntryInput in = Entry(kind, bank, amount);
        in.number = QString::number(number);
        // With isNew false the save treats the number as an entry already stored rather than
        // taking a fresh one.
        in.isNew = false;
        SaveBankEntry(db(), in);
    }
    // "NBR:Bal" of the bank's transactions in entry order.
    QStringList Balances(qint64 bank) {
        QStringList rows;
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT NBR, Bal FROM BankTransactions WHERE BSNO=? ORDER BY NBR"),
            {bank});
        while (q.next())
            rows << q.value(0).toString() + u':' + Money::FromDb(q.value(1)).FormatPlain();
        return rows;
    }
    // Reads the balance kept on the bank's own row, apart from the per-entry balances that
    // Balances lists.
    Money BankBalance(qint64 bank) {
        return Money::FromDb(
            db().Scalar(QStringLiteral("SELECT Balance FROM Bank WHERE BSNO=?"), {bank}));
    }
};

}  // namespace vantora::test
