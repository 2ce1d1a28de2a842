// The viewer's main window offscreen: no database at first, a database file
// of each kind of revision chosen in turn (the report-type, sort and
// condensed-report choices follow the revision), a file that is not a
// results database, the pages of a large list, the report-type filter kept
// across reloads, the full and condensed reports in report windows, exports
// from the list and from a report window, the SQL Server dialog, and
// closing the window. Files from outside: one whose queries never end, one
// of which one step would run long, one with numbers beyond 32 bits, one in
// write-ahead mode: left so, held by another program (its reports opened
// beside the list), copied with its log, opened and closed by a writer over
// and over in a folder the viewer may not write.

#include "platform/DbConnection.h"
#include "platform/DbWriteAheadFiles.h"
#include "platform/Report.h"
#include "platform/ScriptedPrompts.h"
#include "support/EndlessTable.h"
#include "support/OtherDatabaseProgram.h"
#include "support/OwnLocks.h"
#include "support/OwnMountNamespace.h"
#include "support/PgTestDatabase.h"
#include "support/ProcessorTimer.h"
#include "support/QtPrinters.h"
#include "support/ReadOnlyView.h"
#include "support/ShortTimeLimit.h"
#include "support/TempDataHome.h"
#include "support/WriteProtection.h"
#include "ui/viewer/ServerDialog.h"
#include "ui/viewer/ViewerMainWindow.h"
#include "ui/viewer/ViewerReportWindow.h"
#include "viewer/ViewerDataFolder.h"
#include "viewer/ViewerFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using platform::DbBackend;
using platform::ShownPrompt;
using ::testing::AnyOf;
using ::testing::AnyOfArray;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testsupport::OldRevisionSeed;

namespace {

// A database file of the revision holding finished groups 1..groups, with
// the lot "LOT-<n>" where the revision keeps lots.
class ListFile {
public:
    ListFile(int revision, int groups)
    {
        platform::DbConnection db;
        db.createFile(path());
        testsupport::buildOldRevisionDatabase(db, revision, {groups, 1, 1});
        if (revision >= 14)
            db.execute("UPDATE TestGroups SET LotNumberSortField = 'LOT-' || GroupID");
    }
    QString path() const { return m_dir.filePath("ZAMO_Results.mdb"); }
    QString folder() const { return m_dir.path(); }
    std::unique_ptr<platform::DbConnection> connect() const
    {
        auto db = std::make_unique<platform::DbConnection>();
        db->openFile(path(), false);
        return db;
    }

private:
    QTemporaryDir m_dir;
};

class ViewerMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { prompts = platform::ScriptedPrompts::installNew(); }

    template <typename T>
    T* child(const char* name) const
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTableWidget* grid() const { return child<QTableWidget>("ReportsFlexGrid"); }
    QComboBox* reportTypes() const { return child<QComboBox>("cmbReportTypes"); }

    void chooseFile(const QString& path)
    {
        prompts->fileAnswers.push_back(path);
        child<QPushButton>("cmdBrowse")->click();
    }
    QStringList items(QComboBox* combo) const
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->item(r, c)->text();
        return out;
    }
    void selectRow(int row) { grid()->selectRow(row); }
    void doubleClickRow(int row)
    {
        selectRow(row);
        emit grid()->cellDoubleClicked(row, 1);
    }

    // The list read again, as the "Show All" box does.
    void reload() { child<QCheckBox>("ShowAllReportsCheckBox")->click(); }

    // Another program's connection that turned the file to write-ahead mode;
    // as it closes it leaves the file so, with nothing beside it.
    static std::unique_ptr<platform::DbConnection> openInWriteAheadMode(const QString& path)
    {
        auto other = std::make_unique<platform::DbConnection>();
        other->openFile(path, false);
        other->execute("PRAGMA journal_mode = WAL");
        return other;
    }
    // A finished group of that number, a copy of group 1.
    static QString addGroupStatement(int group)
    {
        return QStringLiteral("INSERT INTO TestGroups (UniqueGroupID, DateExecuted, DateCompleted, Cancelled, "
                              "Zamo80, Zamo24) SELECT %1, DateExecuted, DateCompleted, Cancelled, Zamo80, Zamo24 "
                              "FROM TestGroups WHERE GroupID = 1")
            .arg(group);
    }
    static void addGroup(platform::DbConnection& db, int group) { db.execute(addGroupStatement(group)); }
    // Into the folder: the file and its log, without its shared-memory
    // file, as a copy taken while another program had it open in
    // write-ahead mode, with group 4 in the log.
    static void copyWithLog(const ListFile& file, const QString& folder)
    {
        const auto other = openInWriteAheadMode(file.path());
        addGroup(*other, 4);
        ASSERT_GT(QFileInfo(file.path() + "-wal").size(), 0);
        ASSERT_TRUE(QFile::copy(file.path(), folder + "/ZAMO_Results.mdb"));
        ASSERT_TRUE(QFile::copy(file.path() + "-wal", folder + "/ZAMO_Results.mdb-wal"));
    }

    // Every name in the folder, hidden ones too.
    static QStringList listing(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    testsupport::TempDataHome home;
    platform::ScriptedPrompts* prompts = nullptr;
    viewer::ViewerDatabase database;
    ui::ViewerMainWindow window{database};
};

// A file whose list, whose revision or whose report reads a table that never
// ends: the statement is stopped at the time limit of a file from outside
// (shortened here; by the wall clock first where the processor is shared
// with other work), the file (or the report) is refused with a message that
// says why, and the window is usable at once. A refused file is read no
// more: no processor time goes to it (a read stopped again would take a
// third of the limit at least).
TEST_F(ViewerMainWindowTest, AFileWhoseQueryNeverEndsIsStoppedAndRefusedWithAMessage)
{
    const int limit = 1000;
    const testsupport::ShortTimeLimit shortened(limit);
    const QStringList causes = testsupport::oneSecondStopCauses();
    const struct {
        const char* table;
        bool listed; // only its report reads the table
    } cases[] = {{"TestGroups", false}, {"Version", false}, {"Tests", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        prompts->shown.clear();
        ListFile file(15, 3);
        testsupport::makeTableEndless(*file.connect(), c.table);
        QElapsedTimer took;
        took.start();
        chooseFile(file.path());
        if (c.listed) {
            EXPECT_EQ(window.status(), "Version 15 Database Selected");
            ASSERT_EQ(grid()->rowCount(), 3);
            doubleClickRow(0);
        }
        EXPECT_LT(took.elapsed(), 10 * limit) << "ended by the time limit";
        ASSERT_EQ(prompts->messages().size(), 1);
        if (c.listed) {
            EXPECT_TRUE(window.reportWindows().isEmpty());
            EXPECT_THAT(prompts->messages()[0].toStdString(), HasSubstr("Unable to show the report of group 1: "));
            EXPECT_THAT(prompts->messages()[0].toStdString(),
                        AnyOf(HasSubstr(causes[0].toStdString()), HasSubstr(causes[1].toStdString())));
        } else {
            EXPECT_EQ(window.status(), "No Database Selected");
            EXPECT_EQ(grid()->rowCount(), 0);
            QStringList refusals;
            for (const QString& cause : causes)
                refusals << "Unable to read " + file.path() + ": " + cause
                                + ". A results database never needs so long or so much memory; nothing more is read "
                                  "from this file "
                                  "until it is chosen again.";
            EXPECT_THAT(prompts->messages()[0], AnyOfArray(refusals));
            const testsupport::ProcessorTimer clicked;
            child<QCheckBox>("ShowAllReportsCheckBox")->click();
            EXPECT_LT(clicked.milliseconds(), limit / 4) << "nothing more is read from it";
            EXPECT_EQ(prompts->messages().size(), 1);
            EXPECT_EQ(window.status(), "No Database Selected");
        }

        ListFile good(15, 2);
        chooseFile(good.path());
        EXPECT_EQ(window.status(), "Version 15 Database Selected");
        EXPECT_EQ(column(1), QStringList({"1", "2"}));
    }
}

// A file of one page whose Version is a view of which one step of SQLite,
// which no time limit stops, would run long: a LIKE of a long pattern over a
// long text, or a text longer than any a station stores. A view of the file
// calls no function: it is refused at once, with a message that names the
// function (and says why where its one step is known to run long).
TEST_F(ViewerMainWindowTest, AFileWhoseOneStepWouldRunLongIsRefusedAtOnceWithAMessage)
{
    const struct {
        const char* condition;
        const char* cause;
    } cases[] = {
        {"printf('%.*c', 1000000, 'a') NOT LIKE '%' || printf('%.*c', 8000, 'a') || 'b'", "the query calls like()"},
        {"printf('%.*c', 1000000, 'a') GLOB '*' || printf('%.*c', 20, 'a') || 'b'", "the query calls glob()"},
        {"length(hex(zeroblob(60000000))) > 0",
         "the query calls length() in the file's own view or trigger Version, which no results database has, and was "
         "refused"},
        {"instr(printf('%.*c', 90000000, 'a'), printf('%.*c', 45000000, 'a') || 'b') > 0",
         "the query calls instr(), whose single step over long texts can run for hours, and was refused"},
        {"replace(printf('%.*c', 90000000, 'a'), printf('%.*c', 45000000, 'a') || 'b', '') <> ''",
         "the query calls replace()"},
        {"TRIM(printf('%.*c', 90000000, 'a'), printf('%.*c', 45000000, 'b')) <> ''", "the query calls trim()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        prompts->shown.clear();
        QTemporaryDir dir;
        const QString path = dir.filePath("ZAMO_Results.mdb");
        {
            platform::DbConnection file;
            file.createFile(path);
            if (*c.condition)
                file.execute(QString("CREATE VIEW Version AS SELECT 1 AS ID, 15 AS DBRevNumber WHERE ") + c.condition);
            else
                file.execute("CREATE TABLE Version (ID INTEGER, DBRevNumber INTEGER, Slow INTEGER GENERATED ALWAYS AS "
                             "(instr(printf('%.*c', 90000000, 'a'), printf('%.*c', 45000000, 'a') || 'b')) VIRTUAL)");
        }
        ASSERT_LE(QFileInfo(path).size(), 8192) << "a page or two";
        QElapsedTimer took;
        took.start();
        chooseFile(path);
        EXPECT_LT(took.elapsed(), 3000);
        EXPECT_EQ(window.status(), "No Database Selected");
        ASSERT_EQ(prompts->messages().size(), 1);
        EXPECT_THAT(prompts->messages()[0].toStdString(), StartsWith(("Unable to read " + path).toStdString()));
        EXPECT_THAT(prompts->messages()[0].toStdString(), HasSubstr(c.cause));
    }
}

// Numbers are read as stored: a revision number that no station wrote (one
// beyond 32 bits) is refused with a message, never cut to one the viewer
// knows; a group number beyond 32 bits is listed and its report asked for as
// it is.
TEST_F(ViewerMainWindowTest, NumbersBeyond32BitsAreReadAsStoredOrRefused)
{
    for (const QString revision : {"9999999999", "4294967310", "-4294967281", "14.5"}) {
        SCOPED_TRACE(revision.toStdString());
        prompts->shown.clear();
        ListFile file(15, 3);
        file.connect()->execute("UPDATE Version SET DBRevNumber = " + revision);
        chooseFile(file.path());
        EXPECT_EQ(window.status(), "No Database Selected");
        EXPECT_EQ(grid()->rowCount(), 0);
        ASSERT_EQ(prompts->messages().size(), 1);
        EXPECT_EQ(prompts->messages()[0], "Unable to read " + file.path()
                                              + " as a results database: The revision "
                                                "number \""
                                              + revision
                                              + "\" of the database is not one that any "
                                                "station wrote.");
    }

    prompts->shown.clear();
    ListFile file(15, 3);
    file.connect()->execute("UPDATE TestGroups SET UniqueGroupID = 99999999999 WHERE GroupID = 3");
    chooseFile(file.path());
    EXPECT_EQ(column(1), QStringList({"1", "2", "99999999999"}));
    doubleClickRow(2);
    EXPECT_EQ(window.selectedGroupId(), 99999999999);
    ASSERT_EQ(window.reportWindows().size(), 1);
    EXPECT_EQ(window.reportWindows()[0]->groupId(), 99999999999);
    EXPECT_EQ(prompts->messages(), QStringList());
}

// A file that another program turned to write-ahead mode is read as it
// stands, its list and its report, and its folder is left as it was: no log
// or shared-memory file is made beside it. Where that program still has it
// open, its log is read with the files it keeps.
TEST_F(ViewerMainWindowTest, AFileInWriteAheadModeIsReadAndItsFolderLeftAsItWas)
{
    ListFile file(15, 3);
    openInWriteAheadMode(file.path());
    const QStringList closed = listing(file.folder());
    ASSERT_EQ(closed, QStringList({"ZAMO_Results.mdb"}));
    chooseFile(file.path());
    EXPECT_EQ(column(1), QStringList({"1", "2", "3"}));
    doubleClickRow(0);
    EXPECT_EQ(window.reportWindows().size(), 1);
    EXPECT_EQ(listing(file.folder()), closed);

    // The other program writes a group into its log and keeps the file open.
    const auto other = openInWriteAheadMode(file.path());
    addGroup(*other, 4);
    const QStringList open = listing(file.folder());
    ASSERT_EQ(open, QStringList({"ZAMO_Results.mdb", "ZAMO_Results.mdb-shm", "ZAMO_Results.mdb-wal"}));
    chooseFile(file.path());
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(listing(file.folder()), open);
}

// A copy of the file and its log, taken while another program had it open
// in write-ahead mode, without the shared-memory file: read with every group
// of its log, the shared-memory file made beside it as reading the log needs.
TEST_F(ViewerMainWindowTest, ACopyWithItsLogButNotItsSharedMemoryFileIsReadWithEveryGroup)
{
    ListFile file(15, 3);
    QTemporaryDir copy;
    copyWithLog(file, copy.path());
    chooseFile(copy.filePath("ZAMO_Results.mdb"));
    EXPECT_EQ(window.status(), "Version 15 Database Selected");
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(prompts->messages(), QStringList());
    EXPECT_EQ(listing(copy.path()), QStringList({"ZAMO_Results.mdb", "ZAMO_Results.mdb-shm", "ZAMO_Results.mdb-wal"}));
}

// In a folder the viewer may not write, a file in write-ahead mode whose log
// holds nothing is read all the same. A copy whose log holds changes cannot
// be read there without its shared-memory file: the message says how to
// read it, and the folder is left as it was.
TEST_F(ViewerMainWindowTest, AFileInWriteAheadModeIsReadInAFolderThatCannotBeWritten)
{
    ListFile file(15, 3);
    QTemporaryDir copy;
    copyWithLog(file, copy.path()); // leaves the file itself in write-ahead mode, group 4 in it
    ZAMO_WRITE_PROTECT(folder, file.folder());
    chooseFile(file.path());
    EXPECT_EQ(window.status(), "Version 15 Database Selected");
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(prompts->messages(), QStringList());
    EXPECT_EQ(listing(file.folder()), QStringList({"ZAMO_Results.mdb"}));

    ZAMO_WRITE_PROTECT(copyFolder, copy.path());
    chooseFile(copy.filePath("ZAMO_Results.mdb"));
    EXPECT_EQ(window.status(), "No Database Selected");
    EXPECT_EQ(grid()->rowCount(), 0);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_THAT(prompts->messages()[0].toStdString(),
                HasSubstr("changes to it wait in \"ZAMO_Results.mdb-wal\", which cannot be read without making a "
                          "shared-memory file beside it, and its folder \""
                          + copy.path().toStdString() + "\" cannot be written"));
    EXPECT_THAT(prompts->messages()[0].toStdString(),
                HasSubstr("To read it, copy the file together with \"ZAMO_Results.mdb-wal\" into a folder you may "
                          "write and open the copy, or open it once with a program that may write where it is"));
    EXPECT_EQ(listing(copy.path()), QStringList({"ZAMO_Results.mdb", "ZAMO_Results.mdb-wal"}));
}

// Another program opens a file that the viewer reads as it stands, in
// write-ahead mode: from the next reload the viewer reads it through that
// program's log. Chosen anew while the program holds it with nothing in its
// log, the file is read through the log too, and the groups that the program
// adds show at each reload, also once it has folded its log into the file.
TEST_F(ViewerMainWindowTest, AFileThatAnotherProgramHoldsShowsItsNewGroupsAtTheNextReload)
{
    ListFile file(15, 3);
    openInWriteAheadMode(file.path());
    chooseFile(file.path());
    EXPECT_EQ(column(1), QStringList({"1", "2", "3"}));

    testsupport::OtherDatabaseProgram other(ZAMO_DATABASE_SESSION, file.path());
    ASSERT_EQ(other.run("PRAGMA journal_mode = WAL"), "ok");
    ASSERT_EQ(other.run(addGroupStatement(4)), "ok");
    reload();
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4"}));

    ASSERT_EQ(other.run("PRAGMA wal_checkpoint(TRUNCATE)"), "ok");
    ASSERT_EQ(QFileInfo(file.path() + "-wal").size(), 0);
    chooseFile(file.path());
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4"}));
    ASSERT_EQ(other.run(addGroupStatement(5)), "ok");
    reload();
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4", "5"}));
    ASSERT_EQ(other.run(addGroupStatement(6)), "ok");
    ASSERT_EQ(other.run("PRAGMA wal_checkpoint(TRUNCATE)"), "ok");
    ASSERT_EQ(other.run(addGroupStatement(7)), "ok");
    reload();
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(window.status(), "Version 15 Database Selected");
    EXPECT_EQ(prompts->messages(), QStringList());
}

// A file whose revision reads but whose groups cannot be read (TestGroups a
// view of a table that is gone) is told, not shown as an empty list.
TEST_F(ViewerMainWindowTest, AListThatCannotBeReadIsTold)
{
    ListFile file(15, 3);
    {
        auto db = file.connect();
        db->execute("ALTER TABLE TestGroups RENAME TO Gone");
        db->execute("CREATE VIEW TestGroups AS SELECT * FROM Gone");
        db->execute("DROP TABLE Gone");
    }
    chooseFile(file.path());
    EXPECT_EQ(grid()->rowCount(), 0);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_THAT(prompts->messages()[0].toStdString(),
                StartsWith(("Unable to read the list of " + file.path() + ": ").toStdString()));
    EXPECT_THAT(prompts->messages()[0].toStdString(), HasSubstr("Gone"));
}

// Another program has the file open in write-ahead mode while the viewer
// lists it and opens and exports its reports, each report on a connection
// of its own. The viewer's connections keep the file locked all the while,
// as the system tells other programs, so that program's close leaves the log
// to the viewer; each reload lists the groups added since, by whichever
// program, and their reports open.
TEST_F(ViewerMainWindowTest, ReportsBesideTheListOfAFileThatAnotherProgramHoldsKeepItsLocksAndItsNewGroups)
{
    ListFile file(15, 3);
    auto first = std::make_unique<testsupport::OtherDatabaseProgram>(ZAMO_DATABASE_SESSION, file.path());
    ASSERT_EQ(first->run("PRAGMA journal_mode = WAL"), "ok");
    ASSERT_EQ(first->run(addGroupStatement(4)), "ok");
    chooseFile(file.path());
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4"}));
    const QStringList locks = testsupport::ownLocks(file.path());
    ASSERT_FALSE(locks.isEmpty()) << "the list's connection holds the file";

    doubleClickRow(0);
    ASSERT_EQ(window.reportWindows().size(), 1);
    EXPECT_EQ(testsupport::ownLocks(file.path()), locks) << "after a report";
    QTemporaryDir exports;
    child<QComboBox>("ExportFormatComboBox")->setCurrentText("TAB");
    prompts->fileAnswers.push_back(exports.filePath("report"));
    child<QPushButton>("ExportSelectedReportButton")->click();
    EXPECT_TRUE(QFileInfo::exists(exports.filePath("report.TAB")));
    EXPECT_EQ(testsupport::ownLocks(file.path()), locks) << "after an export";

    first.reset();
    testsupport::OtherDatabaseProgram second(ZAMO_DATABASE_SESSION, file.path());
    ASSERT_EQ(second.run(addGroupStatement(5)), "ok");
    reload();
    EXPECT_EQ(column(1), QStringList({"1", "2", "3", "4", "5"}));
    doubleClickRow(4);
    EXPECT_EQ(window.reportWindows().size(), 2);
    EXPECT_EQ(prompts->messages(), QStringList({"Report exported to " + exports.filePath("report.TAB")}));
}

// A program that opens the file, adds a group and closes it, over and over,
// makes and removes the file's log and shared-memory file at any moment:
// also between the viewer's choice of how to read the file and its open
// (made to happen here at the choice, on the connection of the process that
// reads a file from outside for the viewer). In a folder that the viewer
// may not write, where that choice matters, the open is chosen anew and
// tried again: every group is read. A file that still cannot be read after
// the last try is refused with its message (above).
TEST_F(ViewerMainWindowTest, AFileThatAWriterClosesWhileTheViewerOpensItIsReadInAFolderThatCannotBeWritten)
{
    ZAMO_MOUNT_HERE_OR_IN_OWN_NAMESPACE();
    // The folder of the file to be read, and what the writer does at the
    // viewer's choice.
    using Writer = std::pair<QString, std::function<void()>>;
    const struct {
        const char* writer;
        std::function<Writer(const ListFile& file, const QTemporaryDir& copy)> ready;
    } cases[] = {
        {"has the file open at the choice, a group in its log, and closes",
         [](const ListFile& file, const QTemporaryDir&) {
             auto writer = std::make_shared<testsupport::OtherDatabaseProgram>(ZAMO_DATABASE_SESSION, file.path());
             EXPECT_EQ(writer->run("PRAGMA journal_mode = WAL"), "ok");
             EXPECT_EQ(writer->run(addGroupStatement(4)), "ok");
             return Writer{file.folder(), [writer] { writer->end(); }};
         }},
        {"has removed its shared-memory file at the choice, but not yet its log with a group",
         [](const ListFile& file, const QTemporaryDir& copy) {
             copyWithLog(file, copy.path());
             const QString path = copy.filePath("ZAMO_Results.mdb");
             return Writer{copy.path(), [path] {
                               testsupport::OtherDatabaseProgram writer(ZAMO_DATABASE_SESSION, path);
                               EXPECT_EQ(writer.run("SELECT COUNT(*) FROM TestGroups"), "ok");
                           }};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        ListFile file(15, 3);
        QTemporaryDir copy;
        const auto [folder, atTheChoice] = c.ready(file, copy);
        testsupport::ReadOnlyView view(folder);
        if (!view.mounted())
            GTEST_SKIP() << view.whyNot().toStdString();
        bool chosen = false;
        platform::DbWriteAheadFiles::setChoiceObserver([&](const QString&, platform::DbWriteAheadFiles::Reading) {
            if (!std::exchange(chosen, true))
                atTheChoice();
        });
        const auto noObserver = qScopeGuard([] { platform::DbWriteAheadFiles::setChoiceObserver({}); });
        platform::DbConnection reader;
        reader.limitAsFileFromOutside();
        reader.openFileHere(view.filePath("ZAMO_Results.mdb"), true);
        EXPECT_TRUE(chosen);
        EXPECT_EQ(reader.execute("SELECT COUNT(*) FROM TestGroups").value(0).toInt(), 4);
    }
}

// The same with a writer that runs on its own: it opens the file, adds a
// group and closes it, over and over, while the viewer, which may not write
// the folder, reloads the list 3,000 times, each time opening the file anew
// (as after its idle time). The writer's files change under the open and
// under the statements after it: none of the reloads fails, and in the end
// the list holds every group.
TEST_F(ViewerMainWindowTest, EveryReloadListsTheGroupsOfAFileThatAWriterOpensAndClosesOverAndOver)
{
    ZAMO_MOUNT_HERE_OR_IN_OWN_NAMESPACE();
    ListFile file(15, 3);
    openInWriteAheadMode(file.path());
    testsupport::ReadOnlyView view(file.folder());
    if (!view.mounted())
        GTEST_SKIP() << view.whyNot().toStdString();
    chooseFile(view.filePath("ZAMO_Results.mdb"));
    testsupport::OtherDatabaseProgram writer(ZAMO_DATABASE_SESSION, file.path(),
                                             testsupport::OtherDatabaseProgram::Connection::OpensAndCloses);
    // The writer is kept busy: more groups are sent before it has run out.
    int sent = 0;
    const auto sendMore = [&] {
        QStringList statements;
        for (int i = 0; i < 200; ++i)
            statements << addGroupStatement(4 + sent++);
        writer.send(statements);
    };
    sendMore();
    constexpr int Reloads = 3000;
    QStringList failures;
    for (int reload = 1; reload <= Reloads; ++reload) {
        if (writer.answered() > sent - 100)
            sendMore();
        database.close();
        this->reload();
        const QStringList messages = prompts->messages();
        if (window.status() != "Version 15 Database Selected" || grid()->rowCount() < 3 || !messages.isEmpty())
            failures << QStringLiteral("reload %1: %2, %3 groups listed, %4")
                            .arg(reload)
                            .arg(window.status())
                            .arg(grid()->rowCount())
                            .arg(messages.join(" | "));
        prompts->shown.clear();
    }
    QElapsedTimer waited;
    waited.start();
    while (writer.answered() < sent && waited.elapsed() < 60000)
        QThread::msleep(10);
    ASSERT_EQ(writer.answered(), sent);
    this->reload();
    std::printf("%d reloads while the writer added %d groups\n", Reloads, sent);
    EXPECT_EQ(failures, QStringList());
    const int groups = 3 + sent;
    EXPECT_EQ(grid()->rowCount(), std::min(groups, 1000));
    EXPECT_EQ(child<QLabel>("PagesLabel")->text(), QStringLiteral("of %1").arg((groups + 999) / 1000));
}

TEST_F(ViewerMainWindowTest, WithoutADatabaseTheListIsEmptyAndAnExportAsksForAReport)
{
    EXPECT_EQ(window.status(), "No Database Selected");
    EXPECT_EQ(grid()->rowCount(), 0);
    QStringList headers;
    for (int c = 0; c < grid()->columnCount(); ++c)
        headers << grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, QStringList({"", "ID", "Lot Number", "Start Date", "Completion Date"}));

    // A reload with nothing chosen keeps the window as it is.
    child<QCheckBox>("ShowAllReportsCheckBox")->click();
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(window.status(), "No Database Selected");

    child<QPushButton>("ExportSelectedReportButton")->click();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, "No report to export!");
    EXPECT_EQ(prompts->shown[0].title, "Error");
    child<QPushButton>("cmdViewCondensedReport")->click();
    EXPECT_TRUE(window.reportWindows().isEmpty());
}

// Each choice replaces the database before it, and the window offers what
// the new one's revision knows.
TEST_F(ViewerMainWindowTest, EachFileChosenSetsTheChoicesOfItsRevision)
{
    const struct {
        int revision;
        QStringList types;
        QString type;
        bool typesEnabled;
        bool sortEnabled;
        bool lots;
    } cases[] = {
        {5, {"ALL", "ZAMO", "ZAMO80"}, "ZAMO", false, false, false},
        {10, {"ALL", "ZAMO", "ZAMO80"}, "ALL", true, false, false},
        {12, {"ALL", "ZAMO", "ZAMO80", "ZAMO2-4"}, "ALL", true, false, false},
        {14, {"ALL", "ZAMO", "ZAMO80", "ZAMO2-4"}, "ALL", true, true, true},
        {10, {"ALL", "ZAMO", "ZAMO80"}, "ALL", true, false, false},
        {15, {"ALL", "ZAMO", "ZAMO80", "ZAMO2-4"}, "ALL", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revision);
        ListFile file(c.revision, 3);
        chooseFile(file.path());
        EXPECT_EQ(window.status(), QStringLiteral("Version %1 Database Selected").arg(c.revision));
        EXPECT_EQ(items(reportTypes()), c.types);
        EXPECT_EQ(reportTypes()->currentText(), c.type);
        EXPECT_EQ(reportTypes()->isEnabled(), c.typesEnabled);
        EXPECT_EQ(child<QPushButton>("cmdViewCondensedReport")->isEnabled(), c.typesEnabled);
        EXPECT_EQ(child<QComboBox>("cmbSortBy")->isEnabled(), c.sortEnabled);
        EXPECT_EQ(column(1), QStringList({"1", "2", "3"}));
        EXPECT_EQ(column(2), c.lots ? QStringList({"LOT-1", "LOT-2", "LOT-3"}) : QStringList({"", "", ""}));
        EXPECT_THAT(column(3).first().toStdString(),
                    ::testing::MatchesRegex("[0-9]{1,2}/[0-9]{1,2}/[0-9]{4} [0-9]{1,2}:[0-9]{2}:[0-9]{2} [AP]M"));
        EXPECT_EQ(items(child<QComboBox>("PagesComboBox")), QStringList({"1"}));
        EXPECT_EQ(child<QLabel>("PagesLabel")->text(), "of 1");
        EXPECT_EQ(window.selectedGroupId(), 0);
    }
    EXPECT_EQ(prompts->messages(), QStringList());
}

TEST_F(ViewerMainWindowTest, AFileThatIsNoResultsDatabaseLeavesNoDatabaseSelectedAndSaysWhy)
{
    ListFile results(15, 3);
    chooseFile(results.path());
    ASSERT_EQ(grid()->rowCount(), 3);

    QTemporaryDir dir;
    const QString text = dir.filePath("notes.mdb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database\n");
    file.close();
    chooseFile(text);
    EXPECT_EQ(window.status(), "No Database Selected");
    EXPECT_EQ(grid()->rowCount(), 0);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_THAT(prompts->messages()[0].toStdString(), HasSubstr("Unable to read " + text.toStdString()));

    // The dialog cancelled: still none.
    chooseFile(QString());
    EXPECT_EQ(window.status(), "No Database Selected");
    EXPECT_EQ(prompts->messages().size(), 1);
}

TEST_F(ViewerMainWindowTest, ALargeListIsShownAPageOf1000AtATime)
{
    ListFile file(15, 2500);
    chooseFile(file.path());
    EXPECT_EQ(items(child<QComboBox>("PagesComboBox")), QStringList({"1", "2", "3"}));
    EXPECT_EQ(child<QLabel>("PagesLabel")->text(), "of 3");
    EXPECT_EQ(grid()->rowCount(), 1000);
    EXPECT_EQ(grid()->item(0, 1)->text(), "1");
    const int endOfFirstPage = grid()->item(999, 1)->text().toInt();

    // The last page shows the last 1000 finished groups.
    child<QComboBox>("PagesComboBox")->setCurrentIndex(2);
    EXPECT_EQ(grid()->rowCount(), 1000);
    EXPECT_GT(grid()->item(0, 1)->text().toInt(), endOfFirstPage);
    const QString last = grid()->item(999, 1)->text();

    // A new order starts again at its first page.
    child<QRadioButton>("SortDscOption")->click();
    EXPECT_EQ(child<QComboBox>("PagesComboBox")->currentText(), "1");
    EXPECT_EQ(grid()->item(0, 1)->text(), last);
}

// The list is read with the type the window shows, also after a reload
// that comes from another choice.
TEST_F(ViewerMainWindowTest, TheReportTypeChosenFiltersTheListAndStaysChosen)
{
    ListFile file(12, 6);
    file.connect()->execute("UPDATE TestGroups SET Zamo24 = 1 WHERE GroupID IN (4, 6)");
    chooseFile(file.path());
    reportTypes()->setCurrentText("ZAMO2-4");
    EXPECT_EQ(column(1), QStringList({"4", "6"}));
    child<QRadioButton>("SortDscOption")->click();
    EXPECT_EQ(reportTypes()->currentText(), "ZAMO2-4");
    EXPECT_EQ(column(1), QStringList({"6", "4"}));
}

TEST_F(ViewerMainWindowTest, TheFullAndTheCondensedReportOpenInWindowsOfTheirOwnAndChangeNothingStored)
{
    OldDatabase old(DbBackend::SQLite, 9);
    const QByteArray before = old.bytes();
    chooseFile(old.path());
    ASSERT_GE(grid()->rowCount(), 1);
    ASSERT_EQ(grid()->item(0, 1)->text(), "1");

    // The header row, nothing selected: nothing opens.
    emit grid()->cellDoubleClicked(-1, 1);
    EXPECT_TRUE(window.reportWindows().isEmpty());

    doubleClickRow(0);
    ASSERT_EQ(window.reportWindows().size(), 1);
    ui::ViewerReportWindow* full = window.reportWindows()[0];
    EXPECT_TRUE(full->isVisible());
    EXPECT_EQ(full->windowTitle(), "Test Report");
    EXPECT_EQ(full->groupId(), 1);
    EXPECT_GE(full->report()->pages().size(), 1);

    // Group 1 has a condensed ZAMO80 group: the diagnostics box has no say there.
    child<QCheckBox>("chkDiagnostics")->setChecked(true);
    child<QPushButton>("cmdViewCondensedReport")->click();
    ASSERT_EQ(window.reportWindows().size(), 2);
    const QDir folder(viewer::ViewerDataFolder::path());
    EXPECT_THAT(folder.entryList(QDir::Files),
                ElementsAre("ElectrodeTestReport_2092.rpt", "ElectrodeTestReport_2094.rpt"));
    EXPECT_EQ(prompts->messages(), QStringList());
    EXPECT_EQ(old.bytes(), before);

    // Closing the main window closes its report windows.
    QSignalSpy closed(&window, &ui::ViewerMainWindow::closed);
    window.show();
    window.close();
    EXPECT_EQ(closed.size(), 1);
    for (ui::ViewerReportWindow* w : window.findChildren<ui::ViewerReportWindow*>())
        EXPECT_FALSE(w->isVisible());
}

TEST_F(ViewerMainWindowTest, AReportThatCannotBeReadSaysWhyAndOpensNoWindow)
{
    ListFile file(15, 3);
    chooseFile(file.path());
    file.connect()->execute("DROP TABLE Tests");
    doubleClickRow(0);
    EXPECT_TRUE(window.reportWindows().isEmpty());
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_THAT(prompts->messages()[0].toStdString(), HasSubstr("Unable to show the report of group 1: "));
}

TEST_F(ViewerMainWindowTest, ARevisionWithoutATemplateShowsNoReportAndNoMessage)
{
    ListFile file(15, 3);
    file.connect()->execute("UPDATE Version SET DBRevNumber = 16 WHERE ID = 1");
    chooseFile(file.path());
    EXPECT_EQ(window.status(), "Version 16 Database Selected");
    doubleClickRow(0);
    EXPECT_TRUE(window.reportWindows().isEmpty());
    EXPECT_EQ(prompts->messages(), QStringList());
}

TEST_F(ViewerMainWindowTest, AnExportWritesTheFullReportWhereTheOperatorChoseAndSaysWhere)
{
    OldDatabase old(DbBackend::SQLite, 15, OldRevisionSeed{3, 1, 1});
    chooseFile(old.path());
    QTemporaryDir dir;
    const struct {
        const char* format;
        const char* typed;
        const char* written;
    } cases[] = {{"XLS", "report", "report.XLS"}, {"PDF", "report.pdf", "report.pdf"}};
    selectRow(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        prompts->shown.clear();
        child<QComboBox>("ExportFormatComboBox")->setCurrentText(c.format);
        prompts->fileAnswers.push_back(dir.filePath(c.typed));
        child<QPushButton>("ExportSelectedReportButton")->click();
        ASSERT_EQ(prompts->shown.size(), 2);
        EXPECT_EQ(prompts->shown[0].kind, "save");
        EXPECT_EQ(prompts->shown[0].text, "Export Report");
        EXPECT_EQ(prompts->shown[1].text, "Report exported to " + dir.filePath(c.written));
        EXPECT_EQ(prompts->shown[1].title, "Report Export");
        EXPECT_GT(QFileInfo(dir.filePath(c.written)).size(), 0);
    }

    // Cancelled: nothing written, nothing said.
    prompts->shown.clear();
    child<QPushButton>("ExportSelectedReportButton")->click();
    EXPECT_EQ(prompts->messages(), QStringList());

    // A folder that is not there: the operator is told that no file was written.
    prompts->fileAnswers.push_back(dir.filePath("missing/report"));
    child<QPushButton>("ExportSelectedReportButton")->click();
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_THAT(prompts->messages()[0].toStdString(), HasSubstr("Unable to export the report"));
}

TEST_F(ViewerMainWindowTest, AReportWindowExportsTheReportItShows)
{
    OldDatabase old(DbBackend::SQLite, 15, OldRevisionSeed{3, 1, 1});
    chooseFile(old.path());
    doubleClickRow(1);
    ASSERT_EQ(window.reportWindows().size(), 1);
    QTemporaryDir dir;
    prompts->fileAnswers.push_back(dir.filePath("shown.txt"));
    window.reportWindows()[0]->findChild<QAction*>("mExportToTAB")->trigger();
    EXPECT_EQ(prompts->messages(), QStringList({"Report exported to " + dir.filePath("shown.txt.TAB")}));
    QFile tab(dir.filePath("shown.txt.TAB"));
    ASSERT_TRUE(tab.open(QIODevice::ReadOnly));
    EXPECT_THAT(tab.readAll().toStdString(), HasSubstr("Test Group 3"));
}

TEST_F(ViewerMainWindowTest, AFailedServerConnectionKeepsTheDialogOpenAndTheFileInForce)
{
    ListFile file(15, 3);
    chooseFile(file.path());
    child<QPushButton>("cmdSQLServer")->click();
    ui::ServerDialog* dialog = window.serverDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "SQL Server Settings");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtDatabaseName")->text(), "ZAMO_Results");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtServerIP")->text(), "");

    // Nothing listens on port 1 of this machine.
    dialog->findChild<QLineEdit*>("txtServerIP")->setText("127.0.0.1");
    dialog->findChild<QLineEdit*>("txtSQLInstance")->setText("1");
    dialog->findChild<QPushButton*>("cmdConnect")->click();
    EXPECT_EQ(dialog->status(), "Database connection failed!");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window.status(), "No Database Selected");
    // The file stays the database in force for the next reload.
    child<QRadioButton>("SortDscOption")->click();
    EXPECT_EQ(column(1), QStringList({"3", "2", "1"}));

    dialog->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ViewerMainWindowTest, AServerDatabaseIsListedAfterItsConnection)
{
    ZAMO_REQUIRE_PG_TEST_SERVER();
    OldDatabase old(DbBackend::PostgreSQL, 15, OldRevisionSeed{3, 1, 1});
    const viewer::ServerLogOn logOn = old.logOn();
    child<QPushButton>("cmdSQLServer")->click();
    ui::ServerDialog* dialog = window.serverDialog();
    dialog->findChild<QLineEdit*>("txtServerIP")->setText(logOn.host);
    dialog->findChild<QLineEdit*>("txtSQLInstance")->setText(logOn.instance);
    dialog->findChild<QLineEdit*>("txtDatabaseName")->setText(logOn.databaseName);
    dialog->findChild<QLineEdit*>("txtUsername")->setText(logOn.username);
    dialog->findChild<QLineEdit*>("txtPassword")->setText(logOn.password);
    dialog->findChild<QPushButton*>("cmdConnect")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window.status(), "Version 15 SQL Database Selected.");
    // Group 2 is the condensed group, which has no start date.
    EXPECT_EQ(column(1), QStringList({"1", "3"}));
    doubleClickRow(0);
    EXPECT_EQ(window.reportWindows().size(), 1);
    EXPECT_TRUE(QFile::exists(viewer::ViewerDataFolder::path() + "/ElectrodeTestReport_2156.rpt"));

    // Opened again, the dialog shows the values in force.
    child<QPushButton>("cmdSQLServer")->click();
    EXPECT_EQ(dialog->values().host, logOn.host);
    EXPECT_EQ(dialog->status(), "");
}

} // namespace
