#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include "common/Money.h"

namespace vantora {

class Database;
struct Session;

// The "Accounts" panel of the recovery tab as it stands when "Save" is pressed.
struct VoucherInput {
    qint64 deal = 0;      // the selected deal; 0 when none is selected
    qint64 customer = 0;  // the deal panel's customer
    QDate date;           // DTPRec
    // The time of day the voucher carries; when not valid, the moment of saving (taken inside the
    // save, once it is this workstation's turn).
    QTime time;
    QString cashReceived;  // txtCR as typed
    QString amountCredit;  // txtAC as typed
    QString remarks;       // txtRem
    qint64 payMethod = 0;  // the PyMID of Combo1's entry (PayMethodOfEntry); 0 when none is chosen
};

// Remarks a voucher gets by itself.
QString RecoveryRemark();    // "Installament Recovery"
QString AdjustmentRemark();  // "Cash Adjustment"

// The live figures of the panel, worked out on every change of the two amounts: the net balance
// (the previous balance, read without its thousands separators, less the cash received plus the
// amount credit; each box read by its leading number, text that is not a number counting as 0),
// its text ("#,##0") and whether "Save" may be pressed (a net balance of 0 or more, and DLS_Rec).
// An amount too large for a box leaves the net balance unknown: nothing to show, no save.
struct EntryFigures {
    bool known = false;
    Money net;
    QString netText;
    bool saveEnabled = false;
};
EntryFigures WorkOutEntry(const Session& session, const QString& previousBalance,
                          const QString& cashReceived, const QString& amountCredit);

// txtRem after a change of the cash received: "Installament Recovery" when the cash is above 0,
// otherwise as it was.
QString RemarkAfterCashChange(const QString& cashReceived, const QString& remarks);
// txtRem after a change of the amount credit: "Cash Adjustment" when the cash received is 0.
QString RemarkAfterCreditChange(const QString& cashReceived, const QString& remarks);
// LbNmTx: the cash received in words.
QString CashInWords(const QString& cashReceived);

// Combo1: "PyMID      PayMethod" of each method above 0, by number; the first is the one chosen.
QStringList PayMethodChoices(Database& db);
// The method of an entry: the number it starts with (0 for none), however many digits it has.
qint64 PayMethodOfEntry(const QString& entry);
// Label21, Label22, Label23 for the chosen method: empty unless exactly one method has the number.
struct PayMethodDetails {
    QString bankName, accountNo, accountTitle;
};
PayMethodDetails LoadPayMethodDetails(Database& db, qint64 payMethod);

}  // namespace vantora
