// The station started on a results file that another program on the bench
// has open in write-ahead mode. Its connection keeps the file locked, as
// the system tells other programs, from its start-up (whose revision check
// looks at the file once more) on; so when that program closes, the log
// stays for the station, and the group of the station's next run is read by
// other programs at once, as committed.

#include "RealPathFixture.h"
#include "platform/DbConnection.h"
#include "results/ResultsSchema.h"
#include "support/OtherDatabaseProgram.h"
#include "support/OwnLocks.h"

#include <QDir>

#include <memory>

namespace {

using HeldResultsFile = RealPath;

TEST_F(HeldResultsFile, TheStationKeepsAFileThatAnotherProgramHoldsLockedAndItsRunsAreReadAtOnce)
{
    const QString live = station.dataFolder() + "/ZAMO_Results.mdb";
    ASSERT_TRUE(QDir().mkpath(station.dataFolder()));
    {
        platform::DbConnection made;
        made.createFile(live);
        results::ResultsSchema::create(made, results::ResultsSchema::CurrentRevision);
    }
    auto other = std::make_unique<testsupport::OtherDatabaseProgram>(ZAMO_DATABASE_SESSION, live);
    ASSERT_EQ(other->run("PRAGMA journal_mode = WAL"), "ok");
    ASSERT_EQ(other->run("SELECT COUNT(*) FROM TestGroups"), "ok");

    oneStepStandardList();
    ASSERT_TRUE(units.addUnit(0, Unit{}));
    ASSERT_TRUE(station.start());
    ASSERT_EQ(station.stationSettings().paths.databaseFile, live);
    EXPECT_NE(testsupport::ownLocks(live), QStringList()) << "the station's connection holds the file";
    EXPECT_TRUE(station.prompts().messages().isEmpty()) << station.prompts().messages().join('|').toStdString();

    other.reset();
    ASSERT_TRUE(connectFromMenu(1, "ZAMO Connected; A1-B1"));
    ASSERT_TRUE(runStandardSequence());
    testsupport::OtherDatabaseProgram reader(ZAMO_DATABASE_SESSION, live);
    EXPECT_EQ(reader.value("SELECT COUNT(*) FROM TestGroups WHERE DateCompleted IS NOT NULL"), "1");
    EXPECT_EQ(station.storedVerdicts(), (QStringList{"A1 PASS", "B1 PASS"}));
}

} // namespace
