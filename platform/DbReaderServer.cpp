#include "platform/DbReaderServer.h"

#include "platform/Clock.h"
#include "platform/DbConnection.h"
#include "platform/DbReaderProcess.h"
#include "platform/DbReaderWire.h"

#include <QCoreApplication>

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace platform {

namespace {

// Reads exactly size bytes; false at the end of the input.
bool readAll(int fd, char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::read(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

bool writeAll(int fd, const QByteArray& data)
{
    const char* at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}

DbReaderReply rowsReply(const DbRecordset& rows, qint64 lastInsertKey)
{
    DbReaderReply reply;
    reply.fields = rows.fields();
    reply.rows = rows.rows();
    reply.lastInsertKey = lastInsertKey;
    return reply;
}

// A statement that this process had not the memory to run or to answer.
DbReaderReply outOfMemory(const DbReaderRequest& request)
{
    return DbReaderReply::of(
        DbError(DbError::statementFailed(request.text), DbError::outOfMemoryCause(), DbFailure::OverMemory));
}

DbReaderReply answer(DbConnection& db, const DbReaderRequest& request)
{
    DbReaderReply reply;
    switch (request.op) {
    case DbReaderOp::Open:
        db.setBusyWait(request.number);
        db.setStatementTimeLimit(request.limit);
        db.openFileHere(request.text, request.flag);
        reply.flag = db.inWriteAheadMode();
        break;
    case DbReaderOp::Execute: return rowsReply(db.execute(request.text, request.params), db.lastInsertKey());
    case DbReaderOp::ExecuteKept: return rowsReply(db.executeKept(request.text, request.params), db.lastInsertKey());
    case DbReaderOp::Read: {
        DbRowReader rows = db.read(request.text, request.params);
        qint64 bytes = 0;
        while (rows.next()) {
            reply.rows.append(rows.values());
            for (const QVariant& value : reply.rows.constLast())
                bytes += DbRecordset::valueBytes(value);
            if (bytes > db.rowBytesLimit())
                throw DbError(DbError::statementFailed(request.text), DbRecordset::overLimitCause(db.rowBytesLimit()),
                              DbFailure::OverMemory);
        }
        for (int i = 0; i < rows.fieldCount(); ++i)
            reply.fields << QString();
        break;
    }
    case DbReaderOp::Transaction: db.transaction(); break;
    case DbReaderOp::Commit: db.commit(); break;
    case DbReaderOp::Rollback: db.rollback(); break;
    case DbReaderOp::SetBusyWait: db.setBusyWait(request.number); break;
    case DbReaderOp::SetTimeLimit: db.setStatementTimeLimit(request.limit); break;
    case DbReaderOp::Outdated: reply.flag = db.outdated(); break;
    case DbReaderOp::Close:
        db.close();
        ::malloc_trim(0); // what the file's reading took goes back to the system
        break;
    }
    reply.lastInsertKey = db.lastInsertKey();
    return reply;
}

// A file read as it stands (in write-ahead mode, with nothing in its log) is
// read without a lock: a program that opens it, writes and closes it, and so
// folds its log into it, may change it under a statement, which then fails
// (SQLite finds its pages malformed, or a table gone). Such a statement is
// run again on the file opened anew, a little later each time, as an open
// that such a program upsets is; not one stopped by a bound, or refused for
// a lock, nor one that fails on a file that did not change.
DbReaderReply answerAgainIfOutdated(DbConnection& db, const DbReaderRequest& request, const DbReaderRequest& opened)
{
    constexpr int Attempts = 5;
    constexpr int PauseMilliseconds = 10;
    const bool statement =
        request.op == DbReaderOp::Execute || request.op == DbReaderOp::Read || request.op == DbReaderOp::ExecuteKept;
    for (int attempt = 1;; ++attempt) {
        try {
            return answer(db, request);
        } catch (const DbError& e) {
            if (!statement || e.overBound() || e.locked() || attempt == Attempts || !db.outdated())
                throw;
        }
        Clock::sleep(attempt * PauseMilliseconds);
        answer(db, opened);
    }
}

int serve()
{
    // The replies go out on a descriptor of their own; whatever else writes
    // to the standard output (a library's message) goes to the error output.
    const int in = STDIN_FILENO;
    const int out = ::dup(STDOUT_FILENO);
    if (out < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 2;
    DbConnection db;
    db.setRowBytesLimit(DbReaderProcess::ReplyBytes);
    DbReaderRequest opened; // the file's open, to be made again
    for (;;) {
        QByteArray length(DbReaderWire::LengthBytes, '\0');
        if (!readAll(in, length.data(), length.size()))
            return 0; // the program closed the connection
        QByteArray body(DbReaderWire::bodyLength(length), '\0');
        DbReaderRequest request;
        if (!readAll(in, body.data(), body.size()) || !DbReaderWire::read(body, &request))
            return 2;
        body.clear();
        if (request.op == DbReaderOp::Open)
            opened = request;
        DbReaderReply reply;
        try {
            reply = answerAgainIfOutdated(db, request, opened);
        } catch (const DbError& e) {
            reply = DbReaderReply::of(e);
        } catch (const std::bad_alloc&) {
            reply = outOfMemory(request);
        }
        QByteArray frame;
        try {
            frame = DbReaderWire::frame(reply);
        } catch (const std::bad_alloc&) {
            reply = DbReaderReply();
            frame = DbReaderWire::frame(outOfMemory(request));
        }
        reply = DbReaderReply();
        if (!writeAll(out, frame))
            return 0;
    }
}

} // namespace

std::optional<int> DbReaderServer::serveIfAsked(int argc, char** argv)
{
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::strcmp(argv[i], ReaderSwitch) == 0;
    if (!asked)
        return std::nullopt;
    QCoreApplication app(argc, argv); // Qt SQL loads its drivers through it
    return serve();
}

} // namespace platform
