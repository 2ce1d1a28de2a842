#include "results/DatabaseArchive.h"

#include "platform/Clock.h"
#include "platform/DbError.h"
#include "platform/DbFileCopy.h"
#include "platform/DbFileReader.h"
#include "results/ArchiveRecords.h"
#include "results/EmptyDatabase.h"
#include "results/LeftoverCompanions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace results {

namespace {

QString stamp(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// What the live file holds that the new one carries on.
struct LiveFileFacts {
    qint32 first = 0;
    qint32 last = 0;
    qint32 counter = 0;
    QList<ArchiveRecord> archives;
};

LiveFileFacts readLiveFile(platform::DbConnection& live)
{
    return LiveFileFacts{minUniqueGroupId(live), maxUniqueGroupId(live), lastUniqueGroupId(live), archiveRecords(live)};
}

// Whether the two files hold the same bytes; read through SQLite, which
// keeps the locks of the connection that holds one of them.
bool sameBytes(const QString& one, const QString& other)
{
    platform::DbFileReader a;
    platform::DbFileReader b;
    int error = 0;
    if (!a.open(one, &error) || !b.open(other, &error) || a.size() < 0 || a.size() != b.size())
        return false;
    constexpr qint64 Chunk = 1 << 20;
    QByteArray left(Chunk, Qt::Uninitialized);
    QByteArray right(Chunk, Qt::Uninitialized);
    for (qint64 offset = 0;; offset += Chunk) {
        const qint64 n = a.read(offset, left.data(), Chunk);
        if (n != b.read(offset, right.data(), Chunk) || n < 0)
            return false;
        if (n == 0)
            return true;
        if (std::memcmp(left.constData(), right.constData(), size_t(n)) != 0)
            return false;
    }
}

} // namespace

QString archiveFileName(const QDateTime& moment)
{
    return QStringLiteral("ZAMO_Results-") + stamp(moment) + QStringLiteral(".mdb");
}

QString backupFileName(const QDateTime& moment)
{
    return QStringLiteral("Backup-") + archiveFileName(moment);
}

DatabaseArchive::DatabaseArchive(const QString& databaseFile, const QString& archiveFolder, UpkeepObserver& observer,
                                 int busyWaitMilliseconds)
    : m_databaseFile(databaseFile),
      m_archiveFolder(archiveFolder),
      m_observer(observer),
      m_busyWaitMs(busyWaitMilliseconds)
{
}

UpkeepOutcome DatabaseArchive::failed(const QString& what, const QString& cause, bool held)
{
    m_observer.log(what + QStringLiteral(": ") + cause);
    return UpkeepOutcome{false, QString(), cause, held};
}

bool DatabaseArchive::makeArchiveFolder(QString* cause)
{
    QString why;
    if (platform::WholeFile::makeFolder(m_archiveFolder, &why))
        return true;
    *cause = QStringLiteral("the archive folder %1 cannot be made (%2)").arg(m_archiveFolder, why);
    return false;
}

platform::WholeFile::CopyProgress DatabaseArchive::copyProgress(bool* stopped)
{
    return [this, stopped](qint64 copied, qint64 total) {
        m_observer.progress(total > 0 ? int(copied * 100 / total) : 100);
        m_observer.letEventsRun();
        *stopped = m_observer.stopAsked();
        return !*stopped;
    };
}

UpkeepOutcome DatabaseArchive::copyStopped()
{
    m_observer.log(QStringLiteral("Backing-up database file stopped; no backup file is left"));
    return UpkeepOutcome{false, QString(), QStringLiteral("the backup was stopped")};
}

UpkeepOutcome DatabaseArchive::backup()
{
    const QString what = QStringLiteral("Backing-up database file failed");
    QString cause;
    if (!makeArchiveFolder(&cause))
        return failed(what, cause);
    const QString target = QDir(m_archiveFolder).filePath(backupFileName(platform::Clock::now()));
    bool stopped = false;
    if (!platform::DbFileCopy::copy(m_databaseFile, target, copyProgress(&stopped), m_busyWaitMs, &cause)) {
        if (stopped)
            return copyStopped();
        return failed(what, QStringLiteral("%1 cannot be copied to %2 (%3)").arg(m_databaseFile, target, cause));
    }
    m_observer.log(QStringLiteral("Database file backed up to ") + target);
    return UpkeepOutcome{true, target, QString()};
}

UpkeepOutcome DatabaseArchive::archive()
{
    const QString what = QStringLiteral("Archiving database file failed, the database is left as it was");
    m_observer.log(QStringLiteral("Archiving database file"));
    QString cause;
    if (!makeArchiveFolder(&cause))
        return failed(what, cause);

    // Held from here to the end: no other program reads the file or
    // commits to it until the new database is in it.
    platform::DbConnection live;
    live.setBusyWait(m_busyWaitMs);
    LiveFileFacts facts;
    try {
        live.holdFile(m_databaseFile);
        facts = readLiveFile(live);
    } catch (const platform::DbError& e) {
        return e.locked() ? failed(what, heldByAnotherProgram(m_databaseFile), true) : failed(what, e.text());
    }
    const QDateTime now = platform::Clock::now();
    const QString name = archiveFileName(now);
    const QString target = QDir(m_archiveFolder).filePath(name);
    if (QFileInfo::exists(target))
        return failed(what, QStringLiteral("an archive file %1 exists already").arg(target));
    m_observer.progress(30);

    if (!platform::WholeFile::copy(m_databaseFile, target, {}, &cause))
        return failed(what, QStringLiteral("%1 cannot be copied to %2 (%3)").arg(m_databaseFile, target, cause));
    // From here on a failure takes the copy back: each group stays in
    // exactly one file.
    QString fresh;
    try {
        fresh = buildEmptyDatabaseBeside(m_databaseFile, [&](platform::DbConnection& db) {
            m_observer.progress(60);
            db.transaction();
            for (const ArchiveRecord& r : facts.archives)
                addArchiveRecord(db, r.rangeStart, r.rangeEnd, r.fileName, r.archiveDate);
            addArchiveRecord(db, facts.first, facts.last, name, now);
            setLastUniqueGroupId(db, std::max(facts.last, facts.counter));
            db.commit();
        });
    } catch (const platform::DbError& e) {
        QFile::remove(target);
        return failed(what, e.text());
    }
    m_observer.progress(90);
    const bool written = platform::DbFileCopy::overwrite(live, fresh, &cause);
    removeDatabaseFile(fresh);
    if (!written) {
        QFile::remove(target);
        return failed(what,
                      QStringLiteral("the new database cannot be written over %1 (%2)").arg(m_databaseFile, cause));
    }
    live.close();
    m_observer.log(QStringLiteral("Database file archived to ") + target);
    return UpkeepOutcome{true, target, QString()};
}

UpkeepOutcome DatabaseArchive::replaceWithEmpty(const QString& earlierCopy)
{
    const QString what = QStringLiteral("Backing-up database file failed");
    QString cause;
    if (!makeArchiveFolder(&cause))
        return failed(what, cause);
    platform::DbConnection live;
    live.setBusyWait(m_busyWaitMs);
    try {
        live.holdFile(m_databaseFile);
    } catch (const platform::DbError& e) {
        // Told by the one who asked for the job.
        if (e.locked())
            return UpkeepOutcome{false, QString(), heldByAnotherProgram(m_databaseFile), true};
        return replaceUnheld(earlierCopy);
    }
    QString kept = earlierCopy;
    if (kept.isEmpty() || !sameBytes(kept, m_databaseFile)) {
        const QString stem = QDir(m_archiveFolder).filePath(backupFileName(platform::Clock::now()));
        kept = platform::WholeFile::freeStem(stem.chopped(4), {QStringLiteral(".mdb")}) + QStringLiteral(".mdb");
        bool stopped = false;
        if (!platform::WholeFile::copy(m_databaseFile, kept, copyProgress(&stopped), &cause)) {
            if (stopped)
                return copyStopped();
            return failed(what, QStringLiteral("%1 cannot be copied to %2 (%3)").arg(m_databaseFile, kept, cause));
        }
        m_observer.log(QStringLiteral("Database file backed up to ") + kept);
    }
    try {
        const QString fresh = buildEmptyDatabaseBeside(m_databaseFile);
        const bool written = platform::DbFileCopy::overwrite(live, fresh, &cause);
        removeDatabaseFile(fresh);
        if (!written)
            throw platform::DbError(QStringLiteral("The new database cannot be written over %1").arg(m_databaseFile),
                                    cause);
    } catch (const platform::DbError& e) {
        return failed(QStringLiteral("Error creating new default database file"), e.text());
    }
    return UpkeepOutcome{true, kept, QString()};
}

UpkeepOutcome DatabaseArchive::replaceUnheld(const QString& earlierCopy)
{
    UpkeepOutcome copy{!earlierCopy.isEmpty(), earlierCopy, QString()};
    if (!copy.done)
        copy = backup();
    if (!copy.done)
        return copy;
    const LeftoverOutcome place = clearLeftoverCompanions(m_databaseFile, m_busyWaitMs);
    for (const QString& line : place.logLines)
        m_observer.log(line);
    if (place.held)
        return UpkeepOutcome{false, QString(), place.cause, true};
    if (!place.clear)
        return failed(QStringLiteral("Error creating new default database file"), place.cause);
    QString why;
    if (buildEmptyDatabase(m_databaseFile, &why, m_busyWaitMs).isEmpty())
        return failed(QStringLiteral("Error creating new default database file"), why);
    return copy;
}

} // namespace results
