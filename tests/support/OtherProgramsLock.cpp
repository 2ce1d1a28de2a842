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
    m_process.start(m_program, {file, QString::number(milliseconds)});
    if (!m_process.waitForReadyRead(10000) || m_process.readLine().trimmed() != "locked") {
        m_why = QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    return true;
}

bool OtherProgramsLock::waitForEnd()
{
    if (!m_process.waitForFinished(60000) || m_process.exitCode() != 0) {
        m_why = QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace testsupport
