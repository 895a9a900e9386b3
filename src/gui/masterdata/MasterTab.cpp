#include "masterdata/MasterTab.h"

#include "app/Session.h"
#include "data/Database.h"
#include "widgets/Messages.h"

namespace vantora {

MasterTab::MasterTab(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {}

bool MasterTab::Can(const char* right) const { return ctx_.session.HasRight(QLatin1String(right)); }

bool MasterTab::Guard(const QString& title, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const DbError& e) {
        Messages::Error(this, title, e.text());
        return false;
    }
}

}  // namespace vantora
