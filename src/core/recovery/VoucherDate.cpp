/*
 * Decides whether a voucher's moment fits between the deal's neighbouring vouchers.
 * CheckVoucherDate reads the dates of the vouchers numbered just below and just above the given
 * one, then hands both to VoucherDateRefusal, which puts fixed bounds in place of missing
 * neighbours and builds the warning.
 */
#include "recovery/VoucherDate.h"

#include "common/DateFormats.h"
#include "data/Database.h"

namespace vantora {
namespace {

// Every date refusal shares this form: a warning with an empty title that focuses the date picker.
Refusal DateRefusal(const QString& text) {
    return Refusal{Icon::Warning, QString(), text, QStringLiteral("DTPRec")};
}

}  // namespace

std::optional<Refusal> VoucherDateRefusal(const QDateTime& previous, const QDateTime& next,
                                          const QDateTime& moment, bool voucherExists) {
    // A missing previous voucher becomes midnight on 1 January 1900, so the lower check passes for
    // any ordinary moment.
    const QDateTime before =
        previous.isValid() ? previous : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    const QDateTime after = next.isValid() ? next : QDateTime(QDate(2099, 12, 31), QTime(0, 0));
    // The comparison is strict, so a moment equal to the previous voucher's passes. Only the
    // wording differs between a new voucher and a stored one.
    if (moment < before) {
        return DateRefusal(
            (voucherExists
                 ? QStringLiteral("Voucher date cannot be earlier than previous voucher (")
                 : QStringLiteral("Voucher date cannot be earlier than last voucher (")) +
            FormatDate(before.date()) + QStringLiteral(")."));
    }
    // The upper bound is checked only for a stored voucher, so a new voucher is never refused for
    // being late.
    if (voucherExists && moment > after) {
        return DateRefusal(QStringLiteral("Voucher date cannot be later than next voucher (") +
                           FormatDate(after.date()) + QStringLiteral(")."));
    }
    return std::nullopt;
}

std::optional<Refusal> CheckVoucherDate(Database& db, qint64 deal, qint64 voucher,
                                        const QDateTime& moment, bool voucherExists) {
    // Neighbours are chosen by voucher number, not by date: the highest VNo below the voucher and
    // the lowest above it, within the same deal.
    const QDateTime previous = DateTimeFromDb(db.Scalar(
        QStringLiteral("SELECT VDate FROM CustAcc WHERE DLID = ? AND VNo < ? ORDER BY VNo DESC "
                       "LIMIT 1"),
        {deal, voucher}));
    const QDateTime next = DateTimeFromDb(
        db.Scalar(QStringLiteral("SELECT VDate FROM CustAcc WHERE DLID = ? AND VNo > ? ORDER BY "
                                 "VNo LIMIT 1"),
                  {deal, voucher}));
    return VoucherDateRefusal(previous, next, moment, voucherExists);
}

}  // namespace vantora
