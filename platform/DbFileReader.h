#pragma once
// A file read through SQLite's own file layer (the library's default file
// system), never through a descriptor of the program's own. SQLite's record
// locks on a file belong to the process, not to a descriptor: closing any
// descriptor of the file that the process opened drops every lock the
// process holds on it, among them the shared lock that a connection in
// write-ahead mode keeps on its database for its whole life (the lock by
// which another program that closes the file learns that it is not the
// last, and leaves the log and its index in place). SQLite knows the files
// that its connections have open and keeps a descriptor of its own open,
// unused, until the locks on the file are gone. So whatever reads a file
// that a connection of this program may have open (a database file's
// header, the copy of a results file) reads it here.
//
// Any file can be read: one that is not a database is read as it stands.
// Reading takes no lock.

#include <QByteArray>
#include <QString>

#include <memory>

struct sqlite3_file;

namespace platform {

class DbFileReader {
public:
    DbFileReader();
    ~DbFileReader(); // closes the file
    DbFileReader(const DbFileReader&) = delete;
    DbFileReader& operator=(const DbFileReader&) = delete;

    // Opens the file for reading; false, with the system's error number in
    // *errorNumber, when it cannot be opened.
    bool open(const QString& path, int* errorNumber);
    bool isOpen() const { return m_open; }
    // The file's size in bytes as it stands now; -1 (with the error number)
    // when it cannot be told.
    qint64 size(int* errorNumber = nullptr);
    // Reads up to size bytes from the offset given into data: the number of
    // bytes read, fewer only at the end of the file, or -1 (with the error
    // number) when the file cannot be read.
    qint64 read(qint64 offset, char* data, qint64 size, int* errorNumber = nullptr);
    // The first bytes of the file, at most size of them; empty where it
    // cannot be read.
    QByteArray head(qint64 size);
    // Whether a connection, of any program, is writing to the database (it
    // holds SQLite's reserved lock, from its first write of a transaction
    // to the end of it); true where that cannot be told.
    bool beingWritten();
    void close();

private:
    std::unique_ptr<char[]> m_storage; // SQLite's file object
    sqlite3_file* m_file = nullptr;
    bool m_open = false;
};

} // namespace platform
