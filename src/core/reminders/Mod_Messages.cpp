/*
 * Runs one day's reminder batch for a stage. RunBatch reads the settings, picks the message types,
 * checks the connection and turns each candidate into an Item. It then hands the items to a
 * BatchRun, which claims and sends them one by one. The sender may answer at once or later, and
 * BatchRun handles both without recursing. The stage moves on when a kind is switched off or when
 * a batch ends without a database error.
 */
#include "reminders/Mod_Messages.h"

#include <memory>
#include <vector>

#include "data/Database.h"
#include "reminders/Candidates.h"
#include "reminders/ChatLink.h"
#include "reminders/MessageLog.h"
#include "reminders/MessageSender.h"
#include "reminders/ReminderClock.h"
#include "reminders/ReminderSettings.h"
#include "reminders/WhatsAppNumbers.h"

namespace vantora {
namespace {

struct Item {
    LogEntry entry;
    NormalisedNumber number;
};

// The text is composed even when the number is refused. The refusal becomes the entry's skip
// reason, so the claimed log row records why the message was not sent.
Item MakeItem(MessageType type, const Candidate& c, const QString& business) {
    ReminderFacts facts{c.customerName,  c.monthly, c.due.dueDate, business,
                        c.guarantorName, c.deal,    c.due.number};
    Item item;
    const bool guarantor = type == MessageType::Guarantor;
    item.entry = {c.deal,
                  c.customer,
                  c.due.number,
                  c.due.dueDate,
                  type,
                  guarantor ? c.guarantorMobile : c.customerMobile,
                  ComposeMessage(type, facts),
                  {}};
    item.number = NormaliseWhatsAppNumber(item.entry.mobile);
    // A missing guarantor name overrides whatever the number normalisation gave.
    if (guarantor && c.guarantorName.isEmpty())
        item.number = {{}, QStringLiteral("the deal has no guarantor")};
    item.entry.skipped = item.number.refusal;
    return item;
}

// One batch on its way: the messages go one at a time, the next when the sender has handed the
// last one on. Deletes itself when done.
class BatchRun {
  public:
    BatchRun(MessagingContext& ctx, int stage, std::vector<Item> items, BatchDone done)
        : ctx_(ctx), stage_(stage), items_(std::move(items)), done_(std::move(done)) {}

    void Next() {
        try {
            while (pos_ < items_.size()) {
                // Refused numbers are claimed too, so their skipped row is written once and later
                // runs find it.
                const Item& item = items_[pos_++];
                const qint64 logId =
                    ClaimMessage(ctx_.db, ctx_.userId, ctx_.clock.Now(), item.entry);
                if (logId == 0) {
                    ++result_.takenByOther;
                    continue;
                }
                if (!item.number.ok()) {
                    ++result_.skipped;
                    continue;
                }
                // These two flags tell Answered whether Send has answered yet. A sender that
                // answers inside Send only sets answered_, and this loop carries on; one that
                // answers later calls Next itself. With RecordingSender a whole batch runs in this
                // one loop.
                insideSend_ = true;
                answered_ = false;
                ctx_.sender.Send({item.number.number, ChatLink(item.number.number, item.entry.text),
                                  item.entry.text},
                                 [this, logId](bool sent, const QString& failure) {
                                     Answered(logId, sent, failure);
                                 });
                insideSend_ = false;
                if (!answered_) return;  // the sender answers later and carries on from there
            }
            // A database error in a late answer leaves the outcome Failed, so the stage stays
            // where it is; the claimed rows keep those messages from going out twice on the next
            // run.
            if (result_.outcome != BatchResult::Outcome::Failed)
                AdvanceMessageStage(ctx_.db, stage_);
        } catch (const DbError& e) {
            result_.outcome = BatchResult::Outcome::Failed;
            result_.error = e.text();
        }
        Finish();
    }

  private:
    void Answered(qint64 logId, bool sent, const QString& failure) {
        try {
            if (sent)
                ++result_.sent;
            else {
                ++result_.skipped;
                MarkSkipped(ctx_.db, logId, failure);
            }
        } catch (const DbError& e) {
            result_.outcome = BatchResult::Outcome::Failed;
            result_.error = e.text();
            // Ends the loop in Next, so no further message is claimed after the failure.
            pos_ = items_.size();
        }
        answered_ = true;
        if (!insideSend_) Next();
    }

    void Finish() {
        // The callback and the result are moved out before delete this, because both are members;
        // done then runs after the object is gone.
        BatchDone done = std::move(done_);
        const BatchResult result = result_;
        delete this;
        if (done) done(result);
    }

    MessagingContext& ctx_;
    int stage_;
    std::vector<Item> items_;
    BatchDone done_;
    BatchResult result_;
    size_t pos_ = 0;
    bool insideSend_ = false;
    bool answered_ = false;
};

void Finish(const BatchDone& done, BatchResult::Outcome outcome, const QString& error = {}) {
    BatchResult r;
    r.outcome = outcome;
    r.error = error;
    if (done) done(r);
}

void RunBatch(MessagingContext& ctx, int stage, BatchDone done) {
    std::vector<Item> items;
    try {
        const ReminderSettings s = LoadReminderSettings(ctx.db);
        std::vector<MessageType> types;
        // A before-due or after-due kind whose number of days is 0 counts as switched off.
        if (stage == kStageBeforeDue && s.beforeDue && s.daysBefore != 0)
            types = {MessageType::BeforeDue};
        if (stage == kStageOnDue && s.onDue) types = {MessageType::OnDue};
        if (stage == kStageAfterDue) {
            if (s.afterDue && s.daysAfter != 0) types.push_back(MessageType::AfterDue);
            if (s.guarantor) types.push_back(MessageType::Guarantor);
        }
        if (types.empty()) {
            // A kind switched off moves the day on to the next one.
            AdvanceMessageStage(ctx.db, stage);
            return Finish(done, BatchResult::Outcome::SwitchedOff);
        }
        // Checked after the switches, so a switched-off stage moves on even without a connection;
        // no connection leaves the stage for a later try.
        if (!ctx.connectivity.IsInternetConnected())
            return Finish(done, BatchResult::Outcome::NotConnected);
        const QDate today = ctx.clock.Now().date();
        // Types are taken in order, so the after-due items come before the guarantor items in one
        // batch.
        for (MessageType type : types)
            for (const Candidate& c : SelectCandidates(ctx.db, type, today, s))
                items.push_back(MakeItem(type, c, ctx.businessName));
    } catch (const DbError& e) {
        return Finish(done, BatchResult::Outcome::Failed, e.text());
    }
    (new BatchRun(ctx, stage, std::move(items), std::move(done)))->Next();
}

}  // namespace

void RunBeforeDueBatch(MessagingContext& ctx, BatchDone done) {
    RunBatch(ctx, kStageBeforeDue, std::move(done));
}
void RunDueDateBatch(MessagingContext& ctx, BatchDone done) {
    RunBatch(ctx, kStageOnDue, std::move(done));
}
void RunAfterDueBatch(MessagingContext& ctx, BatchDone done) {
    RunBatch(ctx, kStageAfterDue, std::move(done));
}

void RunStageBatch(MessagingContext& ctx, int stage, BatchDone done) {
    switch (stage) {
        case kStageBeforeDue:
            return RunBeforeDueBatch(ctx, std::move(done));
        case kStageOnDue:
            return RunDueDateBatch(ctx, std::move(done));
        case kStageAfterDue:
            return RunAfterDueBatch(ctx, std::move(done));
        // Another stage gets no done call at all.
        default:
            return;
    }
}

}  // namespace vantora
