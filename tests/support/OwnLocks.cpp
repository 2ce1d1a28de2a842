#include "support/OwnLocks.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

QStringList ownLocks(const QString& path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return {};
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    // "<n>: POSIX ADVISORY READ <pid> <major>:<minor>:<inode> <start> <end>"
    QStringList held;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 8 && fields[1] == "POSIX" && fields[4].toLong() == ::getpid()
            && fields[5].split(':').value(2).toULongLong() == file.st_ino)
            held << QStringLiteral("%1 %2-%3").arg(fields[3], fields[6], fields[7]);
    }
    return held;
}

} // namespace testsupport
