#include "support/LeftoverJournals.h"

#include "support/OtherDatabaseProgram.h"

#include <QFile>
#include <QFileInfo>

namespace testsupport {

bool leaveWriteAheadLog(const QString& program, const QString& path, bool keepFile)
{
    OtherDatabaseProgram other(program, path);
    for (const QString& sql :
         {QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
          QStringLiteral("CREATE TABLE %1 (Id INTEGER)").arg(OtherProgramsTable),
          QStringLiteral("INSERT INTO %1 VALUES (1)").arg(OtherProgramsTable)})
        if (other.run(sql) != QLatin1String("ok"))
            return false;
    other.kill();
    if (!keepFile && !QFile::remove(path))
        return false;
    return QFileInfo(path + QStringLiteral("-wal")).size() > 0 && QFileInfo::exists(path + QStringLiteral("-shm"));
}

bool leaveHotJournal(const QString& program, const QString& path)
{
    OtherDatabaseProgram other(program, path);
    // A cache of a few pages spills the transaction's pages into the file
    // (the journal synced first), as a large transaction does.
    for (const QString& sql :
         {QStringLiteral("CREATE TABLE %1 (Id INTEGER, Data BLOB)").arg(OtherProgramsTable),
          QStringLiteral("INSERT INTO %1 VALUES (1, zeroblob(1000))").arg(OtherProgramsTable),
          QStringLiteral("PRAGMA cache_size = 10"), QStringLiteral("BEGIN"),
          QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                         "INSERT INTO %1 SELECT i, randomblob(1000) FROM n")
              .arg(OtherProgramsTable)})
        if (other.run(sql) != QLatin1String("ok"))
            return false;
    other.kill();
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0;
}

} // namespace testsupport
