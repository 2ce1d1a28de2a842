#pragma once
// One connection to a results database: an SQLite file or a PostgreSQL
// server, over Qt SQL. Statements take "?" parameters bound by position;
// rows come back fully read (DbRecordset). After an INSERT into a table with
// an autonumber key the connection keeps the new key, which
// lastInsertKey() and the statement "SELECT @@IDENTITY as ID" give; each
// connection keeps its own.
//
// An SQLite file is written with a rollback journal, the file and its folder
// synced at each commit: every committed row is in the file itself, so a copy of the file
// alone holds it, and no shared-memory side file is needed. A write that
// finds the database locked by another program waits the busy wait (10 s
// unless set otherwise) and then fails; on a PostgreSQL server the same wait
// is the lock timeout.
//
// A file opened read-only is only read: no journal is made beside it, nor a
// file of write-ahead mode where that can be. A file in that mode is read as
// it stands where its log holds nothing and no program has it open so, also
// in a folder that cannot be written; else through its log and the log's
// shared-memory index, which SQLite makes beside it where it is missing
// (DbWriteAheadFiles; in a folder that cannot be written, the file is then
// refused with a message that says how it can be read and what reading it
// needs). A program that opens and closes the file makes and removes those
// files at any moment: an open that fails after the choice is chosen and
// tried again, a few times, and so is a later statement that finds them
// changed (a write refused in a folder that cannot be written, outside a
// transaction), on the file opened anew. A statement on a file may be given
// a time limit (a file from outside, which may hold a view or a trigger that
// never ends): a statement that runs past it is stopped and fails.
//
// Several connections of this program may have one file open (the station's
// and a report's, the viewer's list and its reports), each keeping its locks
// on the file while it is open: an open reads the file's header through
// SQLite (DbFileReader), never through a descriptor of its own, whose close
// would drop the locks of the others.
//
// Every failure throws DbError.

#include "platform/DbDialect.h"
#include "platform/DbError.h"
#include "platform/DbParameter.h"
#include "platform/DbReaderWire.h"
#include "platform/DbRecordset.h"
#include "platform/DbRowReader.h"
#include "platform/DbTimeLimit.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

// One row that writeRows writes: a new row (key 0) with the values given,
// or the values set in the existing row of that key. Table and column names
// are the caller's own, never operator text.
namespace platform {

class DbReaderProcess;

struct DbRowWrite {
    QString table;
    QString keyColumn;
    qint64 key = 0;
    QList<std::pair<QString, DbParameter>> values; // column, value
};

// Where a PostgreSQL database is and who logs on to it.
struct DbServerAddress {
    QString host; // name, address, or a socket folder (starting with "/")
    int port = 0; // 0: the server's default
    QString database;
    QString user;
    QString password;
    int connectTimeoutSeconds = 10;
};

class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    static constexpr int DefaultBusyWaitMilliseconds = 10000;
    // How long a statement waits for a lock that another program holds;
    // taken at once by an open connection, else at the next open. A
    // statement that waited in vain throws a DbError that is locked().
    void setBusyWait(int milliseconds);

    // The time limit of a statement on a database file from outside (one the
    // user chose, an archive, the file of a report), in processor time:
    // many times what a page of a file of 1,000,000 groups sorted by lot
    // uses (1 to 1.6 s), to which a lock, a busy machine or slow storage add
    // nothing. The bound is set where the file is read, in a process of its
    // own (DbReaderProcess): the program ends that process once a statement
    // has used the limit (and a grace) of its processor time, as the system
    // counts it, however long SQLite goes without asking after the limit; and
    // its memory is capped by the system. Within that process a statement is
    // stopped sooner where SQLite asks after the limit, and what the file
    // itself would compute in one step is refused before it runs
    // (setStatementTimeLimit, DbTimeLimit).
    static constexpr int OutsideFileTimeLimitMilliseconds = 30000;
    // The limit that limitAsFileFromOutside gives from now on (tests shorten
    // it); OutsideFileTimeLimitMilliseconds until set.
    static void setOutsideFileTimeLimit(int milliseconds);
    // Limits each statement as one on a database file from outside.
    void limitAsFileFromOutside();
    // How much processor time one statement on a database file may use
    // before it is stopped (DbTimeLimit: also by the wall clock, once it has
    // used a third of it); it then throws a DbError that is overTime(). A
    // limited connection reads and makes no value longer than
    // DbTimeLimit::LongestValueBytes and uses no LIKE or GLOB pattern longer
    // than DbTimeLimit::LongestPatternBytes (refused with SQLite's error),
    // nor a view or trigger that calls a function (refused as the statement
    // that uses it is prepared), nor (at the open) a file whose table or
    // index computes what the file itself defines (a CHECK constraint, a
    // generated column, a default that is an expression, an index on an
    // expression or with a condition, a virtual table), which no results
    // database does; and SQLite's heap holds at most
    // DbTimeLimit::LargestHeapBytes, in the whole program, from then on.
    // 0, the default: no limit. Taken at once by an open connection, else at
    // the next open; a server connection has none.
    void setStatementTimeLimit(int milliseconds);

    // Opens an existing SQLite database file. A limited connection (a file
    // from outside) reads it in a process of its own (DbReaderProcess), which
    // runs each of its statements and is bounded from outside in time and
    // memory; any other connection reads it here. A missing file is never
    // created; a file that is not an SQLite database is refused, and so is,
    // for a read-write open, a file or folder that cannot be written (the
    // journal goes beside the file). Read-only opens cannot write; a file in
    // write-ahead mode is read as DbWriteAheadFiles tells.
    void openFile(const QString& path, bool readOnly);
    // Opens the file as openFile does, in this process also when the
    // connection is limited: the reading process's own connection.
    void openFileHere(const QString& path, bool readOnly);
    // The most that the rows of one statement run by execute or
    // executeKept may take (DbRecordset::valueBytes): a statement whose rows
    // take more fails overMemory(). 0, the default: no limit.
    void setRowBytesLimit(qint64 bytes) { m_rowBytesLimit = bytes; }
    qint64 rowBytesLimit() const { return m_rowBytesLimit; }
    // Opens an existing SQLite database file for writing and holds it
    // against every other program until close(): SQLite's exclusive lock,
    // kept by the connection's exclusive locking mode, taken within the busy
    // wait (a program that reads the file, writes to it or has it open in
    // write-ahead mode is waited for; one that still holds it then fails the
    // open, locked()). Under the lock a transaction that a killed program
    // left half done is undone, a log is folded into the file and the file
    // leaves write-ahead mode, and the log's shared-memory index, which no
    // program uses any more, is removed: from then until the close no other
    // program reads the file or writes to it, nothing lies beside it that a
    // connection would pair with it (but the connection's own journal), and
    // the file keeps its place, its mode and its owner. Another connection of
    // this program is kept out as well. Refused as openFile refuses.
    void holdFile(const QString& path);
    // Creates a new, empty SQLite database file and opens it; refuses a path
    // where a file already stands.
    void createFile(const QString& path);
    // Opens a PostgreSQL database; every field is passed on its own, so any
    // character may stand in the password.
    void openServer(const DbServerAddress& address);

    bool isOpen() const;
    // An SQLite file opened for writing that stays in write-ahead mode,
    // because another program has it open so: committed rows may then wait
    // in its "-wal" log rather than in the file itself.
    bool inWriteAheadMode() const { return m_writeAheadLog; }
    // The driver's own handle of the open connection (for SQLite a
    // sqlite3*), for what Qt SQL does not offer (the online backup).
    QVariant nativeHandle() const;
    // True for a read-only connection that reads its file as it stands (a
    // file in write-ahead mode with nothing in its log) once the file was
    // written or a program has it open in write-ahead mode: what it reads may
    // be wrong, and it is to be opened again. False for every other.
    bool outdated() const;
    void close();
    // The SQLite file or the server database's name.
    QString databaseName() const;

    DbBackend backend() const { return m_dialect->backend; }
    const DbDialect& dialect() const { return *m_dialect; }

    // Runs one statement. Statements that return no rows give an empty
    // recordset.
    DbRecordset execute(const QString& sql, const QList<DbParameter>& params = {});
    // Runs a statement that gives rows, to be read forward one row at a
    // time (DbRowReader) rather than all kept in a recordset: a read of many
    // rows. Not rewritten as execute rewrites statements.
    DbRowReader read(const QString& sql, const QList<DbParameter>& params = {});
    // Runs a statement with "?" parameters that is prepared at its first run
    // and kept while the connection is open, for statements run again and
    // again with other values: the rows of a reading, the queries of a
    // report for each test unit. A statement is not rewritten (no "@@IDENTITY",
    // no key read back after an INSERT).
    DbRecordset executeKept(const QString& sql, const QList<DbParameter>& params = {});

    // The first value of the statement's first row (Null without a row), such
    // as a count. The statement runs again only when the database may have
    // changed since its last run on this connection (changeMark), so the
    // value is always that of the database as it stands.
    QVariant currentValue(const QString& sql);
    // A mark of what the database holds, as this connection sees it: two
    // equal marks, taken while the connection stayed open, mean that nothing
    // was written in between, by this connection or by any other. Empty
    // inside a transaction and where the server cannot tell: nothing is then
    // taken as unchanged.
    QString changeMark();

    // Sees every statement of every connection, with its bound values, just
    // before it runs; an empty function sees none (the benchmarks run the
    // statements of a read again on their own).
    using StatementObserver =
        std::function<void(const DbConnection& connection, const QString& sql, const QList<QVariant>& values)>;
    static void setStatementObserver(StatementObserver observer);

    // The key of the row the last INSERT on this connection created (0 when none yet).
    qint64 lastInsertKey() const { return m_lastInsertKey; }

    // Writes the rows together, all or none: in one transaction on SQLite,
    // as one statement on PostgreSQL (one exchange with the server). Gives
    // the key of each row in order. Throws DbError, with nothing written,
    // when a statement fails or a row to be changed does not exist; a row
    // may be written only once in one call.
    QList<qint64> writeRows(const QList<DbRowWrite>& rows);

    void transaction();
    void commit();
    void rollback();

private:
    // How often a read-only open of a file in write-ahead mode is tried, and
    // the pause after the first failed try (longer by as much after each).
    static constexpr int WriteAheadOpenAttempts = 5;
    static constexpr int WriteAheadOpenPauseMilliseconds = 10;
    // Refuses a file that cannot be opened so (fileProblem, *writeAhead as
    // it tells) and readies the driver for the file; the first part of the
    // failure of an open of it.
    QString startFileOpen(const QString& path, bool readOnly, bool* writeAhead);
    // Opens the file in this process (openFile).
    void openHere(const QString& path, bool readOnly);
    // Runs the request in the reading process (the statement observer has
    // seen sql with the values of params); a failure that ended the process
    // closes the connection.
    DbReaderReply inReader(DbReaderOp op, const QString& sql = QString(), const QList<DbParameter>& params = {},
                           int number = 0);
    // Opens the file and reads its catalogue; choosing: a read-only open of
    // a file in write-ahead mode, read as DbWriteAheadFiles tells now.
    // False, with the cause and what made it fail, and the connection
    // closed, when it could not.
    bool connectFile(const QString& path, bool readOnly, bool choosing, QString* why, DbFailure* failure);
    // Opens the file named, choosing again and trying again as the files of
    // write-ahead mode beside it change (m_choosing); throws DbError with
    // what as the failure's first part when it cannot.
    void connectRetrying(const QString& what, bool readOnly);
    // A statement failed: on a file read through its write-ahead log whose
    // files changed under it (a refused write, outside a transaction), the
    // file is opened anew, after a pause that grows with each attempt, and
    // true tells that the statement is to be tried again; false when it
    // cannot be (another failure, the last attempt). Throws DbError when the
    // file cannot be opened again.
    bool reopenAfterWriterChange(const QSqlError& error, int attempt);
    // A file from outside whose table or index computes what the file
    // itself defines (DbSchemaCalls) is refused.
    void refuseWhatTheFileComputes();
    void openDriver(DbBackend backend);
    void requireOpen() const;
    [[noreturn]] void fail(const QString& what, const QString& why, DbFailure failure = DbFailure::Other);
    QString keyColumnOf(const QString& table);
    // A server that went away leaves a connection that only fails: it is
    // closed, so that the next open makes a new one.
    void closeIfServerGone();
    // SQLite: the journal mode the file is in ("delete", "wal", ...).
    QString journalMode();
    // Every row of the executed statement; throws its failure when a row
    // after the first cannot be read.
    DbRecordset rowsOf(QSqlQuery& query, const QString& sql);
    // Throws the failure of the statement, after closing a connection whose
    // server is gone (outside a transaction).
    [[noreturn]] void failStatement(QSqlQuery& query, const QString& sql);
    // Runs the statement text (sql as the caller gave it, for the failure)
    // forward only, after the statement observer has seen it.
    QSqlQuery run(const QString& text, const QList<DbParameter>& params, const QString& sql);
    // The statement of executeKept, prepared once and kept while the
    // connection is open.
    // nullptr where it could not be prepared: the query that failed is then
    // in *failed.
    QSqlQuery* keptStatement(const QString& sql, QSqlQuery* failed);
    // The values bound for the parameters, after the statement observer has seen them.
    QList<QVariant> observedValues(const QString& sql, const QList<DbParameter>& params) const;

    QString m_name;
    QSqlDatabase m_db;
    QString m_fileName;      // the SQLite file, as the caller named it
    QString m_readAsItStood; // the file read as it stands: its stamp at the open; else ""
    const DbDialect* m_dialect;
    qint64 m_lastInsertKey = 0;
    bool m_inTransaction = false;
    bool m_writeAheadLog = false; // an SQLite file that could not leave write-ahead mode
    bool m_choosing = false;      // read-only, in write-ahead mode: read as DbWriteAheadFiles tells
    int m_busyWaitMs = DefaultBusyWaitMilliseconds;
    // The process that reads the file of a limited connection; kept by a
    // statement running there, should an event during its wait close the
    // connection.
    std::shared_ptr<DbReaderProcess> m_reader;
    bool m_readsHere = false; // the reading process's own connection
    qint64 m_rowBytesLimit = 0;
    // Shared with the row readers of its statements.
    std::shared_ptr<DbTimeLimit> m_timeLimit = std::make_shared<DbTimeLimit>();
    QHash<QString, QString> m_keyColumns;        // table (lower case) -> key column
    static constexpr int MaxKeptStatements = 64; // all are let go when more are asked for
    QHash<QString, QSqlQuery> m_keptStatements;
    // statement -> the change mark it was run at, and its value
    QHash<QString, std::pair<QString, QVariant>> m_currentValues;
};

} // namespace platform
