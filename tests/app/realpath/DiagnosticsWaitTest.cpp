// The units' diagnostics asked for at the start of a run, through the
// station's own start-up, with two base units on pseudo-terminals and the
// longest wait the settings take: while the station waits for one unit's
// answer, the other measures and its electrodes are judged (an ACZ takes
// less than the wait). Every verdict and reading of the run is stored under
// a test of the run's group, both units' diagnostics with the group, and
// the log says "recorded" of exactly what is stored.

#include "RealPathFixture.h"
#include "support/StoredRunChecks.h"

TEST_F(RealPath, ReadingsJudgedWhileTheDiagnosticsAreAwaitedAreStoredInTheRunsGroup)
{
    ASSERT_NO_FATAL_FAILURE(runTwoUnitsWithDiagnosticsAwaited(Unit()));

    const QString file = station.stationSettings().paths.databaseFile;
    const QString log = station.logText();
    EXPECT_TRUE(log.contains("* Tests Completed")) << log.toStdString();
    EXPECT_EQ(testsupport::groupEnds(file), "1|True|False\n");
    const QStringList judged = testsupport::judgedInGroup(file, 1);
    EXPECT_EQ(judged, (QStringList{"A1 PASS 150.000", "B1 FAIL 3600.000", "A2 PASS 1100.000", "B2 PASS 200.000"}));
    EXPECT_EQ(testsupport::toldRecorded(log), judged);
    EXPECT_EQ(testsupport::toldRecorded(station.windows().commBuffer()), judged);
    EXPECT_FALSE(log.contains(" not recorded: "));
    EXPECT_EQ(testsupport::diagnosedUnits(file, 1), "1,2");
    EXPECT_EQ(testsupport::rowsOfNoRun(file), "");
}

// The second unit's first final comes in part while the first unit's
// diagnostics are awaited, its rest only with the second unit's own
// diagnostics exchange: the reply, whole again, is its electrode's reading,
// and the station never asks for it again.
TEST_F(RealPath, AFinalSplitAcrossTheDiagnosticsExchangeIsUsedWhole)
{
    Unit second;
    second.finalTailUntilDiagnostics = true;
    ASSERT_NO_FATAL_FAILURE(runTwoUnitsWithDiagnosticsAwaited(second));

    const QString file = station.stationSettings().paths.databaseFile;
    const QString log = station.logText();
    EXPECT_TRUE(log.contains("* Tests Completed")) << log.toStdString();
    // The reply was used as it came: the station never had to ask for it again.
    EXPECT_EQ(units.frames(1).filter("(L)").size(), 0) << units.frames(1).join(" ").toStdString();
    EXPECT_FALSE(log.contains("TEST EXCEEDED MAX EXPECTED DURATION"));
    EXPECT_EQ(testsupport::judgedInGroup(file, 1),
              (QStringList{"A1 PASS 150.000", "B1 FAIL 3600.000", "A2 PASS 1100.000", "B2 PASS 200.000"}));
    EXPECT_EQ(testsupport::diagnosedUnits(file, 1), "1,2");
}
