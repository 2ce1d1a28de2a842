#pragma once
// Runs a piece of a test as an operator's program runs: in a child process
// that gave up root's rights for the user, group and further groups given.
// The child's standard output and its exit code (the piece's result) come
// back. Only root may do this; a test asks mayRun() and skips without it.

#include <QByteArray>

#include <sys/types.h>

#include <functional>
#include <vector>

namespace testsupport {

struct ChildOutcome {
    int exitCode = -1; // -1: the child did not end by itself
    QByteArray output; // what it wrote to its standard output
};

class UnprivilegedChild {
public:
    UnprivilegedChild(uid_t uid, gid_t gid, std::vector<gid_t> groups = {})
        : m_uid(uid), m_gid(gid), m_groups(std::move(groups))
    {
    }

    // Whether this process may give up its rights for another user's (root).
    static bool mayRun();

    // Runs the piece in the child and waits for it. A child that could not
    // take the user's rights ends with 125 and says why in its output.
    ChildOutcome run(const std::function<int()>& piece) const;

    // Gives up this process's rights for the user's: for a program started
    // as the user, in the child process before it runs the program. False
    // (errno set) when they could not all be taken.
    bool takeRights() const;

private:
    uid_t m_uid;
    gid_t m_gid;
    std::vector<gid_t> m_groups;
};

} // namespace testsupport
