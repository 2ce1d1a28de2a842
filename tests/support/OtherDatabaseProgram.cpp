#include "support/OtherDatabaseProgram.h"

namespace testsupport {

namespace {

constexpr int kWaitMs = 10000;

} // namespace

OtherDatabaseProgram::OtherDatabaseProgram(const QString& program, const QString& databasePath, Connection connection)
{
    m_process.start(program, connection == Connection::OpensAndCloses ? QStringList{"--each", databasePath}
                                                                      : QStringList{databasePath});
    m_process.waitForStarted(kWaitMs);
}

OtherDatabaseProgram::~OtherDatabaseProgram()
{
    end();
}

void OtherDatabaseProgram::end()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kWaitMs))
        m_process.kill();
    m_process.waitForFinished(kWaitMs);
}

void OtherDatabaseProgram::kill()
{
    m_process.kill();
    m_process.waitForFinished(kWaitMs);
}

QString OtherDatabaseProgram::answer(const QString& line)
{
    m_process.write(line.toUtf8() + '\n');
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(kWaitMs))
            return QStringLiteral("no answer: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
    ++m_answered;
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString OtherDatabaseProgram::run(const QString& sql)
{
    return answer(sql);
}

QString OtherDatabaseProgram::value(const QString& sql)
{
    const QString line = answer(QLatin1Char('=') + sql);
    return line.startsWith(QLatin1Char('=')) ? line.mid(1) : line;
}

void OtherDatabaseProgram::send(const QStringList& statements)
{
    for (const QString& sql : statements)
        m_process.write(sql.toUtf8() + '\n');
    // On their way now, not at the next turn of an event loop.
    while (m_process.bytesToWrite() > 0 && m_process.waitForBytesWritten(kWaitMs)) {
    }
}

int OtherDatabaseProgram::answered()
{
    m_process.waitForReadyRead(0);
    while (m_process.canReadLine()) {
        m_answersToSent << QString::fromUtf8(m_process.readLine()).trimmed();
        ++m_answered;
    }
    return m_answered;
}

QStringList OtherDatabaseProgram::answers()
{
    answered();
    return m_answersToSent;
}

} // namespace testsupport
