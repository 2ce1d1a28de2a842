// Units on pseudo-terminals that leave answers out or send them more than
// the link's wait late, through the station's own start-up: a unit silent
// for three seconds in the middle of a step is heard again and the run
// completes, also after a silence of 11 or 22 s followed by a lost answer,
// with the channels held at most 3 s after it, and so does a unit that
// never answers the diagnostics request, after such a silence or having
// lost the "[*]" behind the step's start; finals 1.2 s late are each taken
// for their own electrode, and so are the answers of a unit that answers an
// all-channel start once a channel, or acknowledges it with "[*]", 400 ms
// late; a query after an answer the unit never sent, or typed by hand as a
// raw frame, books its reply to the channel asked, and a typed text is
// tracked frame by frame. No electrode is ever judged from another's reply.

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
    int lostAfterSilence = 0; // channel frames left unanswered after the silence
    bool answersAllChannelFrames = false;
    int lateChannelAnswersMs = 0;
    bool twoUnits = false; // a second unit of the same kind on its own converter
    bool answersDiagnostics = true;
    bool acknowledgesAllChannelFrames = false;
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
    unit.lostAfterSilence = t.lostAfterSilence;
    unit.answersAllChannelFrames = t.answersAllChannelFrames;
    unit.lateChannelAnswersMs = t.lateChannelAnswersMs;
    unit.answersDiagnostics = t.answersDiagnostics;
    unit.acknowledgesAllChannelFrames = t.acknowledgesAllChannelFrames;
    const QList<int> numbers = t.twoUnits ? QList<int>{0, 1} : QList<int>{0};
    for (int number : numbers)
        ASSERT_TRUE(units.addUnit(number, unit));
    ASSERT_TRUE(station.start());
    const char* const model[] = {"ZAMO", "ZAMO80", "ZAMO2-4"};
    for (int number : numbers)
        ASSERT_TRUE(connectFromMenu(
            number + 1, QStringLiteral("%1 Connected; A%2-B%2").arg(model[static_cast<int>(t.model)]).arg(number + 1)));
    ASSERT_TRUE(runStandardSequence());

    const QString log = station.logText();
    EXPECT_TRUE(log.contains("* Tests Completed")) << log.toStdString();
    EXPECT_FALSE(log.contains("TEST EXCEEDED MAX EXPECTED DURATION"));
    EXPECT_FALSE(log.contains("used for no electrode")) << log.toStdString();
    if (t.silentFromMs >= 0 || t.lateFinalMs > 1000) {
        // The link waited, asked a marker, and heard the unit again.
        EXPECT_TRUE(log.contains(
            QRegularExpression("Unit #1 (channel [AB]|all-channel frame to channels A, B): no answer within 1000 ms")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QRegularExpression("Unit #1 answers (the unit poll \\[\\*\\]|channel [AB]): every "
                                                    "answer before it has come")))
            << log.toStdString();
    }
    // The link never asks the diagnostics request of its own (none is
    // asked at the run's start without [Diagnostics] Enabled).
    for (int number : numbers)
        EXPECT_EQ(units.frames(number).filter(QRegularExpression("^\\[[Dd]\\]$")).size(), 0)
            << units.frames(number).join(" ").toStdString();
    for (int number : numbers) {
        // Once the unit answers again, the channels are sent a frame within
        // 3 s of each answer it left out.
        const QStringList frames = units.frames(number);
        const QList<qint64> at = units.frameTimes(number);
        const QList<int> lost = units.lostFrames(number);
        EXPECT_EQ(lost.size(), t.lostAfterSilence) << frames.join(" ").toStdString();
        // Nor does a "[*]" behind an all-channel start hold them longer, answered or not.
        for (qsizetype i = 1; i < frames.size(); ++i) {
            if (frames.at(i) != "[*]" || !frames.at(i - 1).startsWith("[A"))
                continue;
            qsizetype next = i + 1;
            while (next < frames.size() && !frames.at(next).startsWith("[C"))
                ++next;
            if (next < frames.size()) {
                EXPECT_LE(at.at(next) - at.at(i), 3000) << "unit " << number + 1 << ": [*] at " << at.at(i) << " ms";
            }
        }
        for (int i : lost) {
            qsizetype next = i + 1;
            while (next < frames.size() && !frames.at(next).startsWith("[C"))
                ++next;
            ASSERT_LT(next, frames.size()) << "no channel frame after " << frames.at(i).toStdString();
            EXPECT_LE(at.at(next) - at.at(i), 3000)
                << "unit " << number + 1 << ": " << frames.at(i).toStdString() << " lost at " << at.at(i) << " ms";
        }
    }
    // A ZAMO80's open-circuit pre-check drops the failing electrode, and the
    // step tests the other.
    QStringList verdicts = base ? QStringList{"A1 PASS", "B1 FAIL"} : QStringList{"A1 PASS", "B1 FAIL", "A1 PASS"};
    if (t.twoUnits)
        verdicts << "A2 PASS"
                 << "B2 FAIL";
    EXPECT_EQ(station.storedVerdicts(), verdicts);
    for (int number : numbers) {
        for (const auto& [electrode, reading] : {std::pair{"A", "1100.000"}, std::pair{"B", "3600.000"}})
            EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("Measurement recorded for %1%2 at \\d+s "
                                                                       "interval: %3")
                                                            .arg(electrode)
                                                            .arg(number + 1)
                                                            .arg(reading))))
                << electrode << number + 1 << log.toStdString();
    }
    const QString file = station.stationSettings().paths.databaseFile;
    EXPECT_EQ(testsupport::groupEnds(file), "1|True|False\n");
    EXPECT_EQ(testsupport::untrueRecords(file), "");
}

INSTANTIATE_TEST_SUITE_P(
    RealPath, UnitHeardAgain,
    ::testing::Values(
        Trouble{"BaseSilentForThreeSecondsMidStep", Model::Base, 3000, 3000, 0},
        Trouble{"BaseFinalsLaterThanTheWait", Model::Base, -1, 0, 1200},
        Trouble{"Zamo80SilentForThreeSecondsMidStep", Model::Zamo80, 3000, 3000, 0},
        Trouble{"Zamo80FinalsLaterThanTheWait", Model::Zamo80, -1, 0, 1200},
        Trouble{"Zamo24SilentForThreeSecondsMidStep", Model::Zamo24, 3000, 3000, 0},
        Trouble{"BaseSilentElevenSecondsThenOneLost", Model::Base, 3000, 11000, 0, 1},
        Trouble{"BaseSilentTwentyTwoSecondsThenOneLost", Model::Base, 3000, 22000, 0, 1},
        Trouble{"Zamo80SilentElevenSecondsThenOneLost", Model::Zamo80, 3000, 11000, 0, 1},
        Trouble{"Zamo24SilentElevenSecondsThenOneLost", Model::Zamo24, 3000, 11000, 0, 1},
        Trouble{"TwoBaseUnitsSilentElevenSecondsThenOneLost", Model::Base, 3000, 11000, 0, 1, false, 0, true},
        Trouble{"BaseAnswersAllChannelFramesAndChannels400msLate", Model::Base, -1, 0, 0, 0, true, 400},
        Trouble{"Zamo80AnswersAllChannelFramesAndChannels400msLate", Model::Zamo80, -1, 0, 0, 0, true, 400},
        Trouble{"Zamo24AnswersAllChannelFramesAndChannels400msLate", Model::Zamo24, -1, 0, 0, 0, true, 400},
        Trouble{"TwoBaseUnitsAnswerAllChannelFramesAndChannels400msLate", Model::Base, -1, 0, 0, 0, true, 400, true},
        Trouble{"BaseWithoutDiagnosticsSilentElevenSecondsThenOneLost", Model::Base, 3000, 11000, 0, 1, false, 0, false,
                false},
        Trouble{"Zamo80WithoutDiagnosticsSilentElevenSecondsThenOneLost", Model::Zamo80, 3000, 11000, 0, 1, false, 0,
                false, false},
        Trouble{"Zamo24WithoutDiagnosticsSilentElevenSecondsThenOneLost", Model::Zamo24, 3000, 11000, 0, 1, false, 0,
                false, false},
        Trouble{"TwoBaseUnitsWithoutDiagnosticsSilentElevenSecondsThenOneLost", Model::Base, 3000, 11000, 0, 1, false,
                0, true, false},
        Trouble{"BaseWithoutDiagnosticsLosesTheUnitPollBehindTheStart", Model::Base, 0, 500, 0, 0, false, 0, false,
                false},
        Trouble{"Zamo80WithoutDiagnosticsLosesTheUnitPollBehindTheStart", Model::Zamo80, 0, 500, 0, 0, false, 0, false,
                false},
        Trouble{"BaseAcknowledgesAllChannelFramesChannels400msLate", Model::Base, -1, 0, 0, 0, false, 400, false, true,
                true},
        Trouble{"Zamo80AcknowledgesAllChannelFramesChannels400msLate", Model::Zamo80, -1, 0, 0, 0, false, 400, false,
                true, true},
        Trouble{"TwoBaseUnitsAcknowledgeAllChannelFramesChannels400msLate", Model::Base, -1, 0, 0, 0, false, 400, true,
                true, true}),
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

    // A base unit (of two channels) connected from the menu, the channels'
    // identities that the connection asks for come, and the dates of
    // channels A, B and D forgotten: only the panel's count.
    ::testing::AssertionResult connectedWithIdentities(testsupport::UnitEmulator::Unit unit = {})
    {
        if (!units.addUnit(0, unit) || !station.start() || !station.choose("Connect Unit 1"))
            return ::testing::AssertionFailure() << "no unit to connect";
        if (!station.waitUntil([&] { return station.unitStatus(1) == "ZAMO Connected; A1-B1"; }, 10000))
            return ::testing::AssertionFailure() << station.unitStatus(1).toStdString();
        if (!station.waitUntil([&] { return station.logText().contains("RX (1) <- (MS1S0001), 1"); }, 10000))
            return ::testing::AssertionFailure() << "the identities never came";
        for (qint16 c : {0, 1, 3})
            station.link(1).channels().electrode(c)->setCalibrationDate(platform::OleDate());
        return ::testing::AssertionSuccess();
    }

    testsupport::FakeSerialTree tree;
    testsupport::UnitEmulator units{tree};
    testsupport::StationHarness station{testsupport::StationHarness::RealTime{}, QStringLiteral("/rida")};
};

TEST_F(ServicePanelAfterALostAnswer, TheCalibrationDateIsBookedToTheChannelAsked)
{
    ASSERT_TRUE(connectedWithIdentities());
    const qsizetype datesBefore = station.logText().count("RX (1) <- (MD12030,12,31)");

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

// A calibration-date query to A typed in the raw-frame box, after B was
// addressed last: the date is A's, as the same frame sent by the station.
TEST_F(ServicePanelAfterALostAnswer, ACalibrationDateQueryTypedAsARawFrameIsShownForItsOwnChannel)
{
    ASSERT_TRUE(connectedWithIdentities());

    ASSERT_TRUE(station.withServicePanel([&](ui::ServicePanel& panel) {
        const auto dates = [&] { return station.logText().count("RX (1) <- (MD12030,12,31)"); };
        const auto click = [&](const char* name) { panel.findChild<QPushButton*>(QLatin1String(name))->click(); };
        panel.findChild<QLineEdit*>(QStringLiteral("channelNumberEdit"))->setText("1");
        qsizetype before = dates();
        click("getDateButton");
        EXPECT_TRUE(station.waitUntil([&] { return dates() > before; }, 10000)) << station.logText().toStdString();
        station.link(1).channels().electrode(1)->setCalibrationDate(platform::OleDate());
        panel.findChild<QLineEdit*>(QStringLiteral("rawFrameEdit"))->setText("[C00(MD1)]");
        before = dates();
        click("sendButton");
        EXPECT_TRUE(station.waitUntil([&] { return dates() > before; }, 10000)) << station.logText().toStdString();
    }));

    const QString log = station.logText();
    EXPECT_TRUE(log.contains("RX (1) <- (MD12030,12,31), 0")) << log.toStdString();
    EXPECT_EQ(log.count("RX (1) <- (MD12030,12,31), 1"), 2) << log.toStdString();
    EXPECT_EQ(station.link(1).channels().electrode(0)->calibrationDate().date(), QDate(2030, 12, 31));
    EXPECT_TRUE(station.link(1).channels().electrode(1)->calibrationDate().isZero());
}

// Texts typed in the raw-frame box, on a unit whose channel C is outside
// the channel map it gave: each frame of a text is tracked as the unit
// reads it, so a space typed with a frame leaves it its channel's, and a
// reply that could be another channel's (two frames in one text, an
// all-channel frame naming C) is shown for none and written into no
// channel's record.
TEST_F(ServicePanelAfterALostAnswer, ATypedTextIsTrackedFrameByFrameAndNoReplyIsBookedToAnotherChannel)
{
    testsupport::UnitEmulator::Unit unit;
    unit.channels = 3;
    unit.channelMap = "[F1100000000000000]";
    unit.answersAllChannelFrames = true;
    ASSERT_TRUE(connectedWithIdentities(unit));
    const auto dates = [&] { return station.logText().count("(MD12030,12,31)"); };
    const auto dated = [&] {
        QList<qint16> channels;
        for (qint16 c : {0, 1, 2})
            if (!station.link(1).channels().electrode(c)->calibrationDate().isZero())
                channels << c;
        return channels;
    };
    const auto forgetDates = [&] {
        for (qint16 c : {0, 1, 2})
            station.link(1).channels().electrode(c)->setCalibrationDate(platform::OleDate());
    };

    ASSERT_TRUE(station.withServicePanel([&](ui::ServicePanel& panel) {
        const auto send = [&](const char* text, int replies) {
            forgetDates();
            const qsizetype before = dates();
            panel.findChild<QLineEdit*>(QStringLiteral("rawFrameEdit"))->setText(text);
            panel.findChild<QPushButton*>(QStringLiteral("sendButton"))->click();
            return station.waitUntil([&] { return dates() >= before + replies; }, 10000);
        };
        // Channel B addressed last.
        const qsizetype before = dates();
        panel.findChild<QLineEdit*>(QStringLiteral("channelNumberEdit"))->setText("1");
        panel.findChild<QPushButton*>(QStringLiteral("getDateButton"))->click();
        ASSERT_TRUE(station.waitUntil([&] { return dates() > before; }, 10000));
        for (const char* text : {" [C00(MD1)]", "[C00(MD1)] "}) {
            ASSERT_TRUE(send(text, 1)) << text;
            EXPECT_EQ(dated(), QList<qint16>{0}) << text;
        }
        ASSERT_TRUE(send("[C00(MD1)][C01(MD1)]", 2));
        EXPECT_EQ(dated(), QList<qint16>{1});
        ASSERT_TRUE(send("[A(MD1)1010000000000000]", 2));
        EXPECT_EQ(dated(), QList<qint16>{});
    }));

    const QString log = station.logText();
    EXPECT_EQ(log.count("RX (1) <- (MD12030,12,31), 0"), 3) << log.toStdString(); // the connection's, the two typed
    EXPECT_EQ(log.count("RX (1) <- (MD12030,12,31), 1"), 3) << log.toStdString(); // the connection's, asked, typed
    EXPECT_TRUE(log.contains("Reply (MD12030,12,31) used for no electrode: it answers a frame of channel A or B"))
        << log.toStdString();
    EXPECT_EQ(log.count("Reply (MD12030,12,31) used for no electrode: it answers a frame of channel A or C"), 2)
        << log.toStdString();
    EXPECT_FALSE(log.contains("RX (1) <- (MD12030,12,31), 2")) << log.toStdString();
}

} // namespace
