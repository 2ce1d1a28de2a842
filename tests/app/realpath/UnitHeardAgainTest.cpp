// Units on pseudo-terminals that leave answers out or send them more than
// the link's wait late, through the station's own start-up: a unit silent
// for three seconds in the middle of a step is heard again and the run
// completes, finals 1.2 s late are each taken for their own electrode, and
// a query after an answer the unit never sent books its reply to the
// channel asked. No electrode is ever judged from another's reply.

#include "RealPathFixture.h"
#include "support/StoredRunChecks.h"
#include "ui/service/ServicePanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using Model = testsupport::UnitEmulator::Model;

struct Trouble {
    const char* name;
    testsupport::UnitEmulator::Model model;
    int silentFromMs; // after the first measurement starts; -1: never silent
    int silentForMs;
    int lateFinalMs;
};

class UnitHeardAgain : public RealPath, public ::testing::WithParamInterface<Trouble> {};

TEST_P(UnitHeardAgain, TheRunCompletesWithEachElectrodeJudgedFromItsOwnReading)
{
    const Trouble& t = GetParam();
    const bool base = t.model == Model::Base;
    if (base)
        oneStepStandardList();
    else
        station.writeDataFile("standard80.tsq", "2.0\r\nACZ,A1-P2,1\r\n");
    Unit unit;
    unit.model = t.model;
    unit.channels = 2;
    unit.acz = {1100, 3600}; // A1 passes, B1 fails
    unit.silentFromMs = t.silentFromMs;
    unit.silentForMs = t.silentForMs;
    unit.lateFinalMs = t.lateFinalMs;
    ASSERT_TRUE(units.addUnit(0, unit));
    ASSERT_TRUE(station.start());
    const char* const status[] = {"ZAMO Connected; A1-B1", "ZAMO80 Connected; A1-B1", "ZAMO2-4 Connected; A1-B1"};
    ASSERT_TRUE(connectFromMenu(1, status[static_cast<int>(t.model)]));
    ASSERT_TRUE(runStandardSequence());

    const QString log = station.logText();
    EXPECT_TRUE(log.contains("* Tests Completed")) << log.toStdString();
    EXPECT_FALSE(log.contains("TEST EXCEEDED MAX EXPECTED DURATION"));
    EXPECT_FALSE(log.contains("used for no electrode")) << log.toStdString();
    // The link waited, asked the unit poll, and heard the unit again.
    EXPECT_TRUE(log.contains(QRegularExpression("Unit #1 channel [AB]: no answer within 1000 ms")))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Unit #1 answers the unit poll [*]")) << log.toStdString();
    // A ZAMO80's open-circuit pre-check drops the failing electrode, and the
    // step tests the other.
    const QStringList verdicts =
        base ? QStringList{"A1 PASS", "B1 FAIL"} : QStringList{"A1 PASS", "B1 FAIL", "A1 PASS"};
    EXPECT_EQ(station.storedVerdicts(), verdicts);
    EXPECT_TRUE(log.contains("Measurement recorded for A1 at 20s interval: 1100.000")) << log.toStdString();
    EXPECT_TRUE(log.contains("Measurement recorded for B1 at 20s interval: 3600.000")) << log.toStdString();
    const QString file = station.stationSettings().paths.databaseFile;
    EXPECT_EQ(testsupport::groupEnds(file), "1|True|False\n");
    EXPECT_EQ(testsupport::untrueRecords(file), "");
}

INSTANTIATE_TEST_SUITE_P(RealPath, UnitHeardAgain,
                         ::testing::Values(Trouble{"BaseSilentForThreeSecondsMidStep", Model::Base, 3000, 3000, 0},
                                           Trouble{"BaseFinalsLaterThanTheWait", Model::Base, -1, 0, 1200},
                                           Trouble{"Zamo80SilentForThreeSecondsMidStep", Model::Zamo80, 3000, 3000, 0},
                                           Trouble{"Zamo80FinalsLaterThanTheWait", Model::Zamo80, -1, 0, 1200},
                                           Trouble{"Zamo24SilentForThreeSecondsMidStep", Model::Zamo24, 3000, 3000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The calibration panel of the station started with its service switch:
// with polling inhibited, a poll by hand to a channel the unit does not
// have goes unanswered, and the calibration date then asked of B is B's.
class ServicePanelAfterALostAnswer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::FakeSerialTree::pseudoTerminalsAvailable())
            GTEST_SKIP() << "This machine gives no pseudo-terminals";
    }

    testsupport::FakeSerialTree tree;
    testsupport::UnitEmulator units{tree};
    testsupport::StationHarness station{testsupport::StationHarness::RealTime{}, QStringLiteral("/rida")};
};

TEST_F(ServicePanelAfterALostAnswer, TheCalibrationDateIsBookedToTheChannelAsked)
{
    testsupport::UnitEmulator::Unit unit;
    unit.channels = 2;
    ASSERT_TRUE(units.addUnit(0, unit));
    ASSERT_TRUE(station.start());
    ASSERT_TRUE(station.choose("Connect Unit 1"));
    ASSERT_TRUE(station.waitUntil([&] { return station.unitStatus(1) == "ZAMO Connected; A1-B1"; }, 10000))
        << station.unitStatus(1).toStdString();
    // The channels' identities that the connection asks for have come, and
    // their dates are forgotten: only the panel's counts.
    ASSERT_TRUE(station.waitUntil([&] { return station.logText().contains("RX (1) <- (MS1S0001), 1"); }, 10000));
    const qsizetype datesBefore = station.logText().count("RX (1) <- (MD12030,12,31)");
    for (qint16 c : {0, 1, 3})
        station.link(1).channels().electrode(c)->setCalibrationDate(platform::OleDate());

    ASSERT_TRUE(station.withServicePanel([&](ui::ServicePanel& panel) {
        const auto click = [&](const char* name) { panel.findChild<QPushButton*>(QLatin1String(name))->click(); };
        auto* channel = panel.findChild<QLineEdit*>(QStringLiteral("channelNumberEdit"));
        channel->setText("3");
        click("requestButton");
        channel->setText("1");
        click("getDateButton");
        EXPECT_TRUE(station.waitUntil(
            [&] { return station.logText().count("RX (1) <- (MD12030,12,31)") > datesBefore; }, 10000))
            << station.logText().toStdString();
    }));

    const QString log = station.logText();
    EXPECT_TRUE(log.contains("Unit #1 channel D: no answer within 1000 ms")) << log.toStdString();
    EXPECT_EQ(log.count("RX (1) <- (MD12030,12,31), 1"), 2) << log.toStdString();
    EXPECT_FALSE(log.contains("RX (1) <- (MD12030,12,31), 3")) << log.toStdString();
    EXPECT_EQ(station.link(1).channels().electrode(1)->calibrationDate().date(), QDate(2030, 12, 31));
    EXPECT_TRUE(station.link(1).channels().electrode(3)->calibrationDate().isZero());
}

} // namespace
