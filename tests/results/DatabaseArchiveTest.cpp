// The backup and the archive of the database file: their names from the
// clock, the copy with its bar, the new live file that lists every archive
// and goes on with the group numbers, and never a lost result when a step
// fails.

#include "platform/Clock.h"
#include "platform/DbConnection.h"
#include "platform/WholeFile.h"
#include "results/ArchiveRecords.h"
#include "results/DatabaseArchive.h"
#include "results/LeftoverCompanions.h"
#include "results/ResultsSchema.h"
#include "results/TestGroupWriter.h"
#include "support/GroupCensus.h"
#include "support/OtherDatabaseProgram.h"
#include "support/QtPrinters.h"
#include "support/RecordingUpkeepObserver.h"
#include "support/SharedBenchFolder.h"
#include "support/TinyFileSystem.h"
#include "support/UnprivilegedChild.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>

using platform::DbConnection;
using platform::WholeFile;
using results::DatabaseArchive;
using testsupport::RecordingUpkeepObserver;

namespace {

const QDateTime kMoment(QDate(2024, 1, 15), QTime(23, 5, 9));
const QDateTime kFirstArchived(QDate(2023, 2, 1), QTime(7, 30, 0));
const QDateTime kSecondArchived(QDate(2023, 9, 12), QTime(16, 2, 45));

TEST(UpkeepFileNames, AreMadeFromTheMomentWithTheHourOfTheWholeDay)
{
    EXPECT_EQ(results::archiveFileName(kMoment), "ZAMO_Results-20240115-230509.mdb");
    EXPECT_EQ(results::backupFileName(kMoment), "Backup-ZAMO_Results-20240115-230509.mdb");
    EXPECT_EQ(results::archiveFileName(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7))),
              "ZAMO_Results-20250304-050607.mdb");
}

class DatabaseFiles : public ::testing::Test {
protected:
    QTemporaryDir home;
    QString folder = home.filePath("KIVO_ZAMO");
    QString live = folder + "/ZAMO_Results.mdb";
    QString archiveFolder = folder + "/Archive/";
    RecordingUpkeepObserver observer;
    results::DatabaseArchive files{live, archiveFolder, observer};

    void SetUp() override
    {
        platform::Clock::useVirtualTime(kMoment);
        QDir().mkpath(folder);
    }
    void TearDown() override { platform::Clock::useRealTime(); }

    // A live file at the current revision with two earlier archives, the
    // groups numbered first..last and the counter at counter.
    void makeLiveFile(int first, int last, int counter)
    {
        platform::DbConnection db;
        db.createFile(live);
        results::ResultsSchema::create(db, results::ResultsSchema::CurrentRevision);
        db.transaction();
        results::addArchiveRecord(db, 1, 50, "ZAMO_Results-20230201-073000.mdb", kFirstArchived);
        results::addArchiveRecord(db, 51, 100, "ZAMO_Results-20230912-160245.mdb", kSecondArchived);
        for (int unique = first; unique > 0 && unique <= last; ++unique)
            db.execute(QString("INSERT INTO TestGroups (UniqueGroupID, LotNumber) VALUES (%1, 'LOT %1')").arg(unique));
        results::setLastUniqueGroupId(db, counter);
        db.commit();
    }
    // A live file of some 2.5 MB: a copy of it goes in three chunks.
    void makeLargeLiveFile()
    {
        makeLiveFile(101, 250, 250);
        platform::DbConnection db;
        db.openFile(live, false);
        db.execute("UPDATE TestGroups SET Notes = ? WHERE UniqueGroupID = 101",
                   {{"Notes", platform::DbType::LongVarChar, -1, QString(2500000, 'n')}});
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList archiveFiles() const { return QDir(archiveFolder).entryList(QDir::Files | QDir::Hidden); }
    QStringList liveFolderFiles() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(DatabaseFiles, AnArchiveMovesTheFileAwayAndTheNewFileListsEveryArchiveAndGoesOnCounting)
{
    makeLiveFile(101, 250, 250);
    const QByteArray results = bytes(live);

    const results::UpkeepOutcome outcome = files.archive();
    ASSERT_TRUE(outcome.done) << outcome.cause.toStdString();
    const QString archived = archiveFolder + "ZAMO_Results-20240115-230509.mdb";
    EXPECT_EQ(QDir::cleanPath(outcome.file), QDir::cleanPath(archived));
    EXPECT_EQ(bytes(archived), results) << "the archive is the live file itself";
    EXPECT_EQ(observer.values, (QList<int>{30, 60, 90}));
    EXPECT_EQ(observer.logLines, (QStringList{"Archiving database file", "Database file archived to " + outcome.file}));
    EXPECT_EQ(liveFolderFiles(), QStringList{"ZAMO_Results.mdb"});

    platform::DbConnection db;
    db.openFile(live, false);
    EXPECT_EQ(db.execute("SELECT DBRevNumber FROM Version WHERE ID=1").value(0).toInt(),
              results::ResultsSchema::TemplateRevision);
    EXPECT_EQ(db.execute("SELECT COUNT(*) FROM TestGroups").value(0).toInt(), 0);
    EXPECT_EQ(db.execute("SELECT Range, RangeStart, RangeEnd, FileName, ArchiveDate FROM Archive ORDER BY ID")
                  .getString("|", "\n"),
              "1-50|1|50|ZAMO_Results-20230201-073000.mdb|2023-02-01 07:30:00\n"
              "51-100|51|100|ZAMO_Results-20230912-160245.mdb|2023-09-12 16:02:45\n"
              "101-250|101|250|ZAMO_Results-20240115-230509.mdb|2024-01-15 23:05:09\n");
    EXPECT_EQ(results::lastUniqueGroupId(db), 250);
    EXPECT_EQ(results::takeNextUniqueGroupID(db), 251);
}

TEST_F(DatabaseFiles, AnArchiveOfAFileWithoutGroupsKeepsTheCounter)
{
    makeLiveFile(0, 0, 250);
    ASSERT_TRUE(files.archive().done);
    platform::DbConnection db;
    db.openFile(live, false);
    EXPECT_EQ(db.execute("SELECT Range FROM Archive ORDER BY ID DESC").value(0).toString(), "0-0");
    EXPECT_EQ(results::takeNextUniqueGroupID(db), 251);
}

TEST_F(DatabaseFiles, ASecondArchiveInTheSameSecondIsRefusedAndTouchesNothing)
{
    makeLiveFile(101, 250, 250);
    ASSERT_TRUE(files.archive().done);
    const QByteArray archived = bytes(archiveFolder + "ZAMO_Results-20240115-230509.mdb");
    const QByteArray newLive = bytes(live);
    observer.clear();

    const results::UpkeepOutcome again = files.archive();
    EXPECT_FALSE(again.done);
    EXPECT_TRUE(again.cause.contains("ZAMO_Results-20240115-230509.mdb exists already")) << again.cause.toStdString();
    EXPECT_EQ(observer.logLines.last(),
              "Archiving database file failed, the database is left as it was: " + again.cause);
    EXPECT_EQ(bytes(archiveFolder + "ZAMO_Results-20240115-230509.mdb"), archived);
    EXPECT_EQ(bytes(live), newLive);
}

TEST_F(DatabaseFiles, AnArchiveWhoseCopyCannotBeMadeLeavesTheLiveFileAsItWas)
{
    makeLiveFile(101, 250, 250);
    const QByteArray results = bytes(live);
    {
        platform::WholeFile::SimulatedFault fault(platform::WholeFile::Step::Rename, EIO, "230509.mdb");
        const results::UpkeepOutcome outcome = files.archive();
        EXPECT_FALSE(outcome.done);
        EXPECT_TRUE(outcome.cause.contains(qt_error_string(EIO))) << outcome.cause.toStdString();
    }
    EXPECT_TRUE(observer.logLines.last().startsWith("Archiving database file failed, the database is left as it was"));
    EXPECT_EQ(bytes(live), results);
    EXPECT_TRUE(archiveFiles().isEmpty()) << archiveFiles().join(", ").toStdString();
    EXPECT_EQ(liveFolderFiles(), QStringList{"ZAMO_Results.mdb"});
}

// The disk of the live file fills once the copy is made: the new database
// cannot be written over the live file. Its copy is taken back, and the
// file is as it was, each group in it alone.
TEST_F(DatabaseFiles, AnArchiveThatCannotWriteOverTheLiveFileTakesItsCopyBack)
{
    testsupport::TinyFileSystem small(folder, 4 << 20);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNot().toStdString();
    makeLiveFile(101, 250, 250);
    const QByteArray results = bytes(live);
    observer.atProgress = [&](int value) {
        if (value == 90)
            small.fill();
    };
    const results::UpkeepOutcome outcome = files.archive();
    small.unfill();
    EXPECT_FALSE(outcome.done);
    EXPECT_TRUE(outcome.cause.contains("cannot be written over " + live)) << outcome.cause.toStdString();
    EXPECT_EQ(observer.logLines.last(),
              "Archiving database file failed, the database is left as it was: " + outcome.cause);
    EXPECT_EQ(bytes(live), results);
    EXPECT_TRUE(archiveFiles().isEmpty()) << archiveFiles().join(", ").toStdString();
    EXPECT_EQ(liveFolderFiles(), QStringList{"ZAMO_Results.mdb"});
}

TEST_F(DatabaseFiles, AnArchiveRefusesAFileItCannotReadOrCarryOverWhole)
{
    const struct {
        const char* what;
        const char* change;
    } cases[] = {
        {"an earlier archive's row that does not fit the new file",
         "UPDATE Archive SET FileName = "
         "'ZAMO_Results-20230201-073000-copied-from-another-station.mdb' WHERE ID = 1"},
        {"a live file without the counter's row", "DROP TABLE Globals"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(live);
        makeLiveFile(101, 250, 250);
        {
            platform::DbConnection db;
            db.openFile(live, false);
            db.execute(c.change);
        }
        const QByteArray results = bytes(live);
        EXPECT_FALSE(files.archive().done);
        EXPECT_EQ(bytes(live), results);
        EXPECT_TRUE(archiveFiles().isEmpty());
        EXPECT_EQ(liveFolderFiles(), QStringList{"ZAMO_Results.mdb"});
    }
    QFile::remove(live);
    EXPECT_FALSE(files.archive().done);
    EXPECT_TRUE(observer.logLines.last().contains("does not exist")) << observer.logLines.last().toStdString();
}

// The live file of a folder that a bench's operators share (theirs, mode
// 0664), archived by root or by one of them: the live file keeps its place
// and with it its owner, group and mode; the archive is the archiver's, with
// the file's mode and the group of the folder, made 2775 as the shared
// folder is. The next operator of the group writes to the live file.
TEST_F(DatabaseFiles, AnArchiveOfAFileTheOperatorsShareLeavesThemANewFileTheyWrite)
{
    using testsupport::SharedBenchFolder;
    ZAMO_SHARED_BENCH_FOLDER(shared);
    live = shared.filePath("ZAMO_Results.mdb");
    const QString sharedArchive = shared.filePath("Archive");
    const QString archived = sharedArchive + "/ZAMO_Results-20240115-230509.mdb";
    for (const uid_t archiver : {uid_t(0), SharedBenchFolder::OtherOperator}) {
        SCOPED_TRACE(archiver);
        QDir(sharedArchive).removeRecursively();
        QFile::remove(live);
        makeLiveFile(101, 250, 250);
        ASSERT_TRUE(testsupport::setAccess(live, SharedBenchFolder::GroupsFile));

        const testsupport::ChildOutcome archive =
            testsupport::UnprivilegedChild(archiver, archiver, {SharedBenchFolder::Operators}).run([&] {
                RecordingUpkeepObserver seen;
                const bool done = DatabaseArchive(live, sharedArchive, seen).archive().done;
                for (const QString& line : seen.logLines)
                    std::puts(qPrintable(line));
                return done ? 0 : 1;
            });
        ASSERT_EQ(archive.exitCode, 0) << archive.output.toStdString();
        EXPECT_EQ(QString::fromLocal8Bit(archive.output).split('\n', Qt::SkipEmptyParts),
                  (QStringList{"Archiving database file", "Database file archived to " + archived}));
        EXPECT_EQ(testsupport::accessOf(live), SharedBenchFolder::GroupsFile);
        EXPECT_EQ(testsupport::accessOf(archived),
                  (testsupport::FileAccess{archiver, SharedBenchFolder::Operators, 0664}));
        EXPECT_EQ(testsupport::accessOf(sharedArchive),
                  (testsupport::FileAccess{archiver, SharedBenchFolder::Operators, 02775}));
        const testsupport::ChildOutcome next = SharedBenchFolder::operatorWrites(SharedBenchFolder::NextOperator, live);
        EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
    }
}

TEST_F(DatabaseFiles, ABackupCopiesTheFileIntoTheArchiveFolderAsTheBarFollows)
{
    makeLargeLiveFile();
    const QByteArray results = bytes(live);
    const results::UpkeepOutcome outcome = files.backup();
    ASSERT_TRUE(outcome.done) << outcome.cause.toStdString();
    EXPECT_EQ(QDir::cleanPath(outcome.file),
              QDir::cleanPath(archiveFolder + "Backup-ZAMO_Results-20240115-230509.mdb"));
    EXPECT_EQ(bytes(outcome.file), results);
    EXPECT_EQ(bytes(live), results);
    QList<int> values = {0};
    for (qint64 copied = 1 << 20; copied < results.size(); copied += 1 << 20)
        values << int(copied * 100 / results.size());
    values << 100;
    EXPECT_EQ(observer.values, values);
    EXPECT_EQ(observer.turns, values.size());
    EXPECT_EQ(observer.logLines, QStringList{"Database file backed up to " + outcome.file});
}

TEST_F(DatabaseFiles, ABackupThatFailsLeavesNoFileAndSaysWhy)
{
    makeLiveFile(101, 250, 250);
    {
        platform::WholeFile::SimulatedFault full(platform::WholeFile::Step::Write, ENOSPC);
        const results::UpkeepOutcome outcome = files.backup();
        EXPECT_FALSE(outcome.done);
        EXPECT_TRUE(outcome.cause.contains(qt_error_string(ENOSPC))) << outcome.cause.toStdString();
        EXPECT_EQ(observer.logLines.last(), "Backing-up database file failed: " + outcome.cause);
    }
    EXPECT_TRUE(archiveFiles().isEmpty());
}

// Asked to stop at a turn of the message loop (the station is being ended),
// part-way through the copy or at its last turn, the backup leaves no file.
TEST_F(DatabaseFiles, ABackupAskedToStopAtAnyTurnLeavesNoFile)
{
    makeLargeLiveFile();
    const QByteArray results = bytes(live);
    for (int stopAt : {2, 4}) { // the file takes four turns: 0, 1 MB, 2 MB, all
        SCOPED_TRACE(stopAt);
        observer.clear();
        observer.stop = false;
        observer.whileEventsRun = [&] { observer.stop = observer.turns == stopAt; };
        const results::UpkeepOutcome outcome = files.backup();
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(observer.turns, stopAt);
        EXPECT_EQ(observer.logLines, QStringList{"Backing-up database file stopped; no backup file is left"});
        EXPECT_TRUE(archiveFiles().isEmpty()) << archiveFiles().join(", ").toStdString();
        EXPECT_EQ(bytes(live), results);
    }
}

// Another program has the live file open in write-ahead mode and is
// partway through a read, so that no checkpoint may empty the log: the 20
// groups the station commits meanwhile wait in the "-wal".
class FileBesideAReader : public DatabaseFiles {
protected:
    std::unique_ptr<testsupport::OtherDatabaseProgram> reader;

    void SetUp() override
    {
        DatabaseFiles::SetUp();
        makeLiveFile(101, 250, 250);
        reader = std::make_unique<testsupport::OtherDatabaseProgram>(ZAMO_DATABASE_SESSION, live);
        ASSERT_EQ(reader->run("PRAGMA journal_mode = WAL"), "ok");
        ASSERT_EQ(reader->run("BEGIN"), "ok");
        ASSERT_EQ(reader->value("SELECT COUNT(*) FROM TestGroups"), "150");
        platform::DbConnection station;
        station.openFile(live, false);
        ASSERT_TRUE(station.inWriteAheadMode());
        station.transaction();
        for (int unique = 251; unique <= 270; ++unique)
            station.execute(QString("INSERT INTO TestGroups (UniqueGroupID) VALUES (%1)").arg(unique));
        results::setLastUniqueGroupId(station, 270);
        station.commit();
        station.setBusyWait(0); // its close folds in what it can, not waiting for the reader
        station.close();
        ASSERT_GT(QFileInfo(live + "-wal").size(), 0);
    }
    // The groups of the file (with its log), and its integrity check.
    static QString groupsOf(const QString& path)
    {
        platform::DbConnection db;
        db.openFile(path, true);
        return db.execute("SELECT COUNT(*) || ' ' || MIN(UniqueGroupID) || '-' || MAX(UniqueGroupID) FROM TestGroups")
                   .value(0)
                   .toString()
               + " " + db.execute("PRAGMA integrity_check").value(0).toString();
    }
};

TEST_F(FileBesideAReader, AnArchiveWaitsForTheReaderAndIsRefusedWhileItReadsLosingNothing)
{
    results::DatabaseArchive held{live, archiveFolder, observer, 300};
    const results::UpkeepOutcome refused = held.archive();
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.cause, results::heldByAnotherProgram(live));
    EXPECT_EQ(observer.logLines.last(),
              "Archiving database file failed, the database is left as it was: " + refused.cause);
    EXPECT_TRUE(archiveFiles().isEmpty()) << archiveFiles().join(", ").toStdString();
    EXPECT_EQ(groupsOf(live), "170 101-270 ok");

    // Once the program has let go, the archive takes every group.
    reader.reset();
    observer.clear();
    const results::UpkeepOutcome outcome = held.archive();
    ASSERT_TRUE(outcome.done) << outcome.cause.toStdString();
    EXPECT_EQ(archiveFiles(), QStringList{"ZAMO_Results-20240115-230509.mdb"});
    EXPECT_EQ(groupsOf(outcome.file), "170 101-270 ok");
    EXPECT_EQ(liveFolderFiles(), QStringList{"ZAMO_Results.mdb"}) << "nothing left beside the new file";
    platform::DbConnection db;
    db.openFile(live, false);
    EXPECT_EQ(db.execute("SELECT COUNT(*) FROM TestGroups").value(0).toInt(), 0);
    EXPECT_EQ(db.execute("PRAGMA integrity_check").value(0).toString(), "ok");
    EXPECT_EQ(results::takeNextUniqueGroupID(db), 271);
}

TEST_F(FileBesideAReader, ABackupHoldsEveryCommittedGroupAndLeavesTheFileAsItWas)
{
    const results::UpkeepOutcome outcome = files.backup();
    ASSERT_TRUE(outcome.done) << outcome.cause.toStdString();
    EXPECT_EQ(archiveFiles(), QStringList{"Backup-ZAMO_Results-20240115-230509.mdb"});
    EXPECT_EQ(groupsOf(outcome.file), "170 101-270 ok");
    EXPECT_EQ(observer.values.last(), 100);
    EXPECT_EQ(observer.logLines, QStringList{"Database file backed up to " + outcome.file});
    EXPECT_EQ(reader->value("SELECT COUNT(*) FROM TestGroups"), "150") << "the read goes on";
    EXPECT_EQ(groupsOf(live), "170 101-270 ok");
}

// What holds the file is what the refusal says: a lock taken to write, a
// read in rollback mode, a connection in write-ahead mode (which leaves the
// file in that mode).
TEST_F(DatabaseFiles, AnArchiveRefusedBesideAnotherProgramSaysWhatThatProgramDoesWithTheFile)
{
    makeLiveFile(101, 250, 250);
    results::DatabaseArchive held{live, archiveFolder, observer, 200};
    const struct {
        const char* what;
        QStringList statements;
        const char* use;
    } cases[] = {
        {"a lock taken to write", {"BEGIN EXCLUSIVE"}, " (it is writing to it)"},
        {"a read in rollback mode", {"BEGIN", "SELECT COUNT(*) FROM TestGroups"}, " (it is reading it)"},
        {"a connection in write-ahead mode",
         {"PRAGMA journal_mode = WAL", "SELECT COUNT(*) FROM TestGroups"},
         " (it has the file open in write-ahead mode)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::OtherDatabaseProgram other(ZAMO_DATABASE_SESSION, live);
        for (const QString& sql : c.statements)
            ASSERT_NE(other.value(sql).left(7), "failed:") << sql.toStdString();
        const results::UpkeepOutcome refused = held.archive();
        EXPECT_FALSE(refused.done);
        EXPECT_TRUE(refused.held);
        EXPECT_EQ(refused.cause, "another program holds the database file " + live + c.use
                                     + "; close that program, or its connection to the file, and try again");
        EXPECT_TRUE(archiveFiles().isEmpty()) << archiveFiles().join(", ").toStdString();
    }
    platform::DbConnection db;
    db.openFile(live, true);
    EXPECT_EQ(db.execute("SELECT COUNT(*) FROM TestGroups").value(0).toInt(), 150);
}

// Other programs write to the live file while it is archived. Each group
// that they were told is committed, and each of the station's, is
// afterwards in exactly one results file of the folder, each file sound,
// and nothing else lies beside the live file or in the archive folder.
class FileBesideAWriter : public DatabaseFiles {
protected:
    QList<int> told;  // committed, as the writers were told
    QList<int> maybe; // sent to a writer that was killed before it answered

    void SetUp() override
    {
        DatabaseFiles::SetUp();
        makeLiveFile(101, 250, 250);
        for (int unique = 101; unique <= 250; ++unique)
            told << unique;
    }
    // Statements that add the groups first, first + 1, ...
    static QStringList groupsFrom(int first, int count)
    {
        QStringList statements;
        for (int unique = first; unique < first + count; ++unique)
            statements
                << QString("INSERT INTO TestGroups (UniqueGroupID, LotNumber) VALUES (%1, 'Writer')").arg(unique);
        return statements;
    }
    // Books the answers of a writer to the groups sent to it from first on.
    void book(const QStringList& answers, int first, int sent)
    {
        for (int i = 0; i < sent; ++i) {
            if (i >= answers.size())
                maybe << first + i;
            else if (answers[i] == "ok")
                told << first + i;
        }
    }
    void expectEachGroupInExactlyOneSoundFile()
    {
        QStringList files{live};
        for (const QString& name : archiveFiles())
            files << archiveFolder + name;
        const testsupport::GroupCensus census = testsupport::GroupCensus::of(files);
        EXPECT_TRUE(census.unsound.isEmpty()) << census.unsound.join(", ").toStdString();
        const QStringList misplaced = census.misplaced(told, maybe);
        EXPECT_TRUE(misplaced.isEmpty()) << misplaced.join(", ").toStdString();
        EXPECT_EQ(liveFolderFiles(), QStringList{"ZAMO_Results.mdb"});
        EXPECT_EQ(archiveFiles().filter(QRegularExpression("^ZAMO_Results-\\d{8}-\\d{6}\\.mdb$")), archiveFiles());
    }
};

// A dozen archives, one after the other, beside a program that opens the
// file in write-ahead mode, commits a group and closes it, over and over;
// and beside one that is killed at a random moment before each archive.
TEST_F(FileBesideAWriter, EveryGroupIsInExactlyOneSoundFileAfterADozenArchives)
{
    results::DatabaseArchive files{live, archiveFolder, observer, 10000};
    QRandomGenerator random(56);
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed at random moments" : "opens, commits and closes over and over");
        int next = killed ? 5000 : 1000;
        std::unique_ptr<testsupport::OtherDatabaseProgram> writer;
        int first = next;
        int sent = 0;
        for (int archive = 0; archive < 12; ++archive) {
            if (!writer) {
                writer = std::make_unique<testsupport::OtherDatabaseProgram>(
                    ZAMO_DATABASE_SESSION, live, testsupport::OtherDatabaseProgram::Connection::OpensAndCloses);
                first = next;
                sent = 0;
            }
            writer->send(groupsFrom(next, 20));
            next += 20;
            sent += 20;
            QThread::msleep(random.bounded(10, 60));
            if (killed) {
                writer->kill();
                book(writer->answers(), first, sent);
                writer.reset();
            }
            const results::UpkeepOutcome outcome = files.archive();
            ASSERT_TRUE(outcome.done) << outcome.cause.toStdString();
            platform::Clock::advance(1000);
        }
        if (writer) {
            writer->end();
            book(writer->answers(), first, sent);
            EXPECT_EQ(writer->answers().size(), sent);
        }
    }
    expectEachGroupInExactlyOneSoundFile();
}

// Another program opens the file in write-ahead mode and commits five
// groups just after the archive has read the file and before it is copied
// (there the archive stops, as a test may stop it), and is then killed, or
// goes on. The file is held: its writes wait, and land in the new live file
// once the archive is done, or never where it was killed.
TEST_F(FileBesideAWriter, GroupsCommittedBetweenTheArchivesReadAndItsCopyAreInExactlyOneFile)
{
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "goes on");
        std::unique_ptr<testsupport::OtherDatabaseProgram> writer;
        const int first = killed ? 1000 : 2000;
        observer.atProgress = [&](int value) {
            if (value != 30)
                return;
            writer = std::make_unique<testsupport::OtherDatabaseProgram>(ZAMO_DATABASE_SESSION, live);
            writer->send(QStringList{"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0"}
                         + groupsFrom(first, 5));
            QElapsedTimer waited;
            waited.start();
            while (writer->answered() < 7 && waited.elapsed() < 1000)
                QThread::msleep(10);
            if (killed) {
                writer->kill();
                book(writer->answers().mid(2), first, 5);
            }
        };
        const results::UpkeepOutcome outcome = files.archive();
        observer.atProgress = {};
        ASSERT_TRUE(outcome.done) << outcome.cause.toStdString();
        if (!killed) {
            QElapsedTimer waited;
            waited.start();
            while (writer->answered() < 7 && waited.elapsed() < 20000)
                QThread::msleep(10);
            writer->end();
            const QStringList answers = writer->answers();
            EXPECT_EQ(answers, QStringList(7, "ok"));
            book(answers.mid(2), first, 5);
        }
        platform::Clock::advance(1000);
    }
    expectEachGroupInExactlyOneSoundFile();
}

// A folder that a bench's operators share (2775) and their results file
// (0664), which another program holds in write-ahead mode, so that the
// backup is made through SQLite's online backup: the backup and the archive
// folder that is made for it give the group what the folder gives it, and
// the next operator of the group writes to both.
TEST_F(DatabaseFiles, BesideAWriteAheadHolderInASharedFolderTheBackupAndItsFolderAreTheGroups)
{
    using testsupport::SharedBenchFolder;
    ZAMO_SHARED_BENCH_FOLDER(shared);
    live = shared.filePath("ZAMO_Results.mdb");
    const QString sharedArchive = shared.filePath("Archive");
    makeLiveFile(101, 250, 250);
    ASSERT_TRUE(testsupport::setAccess(live, SharedBenchFolder::GroupsFile));
    testsupport::OtherDatabaseProgram holder(ZAMO_DATABASE_SESSION, live);
    ASSERT_EQ(holder.value("PRAGMA journal_mode = WAL"), "wal");
    ASSERT_EQ(holder.value("SELECT COUNT(*) FROM TestGroups"), "150");

    constexpr uid_t Operator = SharedBenchFolder::OtherOperator;
    const testsupport::ChildOutcome backup =
        testsupport::UnprivilegedChild(Operator, Operator, {SharedBenchFolder::Operators}).run([&] {
            RecordingUpkeepObserver seen;
            const results::UpkeepOutcome outcome = DatabaseArchive(live, sharedArchive, seen).backup();
            std::puts(qPrintable(outcome.done ? outcome.file : outcome.cause));
            return outcome.done ? 0 : 1;
        });
    ASSERT_EQ(backup.exitCode, 0) << backup.output.toStdString();
    const QString made = sharedArchive + "/Backup-ZAMO_Results-20240115-230509.mdb";
    EXPECT_EQ(testsupport::accessOf(made), (testsupport::FileAccess{Operator, SharedBenchFolder::Operators, 0664}));
    EXPECT_EQ(testsupport::accessOf(sharedArchive),
              (testsupport::FileAccess{Operator, SharedBenchFolder::Operators, 02775}));
    const testsupport::ChildOutcome next =
        testsupport::UnprivilegedChild(SharedBenchFolder::NextOperator, SharedBenchFolder::NextOperator,
                                       {SharedBenchFolder::Operators})
            .run(
                [&] { return QFile(sharedArchive + "/made by the next operator").open(QIODevice::WriteOnly) ? 0 : 1; });
    EXPECT_EQ(next.exitCode, 0) << "the next operator makes files in the archive folder";
    const testsupport::ChildOutcome writes = SharedBenchFolder::operatorWrites(SharedBenchFolder::NextOperator, made);
    EXPECT_EQ(writes.exitCode, 0) << writes.output.toStdString();
}

// The archive folder on a disk of its own that is full: the file cannot go
// there, by backup or archive, and stays whole where it is.
TEST_F(DatabaseFiles, AFullArchiveDiskLosesNothing)
{
    QDir().mkpath(archiveFolder);
    testsupport::TinyFileSystem small(archiveFolder, 1 << 20);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNot().toStdString();
    makeLiveFile(101, 250, 250);
    const QByteArray results = bytes(live);
    small.fill();
    EXPECT_FALSE(files.backup().done);
    EXPECT_FALSE(files.archive().done);
    EXPECT_EQ(bytes(live), results);
    EXPECT_EQ(liveFolderFiles(), QStringList{"ZAMO_Results.mdb"});
    small.unfill();
    EXPECT_TRUE(archiveFiles().isEmpty()) << archiveFiles().join(", ").toStdString();
    EXPECT_TRUE(files.archive().done) << "with room again";
}

} // namespace
