/*
 * Composes the reminder texts from ReminderFacts, with one wording for each message type. The
 * three customer kinds share the greeting and the closing. The guarantor's text greets the
 * guarantor by name and also states the deal and installment numbers.
 */
#include "reminders/MessageTexts.h"

#include "common/DateFormats.h"

namespace vantora {

QString ComposeMessage(MessageType type, const ReminderFacts& f) {
    // Lines break with CR LF, and the closing puts a blank line before the thanks and the business
    // name.
    const QString br = QStringLiteral("\r\n");
    // The amount and the date are formatted once, above the switch, and used by every wording.
    const QString amount = f.installment.FormatWhole();
    const QString date = FormatDate(f.dueDate);
    const QString dear = QStringLiteral("Dear ") + f.customerName + u',' + br;
    const QString thanks = br + br + QStringLiteral("Thank you.") + br + f.businessName;
    switch (type) {
        case MessageType::BeforeDue:
            return dear +
                   QStringLiteral("This is a friendly reminder that your installment of Rs. ") +
                   amount + QStringLiteral(" is due on ") + date + u'.' + br +
                   QStringLiteral(
                       "Kindly arrange the payment on or before the due date to avoid any late "
                       "dues.") +
                   thanks;
        case MessageType::OnDue:
            return dear + QStringLiteral("Your installment of Rs. ") + amount +
                   QStringLiteral(" is due on (") + date + QStringLiteral(").") + br +
                   QStringLiteral("Kindly make the payment today to avoid becoming overdue.") +
                   thanks;
        case MessageType::AfterDue:
            return dear + QStringLiteral("Our records show that your installment of Rs. ") +
                   amount + QStringLiteral(" due on ") + date +
                   QStringLiteral(" has not yet been received.") + br +
                   QStringLiteral(
                       "Please make the payment as soon as possible or contact our office if you "
                       "require "
                       "any assistance.") +
                   thanks;
        // This wording does not use dear, which names the customer; here the customer is named
        // inside the text.
        case MessageType::Guarantor:
            return QStringLiteral("Dear ") + f.guarantorName + u',' + br +
                   QStringLiteral("You stand guarantor for ") + f.customerName +
                   QStringLiteral(" in deal No. ") + QString::number(f.deal) +
                   QStringLiteral(". Installment No. ") + QString::number(f.installmentNo) +
                   QStringLiteral(" of Rs. ") + amount + QStringLiteral(", due on ") + date +
                   QStringLiteral(", has not yet been received.") + br +
                   QStringLiteral(
                       "Kindly ask the customer to pay it as soon as possible or contact our "
                       "office.") +
                   thanks;
    }
    // Reached only for a value outside the four enumerators, such as an int cast from an unknown
    // MsgType; it gives an empty text.
    return {};
}

}  // namespace vantora
