#pragma once
// What other programs do with an SQLite database file now, as the system
// tells it, for the words that tell the operator who holds the file: one
// has it open in write-ahead mode (DbWriteAheadFiles::held), one is writing
// to it or holds it locked for writing (SQLite's reserved or exclusive
// lock), or one is reading it in rollback mode (SQLite's shared lock). The
// locks of the database file are read from the system's table of locks
// (/proc/locks), which needs no descriptor of the file: closing one would
// drop the locks that this program's own connections hold on it. Locks of
// this program are not counted. Nothing is locked or changed.

#include <QString>

namespace platform {

class DbFileHolders {
public:
    enum class Use {
        None,       // no other program holds it, or it cannot be told
        Reading,    // a shared lock: a read in rollback mode
        Writing,    // a reserved or exclusive lock: a write, or a lock taken to write
        WriteAhead, // the file is open in write-ahead mode
    };

    // The strongest use that the files' locks show now.
    static Use of(const QString& databasePath);
};

} // namespace platform
