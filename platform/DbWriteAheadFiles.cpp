#include "platform/DbWriteAheadFiles.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// The byte of "-shm" on which every connection that uses the log holds a
// shared lock.
constexpr off_t kInUseByte = 128;

// Whether this process has a descriptor open on the file (by device and
// inode); true where its descriptors cannot be listed.
bool openInThisProcess(const struct stat& file)
{
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return true;
    const int own = ::dirfd(descriptors);
    bool found = false;
    while (const dirent* entry = ::readdir(descriptors)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        struct stat open {};
        if (end != entry->d_name && *end == '\0' && fd != own && ::fstat(static_cast<int>(fd), &open) == 0
            && open.st_dev == file.st_dev && open.st_ino == file.st_ino) {
            found = true;
            break;
        }
    }
    ::closedir(descriptors);
    return found;
}

DbWriteAheadFiles::ChoiceObserver& choiceObserver()
{
    static DbWriteAheadFiles::ChoiceObserver observer;
    return observer;
}

} // namespace

DbWriteAheadFiles::DbWriteAheadFiles(const QString& databasePath) : m_database(databasePath) {}

bool DbWriteAheadFiles::held() const
{
    const QByteArray index = QFile::encodeName(indexPath());
    struct stat file {};
    if (::stat(index.constData(), &file) != 0)
        return errno != ENOENT;
    if (!S_ISREG(file.st_mode) || openInThisProcess(file))
        return true;
    const int fd = ::open(index.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return true;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kInUseByte;
    lock.l_len = 1;
    const bool looked = ::fcntl(fd, F_GETLK, &lock) == 0;
    ::close(fd);
    return !looked || lock.l_type != F_UNLCK;
}

DbWriteAheadFiles::Reading DbWriteAheadFiles::reading(QString* why) const
{
    const Reading chosen = choose(why);
    if (const ChoiceObserver& observer = choiceObserver())
        observer(m_database, chosen);
    return chosen;
}

void DbWriteAheadFiles::setChoiceObserver(ChoiceObserver observer)
{
    choiceObserver() = std::move(observer);
}

DbWriteAheadFiles::Reading DbWriteAheadFiles::choose(QString* why) const
{
    if (held())
        return Reading::ThroughLog;
    const QFileInfo log(logPath());
    if (!log.exists() || log.size() == 0)
        return Reading::AsItStands;
    // An index left beside it is taken (built anew where it may be written,
    // else read into memory); a missing one is made.
    const QString folder = QFileInfo(m_database).absolutePath();
    if (QFileInfo::exists(indexPath()) || ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return Reading::ThroughLog;
    const int error = errno;
    *why = QStringLiteral("it is in write-ahead mode and changes to it wait in \"%1\", which cannot be read without "
                          "making a shared-memory file beside it, and its folder \"%2\" cannot be written (%3). To "
                          "read it, copy the file together with \"%1\" into a folder you may write and open the "
                          "copy, or open it once with a program that may write where it is, which brings the "
                          "changes into the file")
               .arg(log.fileName(), folder, QString::fromLocal8Bit(std::strerror(error)));
    return Reading::Unreadable;
}

} // namespace platform
