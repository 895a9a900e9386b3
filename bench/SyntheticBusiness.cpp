/*
 * Fills a database with a repeatable ten-year installment-sale business for benchmarks: customers,
 * guarantors, share holders and their capital, deals with their account lines, expenses, banks,
 * suppliers and workers. Every random choice comes from a seeded Rng, and deals and account lines
 * are first built in memory and sorted by moment before they are written. GenerateBusiness picks
 * one of two routes for the investors' history. The bulk route works it out in memory, inserts
 * rows in batches and then recomputes the balances; the routine route replays each capital entry,
 * deal and installment through the program's own save routines in date order. DumpHistory and
 * CountRows read the result back as text and as per-table counts.
 */
#include "SyntheticBusiness.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/Money.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "deals/Balances.h"
#include "deals/Plan.h"
#include "recovery/RecoverySplit.h"
#include "recovery/Vouchers.h"
#include "shareholders/Capital.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/Figures.h"
#include "shareholders/InvestorHistory.h"
#include "shareholders/Rebalance.h"

namespace vantora::bench {
namespace {

// Each profile gives a size its name and its counts; ParseSize and ProfileFor look sizes up here.
const SizeProfile kProfiles[] = {
    {BusinessSize::Small, "small", 3000, 2000, 8},
    {BusinessSize::Medium, "medium", 30000, 20000, 12},
    {BusinessSize::Large, "large", 150000, 100000, 20},
};

const char* const kFirstNames[] = {
    "Ahmed",  "Bilal",  "Usman",  "Ali",    "Hamza",  "Imran",  "Kashif", "Nadeem", "Omar",
    "Rashid", "Saad",   "Tariq",  "Waqas",  "Yasir",  "Zubair", "Farhan", "Junaid", "Asad",
    "Adnan",  "Shahid", "Ayesha", "Fatima", "Sana",   "Hina",   "Maryam", "Nadia",  "Rabia",
    "Sadia",  "Zainab", "Amna",   "Khalid", "Naveed", "Sohail", "Faisal"};
const char* const kLastNames[] = {
    "Khan",    "Malik",  "Butt",  "Sheikh",   "Chaudhry", "Qureshi", "Siddiqui", "Raza",
    "Hussain", "Javed",  "Iqbal", "Aslam",    "Mirza",    "Abbasi",  "Awan",     "Bhatti",
    "Cheema",  "Gondal", "Rana",  "Warraich", "D'Souza",  "O'Neil"};
const char* const kOccupations[] = {"Shopkeeper",  "Teacher",    "Driver", "Clerk",    "Tailor",
                                    "Electrician", "Farmer",     "Nurse",  "Mechanic", "Salesman",
                                    "Labourer",    "Accountant", "Plumber"};
const char* const kAreas[] = {"Model Town",  "Gulberg",    "Johar Town", "Samanabad",
                              "Iqbal Town",  "Township",   "Shadman",    "Garden Town",
                              "Faisal Town", "Wapda Town", "Cantt",      "Old City"};
const char* const kCities[] = {"Lahore",  "Faisalabad", "Gujranwala",
                               "Sialkot", "Multan",     "Sargodha"};
const char* const kProducts[] = {
    "Refrigerator",     "LED TV 43 inch", "Motorcycle 70cc",  "Washing Machine",
    "Split AC 1.5 ton", "Mobile Phone",   "Laptop",           "Deep Freezer",
    "Water Dispenser",  "Microwave Oven", "Sewing Machine",   "Solar Panel Kit",
    "Sofa Set",         "Bed Set",        "Motorcycle 125cc", "Generator 3 kVA"};
const char* const kDealers[] = {"Al-Noor Electronics", "City Traders",  "Madina Motors",
                                "Star Appliances",     "Haji Brothers", "Galaxy Mobiles",
                                "Royal Furniture",     "Sun Power"};
const char* const kExpenseHeads[] = {"Shop Rent", "Electricity", "Salaries", "Transport",
                                     "Stationery"};

// Draws one entry, each with equal weight; N is the array's length, taken from its type.
template <size_t N>
const char* Pick(Rng& rng, const char* const (&list)[N]) {
    return list[rng.Between(0, static_cast<int>(N) - 1)];
}

QString PersonName(Rng& rng) {
    return QStringLiteral("%1 %2").arg(QLatin1String(Pick(rng, kFirstNames)),
                                       QLatin1String(Pick(rng, kLastNames)));
}
// Each digit is drawn on its own, so leading zeros can occur.
QString Digits(Rng& rng, int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += QChar(u'0' + rng.Between(0, 9));
    return text;
}
// Random digits in groups of five, seven and one, joined by dashes.
QString Cnic(Rng& rng) {
    return Digits(rng, 5) + u'-' + Digits(rng, 7) + u'-' + Digits(rng, 1);
}
QString Mobile(Rng& rng) {
    return QStringLiteral("03%1-%2").arg(Digits(rng, 2), Digits(rng, 7));
}
// Drops the leading 0 and the dash and puts 92 in front: 0312-3456789 becomes 923123456789.
QString WhatsApp(const QString& mobile) {
    return QStringLiteral("92") + QString(mobile).remove(0, 1).remove(u'-');
}
QString Address(Rng& rng) {
    return QStringLiteral("House %1, Street %2, %3")
        .arg(rng.Between(1, 999))
        .arg(rng.Between(1, 60))
        .arg(QLatin1String(Pick(rng, kAreas)));
}

// A moment kept as seconds since the start of the Julian calendar, so lines sort cheaply.
using Moment = qint64;
// Example: Julian day d at 10:00 gives d*86400 + 36000; MomentDateTime splits it back with / 86400
// and % 86400.
Moment ToMoment(const QDate& day, int secondsOfDay) {
    return day.toJulianDay() * 86400 + secondsOfDay;
}
// Built as UTC, so the conversion adds no time-zone shift.
QDateTime MomentDateTime(Moment m) {
    const QDate day = QDate::fromJulianDay(m / 86400);
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(m % 86400));
    return QDateTime(day, time, Qt::UTC);
}
QString SqlMoment(Moment m) {
    return ToSqlDateTime(MomentDateTime(m));
}
QString SqlDay(const QDate& day) {
    return ToSqlDate(day);
}

// The day an installment falls due: the 5th of the month, k months after the deal's month.
QDate DueDate(const QDate& dealDay, int k) {
    // Example: a deal made on the 20th and a deal made on the 3rd of a month both have installment
    // 1 due on the 5th of the next month.
    const QDate month = QDate(dealDay.year(), dealDay.month(), 1).addMonths(k);
    return QDate(month.year(), month.month(), 5);
}

// Writes rows through one prepared "INSERT ... VALUES (...), (...), ..." statement, reused for
// every full batch; the rows left at the end go through a statement of their own size.
class BatchInsert {
  public:
    // Each statement carries rowsPerStatement rows, and the pending list is sized for exactly one
    // full batch of values.
    BatchInsert(Database& db, const char* table, const char* columns, int columnCount,
                int rowsPerStatement = 64)
        : db_(db),
          table_(QLatin1String(table)),
          columns_(QLatin1String(columns)),
          columnCount_(columnCount),
          perStatement_(rowsPerStatement) {
        pending_.reserve(columnCount_ * perStatement_);
    }
    ~BatchInsert() = default;

    // Row values are appended flat. Once columnCount*perStatement values are waiting, the
    // full-size statement runs with them; it is prepared on first use and then kept. Example: 15
    // columns and 64 rows send 960 values at a time, so 3000 rows make 46 full statements and
    // leave 56 rows for Flush.
    void Add(const QVariantList& row) {
        Q_ASSERT(row.size() == columnCount_);
        pending_.append(row);
        if (pending_.size() == columnCount_ * perStatement_) {
            if (!full_) full_ = db_.Prepare(Sql(perStatement_));
            db_.Run(*full_, pending_);
            written_ += perStatement_;
            pending_.clear();
        }
    }
    // Must follow the last Add, because the destructor writes nothing. The remaining rows get a
    // statement prepared for exactly their count, and an empty remainder does nothing.
    void Flush() {
        const int rows = static_cast<int>(pending_.size()) / columnCount_;
        if (rows == 0) return;
        QSqlQuery rest = db_.Prepare(Sql(rows));
        db_.Run(rest, pending_);
        written_ += rows;
        pending_.clear();
    }
    qint64 written() const { return written_; }

  private:
    // Example: 3 columns and 2 rows give INSERT INTO T (a, b, c) VALUES (?, ?, ?), (?, ?, ?).
    QString Sql(int rows) const {
        QString one = QStringLiteral("(?");
        for (int i = 1; i < columnCount_; ++i) one += QStringLiteral(", ?");
        one += u')';
        QStringList all;
        for (int i = 0; i < rows; ++i) all << one;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(table_, columns_, all.join(QStringLiteral(", ")));
    }

    Database& db_;
    QString table_;
    QString columns_;
    int columnCount_;
    int perStatement_;
    // Prepared once, on the first full batch.
    std::optional<QSqlQuery> full_;
    // The waiting rows' values, flat, one row after another.
    QVariantList pending_;
    qint64 written_ = 0;
};

// One deal as planned in memory; dlid follows the deals' order in the vector, so deals[dlid - 1]
// finds it.
struct Deal {
    qint64 dlid = 0;
    qint64 cid = 0;
    Moment moment = 0;
    int months = 0;
    int formula = 1;
    Money markup;  // percent, four decimals
    Money price, down, financed, total, installment;
    // 0 cancelled, 1 running, 2 paid up, 3 defaulted, as DecideOutcomes sets it.
    int status = 1;
    int payments = 0;  // recovery lines to write
};

// One customer-account line; loc is 0 for a deal's opening line and 2 for a received installment,
// and method is the pay method number.
struct Line {
    Moment moment;
    qint32 dlid;
    qint32 seq;  // 0 for the opening line, then the installment number
    qint32 cid;
    qint8 loc;
    qint8 method;
    Money due, received, principal, profit;
};

// Deal dates over ten years for a business that grows: the density of deals rises as t^1.5 over
// the ten years, so the last year has about three times as many deals as the middle one. With
// the terms below that makes about ten account lines per deal.
std::vector<Deal> MakeDeals(Rng& rng, int count, int customers) {
    const QDate today = SyntheticToday();
    // Deals begin the day after the ten-year start, so the share holder placed on the first day
    // has joined before the earliest deal.
    const QDate first = today.addYears(-10).addDays(1);
    const int span = static_cast<int>(first.daysTo(today));
    std::vector<Deal> deals(static_cast<size_t>(count));
    for (Deal& d : deals) {
        // Unit()^0.4 has cumulative share x^2.5, which gives a density proportional to t^1.5. Its
        // median is 0.5^0.4, about 0.76, so half the deals fall in the last quarter of the span.
        const double t = std::pow(rng.Unit(), 0.4);
        d.moment = ToMoment(first.addDays(static_cast<qint64>(t * span)),
                            rng.Between(9 * 3600, 19 * 3600));
        d.cid = rng.Between(1, customers);
    }
    // Sorted by moment before numbering, so deal numbers rise with time.
    std::sort(deals.begin(), deals.end(),
              [](const Deal& a, const Deal& b) { return a.moment < b.moment; });
    static const int kMonths[] = {6, 6, 6, 8, 8, 9, 10, 10, 12, 12, 12, 12, 18, 24};
    static const qint64 kTermMarkups[] = {120000, 150000, 180000, 200000, 250000, 300000};
    static const qint64 kMonthlyMarkups[] = {20000, 25000, 30000};
    for (size_t i = 0; i < deals.size(); ++i) {
        Deal& d = deals[i];
        d.dlid = static_cast<qint64>(i) + 1;
        d.months = kMonths[rng.Between(0, 13)];
        // Prices run from 15000 to 250000 in steps of 500.
        const qint64 priceUnits = rng.Between(30, 500) * 500LL;
        // One deal in five has no down payment. The others pay 5 to 30 percent, rounded down to
        // hundreds: 15000 at 17 percent gives 2550, which becomes 2500.
        const qint64 downUnits =
            rng.Chance(0.2) ? 0 : priceUnits * rng.Between(5, 30) / 100 / 100 * 100;
        d.price = Money::FromWhole(priceUnits);
        d.down = Money::FromWhole(downUnits);
        d.financed = d.price - d.down;
        // About 65 percent use formula 1 with a markup from kTermMarkups; the rest use formula 2
        // with one from kMonthlyMarkups.
        d.formula = rng.Chance(0.65) ? 1 : 2;
        d.markup = Money::FromRaw(d.formula == 1 ? kTermMarkups[rng.Between(0, 5)]
                                                 : kMonthlyMarkups[rng.Between(0, 2)]);
        // Total and installment come from ComputePlan for the deal's formula, financed amount,
        // markup and term.
        const PlanFigures plan = *ComputePlan(d.formula, d.financed, d.markup, d.months);
        d.total = plan.total;
        d.installment = plan.installment;
    }
    return deals;
}

// Status and number of recoveries: most deals are paid up or running, a few running deals are
// behind, a few customers defaulted on their last deal and a few deals were cancelled.
void DecideOutcomes(Rng& rng, std::vector<Deal>& deals, int customers) {
    // Deals are in time order, so the last write for each customer leaves that customer's latest
    // deal.
    std::vector<qint64> lastDeal(static_cast<size_t>(customers) + 1, 0);
    for (const Deal& d : deals) lastDeal[static_cast<size_t>(d.cid)] = d.dlid;
    const QDate today = SyntheticToday();
    for (Deal& d : deals) {
        const QDate day = QDate::fromJulianDay(d.moment / 86400);
        int dueCount = 0;
        while (dueCount < d.months && DueDate(day, dueCount + 1) <= today) ++dueCount;
        const double r = rng.Unit();
        // 1.5 percent of deals are cancelled and get no payments.
        if (r < 0.015) {
            d.status = 0;
            d.payments = 0;
        } else if (lastDeal[static_cast<size_t>(d.cid)] == d.dlid && dueCount >= 3 && r < 0.05) {
            d.status = 3;
            d.payments = rng.Between(1, dueCount / 2);
        } else if (dueCount == d.months && !rng.Chance(0.04)) {
            d.status = 2;
            d.payments = d.months;
        } else {
            d.status = 1;
            const double late = rng.Unit();
            // Running deals miss no installment 70 percent of the time, one installment 20
            // percent, and two to four otherwise. The clamp keeps them at least one installment
            // short of the term, so they never look paid up. Example: dueCount 5 with one missed
            // gives 4 payments.
            const int missed = late < 0.7 ? 0 : late < 0.9 ? 1 : rng.Between(2, 4);
            d.payments = std::clamp(dueCount - missed, 0, d.months - 1);
        }
    }
}

// The opening line and the recoveries of one deal. The last installment of a paid-up deal is
// whatever is left, so that the deal's balance comes to exactly zero.
void AppendLines(Rng& rng, Deal& d, std::vector<Line>& lines) {
    // The opening line carries the whole total as due, with nothing received.
    lines.push_back({d.moment, static_cast<qint32>(d.dlid), 0, static_cast<qint32>(d.cid), 0, 0,
                     d.total, Money(), Money(), Money()});
    const QDate dealDay = QDate::fromJulianDay(d.moment / 86400);
    const QDate today = SyntheticToday();
    Moment previous = d.moment;
    Money paid;
    for (int k = 1; k <= d.payments; ++k) {
        QDate day = DueDate(dealDay, k);
        // A quarter of payments come 1 to 40 days late and the rest up to 4 days early; each date
        // is then held between the day after the deal and today.
        day = rng.Chance(0.25) ? day.addDays(rng.Between(1, 40)) : day.addDays(-rng.Between(0, 4));
        day = std::clamp(day, dealDay.addDays(1), today);
        // At least a minute after the previous line, so a deal's lines keep their order even when
        // two land on the same day.
        Moment m = std::max(ToMoment(day, rng.Between(9 * 3600, 19 * 3600)), previous + 60);
        previous = m;
        // k reaches months only for paid-up deals, since the others stop short of the term; that
        // last payment takes whatever rounding left over.
        const Money amount = (k == d.months) ? d.total - paid : d.installment;
        paid += amount;
        const RecoverySplit split = SplitRecovery(amount, d.financed, d.installment, d.months);
        // 80 percent use method 1, the rest methods 2 or 3, which WriteMasterData inserts.
        lines.push_back({m, static_cast<qint32>(d.dlid), k, static_cast<qint32>(d.cid), 2,
                         static_cast<qint8>(rng.Chance(0.8) ? 1 : rng.Between(2, 3)), Money(),
                         amount, split.principal, split.profit});
    }
}

void WriteMasterData(Database& db, Rng& rng, const std::vector<Deal>& deals, int customers,
                     int guarantors) {
    // Adds pay methods 2 and 3 and the expense heads numbered 1 to 5 that the receipts and
    // expenses refer to.
    db.Exec(
        QStringLiteral("INSERT INTO PayMethods (PyMID, PayMethod, RefName, AccNo, AccTitle) VALUES "
                       "(2, 'Bank Transfer', 'City Bank', '0102-4455667788', 'Business Account'), "
                       "(3, 'Mobile Wallet', 'Wallet', '0300-1234567', 'Business Wallet')"));
    QSqlQuery head = db.Prepare(QStringLiteral("INSERT INTO ExpHD (HID, HName) VALUES (?, ?)"));
    for (int i = 0; i < 5; ++i) db.Run(head, {i + 1, QLatin1String(kExpenseHeads[i])});

    // Earliest deal moment per customer, or 0 for customers with no deal. The first hit is the
    // earliest, because deals are in time order.
    std::vector<Moment> firstDeal(static_cast<size_t>(customers) + 1, 0);
    for (const Deal& d : deals)
        if (firstDeal[static_cast<size_t>(d.cid)] == 0)
            firstDeal[static_cast<size_t>(d.cid)] = d.moment;
    const QDate today = SyntheticToday();
    const QDate first = today.addYears(-10);
    BatchInsert customer(
        db, "Customers",
        "CID, CName, FName, RDate, CNIC, Contact, WAPN, Alternate, email, Occupation, MInc, Add1, "
        "Add2, Balance, Status",
        15);
    for (int cid = 1; cid <= customers; ++cid) {
        const Moment seen = firstDeal[static_cast<size_t>(cid)];
        // Registered up to 20 days before the first deal, or on any day of the ten years when the
        // customer has no deal.
        const QDate registered =
            seen ? QDate::fromJulianDay(seen / 86400).addDays(-rng.Between(0, 20))
                 : first.addDays(rng.Between(0, static_cast<int>(first.daysTo(today))));
        const QString mobile = Mobile(rng);
        const QString name = PersonName(rng);
        // There is a 30 percent chance of an alternate number and a 20 percent chance of an email
        // made from the name with dots; the balance starts at zero and the status at 1.
        customer.Add({cid, name, PersonName(rng), SqlDay(registered), Cnic(rng), mobile,
                      WhatsApp(mobile), rng.Chance(0.3) ? QVariant(Mobile(rng)) : QVariant(),
                      rng.Chance(0.2) ? QVariant(QString(name).replace(u' ', u'.').toLower() +
                                                 QStringLiteral("@mail.example"))
                                      : QVariant(),
                      QLatin1String(Pick(rng, kOccupations)), rng.Between(20, 300) * 1000.0,
                      Address(rng), QLatin1String(Pick(rng, kCities)), Money().ToDb(), 1});
    }
    customer.Flush();

    BatchInsert guarantor(db, "Guarantors",
                          "GNID, GName, FName, RDate, CNIC, Contact, WAPN, Occupation, \"Add\"", 9);
    for (int g = 1; g <= guarantors; ++g) {
        const QString mobile = Mobile(rng);
        guarantor.Add({g, PersonName(rng), PersonName(rng),
                       SqlDay(first.addDays(rng.Between(0, static_cast<int>(first.daysTo(today))))),
                       Cnic(rng), mobile, WhatsApp(mobile), QLatin1String(Pick(rng, kOccupations)),
                       Address(rng)});
    }
    guarantor.Flush();
}

// The share holders' register: the manager (a percentage of 20 set by hand) from the first day,
// the investors joining over the first five years with no percentage until their capital gives
// them one. Their capital and percentages come with the history of the deals (WriteHistory).
std::vector<QDate> WriteShareHolders(Database& db, Rng& rng, int holders) {
    const QDate first = SyntheticToday().addYears(-10);
    // Indexed by holder number; slot 0 stays unused.
    std::vector<QDate> joined(static_cast<size_t>(holders) + 1);
    BatchInsert holder(db, "ShareHolders",
                       "SHID, SHName, JoinDate, FName, CNIC, Contact, WAPN, Occupation, Add1, "
                       "Add2, Remarks, Nominee, "
                       "NomRelation, NomCNIC, NomContact, Status, UID, RID, ProfitPct",
                       19);
    for (int h = 1; h <= holders; ++h) {
        // Holder 1 joins on the first day; every other holder joins within the first five years.
        const QDate join = h == 1 ? first : first.addDays(rng.Between(0, 5 * 365));
        joined[static_cast<size_t>(h)] = join;
        const QString mobile = Mobile(rng);
        // Holder 1 gets RID 1 and a 20 percent share; the others get RID 2 and 0.
        holder.Add({h, PersonName(rng), SqlDay(join), PersonName(rng), Cnic(rng), mobile,
                    WhatsApp(mobile), QLatin1String(Pick(rng, kOccupations)), Address(rng),
                    QLatin1String(Pick(rng, kCities)), QVariant(), PersonName(rng),
                    QStringLiteral("Brother"), Cnic(rng), Mobile(rng), 1, 1, h == 1 ? 1 : 2,
                    h == 1 ? 20.0 : 0.0});
    }
    holder.Flush();
    return joined;
}

// Every deal with the status it ends with; through the routines a deal that ends defaulted or
// completed is running while its installments are received (the voucher save completes it).
void WriteDeals(Database& db, Rng& rng, const std::vector<Deal>& deals, int guarantors,
                bool running) {
    BatchInsert deal(db, "Deals",
                     "DLID, DlDate, CID, GND1, GND2, Dealer, Product, MPrice, DwnPay, FinAmt, "
                     "Months, FID, Markup, "
                     "RecAMT, M_Inst, InvNo, Details, Status, UID",
                     19);
    for (const Deal& d : deals) {
        // The two guarantors always differ: on a clash, g2 moves to the next number, wrapping from
        // the last back to 1.
        const int g1 = rng.Between(1, guarantors);
        int g2 = rng.Between(1, guarantors);
        if (g2 == g1) g2 = g1 % guarantors + 1;
        // In the routine route every deal except a cancelled one is stored as running, and
        // GenerateBusiness marks the defaulted ones afterwards; the bulk route stores the final
        // status.
        deal.Add({d.dlid, SqlMoment(d.moment), d.cid, g1, g2, QLatin1String(Pick(rng, kDealers)),
                  QLatin1String(Pick(rng, kProducts)), d.price.ToDb(), d.down.ToDb(),
                  d.financed.ToDb(), d.months, d.formula,
                  static_cast<double>(d.markup.raw()) / Money::kScale, d.total.ToDb(),
                  d.installment.ToDb(), 0, QStringLiteral("Installment sale"),
                  running && d.status != 0 ? 1 : d.status, 1});
    }
    deal.Flush();
}

// The share holders' capital entries over the years: a first deposit when each joins, a few more
// later, and for some a withdrawal of a tenth of the capital at that moment (units 0).
struct PlannedCapital {
    Moment moment;
    int holder;
    qint64 units;
};
std::vector<PlannedCapital> PlanCapital(Rng& rng, const std::vector<QDate>& joined) {
    const QDate today = SyntheticToday();
    std::vector<PlannedCapital> capital;
    for (int h = 1; h < static_cast<int>(joined.size()); ++h) {
        const QDate join = joined[static_cast<size_t>(h)];
        const int span = static_cast<int>(join.daysTo(today));
        // The first deposit, 200000 to 5000000 in whole units, is made at 11:00 on the join day.
        capital.push_back({ToMoment(join, 11 * 3600), h, rng.Between(2, 50) * 100000LL});
        // Then one to six more deposits of 200000 to 3000000 on later days.
        for (int i = rng.Between(1, 6); i > 0; --i)
            capital.push_back({ToMoment(join.addDays(rng.Between(1, span)), 11 * 3600), h,
                               rng.Between(2, 30) * 100000LL});
        // With 30 percent chance, a withdrawal marker at 12:00 falls somewhere in the second half
        // of the holder's time.
        if (rng.Chance(0.3))
            capital.push_back(
                {ToMoment(join.addDays(rng.Between(span / 2, span)), 12 * 3600), h, 0});
    }
    // A stable sort, so entries of the same moment keep holder order.
    std::stable_sort(
        capital.begin(), capital.end(),
        [](const PlannedCapital& a, const PlannedCapital& b) { return a.moment < b.moment; });
    return capital;
}

// Where the history goes: the investors' rows worked out in memory and written in bulk, or the
// routines a workstation runs, one save after the other.
class HistorySink {
  public:
    virtual ~HistorySink() = default;
    virtual Money CurrentCapital(int holder) = 0;
    virtual Money TotalCurrentCapital() = 0;
    // In the calls WriteHistory makes, exactly one of deposit and withdrawal is non-zero.
    virtual void Capital(int holder, Moment moment, Money deposit, Money withdrawal) = 0;
    // A deal made: its opening line (the first of its lines) and its allocation.
    virtual void Open(const Deal& deal, const Line& opening) = 0;
    // A received installment line.
    virtual void Receive(const Deal& deal, const Line& line) = 0;
    // Called once, after the last line and the last capital entry.
    virtual void Finish() = 0;
};

// The investors' side by the routines' rules in memory (InvestorHistory); the account lines are
// written in bulk afterwards.
class BulkSink : public HistorySink {
  public:
    // history_ keeps everything in memory until Finish writes it.
    explicit BulkSink(Database& db) : history_(db) {}
    Money CurrentCapital(int holder) override { return history_.CurrentCapital(holder); }
    Money TotalCurrentCapital() override { return history_.TotalCurrentCapital(); }
    void Capital(int holder, Moment moment, Money deposit, Money withdrawal) override {
        history_.Capital(holder, MomentDateTime(moment), deposit, withdrawal);
    }
    void Open(const Deal& deal, const Line&) override {
        history_.Allocate(deal.dlid, deal.financed);
    }
    void Receive(const Deal& deal, const Line& line) override {
        // Only the line's received amount is posted, together with the deal's terms.
        history_.Post(deal.dlid, deal.financed, deal.installment, deal.months, line.received);
    }
    void Finish() override { history_.Write(); }

  private:
    InvestorHistory history_;
};

QString OpeningDetails(const Line& l) {
    return QStringLiteral("Deal No. %1").arg(l.dlid);
}
QString InstallmentDetails(const Line& l) {
    return QStringLiteral("Installment No. %1").arg(l.seq);
}

// Every step through the routine that saves it, each in its own transaction: a capital entry and
// the rebalancing after it, a deal's opening line with its allocation and balances (as the deal
// save writes them), and every installment through the voucher save.
class RoutineSink : public HistorySink {
  public:
    // The saves run as user 1 with the DLS_REC right.
    explicit RoutineSink(Database& db) : db_(db) {
        session_.currentUserId = 1;
        session_.userRightsSet.insert(QStringLiteral("DLS_REC"));
    }
    // A holder with no capital yet counts as zero.
    Money CurrentCapital(int holder) override {
        return PresentCapital(db_, holder).value_or(Money());
    }
    Money TotalCurrentCapital() override { return vantora::TotalCurrentCapital(db_); }
    void Capital(int holder, Moment moment, Money deposit, Money withdrawal) override {
        Transaction tx(db_);
        InsertNumbered(db_, QStringLiteral("ShareCapital"), QStringLiteral("TrNo"),
                       {QStringLiteral("TrDate"), QStringLiteral("SHID"), QStringLiteral("Deposit"),
                        QStringLiteral("Withdrawal")},
                       {MomentDateTime(moment), holder, deposit.ToDb(), withdrawal.ToDb()});
        RebalanceInvestorPercentages(db_);
        tx.Commit();
    }
    void Open(const Deal& deal, const Line& l) override {
        Transaction tx(db_);
        AllocateDealInvestors(db_, deal.dlid, deal.financed);
        // LOC 0 marks the opening line.
        InsertNumbered(
            db_, QStringLiteral("CustAcc"), QStringLiteral("VNo"),
            {QStringLiteral("DLID"), QStringLiteral("CID"), QStringLiteral("VDate"),
             QStringLiteral("Details"), QStringLiteral("AmtDue"), QStringLiteral("AmtRec"),
             QStringLiteral("PyMID"), QStringLiteral("LOC"), QStringLiteral("UID")},
            {l.dlid, l.cid, MomentDateTime(l.moment), OpeningDetails(l), l.due.ToDb(),
             l.received.ToDb(), static_cast<int>(l.method), 0, 1});
        UpdateDealBalance(db_, deal.dlid, deal.cid);
        tx.Commit();
    }
    void Receive(const Deal&, const Line& l) override {
        // The voucher gets the date and the time separately, the cash as plain text and no credit;
        // the line's principal and profit are not passed on.
        const QDateTime at = MomentDateTime(l.moment);
        VoucherInput in;
        in.deal = l.dlid;
        in.customer = l.cid;
        in.date = at.date();
        in.time = at.time();
        in.cashReceived = l.received.FormatPlain();
        in.amountCredit = QStringLiteral("0");
        in.remarks = InstallmentDetails(l);
        in.payMethod = l.method;
        SaveVoucher(db_, session_, in);
    }
    // Nothing is held back, because each step is already saved.
    void Finish() override {}

  private:
    Database& db_;
    Session session_;
};

// The share holders' capital, every deal with its allocation and every installment with its
// posting, in the order they happened (the order of the account lines, a capital entry before a
// line of the same moment), each by the rules of the routine that saves it. The deal entry refuses
// a deal above the share holders' total current capital, so a share holder tops the pool up before
// a deal that would find it short. A cancelled deal's investor rows are marked so at the end, as
// its status change marks them.
void WriteHistory(Database& db, Rng& rng, HistorySink& sink, const std::vector<Deal>& deals,
                  const std::vector<Line>& lines, const std::vector<PlannedCapital>& capital,
                  const std::vector<QDate>& joined) {
    // A planned entry with units deposits them. Units 0 instead withdraws a tenth of the holder's
    // current capital in whole units, rounded down to thousands, and nothing is entered when that
    // comes to zero. Example: 3456789 gives 345678, which becomes 345000.
    const auto enter = [&sink](const PlannedCapital& p) {
        if (p.units > 0) {
            sink.Capital(p.holder, p.moment, Money::FromWhole(p.units), Money());
            return;
        }
        const qint64 units = sink.CurrentCapital(p.holder).raw() / Money::kScale / 10 / 1000 * 1000;
        if (units > 0) sink.Capital(p.holder, p.moment, Money(), Money::FromWhole(units));
    };
    size_t c = 0;
    for (const Line& line : lines) {
        // Capital entries up to and including this line's moment go in first.
        while (c < capital.size() && capital[c].moment <= line.moment) {
            enter(capital[c++]);
        }
        const Deal& deal = deals[static_cast<size_t>(line.dlid) - 1];
        if (line.loc == 0) {
            // Before an opening line, a pool short of the financed amount is topped up by a holder
            // who had joined by the deal's moment. Holder 1 joined a day before the earliest
            // possible deal, so that list is never empty.
            const Money shortBy = deal.financed - sink.TotalCurrentCapital();
            if (shortBy > Money()) {
                std::vector<int> present;
                for (int h = 1; h < static_cast<int>(joined.size()); ++h)
                    if (ToMoment(joined[static_cast<size_t>(h)], 11 * 3600) <= deal.moment)
                        present.push_back(h);
                // Rounded up past the shortfall to a multiple of 500000: short by 730000 gives (1
                // + 1) * 500000 = 1000000, and short by exactly 500000 also gives 1000000.
                const qint64 units = (shortBy.raw() / Money::kScale / 500000 + 1) * 500000;
                sink.Capital(present[static_cast<size_t>(
                                 rng.Between(0, static_cast<int>(present.size()) - 1))],
                             deal.moment, Money::FromWhole(units), Money());
            }
            sink.Open(deal, line);
        } else {
            sink.Receive(deal, line);
        }
    }
    while (c < capital.size()) enter(capital[c++]);
    // Entries planned after the last line are entered before Finish.
    sink.Finish();
    // Runs after Finish, because the bulk sink writes the investor rows only then.
    db.Exec(
        QStringLiteral("UPDATE DealInvestors SET Status = 0 WHERE DLID IN (SELECT DLID FROM Deals "
                       "WHERE Status = 0)"));
}

// Expense numbers 1 to count, under heads 1 to 5, with amounts of 500 to 50000 in hundreds, at
// business hours over the ten years.
void WriteExpenses(Database& db, Rng& rng, int count) {
    const QDate today = SyntheticToday();
    const QDate first = today.addYears(-10);
    const int span = static_cast<int>(first.daysTo(today));
    BatchInsert expense(db, "Expenses", "TRNO, dat, HID, Details, Amount, UID, RefNo", 7);
    for (int i = 0; i < count; ++i) {
        const int head = rng.Between(1, 5);
        expense.Add({i + 1,
                     SqlMoment(ToMoment(first.addDays(rng.Between(0, span)),
                                        rng.Between(9 * 3600, 18 * 3600))),
                     head, QStringLiteral("%1 paid").arg(QLatin1String(kExpenseHeads[head - 1])),
                     Money::FromWhole(rng.Between(5, 500) * 100LL).ToDb(), 1, 0});
    }
    expense.Flush();
}

// The business's other books over the same ten years, growing as the deals do: bank accounts
// with their deposits and withdrawals (each with the bank's running balance), suppliers with
// their purchases and payments (each with the supplier's running balance), workers with their
// advances and weekly payments (each payment booked as an expense under head 0). Made from a
// generator of their own, so that the rows of the other tables stay as they were.
void WriteAccounts(Database& db, std::uint64_t seed, int deals) {
    // Because this generator is separate, GenerateBusiness can call this function at different
    // points in the two routes without shifting the shared stream's draws.
    Rng rng(seed ^ 0xACC0B00CULL);
    const QDate today = SyntheticToday();
    const QDate first = today.addYears(-10).addDays(1);
    const int span = static_cast<int>(first.daysTo(today));
    // Uses the same t^1.5 weighting as the deals, so these books grow with the business.
    const auto day = [&] {
        return first.addDays(static_cast<qint64>(std::pow(rng.Unit(), 0.4) * span));
    };
    const auto moment = [&](const QDate& d) {
        return ToMoment(d, rng.Between(9 * 3600, 19 * 3600));
    };

    // Banks, and their transactions in the order they were entered (by date).
    static const char* const kBanks[] = {"City Bank", "Habib Bank", "Allied Bank", "Meezan Bank"};
    // Four banks from 30000 deals up, two below that.
    const int banks = deals >= 30000 ? 4 : 2;
    // One bank entry per ten deals, with at least 40.
    std::vector<Moment> bankMoments(static_cast<size_t>(std::max(40, deals / 10)));
    for (Moment& m : bankMoments) m = moment(day());
    std::sort(bankMoments.begin(), bankMoments.end());
    std::vector<Money> bankBalance(static_cast<size_t>(banks) + 1);
    BatchInsert bankRows(db, "BankTransactions", "NBR, BSNO, dat, Detail, AmountIn, AmountOut, Bal",
                         7);
    qint64 nbr = 0;
    for (const Moment m : bankMoments) {
        const int bank = rng.Between(1, banks);
        Money& balance = bankBalance[static_cast<size_t>(bank)];
        const Money amount = Money::FromWhole(rng.Between(10, 400) * 1000LL);
        // A withdrawal bigger than the balance becomes a deposit, so no bank balance goes below
        // zero.
        const bool deposit = balance < amount || rng.Chance(0.55);
        if (deposit)
            balance += amount;
        else
            balance -= amount;
        bankRows.Add({++nbr, bank, SqlMoment(m),
                      deposit ? QStringLiteral("Cash deposited") : QStringLiteral("Cash drawn"),
                      (deposit ? amount : Money()).ToDb(), (deposit ? Money() : amount).ToDb(),
                      balance.ToDb()});
    }
    bankRows.Flush();
    // The bank rows go in after their transactions, so each Balance is the bank's final running
    // balance.
    QSqlQuery bank = db.Prepare(QStringLiteral(
        "INSERT INTO Bank (BSNO, Name, AccNo, AccTitle, PNO, Balance) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int b = 1; b <= banks; ++b)
        db.Run(bank, {b, QLatin1String(kBanks[b - 1]), Digits(rng, 14),
                      QStringLiteral("Business Account"), Mobile(rng),
                      bankBalance[static_cast<size_t>(b)].ToDb()});

    // Suppliers: goods bought on credit (an invoice's entry, LOC 0) and paid for later (LOC 1),
    // now and then an amount due entered by hand.
    const int suppliers = std::max(5, deals / 3750);
    QSqlQuery supplier =
        db.Prepare(QStringLiteral("INSERT INTO Suppliers (SID, SName, Address, Contact, Balance, "
                                  "Act) VALUES (?, ?, ?, ?, 0, -1)"));
    for (int sid = 1; sid <= suppliers; ++sid)
        db.Run(supplier, {sid,
                          QStringLiteral("%1 %2").arg(QLatin1String(Pick(rng, kDealers)),
                                                      QLatin1String(Pick(rng, kLastNames))),
                          Address(rng), Mobile(rng)});
    std::vector<Moment> supplyMoments(static_cast<size_t>(std::max(60, deals / 5)));
    for (Moment& m : supplyMoments) m = moment(day());
    std::sort(supplyMoments.begin(), supplyMoments.end());
    std::vector<Money> owed(static_cast<size_t>(suppliers) + 1);
    BatchInsert supplyRows(
        db, "SuppAcc", "VID, InvNo, VDate, SID, Details, AmtDue, AmtPaid, Balance, LOC, UID", 10);
    qint64 vid = 0;
    for (const Moment m : supplyMoments) {
        const int sid = rng.Between(1, suppliers);
        Money& balance = owed[static_cast<size_t>(sid)];
        const double r = rng.Unit();
        Money due, paid;
        int loc = 1;
        qint64 invoice = 0;
        // Half the events, and every event for a supplier owing nothing, are purchases: LOC 0,
        // with the row's own VID as its invoice number.
        if (r < 0.5 || balance <= Money()) {
            due = Money::FromWhole(rng.Between(20, 600) * 500LL);
            loc = 0;
            invoice = vid + 1;
        } else if (r < 0.95) {
            // 45 percent of events are payments, capped at what is owed, so no balance goes
            // negative.
            paid = std::min(balance, Money::FromWhole(rng.Between(10, 300) * 500LL));
        } else {
            // The last 5 percent add an amount due by hand, under LOC 1.
            due = Money::FromWhole(rng.Between(1, 20) * 500LL);
        }
        balance += due - paid;
        supplyRows.Add({++vid, invoice, SqlMoment(m), sid,
                        loc == 0         ? QStringLiteral("Purchase")
                        : paid > Money() ? QStringLiteral("Amount Paid ")
                                         : QStringLiteral("Amount due"),
                        due.ToDb(), paid.ToDb(), balance.ToDb(), loc, 1});
    }
    supplyRows.Flush();
    QSqlQuery owing = db.Prepare(QStringLiteral("UPDATE Suppliers SET Balance=? WHERE SID=?"));
    // Each supplier's balance is set to its running balance after its last row.
    for (int sid = 1; sid <= suppliers; ++sid)
        db.Run(owing, {owed[static_cast<size_t>(sid)].ToDb(), sid});

    // Workers, paid weekly from the week they joined, some taking an advance now and then that
    // is deducted from their pay.
    const int workers = std::max(3, deals / 6000);
    BatchInsert worker(
        db, "Workers",
        "WID, WName, Contact, CNIC, Address, Wages, JoinDate, Act, Cont, WBal, AdvBal", 11);
    std::vector<QDate> joined(static_cast<size_t>(workers) + 1);
    for (int w = 1; w <= workers; ++w) {
        joined[static_cast<size_t>(w)] = w <= 2 ? first : day();
        worker.Add({w, PersonName(rng), Mobile(rng), Cnic(rng), Address(rng),
                    Money::FromWhole(rng.Between(8, 20) * 100LL).ToDb(),
                    SqlDay(joined[static_cast<size_t>(w)]), -1, 1, Money().ToDb(), Money().ToDb()});
    }
    worker.Flush();
    struct Advance {
        qint64 id = 0;
        Moment given = 0;
        int worker = 0;
        Money amount, installment, left;
    };
    std::vector<Advance> advances;
    BatchInsert payment(db, "Payments",
                        "PayID, PayDate, WID, AmtPaid, AmtRec, AdvID, AdvDed, Remarks", 8);
    BatchInsert expense(db, "Expenses", "TRNO, dat, HID, Details, Amount, UID, RefNo", 7);
    // Wage expenses carry on from the expense numbers already written, so they never clash with
    // WriteExpenses.
    qint64 trno =
        db.Scalar(QStringLiteral("SELECT COALESCE(MAX(TRNO), 0) FROM Expenses")).toLongLong();
    qint64 payId = 0;
    // Example: after a worker's first advance, advances holds one entry and current is 1, which
    // points at advances[0].
    std::vector<size_t> open(static_cast<size_t>(workers) + 1,
                             0);  // 1 + index into advances; 0 none
    // Pay days are Saturdays, starting with the first one on or after the first day.
    QDate week = first;
    while (week.dayOfWeek() != Qt::Saturday) week = week.addDays(1);
    for (; week <= today; week = week.addDays(7)) {
        for (int w = 1; w <= workers; ++w) {
            if (joined[static_cast<size_t>(w)] > week) continue;
            size_t& current = open[static_cast<size_t>(w)];
            // A worker with no open advance takes one in 2 percent of weeks, dated one to five
            // days before pay day.
            if (current == 0 && rng.Chance(0.02)) {
                Advance a;
                a.id = static_cast<qint64>(advances.size()) + 1;
                a.given = ToMoment(week.addDays(-rng.Between(1, 5)), 11 * 3600);
                a.worker = w;
                a.amount = a.left = Money::FromWhole(rng.Between(5, 40) * 500LL);
                a.installment = Money::FromWhole(rng.Between(1, 4) * 500LL);
                advances.push_back(a);
                current = advances.size();
            }
            Advance* adv = current ? &advances[current - 1] : nullptr;
            const Money cash = Money::FromWhole(rng.Between(40, 120) * 100LL);
            // The deduction is the installment or what is left, whichever is smaller, so the last
            // deduction clears the advance exactly.
            const Money deducted = adv ? std::min(adv->installment, adv->left) : Money();
            const Money handedBack =
                rng.Chance(0.05) ? Money::FromWhole(rng.Between(1, 10) * 100LL) : Money();
            const Moment paidAt = ToMoment(week, rng.Between(16 * 3600, 19 * 3600));
            const QString remarks = QStringLiteral("Weekly wages");
            // AmtPaid is the cash plus the deduction; in 5 percent of weeks the worker also hands
            // some money back.
            payment.Add({++payId, SqlMoment(paidAt), w, (cash + deducted).ToDb(), handedBack.ToDb(),
                         adv ? adv->id : 0, deducted.ToDb(), remarks});
            // The matching expense goes under head 0, with the payment number as RefNo.
            expense.Add(
                {++trno, SqlMoment(paidAt), 0, remarks, (cash + deducted).ToDb(), 1, payId});
            if (adv) {
                adv->left -= deducted;
                // Once an advance is cleared, the worker can take a new one from the next week.
                if (adv->left <= Money()) current = 0;
            }
        }
    }
    payment.Flush();
    expense.Flush();
    BatchInsert advance(db, "Advances", "AdvID, AdDate, WID, AdvAmount, InstAmount, Remarks, Clos",
                        7);
    // Clos is -1 for a repaid advance and 0 for one still open.
    for (const Advance& a : advances)
        advance.Add({a.id, SqlMoment(a.given), a.worker, a.amount.ToDb(), a.installment.ToDb(),
                     QStringLiteral("Advance"), a.left <= Money() ? -1 : 0});
    advance.Flush();
}

// The deals that end defaulted, as a list of numbers.
QString DefaultedDeals(const std::vector<Deal>& deals) {
    // Starts with 0, which no deal number uses, so the IN list is never empty.
    QStringList numbers{QStringLiteral("0")};
    for (const Deal& d : deals)
        if (d.status == 3) numbers << QString::number(d.dlid);
    return numbers.join(u',');
}

// The customer account, in the order the vouchers were posted, a few hundred thousand lines per
// transaction.
void WriteLines(Database& db, const std::vector<Line>& lines) {
    // Each transaction commits at most 250000 lines; VNo is the line's place in the sorted list
    // plus one.
    constexpr size_t kPerTransaction = 250000;
    for (size_t start = 0; start < lines.size(); start += kPerTransaction) {
        Transaction tx(db);
        BatchInsert insert(
            db, "CustAcc",
            "VNo, DLID, CID, VDate, Details, AmtDue, AmtRec, PyMID, LOC, UID, Principal, Profit",
            12);
        const size_t end = std::min(lines.size(), start + kPerTransaction);
        for (size_t i = start; i < end; ++i) {
            const Line& l = lines[i];
            const bool opening = l.loc == 0;
            // Opening lines store no principal or profit.
            insert.Add({static_cast<qint64>(i) + 1, l.dlid, l.cid, SqlMoment(l.moment),
                        opening ? OpeningDetails(l) : InstallmentDetails(l), l.due.ToDb(),
                        l.received.ToDb(), static_cast<int>(l.method), static_cast<int>(l.loc), 1,
                        opening ? QVariant() : l.principal.ToDb(),
                        opening ? QVariant() : l.profit.ToDb()});
        }
        insert.Flush();
        tx.Commit();
    }
}

}  // namespace

// Advances the 64-bit state by a fixed step and scrambles it with xor-shifts and multiplications;
// the same seed always gives the same stream.
std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Rng::Between(int lo, int hi) {
    // The width is computed in 64 bits, so hi - lo + 1 cannot overflow int; Between(0, 9) takes
    // Next() % 10.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(Next() % range));
}

double Rng::Unit() {
    // The top 53 bits divided by 2^53 give a double in [0, 1), never 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

std::optional<BusinessSize> ParseSize(const QString& text) {
    for (const SizeProfile& p : kProfiles)
        if (text.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) return p.size;
    return std::nullopt;
}

const SizeProfile& ProfileFor(BusinessSize size) {
    for (const SizeProfile& p : kProfiles)
        if (p.size == size) return p;
    // An unknown size falls back to the first profile.
    return kProfiles[0];
}

QDate SyntheticToday() {
    // A fixed day, so runs with the same seed give the same rows whenever they are run.
    return QDate(2025, 6, 30);
}

GenerationSummary GenerateBusiness(Database& db, BusinessSize size, std::uint64_t seed,
                                   HistoryRoute route) {
    const SizeProfile& profile = ProfileFor(size);
    const int customers = std::max(1, profile.customers);
    // At least ten guarantors, and one per three deals, so WriteDeals can always pick two
    // different ones.
    const int guarantors = std::max(10, profile.deals / 3);
    QElapsedTimer timer;
    timer.start();

    // The generator's own connection may use a large page cache while it loads; the program's
    // connections keep their defaults.
    std::optional<QVariant> cacheBefore;
    if (db.dialect().IsSqlite()) {
        // The current size is read first and put back at the end. In SQLite a negative cache_size
        // is in KiB, so this asks for 256 MiB.
        cacheBefore = db.Scalar(QStringLiteral("PRAGMA cache_size"));
        db.Exec(QStringLiteral("PRAGMA cache_size=-262144"));
    }

    Rng rng(seed);
    std::vector<Deal> deals = MakeDeals(rng, profile.deals, customers);
    DecideOutcomes(rng, deals, customers);
    std::vector<Line> lines;
    // Room for about twelve lines per deal.
    lines.reserve(deals.size() * 12);
    for (Deal& d : deals) AppendLines(rng, d, lines);
    // Sorted by time, then by deal and installment number for lines of the same moment.
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.moment != b.moment) return a.moment < b.moment;
        if (a.dlid != b.dlid) return a.dlid < b.dlid;
        return a.seq < b.seq;
    });

    GenerationSummary summary;
    // Both routes call the master data, share holder, deal and expense writers on rng in the same
    // order, then PlanCapital and WriteHistory. So they draw the same numbers as long as their
    // sinks report the same capital.
    if (route == HistoryRoute::Bulk) {
        {
            Transaction tx(db);
            WriteMasterData(db, rng, deals, customers, guarantors);
            const std::vector<QDate> joined = WriteShareHolders(db, rng, profile.shareHolders);
            WriteDeals(db, rng, deals, guarantors, false);
            WriteExpenses(db, rng, std::max(60, profile.deals / 25));
            const std::vector<PlannedCapital> capital = PlanCapital(rng, joined);
            BulkSink sink(db);
            WriteHistory(db, rng, sink, deals, lines, capital, joined);
            WriteAccounts(db, seed, profile.deals);
            tx.Commit();
        }
        // The lines go in their own transactions once everything else is committed.
        WriteLines(db, lines);
        summary.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        // Balances are recomputed from the written lines and timed separately.
        RecomputeAllBalances(db);
        summary.balanceSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    } else {
        std::vector<QDate> joined;
        {
            Transaction tx(db);
            WriteMasterData(db, rng, deals, customers, guarantors);
            joined = WriteShareHolders(db, rng, profile.shareHolders);
            WriteDeals(db, rng, deals, guarantors, true);
            WriteExpenses(db, rng, std::max(60, profile.deals / 25));
            WriteAccounts(db, seed, profile.deals);
            tx.Commit();
        }
        const std::vector<PlannedCapital> capital = PlanCapital(rng, joined);
        RoutineSink sink(db);
        WriteHistory(db, rng, sink, deals, lines, capital, joined);
        // A defaulted deal took its installments while it was running.
        db.Exec(QStringLiteral("UPDATE Deals SET Status = 3 WHERE DLID IN (%1)")
                    .arg(DefaultedDeals(deals)));
        summary.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    db.Exec(QStringLiteral("UPDATE SchemaVersion SET BalancesOK=-1"));
    // Puts back the cache size read at the start.
    if (cacheBefore) db.Exec(QStringLiteral("PRAGMA cache_size=%1").arg(cacheBefore->toLongLong()));
    return summary;
}

QStringList DumpHistory(Database& db) {
    // Every column of the rows the history writes, in key order; amounts and moments as stored.
    static const char* const kTables[][2] = {
        {"Deals", "DLID"},
        {"CustAcc", "VNo"},
        {"DealBalance", "DLID, CID"},
        {"Customers", "CID"},
        {"ShareHolders", "SHID"},
        {"ShareCapital", "TrNo"},
        {"DealInvestors", "DLID, SHID"},
        {"DealInvestorLedger", "DLID, SHID"},
        {"InvestorTotals", "SHID"},
    };
    QStringList rows;
    for (const auto& table : kTables) {
        // Tables come in a fixed order and rows by key, so the text depends only on what is
        // stored.
        QSqlQuery q = db.Exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                  .arg(QLatin1String(table[0]), QLatin1String(table[1])));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Nulls print as null and date-times go through ToSqlDateTime; each row becomes
                // the table name, a space, and its values joined by |.
                values << (v.isNull()                           ? QStringLiteral("null")
                           : v.typeId() == QMetaType::QDateTime ? ToSqlDateTime(v.toDateTime())
                                                                : v.toString());
            }
            rows << QLatin1String(table[0]) + u' ' + values.join(u'|');
        }
    }
    return rows;
}

QList<QPair<QString, qint64>> CountRows(Database& db) {
    static const char* const kTables[] = {
        "Customers",        "Guarantors",  "ShareHolders",  "ShareCapital",       "Deals",
        "CustAcc",          "DealBalance", "DealInvestors", "DealInvestorLedger", "Expenses",
        "BankTransactions", "SuppAcc",     "Workers",       "Advances",           "Payments"};
    QList<QPair<QString, qint64>> counts;
    // One COUNT(*) per table, in the list's order.
    for (const char* table : kTables) {
        const QString name = QLatin1String(table);
        counts.append(
            {name, db.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)).toLongLong()});
    }
    return counts;
}

}  // namespace vantora::bench
