#pragma once

#include <QString>
#include <QVariant>

namespace vantora {

class Database;

// The settings table: one row per group (NBR), values in Valu1 .. Valu6 as text.
QVariant SettingValue(Database& db, int group, const QString& column);
QString SettingText(Database& db, int group, const QString& column, const QString& fallback = {});
void SetSetting(Database& db, int group, const QString& column, const QVariant& value);

}  // namespace vantora
