// The local database file: never created by accident, foreign files
// recognised, read-only opens, every group kept beside another program that
// has the file open in write-ahead mode, the empty database built whole or
// not at all, statements stopped at a time limit (and never for a lock), one
// step kept short, whole numbers read as stored.

#include "config/StationSettings.h"
#include "platform/Clock.h"
#include "platform/DbConnection.h"
#include "platform/DbError.h"
#include "platform/Timer.h"
#include "results/ConnectionText.h"
#include "results/EmptyDatabase.h"
#include "results/ResultsDatabase.h"
#include "support/OtherDatabaseProgram.h"
#include "support/OtherProgramsLock.h"
#include "support/QtPrinters.h"
#include "support/TempDataHome.h"
#include "support/UnprivilegedChild.h"
#include "support/WriteProtection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

using platform::DbConnection;
using platform::DbError;
using ::testing::AnyOfArray;

namespace {

class LocalDatabaseFile : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(folder()); }
    QString folder() const { return home.stationFolder(); }
    QString path(const QString& name) const { return folder() + "/" + name; }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString openError(const QString& file, bool readOnly)
    {
        platform::DbConnection c;
        try {
            c.openFile(file, readOnly);
        } catch (const platform::DbError& e) {
            return e.text();
        }
        return {};
    }

    testsupport::TempDataHome home;
};

TEST_F(LocalDatabaseFile, FilesThatAreNotDatabasesAreRecognisedAndLeftAlone)
{
    write("notes.mdb", "These are not the rows you are looking for.\n");
    write("empty.mdb", "");
    write("jet.mdb", QByteArray("\0\x01\0\0Standard Jet DB\0", 20) + QByteArray(200, '\0'));
    write("damaged.mdb", QByteArray("SQLite format 3\0", 16) + QByteArray(2000, '\x55'));
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"missing.mdb", "does not exist"},       {"notes.mdb", "not a database file"},
        {"empty.mdb", "not a database file"},    {"jet.mdb", "Jet database file"},
        {"damaged.mdb", "Cannot open database"},
    };
    for (const auto& c : cases)
        for (bool readOnly : {true, false})
            EXPECT_THAT(openError(path(c.file), readOnly).toStdString(), ::testing::HasSubstr(c.says))
                << c.file << (readOnly ? " read-only" : " read-write");
    EXPECT_FALSE(QFile::exists(path("missing.mdb")));
    QFile notes(path("notes.mdb"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "These are not the rows you are looking for.\n");
}

// A file that this user may not read is refused in the system's words,
// read-only and read-write alike.
TEST_F(LocalDatabaseFile, AFileThatCannotBeReadIsRefusedInTheSystemsWords)
{
    QTemporaryDir shelf;
    ASSERT_EQ(::chmod(QFile::encodeName(shelf.path()).constData(), 0755), 0);
    const QString secret = shelf.filePath("secret.mdb");
    ASSERT_FALSE(results::buildEmptyDatabase(secret).isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0), 0);
    const auto refusals = [&] { return QStringList{openError(secret, true), openError(secret, false)}.join('\n'); };
    const QString expected = "Cannot open database \"" + secret + "\": the file cannot be read (Permission denied)";
    if (::access(QFile::encodeName(secret).constData(), R_OK) != 0) {
        EXPECT_EQ(refusals(), expected + '\n' + expected);
        return;
    }
    if (!testsupport::UnprivilegedChild::mayRun())
        GTEST_SKIP() << "this user reads every file, and cannot run as another";
    const testsupport::ChildOutcome refused = testsupport::UnprivilegedChild(65534, 65534).run([&] {
        std::fputs(qPrintable(refusals()), stdout);
        return 0;
    });
    EXPECT_EQ(refused.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(refused.output), expected + '\n' + expected);
}

TEST_F(LocalDatabaseFile, ReadOnlyOpenCannotWrite)
{
    ASSERT_FALSE(results::buildEmptyDatabase(path("r.mdb")).isEmpty());
    platform::DbConnection c;
    c.openFile(path("r.mdb"), true);
    EXPECT_EQ(c.execute("SELECT DBRevNumber FROM Version").value(0).toInt(), 14);
    EXPECT_THROW(c.execute("UPDATE Version SET DBRevNumber=15"), platform::DbError);
    EXPECT_THROW(platform::DbConnection().createFile(path("r.mdb")), platform::DbError)
        << "an existing file is never re-created";
}

TEST_F(LocalDatabaseFile, AClosedFileHoldsEveryRowByItself)
{
    ASSERT_FALSE(results::buildEmptyDatabase(path("live.mdb")).isEmpty());
    {
        platform::DbConnection c;
        c.openFile(path("live.mdb"), false);
        c.execute("INSERT INTO TestGroups (UniqueGroupID) VALUES (5)");
    }
    // A copy of the file alone, as backups and archives make, has the row.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"live.mdb"});
    ASSERT_TRUE(QFile::copy(path("live.mdb"), path("copy.mdb")));
    platform::DbConnection copy;
    copy.openFile(path("copy.mdb"), true);
    EXPECT_EQ(copy.execute("SELECT UniqueGroupID FROM TestGroups").value(0).toInt(), 5);
}

// The station writes every run to its database: a file, or a folder for the
// journal, that cannot be written is refused at the open with the cause,
// while a read-only open (a report) still reads it.
TEST_F(LocalDatabaseFile, AFileOrFolderThatCannotBeWrittenIsRefusedForWriting)
{
    QDir().mkpath(path("shelf"));
    ASSERT_FALSE(results::buildEmptyDatabase(path("shelf/ZAMO_Results.mdb")).isEmpty());
    ASSERT_FALSE(results::buildEmptyDatabase(path("locked.mdb")).isEmpty());
    {
        ZAMO_WRITE_PROTECT(file, path("locked.mdb"));
        EXPECT_THAT(openError(path("locked.mdb"), false).toStdString(),
                    ::testing::MatchesRegex("Cannot open database \".*/locked.mdb\": the file is read-only \\(.*\\), "
                                            "and the station must write its results to it"));
        EXPECT_EQ(openError(path("locked.mdb"), true), QString());
    }
    {
        ZAMO_WRITE_PROTECT(folder, path("shelf"));
        EXPECT_THAT(openError(path("shelf/ZAMO_Results.mdb"), false).toStdString(),
                    ::testing::HasSubstr("its folder \"" + path("shelf").toStdString() + "\" cannot be written ("));
        EXPECT_EQ(openError(path("shelf/ZAMO_Results.mdb"), true), QString());
    }
    EXPECT_EQ(openError(path("locked.mdb"), false), QString()) << "writable again";
}

// A file that another program left in write-ahead mode becomes one file
// again; while that program keeps it open so, the station's rows are still
// folded into the file itself when it closes.
TEST_F(LocalDatabaseFile, AFileLeftInWriteAheadModeIsWrittenIntoItself)
{
    ASSERT_FALSE(results::buildEmptyDatabase(path("live.mdb")).isEmpty());
    const auto journalMode = [](platform::DbConnection& c) {
        return c.execute("PRAGMA journal_mode").value(0).toString();
    };
    {
        platform::DbConnection other;
        other.openFile(path("live.mdb"), false);
        other.execute("PRAGMA journal_mode = WAL");
        other.execute("SELECT COUNT(*) FROM TestGroups"); // it now reads through the log
        platform::DbConnection station;
        station.openFile(path("live.mdb"), false);
        EXPECT_EQ(journalMode(station), "wal") << "the other program still has it open";
        station.execute("INSERT INTO TestGroups (UniqueGroupID) VALUES (7)");
        station.close();
        ASSERT_TRUE(QFile::copy(path("live.mdb"), path("copy1.mdb")));
    }
    platform::DbConnection copy;
    copy.openFile(path("copy1.mdb"), true);
    EXPECT_EQ(copy.execute("SELECT UniqueGroupID FROM TestGroups").value(0).toInt(), 7);

    platform::DbConnection station;
    station.openFile(path("live.mdb"), false);
    EXPECT_EQ(journalMode(station), "delete");
    station.close();
    EXPECT_EQ(QDir(folder()).entryList({"live.mdb*"}, QDir::Files | QDir::Hidden), QStringList{"live.mdb"});
}

// The station's connection to a file that another program has open in
// write-ahead mode, and the revision check of the station's start beside it
// (a second connection of the station's own). That program closes while
// the station still has the file open: the log stays, and every group
// committed, the station's and another program's, is read by other
// programs at once and is in the file once the last program has closed it.
TEST_F(LocalDatabaseFile, EveryGroupCommittedBesideAnotherProgramInWriteAheadModeIsKept)
{
    const QString live = path("live.mdb");
    ASSERT_FALSE(results::buildEmptyDatabase(live).isEmpty());
    const auto add = [](int group) {
        return QStringLiteral("INSERT INTO TestGroups (UniqueGroupID) VALUES (%1)").arg(group);
    };
    const QString groups =
        "SELECT group_concat(UniqueGroupID, ' ') FROM (SELECT UniqueGroupID FROM TestGroups ORDER BY 1)";
    auto first = std::make_unique<testsupport::OtherDatabaseProgram>(ZAMO_DATABASE_SESSION, live);
    ASSERT_EQ(first->run("PRAGMA journal_mode = WAL"), "ok");
    ASSERT_EQ(first->run(add(1)), "ok");
    {
        platform::DbConnection station;
        station.openFile(live, false);
        EXPECT_EQ(results::ResultsDatabase::fileRevision(live), 14);
        first.reset();
        station.execute(add(2));
        {
            testsupport::OtherDatabaseProgram other(ZAMO_DATABASE_SESSION, live);
            EXPECT_EQ(other.value(groups), "1 2") << "the station's group, as another program reads it";
            ASSERT_EQ(other.run(add(3)), "ok");
        }
        station.execute(add(4));
        EXPECT_EQ(station.execute(groups).value(0).toString(), "1 2 3 4");
    }
    testsupport::OtherDatabaseProgram last(ZAMO_DATABASE_SESSION, live);
    EXPECT_EQ(last.value(groups), "1 2 3 4");
    EXPECT_EQ(QDir(folder()).entryList({"live.mdb*"}, QDir::Files | QDir::Hidden), QStringList{"live.mdb"});
}

// Uses the processor for the milliseconds given, as work of the caller's own.
void work(int milliseconds)
{
    const qint64 end = platform::Clock::threadCpuNanoseconds() + qint64(milliseconds) * 1000000;
    while (platform::Clock::threadCpuNanoseconds() < end) {
    }
}

// A statement on a connection with a time limit is stopped once its own work
// runs past it, whether its rows are read all at once or one at a time with
// other statements and the caller's own work in between (which is not the
// statement's), and says so (by the wall clock first where the processor is
// shared with other work); the connection goes on.
TEST_F(LocalDatabaseFile, AStatementPastItsTimeLimitIsStoppedAndTheConnectionGoesOn)
{
    ASSERT_FALSE(results::buildEmptyDatabase(path("outside.mdb")).isEmpty());
    // As the process that reads a file from outside reads it: here.
    platform::DbConnection c;
    c.setStatementTimeLimit(300);
    c.openFileHere(path("outside.mdb"), true);
    const QString counting = "WITH RECURSIVE Counting(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM Counting) ";
    const auto stopped = [](const std::function<void()>& statement) {
        try {
            statement();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.overTime()) << e.text().toStdString();
            return e.cause();
        }
        return QString("not stopped");
    };
    const QStringList causes = {
        "the query used 0.3 s of processor time without coming to an end and was stopped",
        "the query ran for 0.45 s, 0.1 s of it on the processor, without coming to an end and was stopped"};
    EXPECT_THAT(stopped([&] { c.execute(counting + "SELECT COUNT(*) FROM Counting"); }), AnyOfArray(causes));
    EXPECT_EQ(c.execute("SELECT DBRevNumber FROM Version").value(0).toInt(), 14);

    // Three rows at once, then none for ever.
    platform::DbRowReader rows = c.read(counting + "SELECT n FROM Counting WHERE n <= 3 OR n < 0");
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.toInt(0), n);
        EXPECT_EQ(c.execute("SELECT COUNT(*) FROM TestGroups").value(0).toInt(), 0);
        work(150);
    }
    EXPECT_THAT(stopped([&] { rows.next(); }), AnyOfArray(causes));
    EXPECT_EQ(c.execute("SELECT COUNT(*) FROM Version").value(0).toInt(), 1);
}

// A statement that gets only half of one processor (a thread of the program
// as busy beside it on the same processor): stopped by the wall clock after
// one and a half times its limit, by then a third of the limit on the
// processor, before the processor time alone would stop it.
TEST_F(LocalDatabaseFile, AStatementStarvedOfTheProcessorIsStoppedByTheWallClockOnceItHasWorkedAThird)
{
    ASSERT_FALSE(results::buildEmptyDatabase(path("outside.mdb")).isEmpty());
    // As the process that reads a file from outside reads it: here, on the
    // thread held to one processor below.
    platform::DbConnection c;
    c.setStatementTimeLimit(600);
    c.openFileHere(path("outside.mdb"), true);

    cpu_set_t all;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    std::atomic<bool> done = false;
    std::thread busy([&] {
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        while (!done) {
        }
    });
    QString cause;
    try {
        c.execute("WITH RECURSIVE Counting(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM Counting) "
                  "SELECT COUNT(*) FROM Counting");
    } catch (const DbError& e) {
        EXPECT_TRUE(e.overTime());
        cause = e.cause();
    }
    done = true;
    busy.join();
    pthread_setaffinity_np(pthread_self(), sizeof all, &all);
    EXPECT_EQ(cause, "the query ran for 0.9 s, 0.2 s of it on the processor, without coming to an end and was stopped");
}

// Waiting for another program's lock is no work of the statement: one that
// waits many times its limit goes on once the lock is gone.
TEST_F(LocalDatabaseFile, AStatementThatWaitsForAnotherProgramsLockIsNotStopped)
{
    ASSERT_FALSE(results::buildEmptyDatabase(path("outside.mdb")).isEmpty());
    platform::DbConnection c;
    c.setStatementTimeLimit(300);
    c.openFile(path("outside.mdb"), true);
    testsupport::OtherProgramsLock lock(ZAMO_DATABASE_LOCK);
    ASSERT_TRUE(lock.hold(path("outside.mdb"), 2000)) << lock.why().toStdString();
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(c.execute("SELECT DBRevNumber FROM Version").value(0).toInt(), 14);
    EXPECT_GE(took.elapsed(), 1000) << "read once the lock was gone";
    EXPECT_TRUE(lock.waitForEnd()) << lock.why().toStdString();
}

// One step of SQLite, which the time limit cannot stop, is kept short on a
// limited connection: a LIKE pattern or a value beyond SQLite's limits on it
// is refused at once, with SQLite's words, and so are twelve values of
// almost the longest length held side by side, beyond SQLite's heap; a note
// of ten million characters is read whole, and a pattern of the longest
// length used. At once is within seconds on a busy machine (half a second on
// a quiet one, mostly the values made before the heap is full), where the
// LIKE would run for minutes.
TEST_F(LocalDatabaseFile, OneStepOnALimitedConnectionIsKeptShortAndANoteOfMillionsOfCharactersIsReadWhole)
{
    ASSERT_FALSE(results::buildEmptyDatabase(path("outside.mdb")).isEmpty());
    const QString note(10000000, QChar('n'));
    {
        platform::DbConnection station;
        station.openFile(path("outside.mdb"), false);
        station.execute("INSERT INTO TestGroups (UniqueGroupID, Notes) VALUES (1, ?)",
                        {platform::DbParameter{"notes", platform::DbType::LongVarChar, -1, note}});
    }
    platform::DbConnection c;
    c.setStatementTimeLimit(300);
    c.openFile(path("outside.mdb"), true);
    EXPECT_EQ(c.execute("SELECT Notes FROM TestGroups").value(0).toString(), note);
    const QString longest = QString(platform::DbTimeLimit::LongestPatternBytes - 1, QChar('n')) + "%";
    EXPECT_EQ(c.execute("SELECT COUNT(*) FROM TestGroups WHERE Notes LIKE ?",
                        {platform::DbParameter{"pattern", platform::DbType::VarChar, -1, longest}})
                  .value(0)
                  .toInt(),
              1);

    // The refusals are SQLite's own, not the time limit's: under a limit far
    // beyond what they take on a busy machine (the twelve values take
    // seconds of processor time there before the heap is full); a LIKE not
    // refused would run for minutes and be stopped, with another cause.
    c.setStatementTimeLimit(10000);
    QStringList sideBySide;
    for (int i = 0; i < 12; ++i)
        sideBySide << "hex(zeroblob(49999999))";
    const struct {
        QString statement;
        QString cause;
    } refused[] = {
        {"SELECT printf('%.*c', 10000000, 'a') LIKE '%' || printf('%.*c', 8000, 'a') || 'b'",
         "LIKE or GLOB pattern too complex"},
        {"SELECT Notes GLOB printf('%.*c', 33, '*') FROM TestGroups", "LIKE or GLOB pattern too complex"},
        {"SELECT length(hex(zeroblob(50000001)))", "string or blob too big"},
        {"SELECT " + sideBySide.join(", "), DbError::outOfMemoryCause()},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.statement.left(100).toStdString());
        QElapsedTimer took;
        took.start();
        try {
            c.execute(r.statement);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.cause(), r.cause);
        }
        EXPECT_LT(took.elapsed(), 20000);
    }
}

// A whole number is read as stored, beyond 32 bits too; a value that is no
// whole number, or does not fit the type asked for, is refused, never cut or
// rounded to another number.
TEST_F(LocalDatabaseFile, WholeNumbersAreReadAsStoredOrRefused)
{
    ASSERT_FALSE(results::buildEmptyDatabase(path("numbers.mdb")).isEmpty());
    platform::DbConnection c;
    c.openFile(path("numbers.mdb"), true);
    const std::optional<qint64> refused;
    const struct {
        const char* value;
        std::optional<qint64> as64;
        std::optional<qint64> as32;
    } cases[] = {
        {"7", 7, 7},
        {"-2147483648", -2147483648LL, -2147483648LL},
        {"2147483648", 2147483648LL, refused},
        {"99999999999", 99999999999LL, refused},
        {"15.0", 15, 15},
        {"'15'", 15, 15},
        {"NULL", 0, 0},
        {"14.5", refused, refused},
        {"1e20", refused, refused},
        {"'abc'", refused, refused},
        {"x'01'", refused, refused},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.value);
        platform::DbRowReader rows = c.read(QStringLiteral("SELECT %1").arg(t.value));
        ASSERT_TRUE(rows.next());
        if (t.as64)
            EXPECT_EQ(rows.toInt64(0), *t.as64);
        else
            EXPECT_THROW(rows.toInt64(0), DbError);
        if (t.as32)
            EXPECT_EQ(rows.toInt(0), *t.as32);
        else
            EXPECT_THROW(rows.toInt(0), DbError);
    }
}

TEST_F(LocalDatabaseFile, EmptyDatabaseIsBuiltWholeOrNotAtAll)
{
    // An existing file is replaced by a complete new one.
    write("ZAMO_Results.mdb", "old contents");
    ASSERT_EQ(results::buildEmptyDatabase(path("ZAMO_Results.mdb")), path("ZAMO_Results.mdb"));
    platform::DbConnection c;
    c.openFile(path("ZAMO_Results.mdb"), true);
    EXPECT_EQ(c.execute("SELECT COUNT(*) FROM TestTypes").value(0).toInt(), 11);
    c.close();

    // When the file cannot be put in place, nothing is left behind.
    QDir().mkpath(path("busy.mdb/inside"));
    EXPECT_EQ(results::buildEmptyDatabase(path("busy.mdb")), QString());
    EXPECT_EQ(results::buildEmptyDatabase(path("no/such/folder/ZAMO_Results.mdb")), QString());
    EXPECT_TRUE(QDir(path("busy.mdb/inside")).exists());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"ZAMO_Results.mdb"});
}

TEST(ConnectionDescription, ServerSettingsAreSetOneByOneAndLoggedMasked)
{
    config::StationSettings settings;
    settings.database.serverHost = "bench-db";
    settings.database.serverInstance = "";
    settings.database.serverDatabaseName = "ZAMO_Results";
    settings.database.username = "station";
    settings.database.password = "se;cret";
    EXPECT_EQ(results::ConnectionDescription::serverText(settings.database),
              "server=bench-db;database=ZAMO_Results;uid=station;pwd=********;");
    const platform::DbServerAddress a = results::ConnectionDescription::serverAddress(settings.database);
    EXPECT_EQ(a.port, 0);
    EXPECT_EQ(a.password, "se;cret");
    EXPECT_EQ(a.connectTimeoutSeconds, 10);
    settings.database.serverInstance = "5433";
    EXPECT_EQ(results::ConnectionDescription::serverAddress(settings.database).port, 5433);
    EXPECT_EQ(results::ConnectionDescription::serverText(settings.database),
              "server=bench-db:5433;database=ZAMO_Results;uid=station;pwd=********;");
    settings.database.serverInstance = "SQLEXPRESS";
    EXPECT_THROW(results::ConnectionDescription::serverAddress(settings.database), platform::DbError);
}

} // namespace
