// Units on pseudo-terminals whose test-data replies come late, 140 ms and
// 200 ms after the poll that asks for them (the poll cycle asks every
// 150 ms), through the station's own start-up: every electrode's stored
// readings and verdict are its own, each judged once a step, and the run
// completes; with every reply on time, the frames on the wire are the poll
// cycle's as they always were. A ZAMO80 goes through the standard list the
// station writes at its first start, its channels' paces polled among the
// other electrodes' tests, its clock run five times as fast. The station
// takes a noise or offset final only after its first interval reading (at
// its own 65th and 20th second), so each electrode's list still lasts over
// two minutes: that run is made when ZAMO_LONG_REALPATH_TESTS=1.

#include "RealPathFixture.h"
#include "platform/DbConnection.h"
#include "platform/DbRecordset.h"
#include "support/StoredRunChecks.h"

#include <QRegularExpression>

#include <map>

namespace {

using Model = testsupport::UnitEmulator::Model;

struct LateCase {
    const char* name;
    Model model;
    int lateMs;
};

class StoredReadings : public RealPath {
protected:
    // "<step> <electrode> <interval> <value>" per stored reading, by step,
    // unit, interval and channel, of the runs' own groups.
    QStringList storedReadings() { return perElectrode("TestMeasurements", "Value", true); }
    // "<step> <electrode> <verdict>" per stored verdict of the runs' own groups, sorted.
    QStringList storedStepVerdicts()
    {
        QStringList verdicts = perElectrode("TestResults", "Result", false);
        verdicts.sort();
        return verdicts;
    }

private:
    // One line per value of the table's "<letter>_<column>" columns.
    QStringList perElectrode(const QString& table, const QString& column, bool reading)
    {
        platform::DbConnection db;
        db.openFile(station.stationSettings().paths.databaseFile, true);
        QStringList lines;
        for (platform::DbRecordset r =
                 db.execute("SELECT y.TypeName AS TypeName, u.UnitNumber AS UnitNumber, r.* FROM " + table
                            + " r JOIN TestUnit u ON r.TestUnitID = u.TestUnitID JOIN Tests t ON t.TestID = u.TestID "
                              "JOIN TestTypes y ON y.TypeID = t.TestTypeID JOIN TestGroups g ON g.GroupID = t.GroupID "
                              "WHERE g.DateExecuted IS NOT NULL ORDER BY t.TestID, u.UnitNumber, r.rowid");
             !r.eof(); r.moveNext()) {
            for (char c = 'A'; c <= 'P'; ++c) {
                const QVariant v = r.value(QString(QLatin1Char(c)) + "_" + column);
                if (v.isNull() || v.toString().isEmpty())
                    continue;
                QString line =
                    r.value("TypeName").toString() + " " + QLatin1Char(c) + r.value("UnitNumber").toString() + " ";
                if (reading)
                    line += r.value("TimeInterval").toString() + " " + QString::number(v.toDouble(), 'f', 2);
                else
                    line += v.toString();
                lines << line;
            }
        }
        return lines;
    }
};

class LateReplies : public StoredReadings, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateReplies, EveryElectrodeIsJudgedOnceFromItsOwnReadings)
{
    const LateCase& c = GetParam();
    Unit unit;
    unit.model = c.model;
    unit.channels = 4;
    // A and C pass, B and D fail: a reading taken for the wrong electrode
    // turns a verdict.
    unit.acz = {1100, 3600, 1200, 3700};
    unit.dco = {20, 150, 30, 160};
    unit.dcoSeconds = 25;
    unit.lateFinalMs = c.lateMs;
    unit.lateInterimMs = c.lateMs;
    ASSERT_TRUE(units.addUnit(0, unit));
    const bool base = c.model == Model::Base;
    if (base)
        station.writeDataFile("standard.tsq", "1.0\nACZ,A1-P2,1\nDCO,A1-P2,1\n");
    else
        station.writeDataFile("standard80.tsq", "2.0\r\nACZ,A1-P2,1\r\n");
    ASSERT_TRUE(station.start());
    ASSERT_TRUE(connectFromMenu(1, base ? "ZAMO Connected; A1-D1" : "ZAMO80 Connected; A1-D1"));
    ASSERT_TRUE(runStandardSequence());

    const QString log = station.logText();
    EXPECT_TRUE(log.contains("* Tests Completed")) << log.toStdString();
    EXPECT_FALSE(log.contains("TEST EXCEEDED MAX EXPECTED DURATION"));
    // Late, but well within the wait: no wait ends, no reply is left unused.
    EXPECT_FALSE(log.contains("no answer within")) << log.toStdString();
    EXPECT_FALSE(log.contains("cannot be told to which channel")) << log.toStdString();
    if (base) {
        EXPECT_EQ(station.storedVerdicts(), (QStringList{"A1 PASS", "B1 FAIL", "C1 PASS", "D1 FAIL", "A1 PASS",
                                                         "B1 FAIL", "C1 PASS", "D1 FAIL"}));
    } else {
        // The open-circuit pre-check drops the failing electrodes, and the
        // step tests the others.
        EXPECT_EQ(station.storedVerdicts(),
                  (QStringList{"A1 PASS", "B1 FAIL", "C1 PASS", "D1 FAIL", "A1 PASS", "C1 PASS"}));
    }

    // Each electrode's readings are its own: the unit's value for it, at
    // the intervals of the step, once each.
    QStringList readings = storedReadings();
    for (const QString& line : readings) {
        const QStringList f = line.split(' ');
        const int channel = f[1].at(0).unicode() - 'A';
        const double value = f[3].toDouble();
        if (f[0] == "ACZ") {
            EXPECT_NEAR(value, unit.acz[static_cast<size_t>(channel)], 1) << line.toStdString();
        } else if (f[0] == "DCO") {
            EXPECT_NEAR(value, unit.dco[static_cast<size_t>(channel)], 1) << line.toStdString();
        }
    }
    // One ACZ reading an electrode a step (the ZAMO80's pre-check is a step of its own).
    const QList<int> aczSteps = base ? QList<int>{1, 1, 1, 1} : QList<int>{2, 1, 2, 1};
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(
            readings.filter(QRegularExpression(QString("^ACZ %1 ").arg(QChar(u'A' + channel) + QString("1")))).size(),
            aczSteps[channel])
            << readings.join(" | ").toStdString();
    const QString file = station.stationSettings().paths.databaseFile;
    EXPECT_EQ(testsupport::groupEnds(file), "1|True|False\n");
    EXPECT_EQ(testsupport::untrueRecords(file), "");
}

INSTANTIATE_TEST_SUITE_P(, LateReplies,
                         ::testing::Values(LateCase{"BaseOnTime", Model::Base, 0},
                                           LateCase{"Base140ms", Model::Base, 140},
                                           LateCase{"Base200ms", Model::Base, 200},
                                           LateCase{"Zamo80At140ms", Model::Zamo80, 140},
                                           LateCase{"Zamo80At200ms", Model::Zamo80, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

class LateRepliesZamo80List : public StoredReadings, public ::testing::WithParamInterface<int> {};

TEST_P(LateRepliesZamo80List, EveryElectrodeIsJudgedOnceFromItsOwnReadingsThroughTheStandardList)
{
    if (qgetenv("ZAMO_LONG_REALPATH_TESTS") != "1")
        GTEST_SKIP() << "a run of about a quarter of an hour: set ZAMO_LONG_REALPATH_TESTS=1";
    // The shortest pace and defibrillator charge the settings take, before
    // the first start writes the standard list with that pace.
    station.setSetting("PACE", "PaceDuration", "1");
    station.setSetting("Zamo80Delays", "DefibCharge", "3");
    Unit unit;
    unit.model = Model::Zamo80;
    unit.channels = 4;
    // A and C pass every test, B and D fail every one but ACZ (an electrode
    // whose open-circuit pre-check fails is dropped): a reading taken for
    // the wrong electrode turns a verdict, or an impedance that stays apart.
    unit.acz = {1100, 1700, 1200, 1800};
    unit.aclg = {1, 4, 1.5, 5};
    unit.defr4 = {100, 500, 120, 520};
    unit.defr60 = {50, 400, 60, 420};
    unit.noise = {30, 150, 40, 160};
    unit.acz30 = {2, 8, 2.5, 9};
    unit.dco = {20, 150, 30, 160};
    // Noise 72 s, recovery 12 s, and the offset 30 s (150 of the unit's
    // seconds), each past the station's first interval reading.
    unit.secondsPerRealSecond = 5;
    unit.dcoSeconds = 150;
    unit.lateFinalMs = GetParam();
    unit.lateInterimMs = GetParam();
    ASSERT_TRUE(units.addUnit(0, unit));
    ASSERT_TRUE(station.start());
    ASSERT_TRUE(connectFromMenu(1, "ZAMO80 Connected; A1-D1"));
    ASSERT_TRUE(runStandardSequence(QStringLiteral("Lot 1"), 1500000)) << station.logText().toStdString();

    const QString log = station.logText();
    EXPECT_TRUE(log.contains("* Tests Completed")) << log.toStdString();
    EXPECT_FALSE(log.contains("TEST EXCEEDED MAX EXPECTED DURATION"));
    EXPECT_FALSE(log.contains("no answer within")) << log.toStdString();
    EXPECT_FALSE(log.contains("cannot be told to which channel")) << log.toStdString();

    // Each electrode once a step (the open-circuit pre-check is an ACZ of its own).
    QStringList expected;
    for (const char* electrode : {"A1", "B1", "C1", "D1"}) {
        const bool passes = electrode[0] == 'A' || electrode[0] == 'C';
        for (const char* step : {"ACZ", "ACLG", "ACLG", "AVG_ACLG", "DEFR", "NOISE", "ACZ", "ACZ30", "DCO"})
            expected << QString("%1 %2 %3").arg(step, electrode, passes || step == QString("ACZ") ? "PASS" : "FAIL");
    }
    QStringList verdicts = storedStepVerdicts();
    const QStringList paces = verdicts.filter(QRegularExpression("^PACE1 "));
    EXPECT_EQ(paces.size(), 4) << verdicts.join(" | ").toStdString();
    for (const QString& pace : paces)
        verdicts.removeOne(pace);
    expected.sort();
    EXPECT_EQ(verdicts, expected);

    // Each electrode's readings are the unit's values for it.
    const std::map<QString, const std::array<double, 16>*> values = {
        {"ACZ", &unit.acz}, {"ACLG", &unit.aclg}, {"NOISE", &unit.noise}, {"ACZ30", &unit.acz30}, {"DCO", &unit.dco}};
    const QStringList readings = storedReadings();
    for (const QString& line : readings) {
        const QStringList f = line.split(' ');
        const auto channel = static_cast<size_t>(f[1].at(0).unicode() - 'A');
        const double value = f[3].toDouble();
        if (f[0] == "DEFR") {
            EXPECT_NEAR(value, (f[2] == "4" ? unit.defr4 : unit.defr60)[channel], 0.5) << line.toStdString();
        } else if (values.count(f[0])) {
            EXPECT_NEAR(value, (*values.at(f[0]))[channel], 0.1) << line.toStdString();
        }
    }
    const QString file = station.stationSettings().paths.databaseFile;
    EXPECT_EQ(testsupport::groupEnds(file), "1|True|False\n");
    // A pace stores its duration and the ACLG average its verdict, neither
    // with a reading of its own; every other verdict has its reading.
    platform::DbConnection db;
    db.openFile(file, true);
    QStringList withoutReading;
    for (platform::DbRecordset r =
             db.execute("SELECT u.TestUnitID, u.TestID FROM TestUnit u JOIN Tests t ON t.TestID = u.TestID JOIN "
                        "TestTypes y ON y.TypeID = t.TestTypeID WHERE y.TypeName IN ('PACE1', 'AVG_ACLG')");
         !r.eof(); r.moveNext())
        withoutReading << r.value(0).toString() << r.value(1).toString();
    for (const QString& line : testsupport::untrueRecords(file).split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(withoutReading.contains(line.section('|', 1, 1))) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, LateRepliesZamo80List, ::testing::Values(200),
                         [](const auto& info) { return "Late" + std::to_string(info.param) + "ms"; });

} // namespace
