// A results file that a bench's operators share, in a folder of theirs:
// one operator's station (its own start-up, as root) archives it from the
// report list, or copies its own file over it from Database Options, and the
// file stays the group's as it was. The next operator's station, the program
// started as another user of the group, then starts on it without a word.

#include "RealPathFixture.h"
#include "platform/DbConnection.h"
#include "results/EmptyDatabase.h"
#include "support/SharedBenchFolder.h"
#include "support/UnprivilegedChild.h"
#include "ui/options/DatabaseOptionsWindow.h"
#include "ui/reportlists/ReportListOpeners.h"
#include "ui/reportlists/ReportListWindow.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

using testsupport::SharedBenchFolder;

class SharedResultsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::UnprivilegedChild::mayRun())
            GTEST_SKIP() << "only root may start the station as another user";
        ASSERT_TRUE(shared.made());
        // The administrator made the archive folder the group's too.
        ASSERT_TRUE(QDir().mkdir(shared.filePath("Archive")));
        ASSERT_TRUE(testsupport::setAccess(shared.filePath("Archive"), {0, SharedBenchFolder::Operators, 02775}));
    }

    // The group's results file, as a station of theirs left it.
    void makeSharedFile()
    {
        QFile::remove(sharedFile);
        ASSERT_FALSE(results::buildEmptyDatabase(sharedFile).isEmpty());
        ASSERT_TRUE(testsupport::setAccess(sharedFile, SharedBenchFolder::GroupsFile));
    }

    // The station's own start-up on its data folder, with the shared folder
    // as its database folder or, with ownDatabase, the default.
    std::unique_ptr<testsupport::StationHarness> startStation(bool ownDatabase)
    {
        auto station = std::make_unique<testsupport::StationHarness>(testsupport::StationHarness::RealTime{});
        if (!ownDatabase)
            station->writeDataFile("settings.ini", "[Database]\r\nUseLocalDatabase=1\r\nLocalDatabaseFolder="
                                                       + shared.path().toUtf8() + "\r\n");
        EXPECT_TRUE(station->start());
        return station;
    }

    struct ProgramRun {
        bool ran = true; // false: the program could not be run as the user here
        int exitCode = -1;
        QString output;
        QStringList refusals; // the log's lines that refuse the database
    };

    // The station program started as the user, a member of the group, on a
    // data folder of the user's own whose settings name the shared folder;
    // it ends by itself once started.
    ProgramRun startAs(uid_t user) const
    {
        ProgramRun run;
        QTemporaryDir home;
        const QString dataFolder = home.filePath("KIVO_ZAMO");
        QDir().mkdir(dataFolder);
        {
            QFile ini(dataFolder + "/settings.ini");
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Database]\r\nUseLocalDatabase=1\r\nLocalDatabaseFolder=" + shared.path().toUtf8() + "\r\n");
        }
        for (const QString& path : {home.path(), dataFolder, dataFolder + "/settings.ini"})
            EXPECT_EQ(::chown(QFile::encodeName(path).constData(), user, user), 0) << path.toStdString();
        QTemporaryDir devices; // no units
        QFile::setPermissions(devices.path(), QFileDevice::Permissions(0x7755));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ZAMO_DEVICE_ROOT", devices.path());
        environment.insert("XDG_DATA_HOME", home.path());
        environment.insert("HOME", home.path());
        environment.remove("XDG_RUNTIME_DIR");
        QProcess station;
        station.setProcessEnvironment(environment);
        const testsupport::UnprivilegedChild rights(user, user, {SharedBenchFolder::Operators});
        station.setChildProcessModifier([&rights] {
            if (!rights.takeRights())
                ::_exit(125);
        });
        station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        station.start(QStringLiteral(ZAMO_REALPATH_STATION), {QStringLiteral("exit")});
        if (!station.waitForStarted()) {
            run.ran = false;
            return run;
        }
        if (!station.waitForFinished(120000)) {
            station.kill();
            station.waitForFinished();
        }
        run.exitCode = station.exitStatus() == QProcess::NormalExit ? station.exitCode() : -1;
        run.ran = run.exitCode != 125; // the rights were not taken
        run.output = QString::fromLocal8Bit(station.readAllStandardOutput());
        for (const QString& line : stationLogFiles(dataFolder).split("\r\n"))
            if (line.contains("Database error") || line.contains("read-only"))
                run.refusals << line;
        return run;
    }

    SharedBenchFolder shared;
    QString sharedFile = shared.filePath("ZAMO_Results.mdb");
};

TEST_F(SharedResultsFile, StaysTheGroupsAfterAnArchiveOrACopyAndTheNextOperatorsStationStartsOnIt)
{
    using Station = testsupport::StationHarness;
    const auto archive = [this](Station& station) {
        ASSERT_TRUE(station.choose("Report Viewer"));
        ui::ReportListWindow* list = ui::liveReportListWindow(station.windows());
        ASSERT_TRUE(list);
        station.prompts().messageAnswers = {platform::MsgResult::Yes};
        list->archiveNow();
        EXPECT_EQ(QDir(shared.filePath("Archive")).entryList({"ZAMO_Results-*.mdb"}, QDir::Files).size(), 1);
    };
    const auto copyOver = [this](Station& station) {
        {
            platform::DbConnection own;
            own.openFile(station.stationSettings().paths.databaseFile, false);
            own.execute("CREATE TABLE Marker (Id INTEGER)");
        }
        bool saved = false;
        station.whenModal([&](QWidget* modal) {
            auto* window = qobject_cast<ui::DatabaseOptionsWindow*>(modal);
            if (!window)
                return;
            station.prompts().fileAnswers = {shared.path()};
            station.prompts().messageAnswers = {platform::MsgResult::Ok}; // copy the database
            window->selectFolderButton->click();
            saved = window->save();
            if (window->isVisible())
                window->reject();
        });
        ASSERT_TRUE(station.choose("Database Options..."));
        ASSERT_TRUE(saved);
        EXPECT_EQ(station.stationSettings().paths.databaseFile, sharedFile);
        platform::DbConnection copy;
        copy.openFile(sharedFile, true);
        EXPECT_EQ(copy.execute("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Marker'").value(0).toInt(), 1);
    };
    const struct {
        const char* what;
        bool ownDatabase;
        std::function<void(Station&)> act;
    } cases[] = {
        {"archived from the report list", false, archive},
        {"copied over from Database Options", true, copyOver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeSharedFile();
        {
            const std::unique_ptr<Station> station = startStation(c.ownDatabase);
            if (HasFatalFailure())
                return;
            c.act(*station);
            if (HasFatalFailure())
                return;
        }
        EXPECT_EQ(testsupport::accessOf(sharedFile), SharedBenchFolder::GroupsFile);
        const ProgramRun next = startAs(SharedBenchFolder::NextOperator);
        if (!next.ran)
            GTEST_SKIP() << "the station program cannot be run as another user here";
        EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
        EXPECT_FALSE(next.output.contains("PROMPT")) << next.output.toStdString();
        EXPECT_EQ(next.refusals, QStringList());
    }
}

} // namespace
