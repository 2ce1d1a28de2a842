// The report viewer's start-up as its program runs it: the main window with
// its caption and "No Database Selected", nothing read or written at start
// (no settings file, no log, no data folder), and the program ending when
// the main window closes, whatever report windows are open; a file from
// outside that computes for minutes in one step, or whose rows take
// gigabytes, chosen through "File...", answered within the minute in
// bounded memory, the window answering meanwhile and usable at once after.

#include "app/viewer/ViewerStartUp.h"
#include "config/AppVersion.h"
#include "platform/DbConnection.h"
#include "platform/ScriptedPrompts.h"
#include "support/BoundlessFiles.h"
#include "support/OldRevisionDatabase.h"
#include "support/PeakMemory.h"
#include "support/ShortTimeLimit.h"
#include "support/TempDataHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A sound file of revision 15 with two groups, in the folder.
QString soundFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("ZAMO_Results.mdb");
    platform::DbConnection db;
    db.createFile(path);
    testsupport::buildOldRevisionDatabase(db, 15, {2, 1, 1});
    return path;
}

class ViewerStartUpTest : public ::testing::Test {
protected:
    void SetUp() override { prompts = platform::ScriptedPrompts::installNew(); }

    testsupport::TempDataHome home;
    platform::ScriptedPrompts* prompts = nullptr;
};

TEST_F(ViewerStartUpTest, TheMainWindowComesUpWithNoDatabaseAndNothingWritten)
{
    app::ViewerStartUp viewer;
    ASSERT_TRUE(viewer.start());
    ui::ViewerMainWindow* window = viewer.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "ZAMO Report Viewer v" + config::AppVersion::number());
    EXPECT_EQ(window->status(), "No Database Selected");
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// The program's own loop: a database chosen, a report opened, and the main
// window closed ends the program with exit code 0.
TEST_F(ViewerStartUpTest, TheProgramEndsWhenTheMainWindowCloses)
{
    QTemporaryDir dir;
    const QString path = soundFile(dir);
    prompts->fileAnswers.push_back(path);
    int reportWindows = 0;
    QTimer::singleShot(0, [&] {
        QWidget* main = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "ManageReportsForm" && w->isVisible())
                main = w;
        ASSERT_NE(main, nullptr);
        main->findChild<QPushButton*>("cmdBrowse")->click();
        auto* grid = main->findChild<QTableWidget*>("ReportsFlexGrid");
        grid->selectRow(0);
        emit grid->cellDoubleClicked(0, 1);
        for (QWidget* w : QApplication::topLevelWidgets())
            reportWindows += w->objectName() == "TestReportForm" && w->isVisible();
        main->close();
    });
    EXPECT_EQ(app::ViewerStartUp::run(), 0);
    EXPECT_EQ(reportWindows, 1);
    EXPECT_EQ(prompts->messages(), QStringList());
    // Only the template used is written, into the viewer's own folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"ZAMO Report Viewer"}));
}

// A revision-10 file with both demonstration columns, whose table checks
// each row it is given by merging two JSON objects of 200,000 keys, its notes
// with the row's DemoMode and its lot (minutes in one step of SQLite, which
// no time limit stops), is chosen through "File..." with the time limit a
// file from outside has: it is refused within the minute with a message that
// names the check, and the window answers at once and opens a sound file
// after it.
TEST_F(ViewerStartUpTest, AFileThatWouldComputeForMinutesIsRefusedWithinAMinuteAndTheWindowAnswersAgain)
{
    QTemporaryDir dir;
    const QString slow = dir.filePath("slow.mdb");
    const QString sound = dir.filePath("ZAMO_Results.mdb");
    {
        platform::DbConnection db;
        db.createFile(slow);
        testsupport::buildOldRevisionDatabase(db, 10, {6, 1, 1}, true);
        const QString object = "'{' || replace(printf('%.*c', 200000, 'x'), 'x', '\"%1\":1,') || '\"end\":0}'";
        db.execute("UPDATE TestGroups SET Notes = " + object.arg("a") + ", LotNumber = " + object.arg("b"));
        // Both demonstration columns, so the repair's update checks each group.
        db.execute("ALTER TABLE TestGroups ADD COLUMN DemoMode INTEGER NOT NULL DEFAULT 0");
        const QString check =
            "CHECK (DemoMode IS NULL OR json_patch(json_set(Notes, '$.demo', DemoMode), LotNumber) IS NOT NULL)";
        const QString sql = db.execute("SELECT sql FROM sqlite_master WHERE name = 'TestGroups'").value(0).toString();
        db.execute("PRAGMA writable_schema = ON");
        db.execute("UPDATE sqlite_master SET sql = ? WHERE name = 'TestGroups'",
                   {platform::DbParameter::fromValue(sql.left(sql.size() - 1) + ", " + check + ")")});
        db.execute("PRAGMA writable_schema = OFF");
        platform::DbConnection other;
        other.createFile(sound);
        testsupport::buildOldRevisionDatabase(other, 15, {2, 1, 1});
    }
    app::ViewerStartUp viewer;
    ASSERT_TRUE(viewer.start());
    ui::ViewerMainWindow* window = viewer.mainWindow();
    prompts->fileAnswers.push_back(slow);
    QElapsedTimer took;
    took.start();
    window->findChild<QPushButton*>("cmdBrowse")->click();
    EXPECT_LT(took.elapsed(), 60000);
    EXPECT_EQ(window->status(), "No Database Selected");
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_TRUE(prompts->messages()[0].contains(
        "a CHECK constraint of table TestGroups computes what the file itself defines, which no results database does, "
        "and was refused"))
        << prompts->messages()[0].toStdString();

    took.restart();
    window->findChild<QCheckBox*>("ShowAllReportsCheckBox")->click();
    prompts->fileAnswers.push_back(sound);
    window->findChild<QPushButton*>("cmdBrowse")->click();
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_EQ(window->status(), "Version 15 Database Selected");
    EXPECT_EQ(window->findChild<QTableWidget*>("ReportsFlexGrid")->rowCount(), 2);
    EXPECT_EQ(prompts->messages().size(), 1);
}

// Files whose reading SQLite would let run for minutes in one step, or take
// gigabytes of the viewer's memory: a view of plain operators, a view that
// gives each group a lot of 2 MB, a check of minutes in a table typed
// "TABLE". Chosen through "File..." (the first with a time limit of 2 s, the
// others with the limit as it stands), each is refused with a message that
// says why, well within the minute, the viewer's own memory staying within a
// few hundred MB and its posted events running while the file is read; a
// sound file is listed after them.
TEST_F(ViewerStartUpTest, AFileWhoseReadingSQLiteWouldNotBoundIsRefusedWithinTheViewersBounds)
{
    QTemporaryDir dir;
    const QString sound = soundFile(dir);
    const struct {
        const char* file;
        std::function<void(platform::DbConnection&)> make;
        const char* why; // what the message says
        bool long_;      // read for long enough that the window's events run meanwhile
        int limit;       // ms
    } cases[] = {
        {"a view of plain operators that SQLite never stops",
         [](auto& db) { testsupport::makeOperatorVersionView(db, 40); }, "processor", true, 2000},
        {"a view giving 1,000 groups a lot of 2 MB", [](auto& db) { testsupport::makeWideLotView(db, 1000); }, "memory",
         false, platform::DbConnection::OutsideFileTimeLimitMilliseconds},
        {"a check of minutes in a table typed TABLE", [](auto& db) { testsupport::makeCapitalTypedCheck(db); },
         "a CHECK constraint of table TestGroups", false, platform::DbConnection::OutsideFileTimeLimitMilliseconds},
    };
    app::ViewerStartUp viewer;
    ASSERT_TRUE(viewer.start());
    ui::ViewerMainWindow* window = viewer.mainWindow();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const testsupport::ShortTimeLimit limit(c.limit);
        const QString path = dir.filePath(QStringLiteral("outside-%1.mdb").arg(++n));
        {
            platform::DbConnection db;
            db.createFile(path);
            c.make(db);
        }
        prompts->shown.clear();
        prompts->fileAnswers.push_back(path);
        bool ranMeanwhile = false;
        QMetaObject::invokeMethod(
            window, [&] { ranMeanwhile = true; }, Qt::QueuedConnection);
        testsupport::resetPeakMemory();
        const qint64 before = testsupport::peakMemoryBytes();
        QElapsedTimer took;
        took.start();
        window->findChild<QPushButton*>("cmdBrowse")->click();
        EXPECT_LT(took.elapsed(), 60000);
        EXPECT_LT(testsupport::peakMemoryBytes() - before, qint64(512) << 20);
        if (c.long_) {
            EXPECT_TRUE(ranMeanwhile);
        }
        EXPECT_EQ(window->status(), "No Database Selected");
        ASSERT_EQ(prompts->messages().size(), 1);
        EXPECT_TRUE(prompts->messages()[0].contains(c.why)) << prompts->messages()[0].toStdString();
        QCoreApplication::processEvents();
    }
    prompts->shown.clear();
    prompts->fileAnswers.push_back(sound);
    window->findChild<QPushButton*>("cmdBrowse")->click();
    EXPECT_EQ(window->status(), "Version 15 Database Selected");
    EXPECT_EQ(prompts->messages(), QStringList());
}

} // namespace
