/*
 * Tests the pure pieces behind WhatsApp reminders, with no database involved. They cover turning
 * stored phone numbers into international digits or a refusal, percent-encoding message text, and
 * building chat links that decode back to the composed text. They also pin the exact wording of
 * each message kind and which installment counts as current given the amount recovered. Each test
 * feeds fixed facts or a table of cases to one function and compares the result with literal
 * expectations, so the tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "reminders/ChatLink.h"
#include "reminders/Installments.h"
#include "reminders/MessageTexts.h"
#include "reminders/WhatsAppNumbers.h"

namespace vantora {
namespace {

// Each stored form maps to a twelve-digit number starting with 92, or to an empty string meaning
// refused. For example, "0300-0000000" loses its dash and its leading 0 becomes 92, while
// "092300000000" is refused.
TEST(RemindersNumbers, StoredNumbersAreNormalisedOrRefused) {
    struct Case {
        const char* stored;
        const char* number;
    };
    const Case cases[] = {
        {"03000000000", "923000000000"},
        {"0300-0000000", "923000000000"},
        {"+92 300 0000000", "923000000000"},
        {"3000000000", "923000000000"},
        {"923000000000", "923000000000"},
        {"(0300) 000-0000", "923000000000"},
        {" 0092 300 1234567 ", "923001234567"},
        {"+92-321-7654321", "923217654321"},
        // Refused: too few or too many digits, letters, nothing at all.
        {"0300-00000", ""},
        {"12345", ""},
        {"03000000000000", ""},
        {"0300-ABC0000", ""},
        {"", ""},
        {"  - ", ""},
        {"092300000000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const NormalisedNumber n = NormaliseWhatsAppNumber(QString::fromUtf8(c.stored));
        EXPECT_EQ(n.number, QString::fromLatin1(c.number));
        // A number counts as ok exactly when a non-empty result is expected, and every refusal
        // must carry a non-empty reason.
        EXPECT_EQ(n.ok(), *c.number != '\0');
        if (!n.ok()) EXPECT_FALSE(n.refusal.isEmpty());
    }
}

TEST(RemindersLinks, TextIsEncodedInTheFixedOrderAndNothingElse) {
    // A space becomes %20, while & and # are escaped. % becomes %25, so a literal "%20" in the
    // text reaches the link as "%2520" and not as a space. Every line break (CRLF, lone CR or lone
    // LF) collapses to a single %0A, and '+' is left as it is.
    EXPECT_EQ(EncodeMessageText(QStringLiteral("a+b & c#d%20e\r\nf\rg\nh")),
              QStringLiteral("a+b%20%26%20c%23d%2520e%0Af%0Ag%0Ah"));
    EXPECT_EQ(EncodeMessageText(QStringLiteral("O'Brien, Rs. 1,000.")),
              QStringLiteral("O'Brien,%20Rs.%201,000."));
}

TEST(RemindersLinks, EveryLinkParsesBackToTheNumberAndTheExactText) {
    // The names mix URL-significant characters, a non-Latin script and every line-break form, and
    // each is run through all four message kinds.
    const QString names[] = {QStringLiteral("Ali D'Souza"),
                             QStringLiteral("محمد علی"),
                             QStringLiteral("Tom & Jerry #2"),
                             QStringLiteral("50% off + more"),
                             QStringLiteral("Line one\r\nLine two\nthree\rfour"),
                             QStringLiteral("a=b?c/d;e \"q\" <x> {y} |z| \\ ^ `")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ReminderFacts facts{name,
                            Money::FromWhole(4667),
                            QDate(2025, 3, 10),
                            QStringLiteral("Qadri & Sons #1"),
                            name,
                            7,
                            3};
        for (MessageType type : {MessageType::BeforeDue, MessageType::OnDue, MessageType::AfterDue,
                                 MessageType::Guarantor}) {
            const QString text = ComposeMessage(type, facts);
            // What a browser or the desktop receives: the fully encoded form of the link.
            const QByteArray wire = ChatLink(QStringLiteral("923001234567"), text).toEncoded();
            // The encoded link must be printable ASCII with no spaces, so every byte lies between
            // 33 and 126.
            for (char c : wire) EXPECT_TRUE(c > 32 && c < 127) << wire.constData();
            // Strict parsing rejects stray or malformed percent escapes, so a valid result shows
            // the encoding is well formed.
            const QUrl parsed = QUrl::fromEncoded(wire, QUrl::StrictMode);
            ASSERT_TRUE(parsed.isValid()) << parsed.errorString().toStdString();
            EXPECT_EQ(parsed.scheme(), QStringLiteral("https"));
            EXPECT_EQ(parsed.host(), QStringLiteral("wa.me"));
            EXPECT_EQ(parsed.path(), QStringLiteral("/923001234567"));
            const QUrlQuery query(parsed);
            EXPECT_EQ(query.queryItems().size(), 1);
            // The decoded value matches the composed text only after each CRLF and lone CR is
            // turned into LF, matching the encoder's folding of all breaks to %0A.
            QString expected = text;
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            EXPECT_EQ(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), expected);
        }
    }
}

TEST(RemindersTexts, TheThreeCustomerTextsWordForWord) {
    // The guarantor name, deal number and installment number are left empty or zero, since none of
    // the three customer texts below uses them.
    const ReminderFacts f{QStringLiteral("Aslam"),
                          Money::FromWhole(4667),
                          QDate(2025, 3, 10),
                          QStringLiteral("Vantora Traders"),
                          {},
                          0,
                          0};
    // The amount carries thousands separators, the date reads dd-MMM-yyyy, lines end in CRLF and
    // the business name closes the text.
    EXPECT_EQ(ComposeMessage(MessageType::BeforeDue, f),
              QStringLiteral("Dear Aslam,\r\nThis is a friendly reminder that your installment of "
                             "Rs. 4,667 is due on "
                             "10-Mar-2025.\r\nKindly arrange the payment on or before the due date "
                             "to avoid any late "
                             "dues.\r\n\r\nThank you.\r\nVantora Traders"));
    EXPECT_EQ(ComposeMessage(MessageType::OnDue, f),
              QStringLiteral(
                  "Dear Aslam,\r\nYour installment of Rs. 4,667 is due on (10-Mar-2025).\r\nKindly "
                  "make the "
                  "payment today to avoid becoming overdue.\r\n\r\nThank you.\r\nVantora Traders"));
    EXPECT_EQ(
        ComposeMessage(MessageType::AfterDue, f),
        QStringLiteral(
            "Dear Aslam,\r\nOur records show that your installment of Rs. 4,667 due on 10-Mar-2025 "
            "has "
            "not yet been received.\r\nPlease make the payment as soon as possible or contact our "
            "office if you require any assistance.\r\n\r\nThank you.\r\nVantora Traders"));
    const ReminderFacts g{QStringLiteral("Aslam"),
                          Money::FromWhole(4667),
                          QDate(2025, 3, 10),
                          QStringLiteral("Vantora Traders"),
                          QStringLiteral("Bashir"),
                          12,
                          3};
    // The guarantor text is checked only by its greeting, the facts it must contain and its
    // closing, so the wording in between is free to change.
    const QString guarantor = ComposeMessage(MessageType::Guarantor, g);
    EXPECT_TRUE(guarantor.startsWith(QStringLiteral("Dear Bashir,\r\n")));
    for (const char* part :
         {"Aslam", "deal No. 12", "Installment No. 3", "Rs. 4,667", "10-Mar-2025"})
        EXPECT_TRUE(guarantor.contains(QLatin1String(part))) << part;
    EXPECT_TRUE(guarantor.endsWith(QStringLiteral("Thank you.\r\nVantora Traders")));
}

// With an installment of 1000 first due on 10 Jan, the current number is the count of fully
// covered installments plus one. For example, 1500 covers one, giving the second, due 10 Feb.
// 12000 covers all twelve, so there is none, and a negative recovery counts as nothing paid.
TEST(RemindersInstallments, TheFirstInstallmentNotFullyCovered) {
    const QDate first(2025, 1, 10);
    const Money inst = Money::FromWhole(1000);
    struct Case {
        Money recovered;
        int months;
        int number;
        QDate due;
    };
    const Case cases[] = {
        {Money(), 12, 1, first},
        {Money::FromWhole(2000), 12, 3, QDate(2025, 3, 10)},
        {Money::FromWhole(1500), 12, 2, QDate(2025, 2, 10)},  // part paid: still the second
        {Money::FromWhole(11999), 12, 12, QDate(2025, 12, 10)},
        {Money::FromWhole(12000), 12, 0, {}},   // paid through: none
        {Money::FromWhole(-50), 12, 1, first},  // a refund beyond the receipts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recovered.FormatPlain().toStdString());
        const auto at = CurrentInstallment(c.recovered, inst, c.months, first);
        ASSERT_EQ(at.has_value(), c.number != 0);
        if (!at) continue;
        EXPECT_EQ(at->number, c.number);
        EXPECT_EQ(at->dueDate, c.due);
    }
    // An installment amount of zero yields no current installment.
    EXPECT_EQ(CurrentInstallment(Money(), Money(), 12, first), std::nullopt);
    // The month's end is kept where the month is shorter.
    EXPECT_EQ(CurrentInstallment(inst, inst, 12, QDate(2025, 1, 31))->dueDate, QDate(2025, 2, 28));
}

}  // namespace
}  // namespace vantora
