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
// holds the thread). SQLite asks the limit every thousand steps of a
// statement; the statement then fails, and stopped() tells that the limit
// was the cause. A statement whose rows are read one at a time counts the
// work of its own steps only, not what runs between them (other statements,
// the caller's work with the rows): the time between them is taken off
// (its processor time is at most its wall-clock time, which is all that is
// measured between rows, so a sound statement is never stopped sooner).
// Processor and wall-clock time are real, also where the Clock runs in
// virtual time: a statement holds the one thread however the Clock counts.
//
// SQLite asks between its steps only, so one step is kept short by SQLite's
// own limits on the connection: no text or blob is longer than
// LongestValueBytes, no LIKE or GLOB pattern longer than LongestPatternBytes.
// And a statement that calls a function whose one step compares every
// place of one text with another (instr, replace, trim with the characters
// to trim, LIKE and GLOB), hours over two long texts or some seconds for a
// short pattern, in a view or trigger of the file is refused before it runs:
// no view or trigger of a results database calls one. What a table or an
// index computes as a row is written (a CHECK constraint, a generated
// column, a default, an index's expressions or condition) is asked about
// nowhere: a file whose table or index calls such a function, which none of
// a results database does, is refused at its open (DbConnection, from what
// DbSchemaCalls reads). Every other step is at most linear in a value of
// the longest length, and SQLite asks after every hundred of them.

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

    // Checks every statement of the open SQLite connection from now on, and
    // bounds its values and patterns; or neither when there is no limit. The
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

    // The functions whose one step compares every place of one text with
    // another, in lower case: instr, replace, trim, ltrim, rtrim, like, glob.
    static QStringList longStepFunctions();
    // Why what calls one was refused: "<caller> calls instr(), whose single
    // step over long texts can run for hours, and was refused".
    static QString longStepRefusal(const QString& caller, const QString& function);

private:
    enum class Stop { None, ProcessorTime, WallClock, LongStep };

    static int check(void* limit);
    static int authorize(void* limit, int action, const char* table, const char* name, const char* database,
                         const char* view);

    int m_milliseconds = 0;
    Work m_running; // of the statement whose step runs
    Stop m_stop = Stop::None;
    QString m_refusedFunction; // of a statement refused before it ran
};

} // namespace platform
