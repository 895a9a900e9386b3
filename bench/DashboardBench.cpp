#include "DashboardBench.h"

#include <QEventLoop>
#include <QTimer>

#include "app/AppContext.h"
#include "app/RightKeys.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "dashboard/frmMain.h"
#include "data/Database.h"
#include "data/Settings.h"

namespace vantora::bench {

bool OpenDashboardAndWait(Database& db, const QString& dataDir, const QDate& today, int timeoutMs) {
    SetSetting(db, 4, QStringLiteral("Valu3"), today.toString(Qt::ISODate));
    RegisterScreens();
    Session session;
    for (const QString& key : AllRightKeys()) session.userRightsSet.insert(key.toUpper());
    session.isLoggedIn = true;
    session.currentUserId = 1;
    AppContext ctx{db, session, dataDir};
    frmMD main(ctx);
    main.AfterLogin();
    main.resize(1600, 1000);
    main.show();
    main.OpenScreen(Target::Dashboard, QString());
    auto* dash = main.findChild<frmMain*>();
    if (!dash) return false;
    dash->SetToday(today);
    // The web views draw in step with a running event loop.
    QEventLoop loop;
    QObject::connect(dash, &frmMain::drawn, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return dash->IsDrawn();
}

}  // namespace vantora::bench
