/*
 * Builds the desktop reminder pipeline: a system clock, a WhatsApp desktop sender and the system's
 * connectivity, handed by reference to a scheduler whose new-day signal it passes on.
 */
#include "reminders/ReminderService.h"

#include "app/Session.h"
#include "reminders/DesktopSender.h"

namespace vantora {

ReminderService::ReminderService(AppContext& ctx, QObject* parent)
    : QObject(parent),
      sender_(new DesktopSender(this)),
      connectivity_(std::make_unique<DesktopConnectivity>()) {
    scheduler_ = new ReminderScheduler(
        MessagingContext{ctx.db, ctx.session.currentUserId, ctx.session.businessName, clock_,
                         *sender_, *connectivity_},
        this);
    connect(scheduler_, &ReminderScheduler::dayStarted, this, &ReminderService::newDayStarted);
}

// The scheduler holds references to clock_, the sender and the connectivity, so it is deleted
// first, before any of them is destroyed.
ReminderService::~ReminderService() {
    delete scheduler_;
}

void ReminderService::Start() {
    scheduler_->Start(6000);
}

}  // namespace vantora
