#pragma once
// The processor time that the calling thread has used since the timer was
// made: the work of what it ran, which a busy machine leaves as it is where
// it stretches the time on the wall clock. A statement stopped by a time
// limit of L has used at least L / 3 of it (DbTimeLimit); one that never
// ran, almost none.

#include "platform/Clock.h"

namespace testsupport {

class ProcessorTimer {
public:
    qint64 milliseconds() const { return (platform::Clock::threadCpuNanoseconds() - m_start) / 1000000; }

private:
    qint64 m_start = platform::Clock::threadCpuNanoseconds();
};

} // namespace testsupport
