#pragma once
// A copy of an SQLite database file that holds every transaction committed
// to it, also those that still wait in its write-ahead log, and never one
// half done.
//
// The source is opened for writing first (DbConnection): a transaction that
// a killed program left half done is undone, and a file that an earlier
// program left in write-ahead mode goes back to a single file, its log
// folded in. The copy then reads under a read transaction of its own, which
// keeps any other writer from changing the file while it is read. A file
// that still has a log (another program has it open in write-ahead mode) is
// copied page by page through SQLite's online backup, which reads through
// the log; any other file is copied as its bytes stand (WholeFile::copy,
// with its chunks and progress), and so is a file that SQLite cannot open
// as a database (a damaged file, a Jet file), which no program writes
// through SQLite. Either way the copy is written under a
// temporary name beside the target and renamed to it once whole, never
// over a file; a copy that fails or is stopped leaves nothing at target.
// A source that another program keeps locked for longer than the wait given
// is refused with a cause that says so. A copy made through the online
// backup has the source's mode from the start, as one of its bytes has.
//
// overwrite() writes another database file over the file that a connection
// holds (DbConnection::holdFile), in place: the file keeps its name, its
// mode and its owner, and a program that had it open reads the new database
// once the hold ends.

#include "platform/WholeFile.h"

#include <QString>

namespace platform {

class DbConnection;

class DbFileCopy {
public:
    // As WholeFile::copy; busyWaitMilliseconds: how long to wait for a lock
    // that another program holds on the source.
    static bool copy(const QString& source, const QString& target, const WholeFile::CopyProgress& progress,
                     int busyWaitMilliseconds, QString* error = nullptr, int* errorNumber = nullptr);
    // Writes the database of the file source over that of held's file,
    // page by page in one transaction of held: afterwards held's file holds
    // the source's database, or, where that fails (false, with SQLite's
    // words), what it held before.
    static bool overwrite(DbConnection& held, const QString& source, QString* error = nullptr);
};

} // namespace platform
