#include "platform/DbReaderProcess.h"

#include "platform/DbReaderServer.h"
#include "platform/DbRecordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace platform {

namespace {

// How long one wait for the process's output lasts before the windows are
// painted and the bounds looked at again.
constexpr int TurnMilliseconds = 20;
// How long the process may take to start and answer its first request
// before it is taken for one that cannot serve.
constexpr int StartMilliseconds = 30000;
// What a reply holds beside its values (its fields' names, its counts): the
// values themselves are bounded where they are read (DbRecordset::valueBytes).
constexpr qint64 HeadBytes = qint64(1) << 20;

QString megabytes(qint64 bytes)
{
    return QString::number(bytes >> 20);
}

} // namespace

DbReaderProcess::~DbReaderProcess()
{
    close();
}

std::vector<std::unique_ptr<QProcess>>& DbReaderProcess::idle()
{
    // Never destroyed: a process still waiting as the program ends ends with
    // it (its input closes, and the system ends it with its parent).
    static auto* readers = new std::vector<std::unique_ptr<QProcess>>;
    return *readers;
}

void DbReaderProcess::end(QProcess& process)
{
    process.kill();
    process.waitForFinished(-1);
}

void DbReaderProcess::close()
{
    if (!isOpen()) {
        m_process.reset();
        return;
    }
    if (m_calling) { // an event during a statement's wait: the wait ends with the process
        m_process->kill();
        return;
    }
    DbReaderRequest request;
    request.op = DbReaderOp::Close;
    try {
        call(request);
    } catch (const DbError&) {
    }
    std::unique_ptr<QProcess> process = std::move(m_process);
    if (process->state() == QProcess::Running && idle().size() < size_t(IdleReaders))
        idle().push_back(std::move(process));
    else
        end(*process);
}

std::unique_ptr<QProcess> DbReaderProcess::start(QString* why)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    process->setArguments({QString::fromLatin1(DbReaderServer::ReaderSwitch)});
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setChildProcessModifier([] {
        // Between fork and exec: only calls that are safe there.
        const rlimit memory{rlim_t(MemoryBytes), rlim_t(MemoryBytes)};
        ::setrlimit(RLIMIT_AS, &memory);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process->start(QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!process->waitForStarted(StartMilliseconds)) {
        *why = process->errorString();
        return nullptr;
    }
    return process;
}

bool DbReaderProcess::open(const QString& path, bool readOnly, int busyWaitMilliseconds, int timeLimitMilliseconds)
{
    close();
    m_timeLimitMs = timeLimitMilliseconds;
    while (!idle().empty() && !m_process) {
        m_process = std::move(idle().back());
        idle().pop_back();
        if (m_process->state() != QProcess::Running)
            m_process.reset();
    }
    QString why;
    if (!m_process)
        m_process = start(&why);
    if (!m_process)
        throw DbError(DbError::cannotOpen(path),
                      QStringLiteral("the reader of database files from outside could not be started (%1)").arg(why));
    DbReaderRequest request;
    request.op = DbReaderOp::Open;
    request.text = path;
    request.flag = readOnly;
    request.number = busyWaitMilliseconds;
    request.limit = timeLimitMilliseconds;
    try {
        return call(request).flag;
    } catch (const DbError&) {
        close();
        throw;
    }
}

void DbReaderProcess::setTimeLimit(int milliseconds)
{
    DbReaderRequest request;
    request.op = DbReaderOp::SetTimeLimit;
    request.limit = milliseconds;
    call(request);
    m_timeLimitMs = milliseconds;
}

qint64 DbReaderProcess::processorMilliseconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process->processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the program's name, which ends with the last ')':
    // state is the first, utime the 12th, stime the 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    static const long ticks = ::sysconf(_SC_CLK_TCK);
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / (ticks > 0 ? ticks : 100);
}

void DbReaderProcess::stop(const QString& what, const QString& cause, DbFailure failure)
{
    end(*m_process);
    throw DbError(what, cause, failure);
}

DbReaderReply DbReaderProcess::call(const DbReaderRequest& request)
{
    const QString what =
        request.op == DbReaderOp::Open ? DbError::cannotOpen(request.text) : DbError::statementFailed(request.text);
    if (!isOpen())
        throw DbError(QStringLiteral("The database connection is closed"));
    if (m_calling) // from an event that a wait of this connection ran
        throw DbError(what, QStringLiteral("the connection is still running another statement"));
    m_calling = true;
    struct Calling {
        bool& calling;
        ~Calling() { calling = false; }
    } calling{m_calling};

    QProcess& process = *m_process;
    process.write(DbReaderWire::frame(request));
    QElapsedTimer wall;
    wall.start();
    const qint64 cpuAtStart = processorMilliseconds();
    QByteArray data;
    qint64 length = -1;
    const bool events = QCoreApplication::instance() != nullptr;
    QElapsedTimer turn;
    turn.start();
    while (length < 0 || data.size() < DbReaderWire::LengthBytes + length) {
        if (process.bytesToWrite() > 0)
            process.waitForBytesWritten(TurnMilliseconds);
        else if (process.bytesAvailable() == 0)
            process.waitForReadyRead(TurnMilliseconds);
        data += process.readAll();
        if (length < 0)
            length = DbReaderWire::bodyLength(data);
        if (length > ReplyBytes + HeadBytes || data.size() > DbReaderWire::LengthBytes + ReplyBytes + HeadBytes)
            stop(what, DbRecordset::overLimitCause(ReplyBytes), DbFailure::OverMemory);
        if (process.state() != QProcess::Running && process.bytesAvailable() == 0
            && (length < 0 || data.size() < DbReaderWire::LengthBytes + length))
            stop(what,
                 QStringLiteral("the reading of the file ended before it answered; a database file from outside is "
                                "read in at most %1 MB of memory")
                     .arg(megabytes(MemoryBytes)),
                 DbFailure::OverMemory);
        if (turn.elapsed() < TurnMilliseconds)
            continue; // the bounds and the windows at each turn only
        turn.restart();
        if (m_timeLimitMs > 0 && cpuAtStart >= 0) {
            const qint64 cpu = processorMilliseconds() - cpuAtStart;
            if (cpu >= m_timeLimitMs + GraceMilliseconds)
                stop(what, DbTimeLimit::processorTimeCause(cpu), DbFailure::OverTime);
            if (cpu >= m_timeLimitMs / 3 && wall.elapsed() >= m_timeLimitMs * 3 / 2 + GraceMilliseconds)
                stop(what, DbTimeLimit::wallClockCause(wall.elapsed(), cpu), DbFailure::OverTime);
        }
        if (events)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                            | QEventLoop::X11ExcludeTimers);
    }
    DbReaderReply reply;
    if (!DbReaderWire::read(data.mid(DbReaderWire::LengthBytes, length), &reply))
        stop(what, QStringLiteral("the reader of database files from outside gave an answer that cannot be read"),
             DbFailure::Other);
    if (!reply.ok)
        reply.raise();
    return reply;
}

} // namespace platform
