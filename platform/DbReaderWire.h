#pragma once
// What a program and the process that reads a database file from outside
// for it (DbReaderProcess, DbReaderServer) say to each other over the
// process's standard input and output: a request, and its reply. Each goes
// as one frame: its length in 8 bytes, then its body in Qt's data stream.

#include "platform/DbError.h"
#include "platform/DbParameter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace platform {

enum class DbReaderOp : quint8 {
    Open,        // text: the file; flag: read-only; number: the busy wait; limit: the time limit
    Execute,     // text: the statement; params
    Read,        // text: the statement; params: every row, read forward
    ExecuteKept, // text: the statement; params
    Transaction,
    Commit,
    Rollback,
    SetBusyWait,  // number
    SetTimeLimit, // limit
    Outdated,     // reply.flag: the file read as it stands has changed
    Close,        // the file; the process waits for the next
};

struct DbReaderRequest {
    DbReaderOp op = DbReaderOp::Execute;
    QString text;
    bool flag = false;
    int number = 0;
    int limit = 0;
    QList<DbParameter> params;
};

struct DbReaderReply {
    bool ok = true;
    // A failure, as the reader's connection threw it.
    QString errorText;
    QString errorCause;
    DbFailure failure = DbFailure::Other;
    // The rows of a statement.
    QStringList fields;
    QList<QVector<QVariant>> rows;
    qint64 lastInsertKey = 0;
    bool flag = false; // Outdated's answer; Open's: the file stays in write-ahead mode

    // The failure thrown again on this side.
    [[noreturn]] void raise() const;
    static DbReaderReply of(const DbError& error);
};

namespace DbReaderWire {

// The size of a frame's length.
constexpr qsizetype LengthBytes = 8;

QByteArray frame(const DbReaderRequest& request);
QByteArray frame(const DbReaderReply& reply);
// The length of the body whose frame starts the data given; -1 while fewer
// than LengthBytes are there.
qint64 bodyLength(const QByteArray& data);
// A body read back; false when it is not whole.
bool read(const QByteArray& body, DbReaderRequest* request);
bool read(const QByteArray& body, DbReaderReply* reply);

} // namespace DbReaderWire

} // namespace platform
