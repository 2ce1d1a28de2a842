#include "platform/DbTimeLimit.h"

#include "platform/Clock.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <limits>

namespace platform {

namespace {

// SQLite asks after this many steps of a statement: some tens of
// microseconds of its work, against a look at two clocks (a fraction of a
// microsecond).
constexpr int kStepsBetweenChecks = 1000;

QString seconds(qint64 milliseconds)
{
    return QString::number(milliseconds / 1000.0, 'g', 3);
}

} // namespace

void DbTimeLimit::watch(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        return;
    const bool limited = m_milliseconds > 0;
    // Without a limit, SQLite's own (a value beyond any limit is cut to it).
    constexpr int kSQLiteOwn = std::numeric_limits<int>::max();
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, limited ? LongestValueBytes : kSQLiteOwn);
    sqlite3_limit(connection, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, limited ? LongestPatternBytes : kSQLiteOwn);
    if (limited)
        sqlite3_progress_handler(connection, kStepsBetweenChecks, &DbTimeLimit::check, this);
    else
        sqlite3_progress_handler(connection, 0, nullptr, nullptr);
}

void DbTimeLimit::start()
{
    m_stop = Stop::None;
    if (m_milliseconds > 0)
        m_running = {Clock::threadCpuNanoseconds(), Clock::realNanoseconds(), 0, 0};
}

void DbTimeLimit::resume(const Work& work)
{
    m_stop = Stop::None;
    m_running = work;
    if (m_milliseconds > 0 && work.pausedAt > 0)
        m_running.between += Clock::realNanoseconds() - work.pausedAt;
}

DbTimeLimit::Work DbTimeLimit::pause() const
{
    Work work = m_running;
    if (m_milliseconds > 0)
        work.pausedAt = Clock::realNanoseconds();
    return work;
}

QString DbTimeLimit::cause() const
{
    if (m_stop == Stop::WallClock)
        return QStringLiteral("the query ran for %1 s, %2 s of it on the processor, without coming to an end and was "
                              "stopped")
            .arg(seconds(m_milliseconds * 3 / 2), seconds(m_milliseconds / 3));
    return QStringLiteral("the query used %1 s of processor time without coming to an end and was stopped")
        .arg(seconds(m_milliseconds));
}

int DbTimeLimit::check(void* limit)
{
    auto* self = static_cast<DbTimeLimit*>(limit);
    if (self->m_stop == Stop::None && self->m_milliseconds > 0) {
        const Work& w = self->m_running;
        constexpr qint64 kNanosecondsPerMillisecond = 1000000;
        const qint64 wall = (Clock::realNanoseconds() - w.wallAtStart - w.between) / kNanosecondsPerMillisecond;
        const qint64 cpu = (Clock::threadCpuNanoseconds() - w.cpuAtStart - w.between) / kNanosecondsPerMillisecond;
        if (cpu >= self->m_milliseconds)
            self->m_stop = Stop::ProcessorTime;
        else if (wall >= qint64(self->m_milliseconds) * 3 / 2 && cpu >= self->m_milliseconds / 3)
            self->m_stop = Stop::WallClock;
    }
    return self->stopped() ? 1 : 0;
}

} // namespace platform
