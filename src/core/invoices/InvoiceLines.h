#pragma once

#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Statement.h"

namespace vantora {

class Database;

// The lines of the invoice a workstation is writing live in TempInv until the invoice is saved.
// Every workstation reads and writes only its own rows, told apart by its computer name (CompN);
// a workstation holds the lines of one invoice at a time.
struct Scratch {
    QString compN;     // "[ name ]" of the workstation
    qint64 invNo = 0;  // the invoice the lines belong to
};

// The entry row as typed.
struct LineInput {
    int sno = 1;  // the line written: a new line or one picked from the grid
    QString itemName, remarks, rate, qty;
};

// A line as it is stored: a blank remark is "...", a quantity left blank or 0 is 1 and the net is
// the rate times the quantity in whole units.
struct InvoiceLine {
    int sno = 0;
    QString itemName, remarks;
    Money rate, qty, total;
};

// The net of a line: rate x quantity, rounded to whole units (halves away from zero); nothing when
// it would be more than an entry box takes.
std::optional<Money> LineNet(Money rate, Money qty);
// The quantity a line stores for what was typed: 1 for blank, 0 or less.
Money LineQuantity(const QString& typed);

// The checks of a line, in order: a blank item name, a rate blank or 0, an amount larger than a box
// takes, a text longer than its column holds. The refusal names the box to focus.
std::optional<Refusal> ValidateLine(const LineInput& input);
// The line as it will be stored. Call after ValidateLine.
InvoiceLine MakeLine(const LineInput& input);

// Writes the line: a new serial adds it, the serial of one of this workstation's lines changes
// that line. Returns the next free serial. Throws DbError.
int WriteLine(Database& db, const Scratch& scratch, const InvoiceLine& line);
// Removes this workstation's line and numbers the remaining lines 1..n in their order, in one
// transaction. Returns the next free serial.
int DeleteLine(Database& db, const Scratch& scratch, int sno);
// One more than this workstation's largest serial, 1 when it has no line.
int NextSerial(Database& db, const Scratch& scratch);
// This workstation's line with the serial, when there is one.
std::optional<InvoiceLine> ReadLine(Database& db, const Scratch& scratch, int sno);
// Empties this workstation's scratch lines, whatever invoice they belong to.
void ClearScratch(Database& db, const QString& compN);

// The grid of the lines, newest first: SNO, ItemName, Remarks, Rate, Qty, Total.
Statement ScratchLines(const Scratch& scratch);
// The sum of the lines' totals, and how many lines there are.
Money ScratchTotal(Database& db, const Scratch& scratch);
int ScratchCount(Database& db, const Scratch& scratch);

// The net amount of an invoice: its total less the discount typed (blank counts as 0).
Money NetAmount(Money total, const QString& discount);

}  // namespace vantora
