#pragma once
// Files read and written whole, so that a failing disk never costs what is
// already stored.
//
// save() puts the bytes into a new file beside the target, writes them all,
// flushes them to the disk and closes the file, checking every step, and only
// then lets the new file take the target's place (one rename). When any step
// fails (a full disk, a medium that reports an error at flush or close, a
// folder that cannot be written) the target stays exactly as it was, the new
// file is removed, and the cause comes back as text for the log or the
// operator. A target that exists but may not be written is refused as a
// whole, as is a folder in the target's place. The new file takes the old
// one's permission bits, and its owner and group where the system lets the
// program set them (the owner needs the right to give files away, the group
// only membership of it); what it could not keep does not fail the save but
// is told to the notice sink, naming the file. A file that the save creates
// gets the default mode
// (0666 less the umask) or, when the caller asks, its owner's alone (0600)
// from the start. A symbolic link is followed to the file it names. The new
// file is named after the target with a random ending, the name cut short
// where need be, so that every name the file system takes can be saved.
//
// A file or folder made beside others gives its group what its folder gives
// the group: a copy has the mode of its source, a folder the group's part of
// its parent's mode (makeFolder).
//
// keepAccess() gives a file made anew to take the place of another (before
// it takes it) what a save gives its new file: the other's mode, owner and
// group, as far as the system lets.
//
// read() reads a file in one go and tells a missing file (nothing at the
// path) from one that is there but cannot be read (no permission, a folder,
// a read error).
//
// copy() copies a file of any size chunk by chunk in the same way: into a
// new file beside the target, flushed and closed, then renamed to the target,
// which must not exist yet; the caller hears of every chunk. It reads the
// source through SQLite (DbFileReader), so that a copy of a results file
// leaves the locks of a connection that has it open as they are. move()
// renames a file, or where source and target lie on different file systems
// copies it whole and only then removes the source. Neither ever replaces a
// file.
//
// Tests make single steps fail with SimulatedFault, as a full disk or a
// broken medium would.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class WholeFile {
public:
    enum class ReadResult { Read, Missing, Failed };

    // Reads the file into *bytes. On Missing or Failed *bytes is emptied and
    // *error (when given) holds the cause.
    static ReadResult read(const QString& path, QByteArray* bytes, QString* error = nullptr);

    // Who may read and write a file that a save creates.
    enum class NewFileAccess { Default, OwnerOnly };

    // Replaces the file with the bytes (creating it when missing, with the
    // access given). False, with the cause in *error, when the file could
    // not be replaced; the old file is then untouched.
    static bool save(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                     NewFileAccess newFile = NewFileAccess::Default);

    // Where the lines go that tell what a save that succeeded could not keep
    // of the old file: the program's log, set by the program. Without a sink
    // (nullptr, the start) they go to the standard error output.
    using NoticeSink = void (*)(const QString& line);
    static void setNoticeSink(NoticeSink sink);

    // Gives made, a new file of the program's that is to take the place of
    // replaced, the mode of replaced, and its owner and group where the
    // system lets the program set them, as save() does. Returns what it
    // could not keep as a line for the log that names replaced, or "" when
    // it kept everything or nothing is at replaced (made keeps its own).
    // made is reached by its name and never opened, so a database
    // connection that holds it keeps its locks.
    static QString keepAccess(const QString& replaced, const QString& made);

    // A name for a new file in the folder of path, free at the time of
    // asking: "." + path's file name + a random ending. "" (with the cause
    // in *error) when no file can be made there.
    static QString freeNameBeside(const QString& path, QString* error);
    // The first of stem, stem + "-2", stem + "-3", ... to which none of the
    // endings gives a name that is taken (a file, a folder or a link) at
    // the time of asking.
    static QString freeStem(const QString& stem, const QStringList& endings);

    // Makes the folder, and those above it that are missing, each giving
    // its group what the folder it is made in gives the group (so that a
    // folder that a bench's operators share passes their right to write on
    // to a folder made in it), the rest of its mode as the file-creation
    // mask leaves it. Folders that exist are left as they are. False, with
    // the cause, when the folder is not there afterwards.
    static bool makeFolder(const QString& path, QString* error = nullptr);

    // Bytes copied so far, and the size of the whole file; false stops the
    // copy.
    using CopyProgress = std::function<bool(qint64 copied, qint64 total)>;

    // Copies source to target (which must not exist), telling progress at
    // the start and after every chunk. False, with the cause in *error (and
    // the system's number of it in *errorNumber), when the copy could not be
    // made whole or progress stopped it; nothing is then left at target.
    static bool copy(const QString& source, const QString& target, const CopyProgress& progress,
                     QString* error = nullptr, int* errorNumber = nullptr);
    // Moves source to target (which must not exist). False, with the cause
    // in *error, when it could not; source is then where it was.
    static bool move(const QString& source, const QString& target, QString* error = nullptr);

    // The steps at which a test can make a read or a save fail.
    enum class Step { Open, Read, Create, Write, Sync, Close, Rename };

    // For the life of the object, every call of the step on a path that ends
    // with pathEnd (every path when empty) fails with the system error
    // number given (ENOSPC, EIO, EACCES, ...); with times given, only that
    // many calls fail. A copy opens and reads its source, and creates,
    // writes, syncs, closes and renames to its target; a move renames to its
    // target. One fault at a time.
    class SimulatedFault {
    public:
        SimulatedFault(Step step, int errorNumber, const QString& pathEnd = QString(), int times = -1);
        ~SimulatedFault();
        SimulatedFault(const SimulatedFault&) = delete;
        SimulatedFault& operator=(const SimulatedFault&) = delete;
    };
};

} // namespace platform
