#pragma once
// A database file from outside (one the user chose, an archive, the file of
// a report) is read in a process of its own (DbReaderServer: this program
// file started again), which the program bounds from outside, whatever the
// file holds:
// - its memory, by the system: the process may map at most MemoryBytes (its
//   address space), so a statement that would take more fails there, or
//   ends the process, and never this program's memory; and this program
//   takes at most ReplyBytes of rows from it for one statement;
// - its time, by this program: the processor time that the process uses
//   for one statement, read from the system as it runs, may pass the
//   statement's time limit by Grace at most, and its wall-clock time one and
//   a half times the limit (and Grace) once it has used a third of it (a
//   machine so busy that the reading gets little of a processor); past
//   either, the process is ended. Its own connection stops most such
//   statements sooner (DbTimeLimit), with a cause that names what it was;
//   this bound holds also where SQLite does not ask after the limit (one
//   step that computes for minutes).
// A statement ended so fails overTime() or overMemory(), and the connection
// is closed. A reading process whose connection closed cleanly waits, its
// file closed and its memory given back, for the next file that this program
// opens so (at most IdleReaders of them), so that a file is not read slower
// for the process than it was before. While a statement runs, this program's windows are painted and
// its posted events run, but no timer, input or socket of its own: nothing
// else of the program runs into the half-done statement.

#include "platform/DbReaderWire.h"
#include "platform/DbTimeLimit.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

namespace platform {

class DbReaderProcess {
public:
    // The address space of the reading process: SQLite's heap
    // (DbTimeLimit::LargestHeapBytes) and a statement's rows as they go out.
    static constexpr qint64 MemoryBytes = qint64(1280) << 20;
    // The most that one statement's rows may take as they come in: a value
    // of the longest length (DbTimeLimit::LongestValueBytes) as text of two
    // bytes a character, and the rest of its row; thousands of times a page
    // of 1,000 groups.
    static constexpr qint64 ReplyBytes = 2 * qint64(DbTimeLimit::LongestValueBytes) + (qint64(64) << 20);
    // How much more processor or wall-clock time than its limit a statement
    // may take before the process is ended.
    static constexpr int GraceMilliseconds = 2000;
    // How many reading processes at most wait for the next file.
    static constexpr int IdleReaders = 2;

    DbReaderProcess() = default;
    ~DbReaderProcess();
    DbReaderProcess(const DbReaderProcess&) = delete;
    DbReaderProcess& operator=(const DbReaderProcess&) = delete;

    // Starts the process and opens the file there, as DbConnection::openFile
    // does; throws DbError as that does, or when the process cannot start.
    // True when the file stays in write-ahead mode (DbConnection::inWriteAheadMode).
    bool open(const QString& path, bool readOnly, int busyWaitMilliseconds, int timeLimitMilliseconds);
    bool isOpen() const { return m_process && m_process->state() == QProcess::Running; }
    // Runs the request there and gives its reply; throws the request's
    // DbError, or one that tells why the process gave none (and is ended).
    DbReaderReply call(const DbReaderRequest& request);
    // The time limit of each statement from now on.
    void setTimeLimit(int milliseconds);
    void close();

private:
    // Ends the process and throws why: what: cause.
    [[noreturn]] void stop(const QString& what, const QString& cause, DbFailure failure);
    // The processor time the process has used, in ms; -1 where it cannot be read.
    qint64 processorMilliseconds() const;
    // A new reading process, started.
    static std::unique_ptr<QProcess> start(QString* why);
    // The reading processes that wait for a file.
    static std::vector<std::unique_ptr<QProcess>>& idle();
    static void end(QProcess& process);

    std::unique_ptr<QProcess> m_process;
    int m_timeLimitMs = 0;
    bool m_calling = false;
};

} // namespace platform
