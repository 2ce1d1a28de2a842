#pragma once
// The time limit of a statement on a database file from outside, shortened
// for one test so that a statement that never ends is stopped in a moment;
// the default again at the end of the scope.

#include "platform/DbConnection.h"

namespace testsupport {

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
