// The database checks of start-up on real files and a real server: a new
// file, the backup before an upgrade, the replacement of a file the station
// cannot use (its copy kept), the fall-back to the default folder, and the
// server's revision check with its update offer; with the exact texts of
// their message boxes and log lines.

#include "platform/Clock.h"
#include "platform/DbError.h"
#include "platform/ProgramEnd.h"
#include "platform/ScriptedPrompts.h"
#include "platform/WholeFile.h"
#include "results/DatabaseStartupCheck.h"
#include "results/EmptyDatabase.h"
#include "results/LeftoverCompanions.h"
#include "results/ResultsDatabase.h"
#include "results/ResultsSchema.h"
#include "support/LeftoverJournals.h"
#include "support/OldRevisionDatabase.h"
#include "support/OtherDatabaseProgram.h"
#include "support/OtherProgramsLock.h"
#include "support/PgTestDatabase.h"
#include "support/RecordingUpkeepObserver.h"
#include "support/SharedBenchFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

using platform::DbConnection;
using platform::MsgResult;
using results::LocalDatabasePaths;
using testsupport::RecordingUpkeepObserver;

namespace {

// The station's side of the checks: the shared connection on the paths in
// force (or on a server), the windows recorded, the copy made by the real backup.
class StationSide : public results::DatabaseStartupHost {
public:
    results::LocalDatabasePaths paths;
    std::optional<platform::DbServerAddress> server;
    std::unique_ptr<platform::DbConnection> connection;
    QStringList logLines;
    QStringList calls; // "windows", "folder <f>", "options", "end"
    RecordingUpkeepObserver upgrades;
    RecordingUpkeepObserver backups;
    int busyWait = DbConnection::DefaultBusyWaitMilliseconds;

    void showMainWindows() override { calls << "windows"; }
    platform::DbConnection* openDatabase() override
    {
        if (connection && connection->isOpen())
            return connection.get();
        try {
            connection = std::make_unique<platform::DbConnection>();
            connection->setBusyWait(busyWait);
            if (server)
                connection->openServer(*server);
            else
                connection->openFile(paths.databaseFile, false);
            openLocked = false;
            return connection.get();
        } catch (const platform::DbError& e) {
            openLocked = e.locked();
            connection.reset();
            return nullptr;
        }
    }
    bool openFailedOnLock() override { return openLocked; }
    void closeDatabase() override { connection.reset(); }
    // A file's as the station reads it.
    int databaseRevision(const QString& path, bool* held) override
    {
        if (!path.isEmpty())
            return results::ResultsDatabase::fileRevision(path, busyWait, held);
        try {
            platform::DbConnection* db = openDatabase();
            return db ? db->execute("SELECT DBRevNumber FROM Version WHERE ID = 1").value(0).toInt() : 0;
        } catch (const platform::DbError&) {
            return 0;
        }
    }
    bool writeEmptyDatabase(const QString& path, QString* why) override
    {
        return !results::buildEmptyDatabase(path, why, busyWait).isEmpty();
    }
    // Runs once a backup is done.
    std::function<void()> afterBackUp;
    results::UpkeepOutcome backUp(const results::LocalDatabasePaths& p) override
    {
        const results::UpkeepOutcome outcome =
            results::DatabaseArchive(p.databaseFile, p.archiveFolder, backups, busyWait).backup();
        if (afterBackUp)
            afterBackUp();
        return outcome;
    }
    results::UpkeepOutcome replaceWithEmpty(const results::LocalDatabasePaths& p, const QString& earlierCopy) override
    {
        return results::DatabaseArchive(p.databaseFile, p.archiveFolder, backups, busyWait)
            .replaceWithEmpty(earlierCopy);
    }
    results::SchemaUpgradeObserver& upgradeWindow() override { return upgrades; }
    void useDatabaseFolder(const results::LocalDatabasePaths& p) override
    {
        paths = p;
        calls << "folder " + p.folder;
    }
    void showDatabaseOptions() override { calls << "options"; }
    void endProgram() override { calls << "end"; }
    void log(const QString& line) override { logLines << line; }

    bool isOpen() const { return connection && connection->isOpen(); }

private:
    bool openLocked = false;
};

class StartupCheck : public ::testing::Test {
protected:
    QTemporaryDir home;
    QString defaultFolder = home.filePath("KIVO_ZAMO");
    StationSide station;
    platform::ScriptedPrompts prompts;
    results::DatabaseStartupCheck check{station, prompts, defaultFolder};

    void SetUp() override
    {
        platform::Clock::useVirtualTime(QDateTime(QDate(2024, 1, 15), QTime(23, 5, 9)));
        QDir().mkpath(defaultFolder);
        station.paths = results::LocalDatabasePaths::inFolder(defaultFolder);
    }
    void TearDown() override
    {
        platform::ProgramEnd::withdraw();
        platform::Clock::useRealTime();
    }

    // One start of the station: the check, then the connection closed as the
    // station closes it at its end; the next start a second later.
    void start(bool isRetry = false)
    {
        check.checkLocal(station.paths, true, isRetry);
        wasOpen = station.isOpen();
        station.closeDatabase();
        platform::Clock::advance(1000);
    }
    void makeOldFile(int revision, const QString& change = QString(), bool legacyDemoColumn = false)
    {
        platform::DbConnection db;
        db.createFile(station.paths.databaseFile);
        testsupport::buildOldRevisionDatabase(db, revision, {20}, legacyDemoColumn);
        if (!change.isEmpty())
            db.execute(change);
    }
    int revision() { return station.databaseRevision(station.paths.databaseFile, nullptr); }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList backupFiles() const { return QDir(station.paths.archiveFolder).entryList(QDir::Files | QDir::Hidden); }
    QStringList liveFolderFiles() const { return QDir(defaultFolder).entryList(QDir::Files | QDir::Hidden); }
    // The groups of a results file; -1 where it is none.
    static int groupsIn(const QString& path)
    {
        try {
            DbConnection db;
            db.openFile(path, true);
            return db.execute("SELECT COUNT(*) FROM TestGroups").value(0).toInt();
        } catch (const platform::DbError&) {
            return -1;
        }
    }

    bool wasOpen = false;
};

TEST_F(StartupCheck, AMissingFileIsMadeNewTheNextStartBacksItUpOnceAndRaisesIt)
{
    start();
    EXPECT_EQ(station.calls, QStringList{"windows"});
    EXPECT_EQ(station.logLines, QStringList{"Creating new default database file"});
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(revision(), 14);
    EXPECT_TRUE(backupFiles().isEmpty());

    station.logLines.clear();
    start();
    EXPECT_EQ(station.logLines, (QStringList{"Database version 14 detected", "Applying database updates"}));
    EXPECT_EQ(station.upgrades.logLines, QStringList{"Database upgrade to Rev 15"});
    EXPECT_EQ(backupFiles(), QStringList{"Backup-ZAMO_Results-20240115-230510.mdb"});
    EXPECT_FALSE(wasOpen) << "the next database call opens it";
    EXPECT_EQ(revision(), 15);

    station.logLines.clear();
    start();
    EXPECT_EQ(station.logLines, QStringList{"Database version 15 detected"});
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(backupFiles().size(), 1);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(StartupCheck, APathWithAStarIsOpenedWithoutAnyCheck)
{
    station.paths.databaseFile = defaultFolder + "/ZAMO_*.mdb";
    makeOldFile(6);
    start();
    EXPECT_TRUE(wasOpen);
    EXPECT_TRUE(station.logLines.isEmpty());
    EXPECT_EQ(revision(), 6);
    EXPECT_TRUE(backupFiles().isEmpty());
}

TEST_F(StartupCheck, ARevision6FileIsBackedUpAndRaisedInNineSteps)
{
    makeOldFile(6);
    const QByteArray original = bytes(station.paths.databaseFile);
    platform::DbConnection before;
    before.openFile(station.paths.databaseFile, true);
    const QString rows = testsupport::seededRowsText(before, 6);
    before.close();

    start();
    EXPECT_EQ(station.upgrades.logLines.size(), 9);
    EXPECT_EQ(station.upgrades.logLines.last(), "Database upgrade to Rev 15");
    ASSERT_EQ(backupFiles().size(), 1);
    EXPECT_EQ(bytes(station.paths.archiveFolder + backupFiles()[0]), original);
    EXPECT_EQ(revision(), 15);
    platform::DbConnection after;
    after.openFile(station.paths.databaseFile, true);
    EXPECT_EQ(testsupport::seededRowsText(after, 6), rows);
}

TEST_F(StartupCheck, ARevision10FileWithTheOldDemonstrationColumnIsRepairedAndRaised)
{
    makeOldFile(10, QString(), true);
    start();
    EXPECT_EQ(station.upgrades.logLines.first(), "Legacy column VadovMode moved to DemoMode");
    EXPECT_EQ(station.upgrades.logLines.last(), "Database upgrade to Rev 15");
    EXPECT_EQ(revision(), 15);
    EXPECT_EQ(backupFiles().size(), 1);
}

// The station cannot use the file: a copy goes into the archive folder, the
// empty database takes its place, and the operator hears where the old one is.
// Where the raise changed the file before a step failed (steps 7 to 11 of
// revision 6), the file as it was replaced is kept beside the copy made
// before the raise; where the first step failed, that copy is the file.
TEST_F(StartupCheck, AFileTheStationCannotUseIsKeptInTheArchiveFolderAndReplaced)
{
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
        bool changedByTheRaise;
    } cases[] = {
        {"a step fails", [this] { makeOldFile(6, "ALTER TABLE Tests ADD COLUMN ShowOnReport INTEGER"); },
         "its upgrade failed", true},
        {"the first step fails", [this] { makeOldFile(11, "ALTER TABLE Tests ADD COLUMN ShowOnReport INTEGER"); },
         "its upgrade failed", false},
        {"revision 3", [this] { makeOldFile(14, "UPDATE Version SET DBRevNumber=3"); },
         "its revision 3 is not one the station can use", false},
        {"revision 16", [this] { makeOldFile(14, "UPDATE Version SET DBRevNumber=16"); },
         "its revision 16 is not one the station can use", false},
        {"not a database",
         [this] { ASSERT_TRUE(platform::WholeFile::save(station.paths.databaseFile, "Standard Jet DB")); },
         "it cannot be read as a results database", false},
        {"the old demonstration column cannot be converted",
         [this] { makeOldFile(10, "CREATE INDEX Vadov ON TestGroups (VadovMode)", true); },
         "its old demonstration column cannot be converted", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(station.paths.archiveFolder).removeRecursively();
        QFile::remove(station.paths.databaseFile);
        prompts.shown.clear();
        station.logLines.clear();
        c.make();
        const QByteArray original = bytes(station.paths.databaseFile);
        const int groups = groupsIn(station.paths.databaseFile);
        const QString first = station.paths.archiveFolder + results::backupFileName(platform::Clock::now());

        start();
        EXPECT_EQ(bytes(first), original);
        EXPECT_EQ(backupFiles().size(), c.changedByTheRaise ? 2 : 1) << backupFiles().join(", ").toStdString();
        const QString kept = c.changedByTheRaise ? first.chopped(4) + "-2.mdb" : first;
        EXPECT_EQ(groupsIn(kept), groups);
        EXPECT_EQ(liveFolderFiles(), QStringList{"ZAMO_Results.mdb"});
        EXPECT_EQ(prompts.messages(),
                  QStringList{QString("The database file could not be used (%1) and has been replaced by a new, empty "
                                      "database file.\r\n\r\nThe old file is kept as:\r\n   %2")
                                  .arg(c.reason, kept)});
        EXPECT_TRUE(station.logLines.contains(
            QString("Database file replaced by a new default database file (%1); the old file is kept as %2")
                .arg(c.reason, kept)));
        EXPECT_TRUE(wasOpen);
        EXPECT_EQ(revision(), 14);
    }
    // The new file rises at the next start.
    start();
    EXPECT_EQ(revision(), 15);
}

// The new file takes the old one's place with its mode, owner and group, so
// a file that a bench's operators share stays theirs to write.
TEST_F(StartupCheck, AFileTheStationCannotUseIsReplacedByOneWithItsModeOwnerAndGroup)
{
    if (!testsupport::UnprivilegedChild::mayRun())
        GTEST_SKIP() << "only root may give a file another owner";
    makeOldFile(14, "UPDATE Version SET DBRevNumber=3");
    const testsupport::FileAccess shared = testsupport::SharedBenchFolder::GroupsFile;
    ASSERT_TRUE(testsupport::setAccess(station.paths.databaseFile, shared));
    start();
    ASSERT_EQ(backupFiles().size(), 1);
    EXPECT_EQ(revision(), 14);
    EXPECT_EQ(testsupport::accessOf(station.paths.databaseFile), shared);
}

TEST_F(StartupCheck, AFileThatCannotBeCopiedIsNeitherRaisedNorReplaced)
{
    makeOldFile(14, "UPDATE Version SET DBRevNumber=3");
    const QByteArray original = bytes(station.paths.databaseFile);
    {
        platform::WholeFile::SimulatedFault full(platform::WholeFile::Step::Write, ENOSPC);
        start();
    }
    EXPECT_EQ(bytes(station.paths.databaseFile), original);
    EXPECT_TRUE(backupFiles().isEmpty());
    EXPECT_TRUE(station.logLines.contains("Database error: " + station.backups.logLines.value(0).section(": ", 1)))
        << station.logLines.join("\n").toStdString();
    EXPECT_EQ(prompts.messages(),
              QStringList{"Unable to access database file.  Possible corruption, folder access, or permissions issue."
                          "\r\n\r\nClick OK to terminate the application and check the database file:\r\n   "
                          + station.paths.databaseFile});
    EXPECT_TRUE(station.logLines.contains("Unable to access database file in its default file location.  Possible "
                                          "corruption, folder access, or permissions issue."));
    EXPECT_EQ(station.calls.last(), "end");
}

TEST_F(StartupCheck, AFileThatCannotBeCopiedIsStillRaisedForEachStepIsWhole)
{
    makeOldFile(13);
    {
        platform::WholeFile::SimulatedFault full(platform::WholeFile::Step::Write, ENOSPC);
        start();
    }
    EXPECT_TRUE(backupFiles().isEmpty());
    EXPECT_EQ(station.upgrades.logLines, (QStringList{"Database upgrade to Rev 14", "Database upgrade to Rev 15"}));
    EXPECT_EQ(revision(), 15);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(station.calls, QStringList{"windows"});
}

// The operator deleted the file to start afresh; the log that a killed
// program kept in write-ahead mode stays beside it. The new file is the
// station's own, and the log is kept in the archive folder under a name
// that pairs with no file.
TEST_F(StartupCheck, AMissingFileIsMadeNewBesideALeftoverLogWhichIsSetAside)
{
    const QString live = station.paths.databaseFile;
    ASSERT_TRUE(testsupport::leaveWriteAheadLog(ZAMO_DATABASE_SESSION, live));
    const QByteArray log = bytes(live + "-wal");

    start();
    EXPECT_TRUE(wasOpen);
    EXPECT_TRUE(prompts.shown.isEmpty());
    const QString aside = station.paths.archiveFolder + "Leftover-ZAMO_Results-20240115-230509.mdb";
    EXPECT_EQ(station.logLines, (QStringList{"Creating new default database file",
                                             "Left-over file " + live + "-wal set aside as " + aside + "-wal",
                                             "Left-over file " + live + "-shm set aside as " + aside + "-shm"}));
    EXPECT_EQ(bytes(aside + "-wal"), log) << "kept as it was";
    EXPECT_FALSE(QFile::exists(aside));
    DbConnection db;
    db.openFile(live, true);
    EXPECT_EQ(db.execute("SELECT COUNT(*) FROM sqlite_master WHERE name = ?",
                         {{"name", platform::DbType::VarChar, -1, testsupport::OtherProgramsTable}})
                  .value(0)
                  .toInt(),
              0);
    EXPECT_EQ(db.execute("PRAGMA integrity_check").value(0).toString(), "ok");
    EXPECT_EQ(db.execute("SELECT DBRevNumber FROM Version WHERE ID = 1").value(0).toInt(), 14);
}

// Another program holds a read on the file for longer than the station
// waits: a step of the raise, or the repair of a revision-10 file, fails on
// the lock, which says nothing of the file. The file stays at its revision
// with every group, the operator is told, and may end the station or try
// again once the program lets go.
TEST_F(StartupCheck, ALockThatOutlastsTheWaitLeavesTheFileAtItsRevisionAndTheOperatorMayRetry)
{
    const QString live = station.paths.databaseFile;
    station.busyWait = 300;
    check.setBusyWait(300);
    std::unique_ptr<testsupport::OtherDatabaseProgram> reader;
    const auto holdRead = [&] {
        reader = std::make_unique<testsupport::OtherDatabaseProgram>(ZAMO_DATABASE_SESSION, live);
        ASSERT_EQ(reader->run("BEGIN"), "ok");
        ASSERT_EQ(reader->value("SELECT COUNT(*) FROM TestGroups"), "20");
    };
    const QString held = "The database file cannot be used now: another program holds it.\r\n   " + live
                         + "\r\n\r\nThe file is left as it is.  Close that program (or its connection to the file) "
                           "and click RETRY, or click CANCEL to exit the application; the file is checked again at "
                           "the next start.";
    const auto groups = [&] {
        DbConnection db;
        db.openFile(live, true);
        return db.execute("SELECT COUNT(*) FROM TestGroups").value(0).toInt();
    };
    const struct {
        const char* what;
        int revision;
        bool legacyDemoColumn;
        const char* failure;
        QStringList backups;
    } cases[] = {
        {"a step of the raise",
         14,
         false,
         "Database upgrade to Rev 15 failed; the database is left at Rev 14 as it was: ",
         {"Backup-ZAMO_Results-20240115-230509.mdb"}},
        {"the repair of the old demonstration column",
         10,
         true,
         "The legacy column VadovMode could not be moved to DemoMode; the database is left as it was: ",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(live);
        QDir(station.paths.archiveFolder).removeRecursively();
        prompts.shown.clear();
        station.calls.clear();
        station.logLines.clear();
        station.upgrades.clear();
        makeOldFile(c.revision, QString(), c.legacyDemoColumn);
        holdRead();

        prompts.messageAnswers = {MsgResult::Cancel};
        start();
        EXPECT_EQ(prompts.messages(), QStringList{held});
        EXPECT_EQ(prompts.shown.value(0).title, "Database Error");
        EXPECT_EQ(station.calls, (QStringList{"windows", "end"}));
        const QStringList failures = station.upgrades.logLines.filter(c.failure);
        ASSERT_EQ(failures.size(), 1) << station.upgrades.logLines.join("\n").toStdString();
        EXPECT_TRUE(failures[0].endsWith("database is locked")) << failures[0].toStdString();
        EXPECT_TRUE(station.logLines.contains("Database file left as it is: " + results::heldByAnotherProgram(live)))
            << station.logLines.join("\n").toStdString();
        EXPECT_EQ(revision(), c.revision);
        EXPECT_EQ(groups(), 20);
        EXPECT_EQ(backupFiles(), c.backups) << "nothing replaced";
        reader.reset();
    }

    // Retry once the program has let go: the check runs again and raises it.
    prompts.shown.clear();
    station.calls.clear();
    prompts.messageAnswers = {MsgResult::Retry};
    prompts.whileMessageShown = [&](const platform::ShownPrompt&) { reader.reset(); };
    holdRead();
    start();
    EXPECT_EQ(prompts.messages(), QStringList{held});
    EXPECT_EQ(station.calls, QStringList{"windows"});
    EXPECT_EQ(revision(), 15);
    EXPECT_EQ(groups(), 20);
}

// Another program holds a sound file locked to write ("BEGIN EXCLUSIVE")
// for longer than the station waits, also to read it: its revision cannot be
// read, which says nothing of the file. The file stays as it is with every
// group, the operator is told that another program holds it and what it
// does, and may end the station or try again once the program lets go.
TEST_F(StartupCheck, AWriteLockThatOutlastsTheWaitLeavesASoundFileAsItIsAndTheOperatorMayRetry)
{
    const QString live = station.paths.databaseFile;
    station.busyWait = 200;
    check.setBusyWait(200);
    const QString held = "The database file cannot be used now: another program holds it.\r\n   " + live
                         + "\r\n\r\nThe file is left as it is.  Close that program (or its connection to the file) "
                           "and click RETRY, or click CANCEL to exit the application; the file is checked again at "
                           "the next start.";
    for (const int revision : {14, 15}) {
        SCOPED_TRACE(revision);
        QFile::remove(live);
        QDir(station.paths.archiveFolder).removeRecursively();
        makeOldFile(revision);
        for (const MsgResult answer : {MsgResult::Cancel, MsgResult::Retry}) {
            prompts.shown.clear();
            station.calls.clear();
            station.logLines.clear();
            testsupport::OtherProgramsLock lock(ZAMO_DATABASE_LOCK);
            ASSERT_TRUE(lock.hold(live)) << lock.why().toStdString();
            prompts.messageAnswers = {answer};
            prompts.whileMessageShown = [&](const platform::ShownPrompt&) {
                if (answer == MsgResult::Retry) {
                    ASSERT_TRUE(lock.release()) << lock.why().toStdString();
                }
            };
            start();
            prompts.whileMessageShown = {};
            EXPECT_EQ(prompts.messages(), QStringList{held});
            EXPECT_EQ(station.logLines.value(0),
                      "Database file left as it is: another program holds the database file " + live
                          + " (it is writing to it); close that program, or its connection to the file, and try "
                            "again");
            EXPECT_TRUE(station.logLines.filter("replaced").isEmpty()) << station.logLines.join("\n").toStdString();
            if (answer == MsgResult::Cancel) {
                EXPECT_EQ(station.calls, (QStringList{"windows", "end"}));
                EXPECT_TRUE(lock.release()) << lock.why().toStdString();
                EXPECT_EQ(this->revision(), revision);
                EXPECT_TRUE(backupFiles().isEmpty()) << backupFiles().join(", ").toStdString();
            } else {
                EXPECT_EQ(station.calls, QStringList{"windows"});
                EXPECT_EQ(this->revision(), 15);
                EXPECT_EQ(backupFiles().size(), revision == 15 ? 0 : 1);
            }
            EXPECT_EQ(groupsIn(live), 20);
        }
    }
}

// The lock is taken after the backup, so that the raise cannot even open
// the file: that is a held file too, not a failed upgrade.
TEST_F(StartupCheck, AWriteLockThatKeepsTheRaiseFromOpeningTheFileLeavesItAsItIs)
{
    const QString live = station.paths.databaseFile;
    station.busyWait = 200;
    check.setBusyWait(200);
    makeOldFile(14);
    testsupport::OtherProgramsLock lock(ZAMO_DATABASE_LOCK);
    station.afterBackUp = [&] { ASSERT_TRUE(lock.hold(live)) << lock.why().toStdString(); };
    prompts.messageAnswers = {MsgResult::Cancel};
    start();
    ASSERT_TRUE(lock.release()) << lock.why().toStdString();
    EXPECT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(
        prompts.messages().value(0).startsWith("The database file cannot be used now: another program holds it."));
    EXPECT_TRUE(station.logLines.filter("replaced").isEmpty()) << station.logLines.join("\n").toStdString();
    EXPECT_EQ(station.calls, (QStringList{"windows", "end"}));
    EXPECT_EQ(revision(), 14);
    EXPECT_EQ(groupsIn(live), 20);
    EXPECT_EQ(backupFiles().size(), 1);
}

// Each RETRY while another program still holds the read checks the file
// again, and one backup of it, made before the first raise, serves them all.
TEST_F(StartupCheck, EachRetryBesideAHeldReadMakesNoFurtherBackup)
{
    const QString live = station.paths.databaseFile;
    station.busyWait = 200;
    check.setBusyWait(200);
    makeOldFile(14);
    auto reader = std::make_unique<testsupport::OtherDatabaseProgram>(ZAMO_DATABASE_SESSION, live);
    ASSERT_EQ(reader->run("BEGIN"), "ok");
    ASSERT_EQ(reader->value("SELECT COUNT(*) FROM TestGroups"), "20");
    prompts.messageAnswers = {MsgResult::Retry, MsgResult::Retry, MsgResult::Retry};
    prompts.whileMessageShown = [&](const platform::ShownPrompt&) {
        platform::Clock::advance(1000); // the operator takes a second to answer
        if (prompts.shown.size() == 3)
            reader.reset();
    };
    start();
    EXPECT_EQ(prompts.messages().size(), 3);
    EXPECT_EQ(backupFiles(), QStringList{"Backup-ZAMO_Results-20240115-230509.mdb"});
    EXPECT_EQ(revision(), 15);
    EXPECT_EQ(groupsIn(live), 20);
}

TEST_F(StartupCheck, AFileOutsideTheDefaultFolderThatCannotBeUsedOffersTheDefaultFolderOnce)
{
    const auto unusableIn = [](const QString& folder) {
        // A folder where the file should be: it cannot be read, copied or replaced.
        QDir().mkpath(folder + "/ZAMO_Results.mdb");
    };
    // Another folder, and the default folder's name in other letters, which
    // is another folder too.
    for (const QString& elsewhere : {home.filePath("Bench2"), home.filePath("kivo_zamo")}) {
        SCOPED_TRACE(elsewhere.toStdString());
        QDir(defaultFolder).removeRecursively();
        QDir().mkpath(defaultFolder);
        prompts.shown.clear();
        prompts.messageAnswers.clear();
        station.calls.clear();
        station.logLines.clear();
        const QString offer =
            "Unable to access database file.  Possible corruption, folder access, or permissions issue.\r\n\r\nClick "
            "OK to revert to the default application data folder, or CANCEL to terminate the application and check "
            "the database file:\r\n   "
            + elsewhere + "/ZAMO_Results.mdb";

        // OK: the default folder, where a new file is made.
        unusableIn(elsewhere);
        station.paths = results::LocalDatabasePaths::inFolder(elsewhere);
        start();
        EXPECT_EQ(prompts.messages(), QStringList{offer});
        EXPECT_EQ(prompts.shown.value(0).title, "Database Error");
        EXPECT_TRUE(station.logLines.contains("Resetting to default database folder"));
        EXPECT_TRUE(station.calls.contains("folder " + defaultFolder));
        EXPECT_EQ(station.paths.databaseFile, defaultFolder + "/ZAMO_Results.mdb");
        EXPECT_EQ(revision(), 14);
        EXPECT_FALSE(station.calls.contains("end"));

        // OK, and the default folder fails too: the program ends.
        QFile::remove(station.paths.databaseFile);
        unusableIn(defaultFolder);
        station.paths = results::LocalDatabasePaths::inFolder(elsewhere);
        prompts.shown.clear();
        station.calls.clear();
        start();
        EXPECT_EQ(prompts.messages(),
                  (QStringList{offer, "Unable to resolve database access error.  Exiting application."}));
        EXPECT_TRUE(station.logLines.contains("Unable to resolve database access error. Exiting application"));
        EXPECT_EQ(station.calls.last(), "end");

        // Cancel: the program ends.
        station.paths = results::LocalDatabasePaths::inFolder(elsewhere);
        prompts.shown.clear();
        station.calls.clear();
        prompts.messageAnswers = {platform::MsgResult::Cancel};
        start();
        EXPECT_EQ(prompts.messages(), QStringList{offer});
        EXPECT_EQ(station.logLines.last(), "Exiting application");
        EXPECT_EQ(station.calls, (QStringList{"windows", "end"}));
    }
}

// The station ended (a signal) while the backup or a step runs, or while a
// message waits: the backup is not there, a step is whole or not begun, the
// file is neither replaced nor given up, and nothing more is done.
TEST_F(StartupCheck, OnceTheStationIsEndedTheCheckDoesNothingMore)
{
    const auto endAt = [](RecordingUpkeepObserver& job, int turn) {
        job.whileEventsRun = [&job, turn] {
            if (job.turns == turn) {
                platform::ProgramEnd::request(0);
                job.stop = true;
            }
        };
    };
    const QString elsewhere = home.filePath("Bench2");
    const struct {
        const char* what;
        std::function<void()> make;
        int revision;    // after the check
        int backupFiles; // after the check
    } cases[] = {
        {"during the backup",
         [&] {
             makeOldFile(6);
             endAt(station.backups, 1);
         },
         6, 0},
        // The step to 7 turns the loop four times, the step to 8 first after its groups' table was made again.
        {"during the step to 8",
         [&] {
             makeOldFile(6);
             endAt(station.upgrades, 5);
         },
         7, 1},
        {"while the offer of the default folder waits",
         [&] {
             QDir().mkpath(elsewhere + "/ZAMO_Results.mdb"); // a folder in the file's place
             station.paths = LocalDatabasePaths::inFolder(elsewhere);
             prompts.whileMessageShown = [](const platform::ShownPrompt&) { platform::ProgramEnd::request(0); };
         },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ProgramEnd::withdraw();
        station.paths = LocalDatabasePaths::inFolder(defaultFolder);
        QDir(station.paths.archiveFolder).removeRecursively();
        QFile::remove(station.paths.databaseFile);
        station.calls.clear();
        station.logLines.clear();
        station.upgrades = RecordingUpkeepObserver();
        station.backups = RecordingUpkeepObserver();
        c.make();
        const QByteArray original = bytes(station.paths.databaseFile);
        start();
        EXPECT_EQ(station.calls, QStringList{"windows"}) << "neither another folder nor the end of the program";
        EXPECT_FALSE(station.logLines.contains("Resetting to default database folder"));
        EXPECT_FALSE(station.logLines.contains("Exiting application"));
        EXPECT_EQ(revision(), c.revision);
        EXPECT_EQ(backupFiles().size(), c.backupFiles) << backupFiles().join(", ").toStdString();
        if (c.revision == 6) {
            EXPECT_EQ(bytes(station.paths.databaseFile), original);
        }
        if (c.revision == 7) {
            EXPECT_EQ(bytes(station.paths.archiveFolder + backupFiles().value(0)), original);
            EXPECT_EQ(station.upgrades.logLines,
                      (QStringList{"Database upgrade to Rev 7",
                                   "Database upgrade to Rev 8 stopped; the database is left at Rev 7 as it was"}));
        }
        EXPECT_EQ(prompts.shown.size(), c.revision == 0 ? 1 : 0);
        EXPECT_FALSE(wasOpen);
    }
}

class ServerStartupCheck : public StartupCheck {
protected:
    void SetUp() override
    {
        StartupCheck::SetUp();
        ZAMO_REQUIRE_PG_TEST_SERVER();
        server = std::make_unique<testsupport::PgTestDatabase>();
        station.server = server->address();
    }
    void makeServerDatabase(int revision, const QString& change = QString())
    {
        platform::DbConnection db;
        db.openServer(*station.server);
        testsupport::buildOldRevisionDatabase(db, revision, {5});
        if (!change.isEmpty())
            db.execute(change);
    }
    int serverRevision()
    {
        station.closeDatabase();
        return station.databaseRevision(QString(), nullptr);
    }
    static QString offer(int revision)
    {
        return QString("Database Update Required!  Click OK to proceed with automatic SQL update, or CANCEL to exit "
                       "and apply the updates manually.\r\n\r\n  NOTE for Automatic Updates:  Automatic SQL updates "
                       "will be applied to the live database.  Ensure that you have a recent backup before "
                       "proceeding.\r\n  NOTE for Manual Updates:     The current database version is %1.  Execute "
                       "the v%1 to v%2 SQL update script in the SQL Manager to update the database manually.")
            .arg(revision)
            .arg(revision + 1);
    }

    std::unique_ptr<testsupport::PgTestDatabase> server;
};

TEST_F(ServerStartupCheck, ARevision13DatabaseIsRaisedOneStepPerStartWhenTheOperatorAgrees)
{
    makeServerDatabase(13);
    check.checkServer(true);
    EXPECT_EQ(station.calls, QStringList{"windows"});
    EXPECT_EQ(station.logLines, (QStringList{"Loading SQL Database", "SQL database version 13 detected. Applying SQL "
                                                                     "Database updates"}));
    EXPECT_EQ(prompts.messages(), QStringList{offer(13)});
    EXPECT_EQ(prompts.shown[0].title, "Database Update Required");
    EXPECT_EQ(station.upgrades.logLines, QStringList{"SQL Database upgrade to Rev 14"});
    EXPECT_EQ(serverRevision(), 14);

    prompts.shown.clear();
    check.checkServer(false);
    EXPECT_EQ(prompts.messages(), QStringList{offer(14)});
    EXPECT_EQ(serverRevision(), 15);

    prompts.shown.clear();
    station.logLines.clear();
    check.checkServer(false);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(station.logLines, QStringList{"Loading SQL Database"});
    EXPECT_FALSE(station.calls.contains("end"));
}

TEST_F(ServerStartupCheck, CancelOrAFailedUpdateEndsTheProgramWithTheDatabaseAsItWas)
{
    makeServerDatabase(14, "ALTER TABLE UnitElectrodes DROP COLUMN P_CalibrationDate");
    prompts.messageAnswers = {platform::MsgResult::Cancel};
    check.checkServer(false);
    EXPECT_EQ(station.logLines.last(), "Exiting application for manual SQL database update");
    EXPECT_EQ(station.calls, QStringList{"end"});

    station.calls.clear();
    prompts.shown.clear();
    check.checkServer(false);
    EXPECT_EQ(prompts.messages(),
              (QStringList{offer(14), "Automatic database update failed!  Please attempt manual SQL update.  Exiting "
                                      "application."}));
    EXPECT_EQ(station.logLines.last(), "SQL Database update error.  Exiting application");
    EXPECT_EQ(station.calls, QStringList{"end"});
    EXPECT_EQ(serverRevision(), 14);
}

TEST_F(ServerStartupCheck, AnOlderUnknownOrUnreachableDatabaseSendsTheOperatorToTheOptions)
{
    makeServerDatabase(14, "UPDATE Version SET DBRevNumber=12");
    check.checkServer(false);
    EXPECT_EQ(station.logLines.last(), "Invalid SQL Database version.");
    EXPECT_EQ(prompts.messages(),
              QStringList{"Click OK to reconfigure database settings, or Cancel to exit application."});
    EXPECT_EQ(prompts.shown[0].title, "Database Connection Error");
    EXPECT_EQ(station.calls, QStringList{"options"});

    station.closeDatabase();
    station.server->database += "_missing";
    station.calls.clear();
    prompts.messageAnswers = {platform::MsgResult::Cancel};
    check.checkServer(false);
    EXPECT_EQ(station.logLines.last(), "Exiting application");
    EXPECT_EQ(station.calls, QStringList{"end"});
}

TEST_F(ServerStartupCheck, ANewerDatabaseIsUsedAsItIs)
{
    makeServerDatabase(14, "UPDATE Version SET DBRevNumber=16");
    check.checkServer(false);
    EXPECT_EQ(station.logLines.last(), "SQL database version 16 detected. Applying SQL Database updates");
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(station.calls.isEmpty());
    EXPECT_EQ(serverRevision(), 16);
}

} // namespace
