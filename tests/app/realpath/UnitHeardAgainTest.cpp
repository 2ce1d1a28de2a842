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
#include <QRegularExpression>
#include <QPushButton>

namespace {

struct Trouble {
    const char* name;
    int silentFromMs; // after the measurement starts; -1: never silent
    int silentForMs;
    int lateFinalMs;
};

class UnitHeardAgain : public RealPath, public ::testing::WithParamInterface<Trouble> {};

TEST_P(UnitHeardAgain, TheRunCompletesWithEachElectrodeJudgedFromItsOwnReading)
{
    const Trouble& t = GetParam();
    oneStepStandardList();
    Unit unit;
    unit.channels = 2;
    unit.acz = {1100, 3600}; // A1 passes, B1 fails
    unit.silentFromMs = t.silentFromMs;
    unit.silentForMs = t.silentForMs;
    unit.lateFinalMs = t.lateFinalMs;
    ASSERT_TRUE(units.addUnit(0, unit));
    ASSERT_TRUE(station.start());
    ASSERT_TRUE(connectFromMenu(1, "ZAMO Connected; A1-B1"));
    ASSERT_TRUE(runStandardSequence());

    const QString log = station.logText();
    EXPECT_TRUE(log.contains("* Tests Completed")) << log.toStdString();
    EXPECT_FALSE(log.contains("TEST EXCEEDED MAX EXPECTED DURATION"));
    EXPECT_FALSE(log.contains("used for no electrode")) << log.toStdString();
    // The link waited, asked the unit poll, and heard the unit again.
    EXPECT_TRUE(log.contains(QRegularExpression("Unit #1 channel [AB]: no answer within 1000 ms")))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Unit #1 answers the unit poll [*]")) << log.toStdString();
    EXPECT_EQ(station.storedVerdicts(), (QStringList{"A1 PASS", "B1 FAIL"}));
    EXPECT_TRUE(log.contains("Measurement recorded for A1 at 20s interval: 1100.000")) << log.toStdString();
    EXPECT_TRUE(log.contains("Measurement recorded for B1 at 20s interval: 3600.000")) << log.toStdString();
    const QString file = station.stationSettings().paths.databaseFile;
    EXPECT_EQ(testsupport::groupEnds(file), "1|True|False\n");
    EXPECT_EQ(testsupport::untrueRecords(file), "");
}

INSTANTIATE_TEST_SUITE_P(RealPath, UnitHeardAgain,
                         ::testing::Values(Trouble{"SilentForThreeSecondsMidStep", 3000, 3000, 0},
                                           Trouble{"FinalsLaterThanTheWait", -1, 0, 1200}),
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

    bool shown = false;
    testsupport::StationHarness::whenModal([&](QWidget* modal) {
        auto* panel = qobject_cast<ui::ServicePanel*>(modal);
        if (!panel)
            return;
        shown = true;
        const auto click = [&](const char* name) { panel->findChild<QPushButton*>(QLatin1String(name))->click(); };
        auto* channel = panel->findChild<QLineEdit*>(QStringLiteral("channelNumberEdit"));
        channel->setText("3");
        click("requestButton");
        channel->setText("1");
        click("getDateButton");
        EXPECT_TRUE(station.waitUntil(
            [&] { return station.logText().count("RX (1) <- (MD12030,12,31)") > datesBefore; }, 10000))
            << station.logText().toStdString();
        click("exitButton");
    });
    ASSERT_TRUE(station.choose(QStringLiteral("System Calibration")));
    ASSERT_TRUE(shown);

    const QString log = station.logText();
    EXPECT_TRUE(log.contains("Unit #1 channel D: no answer within 1000 ms")) << log.toStdString();
    EXPECT_EQ(log.count("RX (1) <- (MD12030,12,31), 1"), 2) << log.toStdString();
    EXPECT_FALSE(log.contains("RX (1) <- (MD12030,12,31), 3")) << log.toStdString();
    EXPECT_EQ(station.link(1).channels().electrode(1)->calibrationDate().date(), QDate(2030, 12, 31));
    EXPECT_TRUE(station.link(1).channels().electrode(3)->calibrationDate().isZero());
}

} // namespace
