#include "widgets/Icons.h"

#include <QFile>

namespace vantora {

QIcon AppIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/vantora-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon SetIcon(const QString& name) {
    const QString file = QStringLiteral(":/icons/%1.png").arg(name);
    if (!QFile::exists(file)) return QIcon();
    return QIcon(file);  // the @2x file beside it serves screens of twice the density
}

}  // namespace vantora
