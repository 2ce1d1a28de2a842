#pragma once
// The files that SQLite keeps beside a database file in write-ahead mode:
// its log ("<file>-wal", changes not yet folded into the file) and the log's
// shared-memory index ("<file>-shm"), and how a read-only connection reads
// such a file.
//
// Reading through the log takes the index. SQLite makes "-shm" where it is
// missing (it cannot in a folder that it may not write) and builds it anew
// from the log when no program has it open; it leaves it beside the file.
// A file is read as it stands, as unchanging (no log, no index, no lock, no
// file made) only where it holds every change (no log, or an empty one) and
// no program has it open in write-ahead mode: such a program may write to
// the log and fold the log into the file at any time, and a reader that took
// the file as unchanging would see neither, or pages of both (a "malformed"
// file).
//
// Whether a program has the file open in write-ahead mode: each SQLite
// connection that uses the log holds a shared lock on byte 128 of "-shm"
// (the byte of no other lock) from the moment it maps the index until it
// lets it go, and SQLite itself looks at that byte to learn whether the
// index it finds is in use. So does held(): a lock on that byte, by any
// process, is a program that has the file open. It takes no lock and so
// never stands in a writer's way. Looking needs a descriptor on "-shm", and
// closing a descriptor drops every record lock that this process holds on
// that file (they belong to the process, not the descriptor), which would
// pull the locks from under a connection of this process's own: so where
// this process has a descriptor on "-shm" already (only a connection that
// uses the log keeps one), the file is held and none is opened. Without one
// this process holds no lock on it, and fcntl(F_GETLK), which tells the
// locks of other processes, tells the rest. A "-shm" without a lock is what
// a program left that closed or ended without removing it.

#include <QString>

#include <functional>

namespace platform {

class DbWriteAheadFiles {
public:
    explicit DbWriteAheadFiles(const QString& databasePath);

    QString logPath() const { return m_database + QStringLiteral("-wal"); }
    QString indexPath() const { return m_database + QStringLiteral("-shm"); }

    // A program, this one too, has the database open in write-ahead mode;
    // also true where that cannot be told (the index cannot be looked at).
    bool held() const;

    enum class Reading {
        AsItStands, // as unchanging: nothing in the log, and no program has it open so
        ThroughLog, // through the log and its index (made beside it when missing)
        Unreadable, // the log holds changes, and no index can be made in its folder
    };
    // How a read-only connection reads the database, which is in write-ahead
    // mode, as the files stand now. Unreadable: *why says so and how it can
    // be read.
    Reading reading(QString* why) const;

    // Sees every choice of reading() as it is made, before a connection
    // opens the file with it; an empty function sees none. Tests change the
    // files there, as a program that opens or closes the database at that
    // moment would.
    using ChoiceObserver = std::function<void(const QString& database, Reading reading)>;
    static void setChoiceObserver(ChoiceObserver observer);

private:
    Reading choose(QString* why) const;

    QString m_database;
};

} // namespace platform
