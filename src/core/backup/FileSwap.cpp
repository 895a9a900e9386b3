/*
 * Provides three file operations for the backup code: putting one file in the place of another,
 * deleting a database file together with its side files, and flushing a file to disk. Windows and
 * POSIX each get their own branch. None of them throws. ReplaceFile reports failure as text,
 * RemoveDatabaseFile returns false, and FlushToDisk reports nothing at all.
 */
#include "backup/FileSwap.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vantora {
namespace {

// On Windows the wide string keeps every character of the name; elsewhere QFile::encodeName gives
// the bytes the file system expects.
std::filesystem::path NativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

}  // namespace

QString ReplaceFile(const QString& from, const QString& to) {
    std::error_code error;
    // Replaces an existing target at once on every system we run on (rename(2), MoveFileEx).
    std::filesystem::rename(NativePath(from), NativePath(to), error);
    // An empty QString means success, so callers test isEmpty().
    if (!error) return {};
    return QStringLiteral("%1 cannot be put in the place of %2: %3")
        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
             QString::fromLocal8Bit(error.message().c_str()));
}

bool RemoveDatabaseFile(const QString& path) {
    bool removed = true;
    // The empty suffix stands for the file itself. A name that does not exist counts as removed,
    // and every name is tried even after one has failed.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString file = path + QLatin1String(suffix);
        if (QFile::exists(file) && !QFile::remove(file)) removed = false;
    }
    return removed;
}

void FlushToDisk(const QString& path) {
#ifdef Q_OS_WIN
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be opened is silently left unflushed.
    if (handle == INVALID_HANDLE_VALUE) return;
    FlushFileBuffers(handle);
    CloseHandle(handle);
#else
    // fsync accepts a descriptor opened read-only.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#endif
}

}  // namespace vantora
