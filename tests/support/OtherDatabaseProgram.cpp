#include "support/OtherDatabaseProgram.h"

namespace testsupport {

namespace {

constexpr int kWaitMs = 10000;

} // namespace

OtherDatabaseProgram::OtherDatabaseProgram(const QString& program, const QString& databasePath)
{
    m_process.start(program, {databasePath});
    m_process.waitForStarted(kWaitMs);
}

OtherDatabaseProgram::~OtherDatabaseProgram()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kWaitMs))
        m_process.kill();
    m_process.waitForFinished(kWaitMs);
}

QString OtherDatabaseProgram::answer(const QString& line)
{
    m_process.write(line.toUtf8() + '\n');
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(kWaitMs))
            return QStringLiteral("no answer: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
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

} // namespace testsupport
