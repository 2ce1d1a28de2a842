#pragma once
// The backup, the archive and the replacement of the local database file.
// Each works on the files alone: the caller closes its connection to the
// live file first, and the next database call opens the file anew.
//
// The backup copies the live file into the archive folder as
// "Backup-ZAMO_Results-<yyyymmdd>-<hhnnss>.mdb", the bar following the copy.
// The archive keeps the live file's database in the archive folder as
// "ZAMO_Results-<yyyymmdd>-<hhnnss>.mdb" and writes a new empty database
// over the live file (at the template revision, raised by the next start-up
// check), which lists every earlier archive and this one with its range of
// group numbers, and whose group counter goes on from the old file's (never
// back, not even after an archive of a file without groups). The
// replacement (of a file that the start-up check cannot use) keeps a copy of
// the live file as a backup is named and writes the empty database over it.
// The names come from the clock at the moment of the job; the archive folder
// is made as WholeFile::makeFolder makes folders, and every copy has the
// mode of the live file.
//
// None ever loses a result. The backup is written under a temporary name
// and renamed when complete, so a backup that fails leaves no file; it takes
// every committed row with it, also one that waits in a "-wal" log that
// another program keeps beside the file (platform::DbFileCopy). The archive
// and the replacement hold the live file against every other program for
// their whole length (platform::DbConnection::holdFile): they wait, within
// the busy wait, for a program that reads it, writes to it or has it open
// in write-ahead mode, and a job that still finds it held is refused with a
// cause that says so, the live file as it was. Under the hold the file takes
// in what a killed program left beside it (its log folded in, a half-done
// transaction undone), the copy is made whole in the archive folder, and
// only then is the new database written over the live file, in one
// transaction and in place: the live path always holds a whole file, which
// keeps its mode, owner and group, and nothing stays beside it; no program
// commits to it between the copy and the new database, so every group
// committed before the job is in the copy and every group after it in the
// new live file. An archive that fails after its copy was made removes the
// copy. A file that SQLite cannot hold (a damaged file, a Jet file, which no
// program writes through SQLite) is replaced as before: copied, the
// companion files beside it that no connection uses set aside
// (LeftoverCompanions), and a new file renamed over it. A job that fails
// says why (logged, and in the outcome for the operator) and leaves the live
// file as it was. None replaces an existing file of the archive folder.

#include "platform/DbConnection.h"
#include "platform/WholeFile.h"
#include "results/UpkeepObserver.h"

#include <QDateTime>
#include <QString>

// The names of the files made at a moment: the four-digit year, then month,
// day, hour (00..23), minute and second, each two digits.
namespace results {

QString archiveFileName(const QDateTime& moment);
QString backupFileName(const QDateTime& moment);

// How a backup, an archive or a replacement ended.
struct UpkeepOutcome {
    bool done = false;
    QString file;      // the backup or archive file made, or kept (its full path)
    QString cause;     // why not, when not done
    bool held = false; // not done because another program holds the live file
};

// Runs the backup, the archive or the replacement of one live file, as
// described above.
class DatabaseArchive {
public:
    // databaseFile: the live file; archiveFolder: made when missing.
    // busyWaitMilliseconds: how long to wait for another program's lock.
    DatabaseArchive(const QString& databaseFile, const QString& archiveFolder, UpkeepObserver& observer,
                    int busyWaitMilliseconds = platform::DbConnection::DefaultBusyWaitMilliseconds);

    // Sets the bar to the part of the file copied (0..100), letting the
    // message loop run after each part; stops there, leaving no file, when
    // the observer asks it to.
    UpkeepOutcome backup();
    // Sets the bar to 30 (the file held and read), 60 (kept in the archive
    // folder, and the new file made), 90 (earlier archives listed in it).
    UpkeepOutcome archive();
    // Puts the empty database in the place of the live file. earlierCopy: a
    // copy of it made before (a backup of this start), or "": it is what is
    // kept where it holds the live file as it stands, byte for byte; else a
    // new copy is made (the bar as the backup's), named as a backup, or with
    // "-2", "-3", ... after the moment where that name is taken. The outcome
    // names the copy kept.
    UpkeepOutcome replaceWithEmpty(const QString& earlierCopy);

private:
    UpkeepOutcome failed(const QString& what, const QString& cause, bool held = false);
    bool makeArchiveFolder(QString* cause);
    // The bar of a copy, which lets the message loop run after each part
    // and sets *stopped where the observer asks the copy to stop.
    platform::WholeFile::CopyProgress copyProgress(bool* stopped);
    UpkeepOutcome copyStopped();
    // The replacement of a file that SQLite cannot hold.
    UpkeepOutcome replaceUnheld(const QString& earlierCopy);

    QString m_databaseFile;
    QString m_archiveFolder;
    UpkeepObserver& m_observer;
    int m_busyWaitMs;
};

} // namespace results
