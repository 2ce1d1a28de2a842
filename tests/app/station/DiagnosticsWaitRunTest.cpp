// A run on two simulated base units with the units' diagnostics asked for at
// its start, in virtual time. Each unit is asked in turn and the station
// waits for its answer up to the configured delay while the other unit
// measures: every verdict and reading of the run is stored under a test of
// its group, each unit's diagnostics with the group, and the operator is
// told "recorded" of exactly what is stored.
#include "support/QtPrinters.h"
#include "support/StationHarness.h"
#include "support/StoredRunChecks.h"

#include <QPushButton>

#include <gmock/gmock.h>

namespace {

class DiagnosticsWaitRun : public ::testing::TestWithParam<int> {
protected:
    testsupport::StationHarness station;
};

} // namespace

TEST_P(DiagnosticsWaitRun, EveryResultOfTheRunIsStoredInItsGroupBesideTheDiagnostics)
{
    station.setSetting("Diagnostics", "Enabled", "1");
    station.setSetting("Diagnostics", "Delay", QString::number(GetParam()));
    ASSERT_TRUE(station.start());
    station.connectSimulatedUnit(1, 2);
    station.connectSimulatedUnit(2, 2);
    ui::TestWindow& form = station.testWindow();
    ASSERT_TRUE(station.runUntil(
        [&] { return form.testListPanel().runButton()->isEnabled() && station.unitStatus(2).endsWith("; A2-B2"); },
        20000));
    station.useTestList("A1-P2", {"ACZ,A1-P2,1"});
    ASSERT_TRUE(station.runTestList("Lot 1"));

    const QString file = station.stationSettings().paths.databaseFile;
    const QString log = station.windows().commBuffer();
    EXPECT_EQ(testsupport::groupEnds(file), "1|True|False\n");
    const QStringList judged = testsupport::judgedInGroup(file, 1);
    EXPECT_EQ(judged, (QStringList{"A1 PASS* 30.759", "B1 PASS* 30.759", "A2 PASS* 30.759", "B2 PASS* 30.759"}));
    EXPECT_EQ(testsupport::toldRecorded(log), judged) << log.toStdString();
    EXPECT_EQ(testsupport::diagnosedUnits(file, 1), "1,2");
    EXPECT_EQ(testsupport::rowsOfNoRun(file), "");
    EXPECT_EQ(station.prompts().messages(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Delays, DiagnosticsWaitRun, ::testing::Values(200, 10000));
