#include "platform/DbFileCopy.h"

#include "platform/DbConnection.h"
#include "platform/DbError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>

namespace platform {

namespace {

// Pages copied between two calls of the progress.
constexpr int kPagesPerStep = 256;

void tell(QString* error, int* errorNumber, const QString& text, int number)
{
    if (error)
        *error = text;
    if (errorNumber)
        *errorNumber = number;
}

QString sqliteText(sqlite3* db, int result)
{
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
}

// Copies the main database of source into that of target, page by page,
// in one transaction of target, telling progress after each step: SQLite's
// result, SQLITE_OK when the copy is whole, SQLITE_ABORT when progress
// stopped it (target then as it was).
int backUp(sqlite3* source, sqlite3* target, const WholeFile::CopyProgress& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        return sqlite3_errcode(target);
    int result = SQLITE_OK;
    for (;;) {
        result = sqlite3_backup_step(backup, kPagesPerStep);
        const qint64 total = sqlite3_backup_pagecount(backup);
        const qint64 copied = total - sqlite3_backup_remaining(backup);
        if (result != SQLITE_OK && result != SQLITE_DONE)
            break;
        if (progress && !progress(copied, total)) {
            result = SQLITE_ABORT;
            break;
        }
        if (result == SQLITE_DONE)
            break;
    }
    const int finish = sqlite3_backup_finish(backup);
    return result == SQLITE_DONE ? finish : result;
}

// Copies the database that the open connection reads (within its read
// transaction) into a new file at temporary, page by page; false with the
// cause when it cannot. The new file has the mode of the file at source,
// as a copy of its bytes would, before anything is written to it.
bool backUpPages(sqlite3* source, const QString& sourcePath, const QString& temporary,
                 const WholeFile::CopyProgress& progress, QString* error, int* errorNumber)
{
    sqlite3* target = nullptr;
    int result = sqlite3_open_v2(QFile::encodeName(temporary).constData(), &target,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK) {
        struct stat info {};
        if (::stat(QFile::encodeName(sourcePath).constData(), &info) == 0)
            ::chmod(QFile::encodeName(temporary).constData(), info.st_mode & 07777);
        result = backUp(source, target, progress);
        // The copy is a single file, like every file the station writes.
        if (result == SQLITE_OK)
            result = sqlite3_exec(target, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    const bool done = result == SQLITE_OK;
    const QString text = result == SQLITE_ABORT ? qt_error_string(ECANCELED) : sqliteText(target, result);
    sqlite3_close(target);
    if (!done)
        tell(error, errorNumber, text, result == SQLITE_ABORT ? ECANCELED : EIO);
    return done;
}

// The sqlite3 handle of an open connection; nullptr without one.
sqlite3* handleOf(const DbConnection& db)
{
    const QVariant handle = db.nativeHandle();
    return handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
}

bool copyThroughLog(DbConnection& db, const QString& target, const WholeFile::CopyProgress& progress, QString* error,
                    int* errorNumber)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        tell(error, errorNumber, qt_error_string(EEXIST), EEXIST);
        return false;
    }
    const QString temporary = WholeFile::freeNameBeside(target, error);
    if (temporary.isEmpty()) {
        if (errorNumber)
            *errorNumber = EIO;
        return false;
    }
    sqlite3* source = handleOf(db);
    if (source && backUpPages(source, db.databaseName(), temporary, progress, error, errorNumber)
        && WholeFile::move(temporary, target, error))
        return true;
    if (!source)
        tell(error, errorNumber, QStringLiteral("the database connection has no handle"), EIO);
    QFile::remove(temporary);
    QFile::remove(temporary + QStringLiteral("-journal"));
    return false;
}

} // namespace

bool DbFileCopy::copy(const QString& source, const QString& target, const WholeFile::CopyProgress& progress,
                      int busyWaitMilliseconds, QString* error, int* errorNumber)
{
    DbConnection db;
    db.setBusyWait(busyWaitMilliseconds);
    try {
        db.openFile(source, false);
        // The snapshot that is copied: no other writer changes the file, nor
        // folds its log into it, until the read ends.
        db.transaction();
        db.execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const DbError& e) {
        if (e.locked()) {
            tell(error, errorNumber, QStringLiteral("another program holds it locked (%1)").arg(e.cause()), EBUSY);
            return false;
        }
        // Not a database SQLite can open (a damaged file, a Jet file): no
        // connection writes to it, and it is copied as it stands.
        db.close();
        return WholeFile::copy(source, target, progress, error, errorNumber);
    }
    const bool copied = db.inWriteAheadMode() ? copyThroughLog(db, target, progress, error, errorNumber)
                                              : WholeFile::copy(source, target, progress, error, errorNumber);
    try {
        db.rollback();
        // Its close folds what it can of the log into the file, not waiting
        // for another program's read.
        db.setBusyWait(0);
    } catch (const DbError&) {
    }
    db.close();
    return copied;
}

bool DbFileCopy::overwrite(DbConnection& held, const QString& source, QString* error)
{
    sqlite3* target = handleOf(held);
    if (!target) {
        tell(error, nullptr, QStringLiteral("the database connection has no handle"), EIO);
        return false;
    }
    sqlite3* from = nullptr;
    int result = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (result == SQLITE_OK)
        result = backUp(from, target, {});
    const QString text = result == SQLITE_OK ? QString() : sqliteText(target, result);
    sqlite3_close(from);
    if (result != SQLITE_OK)
        tell(error, nullptr, text, EIO);
    return result == SQLITE_OK;
}

} // namespace platform
