#include "support/OwnLocks.h"

#include "platform/DbReaderServer.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

// This program, or a process it started to read a file from outside.
bool ownProcess(long pid)
{
    if (pid == ::getpid())
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // "<pid> (<name>) <state> <ppid> ...": the fields after the name's last ')'.
    if (line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLong() != ::getpid())
        return false;
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return commandLine.open(QIODevice::ReadOnly)
           && commandLine.readAll().split('\0').contains(platform::DbReaderServer::ReaderSwitch);
}

// The program's locks on the file (by its inode) in one reading of the
// system's list.
QStringList readOwnLocks(ino_t inode)
{
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    // "<n>: POSIX ADVISORY READ <pid> <major>:<minor>:<inode> <start> <end>"
    QStringList held;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 8 && fields[1] == "POSIX" && fields[5].split(':').value(2).toULongLong() == inode
            && ownProcess(fields[4].toLong()))
            held << QStringLiteral("%1 %2-%3").arg(fields[3], fields[6], fields[7]);
    }
    return held;
}

} // namespace

QStringList ownLocks(const QString& path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return {};
    // The system writes its list a page at a time, each from the list as it
    // stands then: where other programs take and give back locks meanwhile
    // (a busy machine), one reading can show a lock twice or not at all. The
    // program's locks stand still while it reads, and never twice the same
    // in one process (the system merges them): what several readings show,
    // once each.
    QStringList held;
    for (int reading = 0; reading < 8; ++reading)
        held += readOwnLocks(file.st_ino);
    held.removeDuplicates();
    held.sort();
    return held;
}

} // namespace testsupport
