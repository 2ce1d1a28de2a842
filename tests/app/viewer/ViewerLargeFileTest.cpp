// The viewer's list through its own start-up, "File..." and page list, on
// large files that the station wrote, where the wall clock tells a sound
// file from one that never ends no longer: another program holding the file
// of 100,000 groups locked as a page is asked for, for less and for longer
// than the wait; and a file of 1,000,000 groups sorted by lot beside busy
// processes of the same priority (with ZAMO_LARGE_FILE_TESTS=1: the file
// takes a minute to write).

#include "app/viewer/ViewerStartUp.h"
#include "platform/Clock.h"
#include "platform/DbConnection.h"
#include "platform/ScriptedPrompts.h"
#include "support/ListedGroups.h"
#include "support/OldRevisionDatabase.h"
#include "support/OtherProgramsLock.h"
#include "support/TempDataHome.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// A results file of finished groups 1..groups in lots of seven or eight,
// written once for the test program.
QString listFile(int groups)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[groups];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        platform::DbConnection db;
        db.createFile(folder->filePath("ZAMO_Results.mdb"));
        testsupport::buildOldRevisionDatabase(db, 15, {0});
        testsupport::addListedGroups(db, testsupport::groupsInLots(groups, groups / 7));
    }
    return folder->filePath("ZAMO_Results.mdb");
}

class ViewerLargeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        prompts = platform::ScriptedPrompts::installNew();
        ASSERT_TRUE(viewer.start());
    }

    template <typename T>
    T* child(const char* name) const
    {
        return viewer.mainWindow()->findChild<T*>(QString::fromLatin1(name));
    }
    QComboBox* pages() const { return child<QComboBox>("PagesComboBox"); }
    QTableWidget* grid() const { return child<QTableWidget>("ReportsFlexGrid"); }
    QString status() const { return viewer.mainWindow()->status(); }
    void chooseFile(const QString& path)
    {
        prompts->fileAnswers.push_back(path);
        child<QPushButton>("cmdBrowse")->click();
    }
    // The first and last group of the page shown.
    std::pair<QString, QString> shownGroups() const
    {
        const int rows = grid()->rowCount();
        if (rows == 0)
            return {};
        return {grid()->item(0, 1)->text(), grid()->item(rows - 1, 1)->text()};
    }

    testsupport::TempDataHome home;
    platform::ScriptedPrompts* prompts = nullptr;
    app::ViewerStartUp viewer;
};

// A page asked for while another program holds the file locked: listed once
// the lock is gone, however much longer than the old 5 s bound it held; a
// lock that outlasts the wait is told as a lock, the file stays chosen and
// the next page asked for is listed.
TEST_F(ViewerLargeFile, AnotherProgramsLockHoldsAPageOnlyWhileItLastsAndOneBeyondTheWaitIsTold)
{
    const QString path = listFile(100000);
    chooseFile(path);
    ASSERT_EQ(status(), "Version 15 Database Selected");
    ASSERT_EQ(pages()->count(), 101);

    testsupport::OtherProgramsLock lock(ZAMO_DATABASE_LOCK);
    ASSERT_TRUE(lock.hold(path, 7000)) << lock.why().toStdString();
    QElapsedTimer took;
    took.start();
    pages()->setCurrentIndex(49);
    EXPECT_GE(took.elapsed(), 5000) << "listed only once the lock was gone";
    EXPECT_EQ(shownGroups(), std::make_pair(QString("49001"), QString("50000")));
    EXPECT_EQ(status(), "Version 15 Database Selected");
    EXPECT_EQ(prompts->messages(), QStringList());
    ASSERT_TRUE(lock.waitForEnd()) << lock.why().toStdString();

    testsupport::OtherProgramsLock longer(ZAMO_DATABASE_LOCK);
    ASSERT_TRUE(longer.hold(path, platform::DbConnection::DefaultBusyWaitMilliseconds + 1000))
        << longer.why().toStdString();
    pages()->setCurrentIndex(50);
    EXPECT_EQ(prompts->messages(),
              QStringList({"Unable to read " + path
                           + " now: another program holds it locked and kept it longer than the 10 s the viewer "
                             "waits (database is locked). It stays chosen: the list is read again at the next "
                             "change of page, sort or Show All."}));
    EXPECT_EQ(status(), "Version 15 Database Selected") << "the file stays chosen";
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(pages()->count(), 101);
    ASSERT_TRUE(longer.waitForEnd()) << longer.why().toStdString();

    pages()->setCurrentIndex(51);
    EXPECT_EQ(shownGroups(), std::make_pair(QString("51001"), QString("52000")));
    EXPECT_EQ(prompts->messages().size(), 1);
}

// Processes that keep every processor busy, at the viewer's own priority.
class BusyProcesses {
public:
    explicit BusyProcesses(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_processes.push_back(std::make_unique<QProcess>());
            m_processes.back()->start("sh", {"-c", "while :; do :; done"});
        }
    }
    ~BusyProcesses()
    {
        for (auto& process : m_processes) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    int count() const { return int(m_processes.size()); }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// The middle page of 1,000,000 groups sorted by lot, with twice as many busy
// processes beside the viewer as the machine has processors: listed, taking
// a small part of the time limit's processor time whatever the wall clock
// shows.
TEST_F(ViewerLargeFile, AMillionGroupsByLotOnABusyMachineAreListed)
{
    if (qEnvironmentVariableIsEmpty("ZAMO_LARGE_FILE_TESTS"))
        GTEST_SKIP() << "a file of 1,000,000 groups: set ZAMO_LARGE_FILE_TESTS=1";
    const QString path = listFile(1000000);
    chooseFile(path);
    ASSERT_EQ(status(), "Version 15 Database Selected");
    ASSERT_EQ(pages()->count(), 1001);

    const BusyProcesses busy(2 * QThread::idealThreadCount());
    auto* sortBy = child<QComboBox>("cmbSortBy");
    QElapsedTimer took;
    took.start();
    const qint64 cpu = platform::Clock::threadCpuNanoseconds();
    sqlite3_memory_highwater(1);
    sortBy->setCurrentIndex(sortBy->findText("Lot"));
    pages()->setCurrentIndex(499);
    const double seconds = took.elapsed() / 1000.0;
    const double cpuSeconds = (platform::Clock::threadCpuNanoseconds() - cpu) / 1e9;
    const qint64 heap = sqlite3_memory_highwater(0);
    std::printf("the first and the middle page by lot beside %d busy processes: %.1f s, %.1f s of processor time, "
                "%.0f MB of SQLite's heap at most\n",
                busy.count(), seconds, cpuSeconds, heap / 1e6);
    EXPECT_EQ(prompts->messages(), QStringList());
    EXPECT_EQ(status(), "Version 15 Database Selected");
    ASSERT_EQ(grid()->rowCount(), 1000);
    for (int row = 1; row < grid()->rowCount(); ++row)
        ASSERT_LE(grid()->item(row - 1, 2)->text(), grid()->item(row, 2)->text()) << "by lot, row " << row;
    EXPECT_LT(cpuSeconds * 1000, platform::DbConnection::OutsideFileTimeLimitMilliseconds / 4);
    EXPECT_LT(heap, platform::DbTimeLimit::LargestHeapBytes / 4);
}

} // namespace
