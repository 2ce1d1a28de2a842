// The report windows through the station's own start-up: the Reports menu
// shows the one live list, and a list opened during a run on a full local
// database leaves the database to the run and archives it once the run is
// over, the run's group with it; a list of 100,000 groups sorted by lot,
// descending, page by page.

#include "results/LeftoverCompanions.h"
#include "support/GroupCensus.h"
#include "support/ListPages.h"
#include "support/OtherDatabaseProgram.h"
#include "support/StationHarness.h"
#include "ui/common/MdiPlacement.h"
#include "ui/common/TextGrid.h"
#include "ui/reportlists/ReportListOpeners.h"
#include "ui/reportlists/ReportListWindow.h"
#include "ui/testwindow/TestListPanel.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QStringList archiveFiles(const testsupport::StationHarness& station)
{
    return QDir(station.stationSettings().paths.archiveFolder).entryList({"ZAMO_Results-*.mdb"}, QDir::Files);
}

TEST(ReportListStation, TheMenuShowsOneListAndARunOnAFullDatabaseDefersTheArchive)
{
    testsupport::StationHarness station;
    ASSERT_TRUE(station.start());
    station.stationSettings().database.maxRecords = 1;
    station.connectSimulatedUnit(1, 2);
    station.useTestList("A1-B1", {"ACZ,A1-B1,1"});
    ui::TestWindow& form = station.testWindow();
    ASSERT_TRUE(station.runUntil([&] { return form.testListPanel().runButton()->isEnabled(); }, 20000));

    testsupport::StationHarness::startNextRunWithLot("Lot 7");
    form.testListPanel().runButton()->click();
    ASSERT_TRUE(form.testRunning());
    ASSERT_TRUE(station.choose("Report Viewer"));
    ui::ReportListWindow* list = ui::liveReportListWindow(station.windows());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), "Test Reports");
    EXPECT_TRUE(list->archivePending()) << "the run's group fills the database";
    EXPECT_TRUE(archiveFiles(station).isEmpty());

    ASSERT_TRUE(station.runUntil([&] { return !form.testRunning(); }, 10 * 60 * 1000, 250));
    EXPECT_TRUE(archiveFiles(station).isEmpty()) << "nothing happens behind the operator's back";
    list->descendingOption()->click();
    EXPECT_FALSE(list->archivePending());
    const QStringList archives = archiveFiles(station);
    ASSERT_EQ(archives.size(), 1);
    EXPECT_EQ(list->reportGrid()->rowCount(), 0) << "the new database is empty";
    {
        platform::DbConnection archive;
        archive.openFile(QDir(station.stationSettings().paths.archiveFolder).filePath(archives[0]), true);
        EXPECT_EQ(archive.execute("SELECT LotNumber, Completed FROM TestGroups").getString("|", "\n"), "Lot 7|True\n");
    }

    // The menu again: the same window, raised as it is; closed, it opens anew.
    ASSERT_TRUE(station.choose("Report Viewer"));
    EXPECT_EQ(ui::liveReportListWindow(station.windows()), list);
    EXPECT_TRUE(list->descendingOption()->isChecked());
    ui::MdiChild::outerWidget(list)->close();
    ASSERT_TRUE(station.choose("Report Viewer"));
    EXPECT_EQ(ui::liveReportListWindow(station.windows()), list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->ascendingOption()->isChecked());
}

// Another program reads the live file in write-ahead mode, and the station
// commits 20 groups after its read began (they wait in the "-wal"): the
// archive that opening the list starts waits for the program and is
// refused, the operator told why, the file as it was. Once the program has
// let go, the archive takes every group. Each group is in exactly one file,
// and every file passes its integrity check.
TEST(ReportListStation, AnArchiveBesideAnotherProgramsReadLeavesEveryGroupInExactlyOneFile)
{
    testsupport::StationHarness station;
    ASSERT_TRUE(station.start());
    station.stationSettings().database.maxRecords = 100;
    station.station().database.setBusyWaitMilliseconds(300);
    const QString live = station.stationSettings().paths.databaseFile;
    const auto commitGroups = [&](int first, int last) {
        platform::DbConnection* db = station.station().database.openedConnection();
        ASSERT_TRUE(db);
        db->transaction();
        for (int unique = first; unique <= last; ++unique)
            db->execute(QString("INSERT INTO TestGroups (UniqueGroupID, LotNumber) VALUES (%1, 'Lot')").arg(unique));
        db->commit();
    };
    const auto groupsIn = [](const QString& path) {
        platform::DbConnection db;
        db.openFile(path, true);
        return db.execute("SELECT group_concat(UniqueGroupID) FROM (SELECT UniqueGroupID FROM TestGroups ORDER BY 1)")
                   .value(0)
                   .toString()
                   .split(',', Qt::SkipEmptyParts)
               << db.execute("PRAGMA integrity_check").value(0).toString();
    };
    QStringList all;
    for (int unique = 1; unique <= 150; ++unique)
        all << QString::number(unique);

    commitGroups(1, 130);
    auto reader = std::make_unique<testsupport::OtherDatabaseProgram>(ZAMO_DATABASE_SESSION, live);
    ASSERT_EQ(reader->run("PRAGMA journal_mode = WAL"), "ok");
    ASSERT_EQ(reader->run("BEGIN"), "ok");
    ASSERT_EQ(reader->value("SELECT COUNT(*) FROM TestGroups"), "130");
    commitGroups(131, 150);

    ASSERT_TRUE(station.choose("Report Viewer"));
    ui::ReportListWindow* list = ui::liveReportListWindow(station.windows());
    ASSERT_TRUE(list);
    EXPECT_EQ(station.prompts().messages(),
              QStringList{"The database file could not be archived; it is kept as it was.\r\n\r\n"
                          + results::heldByAnotherProgram(live)});
    EXPECT_TRUE(archiveFiles(station).isEmpty());
    EXPECT_EQ(groupsIn(live), all + QStringList{"ok"});

    reader.reset();
    station.prompts().shown.clear();
    ui::MdiChild::outerWidget(list)->close();
    ASSERT_TRUE(station.choose("Report Viewer"));
    EXPECT_TRUE(station.prompts().messages().isEmpty()) << station.prompts().messages().join(" | ").toStdString();
    const QStringList archives = archiveFiles(station);
    ASSERT_EQ(archives.size(), 1);
    station.station().database.closeDatabase();
    EXPECT_EQ(groupsIn(QDir(station.stationSettings().paths.archiveFolder).filePath(archives[0])),
              all + QStringList{"ok"});
    EXPECT_EQ(groupsIn(live), QStringList{"ok"}) << "the new live file holds none of them";
    EXPECT_EQ(QDir(station.dataFolder()).entryList({"ZAMO_Results.mdb*"}, QDir::Files),
              QStringList{"ZAMO_Results.mdb"});
}

// Another program opens the live file in write-ahead mode, commits a group
// and closes it, over and over, while the operator opens the report list
// eight times over MaxRecords: each opening archives the file beside it.
// Every group the program was told is committed is afterwards in exactly
// one file, every file sound, and nothing else lies beside the live file or
// in the archive folder.
TEST(ReportListStation, ArchivesBesideAWriterThatOpensAndClosesLeaveEveryGroupInExactlyOneSoundFile)
{
    testsupport::StationHarness station;
    ASSERT_TRUE(station.start());
    station.stationSettings().database.maxRecords = 10;
    const QString live = station.stationSettings().paths.databaseFile;
    const QString archiveFolder = station.stationSettings().paths.archiveFolder;
    testsupport::OtherDatabaseProgram writer(ZAMO_DATABASE_SESSION, live,
                                             testsupport::OtherDatabaseProgram::Connection::OpensAndCloses);
    QList<int> sent;
    const auto sendGroups = [&](int count) {
        QStringList statements;
        for (int i = 0; i < count; ++i) {
            sent << 1000 + sent.size();
            statements
                << QString("INSERT INTO TestGroups (UniqueGroupID, LotNumber) VALUES (%1, 'Writer')").arg(sent.last());
        }
        writer.send(statements);
    };
    const auto liveGroups = [&] {
        platform::DbConnection db;
        db.openFile(live, true);
        return db.execute("SELECT COUNT(*) FROM TestGroups").value(0).toInt();
    };

    for (int opening = 0; opening < 8; ++opening) {
        SCOPED_TRACE(opening);
        // The writer kept at work, until the file holds enough groups.
        QElapsedTimer waited;
        waited.start();
        do {
            if (writer.answered() > sent.size() - 50)
                sendGroups(100);
            QThread::msleep(20);
        } while (liveGroups() < 10 && waited.elapsed() < 30000);
        ASSERT_TRUE(station.choose("Report Viewer"));
        ui::ReportListWindow* list = ui::liveReportListWindow(station.windows());
        ASSERT_TRUE(list);
        EXPECT_TRUE(station.prompts().messages().isEmpty()) << station.prompts().messages().join(" | ").toStdString();
        ui::MdiChild::outerWidget(list)->close();
        ASSERT_EQ(archiveFiles(station).size(), opening + 1);
    }
    writer.end();
    EXPECT_EQ(writer.answers(), QStringList(sent.size(), "ok"));
    station.station().database.closeDatabase();

    QStringList files{live};
    for (const QString& name : archiveFiles(station))
        files << archiveFolder + name;
    const testsupport::GroupCensus census = testsupport::GroupCensus::of(files);
    EXPECT_TRUE(census.unsound.isEmpty()) << census.unsound.join(", ").toStdString();
    const QStringList misplaced = census.misplaced(sent);
    EXPECT_TRUE(misplaced.isEmpty()) << misplaced.join(", ").toStdString();
    EXPECT_EQ(QDir(station.dataFolder()).entryList({"ZAMO_Results.mdb*"}, QDir::Files | QDir::Hidden),
              QStringList{"ZAMO_Results.mdb"});
    EXPECT_EQ(QDir(archiveFolder).entryList(QDir::Files | QDir::Hidden), archiveFiles(station));
}

// 100,000 groups in lots of seven or eight, sorted by lot, descending: the
// lots from the highest down, the groups of each lot ascending, every group
// on exactly one of the hundred pages (the page past them repeats the last),
// and the dates as the station writes them.
TEST(ReportListStation, AHundredThousandGroupsByLotDescendingPageByPage)
{
    testsupport::StationHarness station;
    ASSERT_TRUE(station.start());
    station.stationSettings().database.maxRecords = 1000000; // no archive on opening
    {
        platform::DbConnection db;
        db.openFile(station.stationSettings().paths.databaseFile, false);
        testsupport::addListedGroups(db, testsupport::hundredThousandInLots());
    }
    ASSERT_TRUE(station.choose("Report Viewer"));
    ui::ReportListWindow* list = ui::liveReportListWindow(station.windows());
    ASSERT_TRUE(list);
    const int lot = list->sortByList()->findText("Lot");
    list->sortByList()->setCurrentIndex(lot);
    emit list->sortByList()->activated(lot);
    list->descendingOption()->click();

    testsupport::expectHundredThousandByLotDescending(
        testsupport::everyListPage(list->pagesList(), list->reportGrid()));
}

} // namespace
