#pragma once
// The files that SQLite keeps beside a database file and pairs with
// whatever file lies at that path: the rollback journal of a transaction
// ("<file>-journal"), the log of write-ahead mode ("<file>-wal") and its
// shared-memory index ("<file>-shm"). They may hold the last writes of a
// connection, so they are never deleted here: one that belongs to no open
// connection is moved aside, under a name that SQLite pairs with no file.
//
// In use: a connection of any program holds the database in write-ahead
// mode (DbWriteAheadFiles::held: a lock on the index), or is writing to it
// (the reserved lock on the database file, read through SQLite's own file
// layer, so that the locks of a connection of this program stay as they
// are). Such files are left where they are, and whatever would put another
// file at the path waits for them to come free or is refused.

#include <QString>
#include <QStringList>

namespace platform {

class DbCompanionFiles {
public:
    explicit DbCompanionFiles(const QString& databasePath);

    // "-journal", "-wal", "-shm".
    static const QStringList& suffixes();

    // The companion files at the path now, by their full paths.
    QStringList present() const;
    // A connection, of this program or another, uses the companions (none
    // does where none is present); also true where that cannot be told
    // (the database file cannot be opened to look).
    bool inUse() const;
    // Waits up to the milliseconds given, on the real clock (the other
    // program's time), for the companions to come free: true once they are.
    bool waitUntilFree(int milliseconds) const;
    // Moves each companion present into folder (made when missing, as
    // WholeFile::makeFolder makes it) as
    // name + its suffix, or, where that is taken, name + "-2" + suffix and
    // so on. *moved gets a line for the log for each file moved. False,
    // with why, when one could not be moved; those moved before stay moved.
    bool moveAside(const QString& folder, const QString& name, QStringList* moved, QString* why) const;

private:
    QString m_database;
};

} // namespace platform
