#pragma once
// The time limit of a statement on a database file from outside, shortened
// for one test so that a statement that never ends is stopped in a moment;
// the default again at the end of the scope.

#include "platform/DbConnection.h"

#include <QStringList>

namespace testsupport {

// The causes with which a statement past a limit of one second is stopped:
// its processor time used up, or, where the processor is shared with other
// work (a busy machine), the wall clock at 1.5 s once it has used a third of
// the limit, which may then come first. Both are the program's own, and
// either tells that the statement was stopped.
inline QStringList oneSecondStopCauses()
{
    return {QStringLiteral("the query used 1 s of processor time without coming to an end and was stopped"),
            QStringLiteral("the query ran for 1.5 s, 0.333 s of it on the processor, without coming to an end and was "
                           "stopped")};
}

class ShortTimeLimit {
public:
    explicit ShortTimeLimit(int milliseconds) { platform::DbConnection::setOutsideFileTimeLimit(milliseconds); }
    ~ShortTimeLimit()
    {
        platform::DbConnection::setOutsideFileTimeLimit(platform::DbConnection::OutsideFileTimeLimitMilliseconds);
    }
    ShortTimeLimit(const ShortTimeLimit&) = delete;
    ShortTimeLimit& operator=(const ShortTimeLimit&) = delete;
};

} // namespace testsupport
