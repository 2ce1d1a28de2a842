#pragma once
// How much one statement on an SQLite connection may do. The measure is the
// statement's own work: the processor time that the thread uses in its
// steps, to which a wait for another program's lock, for a slow disk or for
// a turn on a busy processor adds nothing. So a statement that never ends
// (a view or a trigger of a database file from outside that counts for
// ever) is stopped, and a sound one is not, however large its file, busy
// the machine, slow the storage or long the lock.
//
// A statement is stopped once its steps have used the limit in processor
// time, or once they have run one and a half times the limit on the wall
// clock after using a third of it in processor time (a machine so busy that
// the statement gets little of a processor: it is still its own work that
// holds the thread). SQLite asks the limit every hundred steps of a
// statement where it may (below); the statement then fails, and stopped() tells that the limit
// was the cause. A statement whose rows are read one at a time counts the
// work of its own steps only, not what runs between them (other statements,
// the caller's work with the rows): the time between them is taken off
// (its processor time is at most its wall-clock time, which is all that is
// measured between rows, so a sound statement is never stopped sooner).
// Processor and wall-clock time are real, also where the Clock runs in
// virtual time: a statement holds the one thread however the Clock counts.
//
// SQLite asks between its steps only, and only where a statement loops (at
// each row it reads or writes, at each turn of a recursive query): what it
// computes in one row is one step, however many calls it makes side by
// side. So a limited connection runs nothing that a file from outside
// defines to be computed in a row, beyond what the statement itself asks:
// - a view or trigger of the file may call no function at all: a
//   statement that would call one is refused as it is prepared, before it
//   runs (no view or trigger of a results database calls one);
// - a file whose table or index computes as a row is written or read (a
//   CHECK constraint, a generated column, a default that is an expression,
//   an index on an expression or with a condition, a virtual table) is
//   refused at its open, before anything else runs on it (DbConnection,
//   from what DbSchemaCalls reads): a results database computes nothing so.
// What is left in one step is the statement's own work and the operators
// of a view or trigger, each at most linear in a value of the longest
// length: no text or blob is longer than LongestValueBytes, no LIKE or GLOB
// pattern longer than LongestPatternBytes. And whatever one statement
// holds at once, SQLite's heap holds no more than LargestHeapBytes: a
// statement that needs more fails with SQLite's "out of memory", and the
// memory it held is given back.
//
// All of this is asked inside SQLite. What a file from outside would make
// SQLite do beyond it (a step that never asks, memory outside its heap) is
// bounded from outside, by the process that reads such a file
// (DbReaderProcess).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace platform {

class DbTimeLimit {
public:
    // The longest text or blob a limited connection reads or makes: a note
    // of 100 million characters, far beyond the longest a station stores.
    static constexpr int LongestValueBytes = 100000000;
    // The longest LIKE or GLOB pattern: no statement of the programs uses
    // one, SQLite's own take fewer than 20 bytes. One LIKE of such a pattern
    // over the longest text takes some seconds; one of the default longest
    // pattern (50,000 bytes) hours.
    static constexpr int LongestPatternBytes = 32;
    // The most SQLite's heap holds at once, set for the whole program as the
    // first limited connection is watched: ten values of the longest length,
    // and many times what the station's own statements and a page of a file
    // of 1,000,000 groups sorted by lot need.
    static constexpr qint64 LargestHeapBytes = qint64(1) << 30;

    // Where a statement read one row at a time stands between its steps.
    struct Work {
        qint64 cpuAtStart = 0;  // the thread's processor time as the statement started, ns
        qint64 wallAtStart = 0; // the real time as it started, ns
        qint64 between = 0;     // the real time between its steps so far, ns
        qint64 pausedAt = 0;    // the real time its last step ended, ns
    };

    // milliseconds of processor time: 0 for no limit.
    explicit DbTimeLimit(int milliseconds = 0) : m_milliseconds(milliseconds) {}
    DbTimeLimit(const DbTimeLimit&) = delete;
    DbTimeLimit& operator=(const DbTimeLimit&) = delete;

    int milliseconds() const { return m_milliseconds; }
    // A new limit for the statements from now on (watch again to apply it to
    // an open connection).
    void setMilliseconds(int milliseconds) { m_milliseconds = milliseconds; }

    // Checks every statement of the open SQLite connection from now on,
    // bounds its values and patterns, refuses the functions of the file's
    // views and triggers, and bounds SQLite's heap (LargestHeapBytes); or
    // none of these, but the heap's bound, when there is no limit. The
    // limit must outlive the connection's handle. Does nothing for another
    // back end.
    void watch(const QSqlDatabase& db);

    // A statement starts: no work yet, its first step runs from now.
    void start();
    // A statement read one row at a time steps again, from where it stood.
    void resume(const Work& work);
    // The step that ran ended: where the statement stands.
    Work pause() const;

    // The statement was stopped by the limit, or refused before it ran.
    bool stopped() const { return m_stop != Stop::None; }
    // Why it failed: "the query used 30 s of processor time without coming
    // to an end and was stopped".
    QString cause() const;
    // The causes of a statement stopped by its processor time, and by the
    // wall clock (DbReaderProcess stops one so too).
    static QString processorTimeCause(qint64 cpuMilliseconds);
    static QString wallClockCause(qint64 wallMilliseconds, qint64 cpuMilliseconds);

    // The functions whose one step compares every place of one text with
    // another, in lower case: instr, replace, trim, ltrim, rtrim, like, glob.
    // A view or trigger that calls one, or a table or index that computes
    // with one, is told as refused for it.
    static const QStringList& longStepFunctions();
    // Why what calls one was refused: "<caller> calls instr(), whose single
    // step over long texts can run for hours, and was refused".
    static QString longStepRefusal(const QString& caller, const QString& function);

private:
    enum class Stop { None, ProcessorTime, WallClock, Refused };

    static int check(void* limit);
    static int authorize(void* limit, int action, const char* table, const char* name, const char* database,
                         const char* view);

    int m_milliseconds = 0;
    Work m_running; // of the statement whose step runs
    Stop m_stop = Stop::None;
    QString m_refusedFunction; // of a statement refused before it ran, in lower case
    QString m_refusedIn;       // the view or trigger that calls it
};

} // namespace platform
