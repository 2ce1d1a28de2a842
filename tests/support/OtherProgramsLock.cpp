#include "support/OtherProgramsLock.h"

namespace testsupport {

OtherProgramsLock::~OtherProgramsLock()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool OtherProgramsLock::hold(const QString& file, int milliseconds)
{
    return start({file, QString::number(milliseconds)});
}

bool OtherProgramsLock::hold(const QString& file)
{
    return start({file});
}

bool OtherProgramsLock::release()
{
    m_process.write("\n");
    m_process.waitForBytesWritten(10000);
    return waitForEnd();
}

bool OtherProgramsLock::start(const QStringList& arguments)
{
    m_process.start(m_program, arguments);
    if (!m_process.waitForReadyRead(10000) || m_process.readLine().trimmed() != "locked") {
        m_why = QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    return true;
}

bool OtherProgramsLock::waitForEnd()
{
    // (A program whose end was already seen, while this program waited for
    // something else, is not waited for again.)
    if ((m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(60000))
        || m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0) {
        m_why = QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace testsupport
