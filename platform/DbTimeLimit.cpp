#include "platform/DbTimeLimit.h"

#include "platform/Clock.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <limits>

namespace platform {

namespace {

// SQLite asks after this many steps of a statement: a few microseconds of
// its usual work, against a look at the wall clock (some tens of
// nanoseconds). So few, because one step may work on a value of the longest
// length (a tenth of a second, say): the steps between two looks stay
// short however a file from outside packs them.
constexpr int kStepsBetweenChecks = 100;

// Functions whose one step compares every place of one text with another:
// over two texts of the longest length, hours without a check between.
const char* const kLongStepFunctions[] = {"instr", "replace", "trim", "ltrim", "rtrim", "like", "glob"};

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
    if (limited) {
        // The whole program's: SQLite's heap is one for every connection.
        // Set once, never raised or lifted while a limited connection may
        // be open.
        const sqlite3_int64 heap = sqlite3_hard_heap_limit64(-1);
        if (heap == 0 || heap > LargestHeapBytes)
            sqlite3_hard_heap_limit64(LargestHeapBytes);
        sqlite3_progress_handler(connection, kStepsBetweenChecks, &DbTimeLimit::check, this);
        sqlite3_set_authorizer(connection, &DbTimeLimit::authorize, this);
    } else {
        sqlite3_progress_handler(connection, 0, nullptr, nullptr);
        sqlite3_set_authorizer(connection, nullptr, nullptr);
    }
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
    if (m_stop == Stop::Refused && longStepFunctions().contains(m_refusedFunction))
        return longStepRefusal(QStringLiteral("the query"), m_refusedFunction);
    if (m_stop == Stop::Refused)
        return QStringLiteral("the query calls %1() in the file's own view or trigger %2, which no results database "
                              "has, and was refused")
            .arg(m_refusedFunction, m_refusedIn);
    if (m_stop == Stop::WallClock)
        return wallClockCause(m_milliseconds * 3 / 2, m_milliseconds / 3);
    return processorTimeCause(m_milliseconds);
}

QString DbTimeLimit::processorTimeCause(qint64 cpuMilliseconds)
{
    return QStringLiteral("the query used %1 s of processor time without coming to an end and was stopped")
        .arg(seconds(cpuMilliseconds));
}

QString DbTimeLimit::wallClockCause(qint64 wallMilliseconds, qint64 cpuMilliseconds)
{
    return QStringLiteral("the query ran for %1 s, %2 s of it on the processor, without coming to an end and was "
                          "stopped")
        .arg(seconds(wallMilliseconds), seconds(cpuMilliseconds));
}

const QStringList& DbTimeLimit::longStepFunctions()
{
    static const QStringList functions = [] {
        QStringList names;
        for (const char* function : kLongStepFunctions)
            names << QString::fromLatin1(function);
        return names;
    }();
    return functions;
}

QString DbTimeLimit::longStepRefusal(const QString& caller, const QString& function)
{
    return QStringLiteral("%1 calls %2(), whose single step over long texts can run for hours, and was refused")
        .arg(caller, function);
}

int DbTimeLimit::check(void* limit)
{
    auto* self = static_cast<DbTimeLimit*>(limit);
    if (self->m_stop == Stop::None && self->m_milliseconds > 0) {
        const Work& w = self->m_running;
        constexpr qint64 kNanosecondsPerMillisecond = 1000000;
        const qint64 wall = (Clock::realNanoseconds() - w.wallAtStart - w.between) / kNanosecondsPerMillisecond;
        // The thread's processor time is never more than the time on the
        // wall clock, and costs more to read: it is read once the wall
        // clock has reached the limit.
        if (wall >= self->m_milliseconds) {
            const qint64 cpu = (Clock::threadCpuNanoseconds() - w.cpuAtStart - w.between) / kNanosecondsPerMillisecond;
            if (cpu >= self->m_milliseconds)
                self->m_stop = Stop::ProcessorTime;
            else if (wall >= qint64(self->m_milliseconds) * 3 / 2 && cpu >= self->m_milliseconds / 3)
                self->m_stop = Stop::WallClock;
        }
    }
    return self->stopped() ? 1 : 0;
}

int DbTimeLimit::authorize(void* limit, int action, const char*, const char* name, const char*, const char* view)
{
    // Only in a view or trigger of the file: the statements themselves are
    // the programs' own, and SQLite's (a column renamed by the revision-10
    // repair runs LIKEs of its own). There no function is admitted: one call
    // may be a step of any length. The statement fails to prepare at the
    // first function refused, which is the one told.
    if (action != SQLITE_FUNCTION || !name || !view)
        return SQLITE_OK;
    auto* self = static_cast<DbTimeLimit*>(limit);
    if (self->m_stop != Stop::Refused) {
        self->m_stop = Stop::Refused;
        self->m_refusedFunction = QString::fromUtf8(name).toLower();
        self->m_refusedIn = QString::fromUtf8(view);
    }
    return SQLITE_DENY;
}

} // namespace platform
