#include "common/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace vantora {

QString TempFileName() {
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("perXXXXXX.tmp")));
    file.setAutoRemove(false);
    if (!file.open()) return {};
    return file.fileName();
}

bool ReplaceInFileNames(const QString& folder, const QString& find, const QString& replace) {
    QDir dir(folder);
    if (!dir.exists() || find.isEmpty()) return false;
    bool ok = true;
    const QString jpg = replace + QStringLiteral(".jpg");
    const QString jpeg = replace + QStringLiteral(".jpeg");
    if (dir.exists(jpg)) {
        ok = dir.remove(jpg) && ok;
    } else if (dir.exists(jpeg)) {
        ok = dir.remove(jpeg) && ok;
    }
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!name.contains(find)) continue;
        QString target = name;
        target.replace(find, replace);
        if (target == name) continue;
        if (dir.exists(target)) dir.remove(target);
        ok = dir.rename(name, target) && ok;
    }
    return ok;
}

}  // namespace vantora
