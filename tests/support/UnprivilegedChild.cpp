#include "support/UnprivilegedChild.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace testsupport {

bool UnprivilegedChild::mayRun()
{
    return ::geteuid() == 0;
}

bool UnprivilegedChild::takeRights() const
{
    return ::setgroups(m_groups.size(), m_groups.data()) == 0 && ::setresgid(m_gid, m_gid, m_gid) == 0
           && ::setresuid(m_uid, m_uid, m_uid) == 0;
}

ChildOutcome UnprivilegedChild::run(const std::function<int()>& piece) const
{
    ChildOutcome outcome;
    int out[2];
    if (::pipe(out) != 0)
        return outcome;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(out[0]);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[1]);
        if (!takeRights()) {
            std::printf("cannot take the rights of user %u: %s\n", unsigned(m_uid), std::strerror(errno));
            std::fflush(stdout);
            ::_exit(125);
        }
        const int result = piece();
        std::fflush(stdout);
        ::_exit(result);
    }
    ::close(out[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0)
            outcome.output.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

} // namespace testsupport
