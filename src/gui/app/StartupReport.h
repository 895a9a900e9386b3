#pragma once

#include <QDialog>

#include "data/Upgrade.h"

class QString;

namespace vantora {

// Says plainly what the start did to the database: created it, upgraded it, or found it current.
class StartupReport : public QDialog {
    Q_OBJECT
public:
    StartupReport(const QString& where, const UpgradeReport& report, QWidget* parent = nullptr);

    static QString Describe(const QString& where, const UpgradeReport& report);
};

}  // namespace vantora
