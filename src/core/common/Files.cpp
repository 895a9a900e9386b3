/*
 * Helpers for the program's files and folders: a fresh temporary file name, a bulk rename within
 * one folder, folders and files open to their owner alone, a tighter file mask on Unix, and a
 * write check read from permission bits. Each function stands alone and keeps no state.
 */
#include "common/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace vantora {

QString TempFileName() {
    // QTemporaryFile replaces the XXXXXX with random characters; auto-remove is off, so the file
    // outlives this object and its name stays taken.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("perXXXXXX.tmp")));
    file.setAutoRemove(false);
    // When the file cannot be created, the name is empty.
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
        // A file already under the target name is removed first so the rename can go through; that
        // removal's result does not enter ok.
        if (dir.exists(target)) dir.remove(target);
        ok = dir.rename(name, target) && ok;
    }
    return ok;
}

namespace {
constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
}  // namespace

bool MakePrivateFolder(const QString& path) {
    // The folders that are missing, the deepest first.
    QStringList missing;
    // Walks up from the absolute path until a folder exists; the parent == folder test stops the
    // walk at the root.
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) break;
        folder = parent;
    }
    // Permissions are set only on the folders this call created, so existing parents keep theirs;
    // a failed setPermissions does not change the result.
    if (!QDir().mkpath(path)) return false;
    for (const QString& folder : missing) QFile::setPermissions(folder, kOwnerFolder);
    return true;
}

bool CreatePrivateFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile)) return true;
    return QFileInfo::exists(path);
}

void KeepNewFilesPrivate() {
#ifdef Q_OS_UNIX
    ::umask(S_IRWXG | S_IRWXO);
#endif
}

bool HasWriteAccess(const QString& path) {
    const QFileInfo info(path);
#ifdef Q_OS_WIN
    // A folder's read-only mark means something else there; the folder's rights decide.
    if (info.isDir()) return true;
#endif
    const QFile::Permissions bits = info.permissions();
    return info.isWritable() && (bits & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

}  // namespace vantora
