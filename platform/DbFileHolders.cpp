#include "platform/DbFileHolders.h"

#include "platform/DbWriteAheadFiles.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// SQLite's lock bytes of a database file: the pending byte, the reserved
// byte after it, and the range of shared locks after that.
constexpr qint64 kPendingByte = 0x40000000;
constexpr qint64 kReservedByte = kPendingByte + 1;
constexpr qint64 kSharedFirst = kPendingByte + 2;
constexpr qint64 kSharedLast = kSharedFirst + 510 - 1;

bool covers(qint64 start, qint64 end, qint64 first, qint64 last)
{
    return start <= last && end >= first;
}

} // namespace

DbFileHolders::Use DbFileHolders::of(const QString& databasePath)
{
    if (DbWriteAheadFiles(databasePath).held())
        return Use::WriteAhead;
    struct stat file {};
    if (::stat(QFile::encodeName(databasePath).constData(), &file) != 0)
        return Use::None;
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return Use::None;
    // "1: POSIX  ADVISORY  WRITE 4242 fe:00:1234 1073741824 1073742335"; a
    // lock waited for has "->" after its number.
    const QString device = QStringLiteral("%1:%2:%3")
                               .arg(major(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(minor(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(file.st_ino);
    const QString own = QString::number(::getpid());
    Use use = Use::None;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() != 8 || fields[5] != device || fields[4] == own)
            continue;
        const qint64 start = fields[6].toLongLong();
        const qint64 end =
            fields[7] == QLatin1String("EOF") ? std::numeric_limits<qint64>::max() : fields[7].toLongLong();
        if (fields[3] == QLatin1String("WRITE")
            && (covers(start, end, kReservedByte, kReservedByte) || covers(start, end, kSharedFirst, kSharedLast)))
            return Use::Writing;
        if (fields[3] == QLatin1String("READ") && covers(start, end, kSharedFirst, kSharedLast))
            use = Use::Reading;
    }
    return use;
}

} // namespace platform
