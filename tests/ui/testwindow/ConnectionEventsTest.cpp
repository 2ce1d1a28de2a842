// The unit and database status on the test window, and the unit links' and
// the database's events that the window answers.
#include "TestWindowFixture.h"
#include "config/IniKeys.h"
#include "platform/FakeD2xx.h"
#include "run/OperatorLog.h"
#include "run/UnitEventRouter.h"
#include "testlists/ElectrodeSelection.h"
#include "testlists/TestStep.h"
#include "ui/common/StatusLamp.h"
#include "unit/UnitLink.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using ::testing::ElementsAre;

namespace {

class ConnectionEventsTest : public TestWindowFixture {
protected:
    // The selection saved as the default and shown, and one step of the
    // operator's list on every electrode, which gets it.
    std::shared_ptr<testlists::TestStep> saveSelectionWithAStep(const QString& selection)
    {
        config::iniWrite("Electrodes", "Default", selection, settings.paths.settingsFile);
        testLists.applyElectrodeString(selection);
        form->applyElectrodeSelection();
        auto step = std::make_shared<testlists::TestStep>();
        step->initByString("ACZ,A1-P2,1");
        testLists.active = {step};
        form->updateTestSequenceList();
        return step;
    }
    // The names of the ticked boxes, in order.
    QStringList tickedBoxes() const
    {
        QStringList names;
        for (QCheckBox* box : form->electrodePanel().electrodeBoxes())
            if (box->isChecked())
                names << box->accessibleName();
        return names;
    }
};

TEST_F(ConnectionEventsTest, ErrorStatusesAreNotedBetweenStars)
{
    form->connectionEvents().showHardwareStatus(1, "Ready", false);
    form->connectionEvents().showHardwareStatus(1, "E1", true);
    EXPECT_EQ(form->statusPanel().unitLabels()[1]->text(), "Ready *E1*");
    EXPECT_TRUE(form->statusPanel().unitLabels()[1]->styleSheet().contains("red"));
    form->connectionEvents().showHardwareStatus(1, "E2", true);
    EXPECT_EQ(form->statusPanel().unitLabels()[1]->text(), "Ready *E2*");
    form->connectionEvents().showHardwareStatus(1, "Ready", false);
    EXPECT_EQ(form->statusPanel().unitLabels()[1]->text(), "Ready");
    EXPECT_TRUE(form->statusPanel().unitLabels()[1]->styleSheet().contains("black"));
    EXPECT_EQ(run::CommLog::captionWithError("Unit 1 *old* note", "E3"), "Unit 1 *E3*");
}

TEST_F(ConnectionEventsTest, AConnectedUnitLightsItsLampAndItsChannelReportEnablesTheTests)
{
    EXPECT_FALSE(form->testListPanel().runButton()->isEnabled());
    EXPECT_EQ(form->statusPanel().unitLabels()[1]->text(), "Disconnected");
    unit1.plug(2);
    form->connectionEvents().unitConnected(1);

    EXPECT_EQ(form->statusPanel().unitLamps()[1]->fillColor(), ui::StatusLamp::green());
    EXPECT_EQ(form->statusPanel().unitLabels()[1]->text(), "Connecting...");
    EXPECT_TRUE(form->operatorLog().text().contains("* Connected to ZAMO Unit #1 *\r\n"));
    EXPECT_TRUE(form->frame().disconnectUnitActions[1]->isEnabled());
    EXPECT_FALSE(form->frame().connectUnitActions[1]->isEnabled());
    EXPECT_TRUE(form->frame().connectUnitActions[2]->isEnabled());
    EXPECT_TRUE(form->frame().runBiasTestAction->isEnabled());
    EXPECT_FALSE(form->frame().runAcz30ZeroAction->isEnabled());
    EXPECT_TRUE(form->keepAlive().active());
    EXPECT_FALSE(form->testListPanel().runButton()->isEnabled()); // not before the channels are known

    form->electrodePanel().maskUnavailableBox()->setChecked(true);
    form->connectionEvents().channelsFound(1);
    EXPECT_TRUE(form->testListPanel().runButton()->isEnabled());
    EXPECT_TRUE(form->testListPanel().editButton()->isEnabled());
    EXPECT_TRUE(form->frame().testsMenu->isEnabled());
    EXPECT_TRUE(form->electrodePanel().electrodeBoxes()[1]->isEnabled());
    EXPECT_FALSE(form->electrodePanel().electrodeBoxes()[2]->isEnabled());
    EXPECT_TRUE(unit1.commands.contains("QUERY INFO"));

    unit1.isConnected = false;
    form->connectionEvents().unitClosed(1);
    EXPECT_EQ(form->statusPanel().unitLamps()[1]->fillColor(), ui::StatusLamp::red());
    EXPECT_TRUE(form->operatorLog().text().contains("* Unit #1 Disconnected *\r\n"));
    EXPECT_FALSE(form->testListPanel().runButton()->isEnabled());
    EXPECT_FALSE(form->frame().connectUnitActions[2]->isEnabled());
    EXPECT_FALSE(form->keepAlive().active());
}

// A unit whose open fails asks the operator once; the open that the OK
// starts may fail as well, and then the unit stays offered in the menu
// rather than asking again and again.
TEST_F(ConnectionEventsTest, AnOpenThatFailsAgainAfterTheOperatorsOkAsksNoMore)
{
    const QString box = "There is an error communicating with the device. \r\n\r\n"
                        "Please disconnect and reconnect the device, and then click 'OK'";
    int depth = 0;
    unit1.onOpen = [&] {
        if (++depth < 4) // a station that asked on would go on for ever
            form->connectionEvents().unitFailed(1, "Error Opening Port");
        --depth;
    };
    form->connectionEvents().unitFailed(1, "Error Opening Port");
    EXPECT_EQ(prompts->messages(), QStringList{box});
    EXPECT_EQ(unit1.commands.filter("OPEN").size(), 1);
    EXPECT_EQ(form->statusPanel().unitLamps()[1]->fillColor(), ui::StatusLamp::red());
    EXPECT_TRUE(form->frame().connectUnitActions[1]->isEnabled());
    EXPECT_FALSE(form->exitingApplication);

    // A later failure is a new one, and is asked again.
    form->connectionEvents().unitFailed(1, "Error Opening Port");
    EXPECT_EQ(prompts->messages(), (QStringList{box, box}));
    EXPECT_EQ(unit1.commands.filter("OPEN").size(), 2);
}

TEST_F(ConnectionEventsTest, AZamo80UnitHidesUnit2AndAMixedPairIsRefused)
{
    unit1.plug(16);
    form->connectionEvents().unitConnected(1);
    unit2.plug(16, true);
    form->connectionEvents().unitConnected(2);
    EXPECT_TRUE(unit2.commands.contains("DISCONNECT"));
    EXPECT_FALSE(form->operatorLog().text().contains("Unit #2"));

    unit1.isConnected = false;
    unit1.plug(16, true);
    form->connectionEvents().unitConnected(1);
    EXPECT_TRUE(form->operatorLog().text().contains("* Connected to ZAMO80 Unit #1 *"));
    EXPECT_TRUE(form->electrodePanel().electrodeBoxes()[20]->isHidden());
    EXPECT_TRUE(form->electrodePanel().unit2Label()->isHidden());
    EXPECT_FALSE(form->frame().runBiasTestAction->isEnabled());
    EXPECT_TRUE(form->frame().runAcz30ZeroAction->isEnabled());
}

TEST_F(ConnectionEventsTest, AZamo80DropsUnit2FromTheSavedSelectionAndTheStepsOnceAndNotAgainAtAReconnect)
{
    const auto step = saveSelectionWithAStep("A1-B1.C2");
    ui::ElectrodePanel& panel = form->electrodePanel();

    unit1.plug(2, true);
    form->connectionEvents().unitConnected(1);
    EXPECT_EQ(config::iniRead("Electrodes", "Default", settings.paths.settingsFile), "A1-B1");
    EXPECT_EQ(testLists.buildElectrodeString(true), "A1-B1");
    EXPECT_EQ(step->electrodeString(), "A1-B1");
    EXPECT_EQ(form->testListPanel().grid()->item(0, 2)->text(), "A1-B1");
    EXPECT_FALSE(panel.electrodeBoxes()[18]->isChecked());
    EXPECT_TRUE(panel.unsavedMark()->isHidden());

    // The operator ticks D1 without saving, then the unit drops and comes
    // back during a run: the unsaved tick stays unsaved and the steps keep
    // their electrodes.
    panel.electrodeBoxes()[3]->click();
    unit1.isReconnecting = true;
    unit1.isConnected = false;
    form->connectionEvents().unitClosed(1);
    EXPECT_TRUE(panel.electrodeBoxes()[18]->isHidden());
    unit1.isConnected = true;
    form->connectionEvents().unitConnected(1);
    EXPECT_EQ(config::iniRead("Electrodes", "Default", settings.paths.settingsFile), "A1-B1");
    EXPECT_EQ(step->electrodeString(), "A1-B1");
    EXPECT_TRUE(panel.electrodeBoxes()[3]->isChecked());
    EXPECT_FALSE(panel.unsavedMark()->isHidden());
    testLists.active.clear();
}

// The window on the station's own unit links, over the scripted converter
// driver: a unit drops and comes back as its link makes it.
class ConnectionEventsOnLinksTest : public ConnectionEventsTest, public ::testing::WithParamInterface<unit::UnitModel> {
protected:
    void SetUp() override
    {
        ConnectionEventsTest::SetUp();
        buildWindow(links.units());
        links.wire(form->connectionEvents(), form->sequencer(), *form, form.get());
    }

    platform::ScopedFakeD2xx driver;
    run::TestWindowUnits links;
};

// A ZAMO80 or ZAMO2-4 whose port fails is reconnected by its link and finds
// the boxes as the operator left them, unsaved change and all. A base
// unit's port is closed instead: the boxes show the saved default again,
// and so they do once the operator's OK in the USB error box has brought the
// unit back.
TEST_P(ConnectionEventsOnLinksTest, AUnitThatDropsFindsTheBoxesAsItsLinkBringsItBack)
{
    const bool reconnects = GetParam() != unit::UnitModel::Base;
    saveSelectionWithAStep("A1-P2");
    ui::ElectrodePanel& panel = form->electrodePanel();
    driver->setDevices({"FT232R USB UART"});
    driver->replyTo("[*]", "[*]", 5);
    if (GetParam() == unit::UnitModel::Zamo80)
        driver->replyTo("[8]", "[8]", 5);
    if (GetParam() == unit::UnitModel::Zamo24)
        driver->replyTo("[2]", "[2]", 5);
    form->connectUnitLink(1);
    ASSERT_TRUE(links.link(1)->connected());
    platform::Clock::advance(1000);
    const QString saved = config::iniRead("Electrodes", "Default", settings.paths.settingsFile);
    const QStringList ticked = tickedBoxes();
    panel.electrodeBoxes()[0]->click(); // A1 unticked, not saved
    ASSERT_FALSE(panel.unsavedMark()->isHidden());

    driver->failNext(platform::FakeD2xx::Call::Read, 4);
    driver->arrive("(*)");
    platform::Clock::advance(150);
    ASSERT_EQ(logText().contains("Executing USB Port Reconnection"), reconnects);
    EXPECT_EQ(prompts->messages().filter("There is an error communicating with the device.").size(),
              reconnects ? 0 : 1);
    EXPECT_TRUE(links.link(1)->connected());
    EXPECT_EQ(tickedBoxes(), reconnects ? ticked.mid(1) : ticked);
    EXPECT_EQ(panel.unsavedMark()->isHidden(), !reconnects);
    EXPECT_EQ(config::iniRead("Electrodes", "Default", settings.paths.settingsFile), saved);
    form->disconnectUnitLink(1);
    testLists.active.clear();
}

INSTANTIATE_TEST_SUITE_P(Models, ConnectionEventsOnLinksTest,
                         ::testing::Values(unit::UnitModel::Base, unit::UnitModel::Zamo80, unit::UnitModel::Zamo24),
                         [](const auto& info) {
                             return info.param == unit::UnitModel::Base     ? "Zamo"
                                    : info.param == unit::UnitModel::Zamo80 ? "Zamo80"
                                                                            : "Zamo24";
                         });

// Once the ZAMO80 has gone, for good or from the menu, unit 2's boxes come
// back ticked and stored with the steps, so that two base units after it
// have both units' electrodes tested; the first base unit's connect leaves
// that selection as it is.
TEST_F(ConnectionEventsTest, UnitTwosBoxesComeBackTickedAndStoredOnceTheZamo80HasGone)
{
    for (const bool reconnectionFails : {false, true}) {
        SCOPED_TRACE(reconnectionFails ? "its reconnection fails" : "disconnected from the menu");
        const auto step = saveSelectionWithAStep("A1-P2");
        ui::ElectrodePanel& panel = form->electrodePanel();
        unit1.plug(2, true);
        form->connectionEvents().unitConnected(1);
        ASSERT_EQ(config::iniRead("Electrodes", "Default", settings.paths.settingsFile), "A1-P1");

        unit1.isConnected = false;
        unit1.isReconnecting = reconnectionFails;
        form->connectionEvents().unitClosed(1);
        if (reconnectionFails) {
            EXPECT_TRUE(panel.electrodeBoxes()[16]->isHidden()) << "left for the unit while it reconnects";
            unit1.isReconnecting = false;
            form->connectionEvents().unitFailed(1, "FT_CyclePortOpen"); // "OK", and the unit is not back
        }
        EXPECT_EQ(config::iniRead("Electrodes", "Default", settings.paths.settingsFile), "A1-P2");
        EXPECT_EQ(testLists.buildElectrodeString(true), "A1-P2");
        EXPECT_EQ(step->electrodeString(), "A1-P2");
        EXPECT_EQ(form->testListPanel().grid()->item(0, 2)->text(), "A1-P2");
        for (int i = 0; i < 32; ++i) {
            EXPECT_TRUE(panel.electrodeBoxes()[std::size_t(i)]->isChecked()) << i;
            EXPECT_FALSE(panel.electrodeBoxes()[std::size_t(i)]->isHidden()) << i;
        }
        EXPECT_FALSE(panel.unit2Label()->isHidden());
        EXPECT_TRUE(panel.unsavedMark()->isHidden());

        unit1.plug(2);
        form->connectionEvents().unitConnected(1);
        unit2.plug(2);
        form->connectionEvents().unitConnected(2);
        EXPECT_EQ(config::iniRead("Electrodes", "Default", settings.paths.settingsFile), "A1-P2");
        EXPECT_TRUE(panel.electrodeBoxes()[31]->isChecked());
        EXPECT_EQ(step->electrodeString(), "A1-P2");
        unit1.isConnected = unit2.isConnected = false;
        form->connectionEvents().unitClosed(2);
        form->connectionEvents().unitClosed(1);
    }
    testLists.active.clear();
}

// settings.ini as a ZAMO80 or ZAMO2-4 session left it, and then perhaps a
// default saved another way (Advanced Options, by hand): at the next start
// the first base unit brings unit 2's electrodes back only for the
// selection that the model cut down; any other default is the operator's
// and stays, in the boxes and in settings.ini.
TEST_F(ConnectionEventsTest, UnitTwosElectrodesComeBackOnlyForTheSelectionAModelCutDown)
{
    const QString ini = settings.paths.settingsFile;
    struct Case {
        const char* mark; // nullptr: none
        QString saved;
        QString after;
    };
    for (const Case& c :
         {Case{"A1-P1", "A1-P1", "A1-P2"}, Case{"A1-B1.D1", "A1-B1.D1", "A1-B1.D1.A2-P2"},
          Case{"A1-P1", "A1-P1.A2-D2", "A1-P1.A2-D2"}, Case{"A1-P1", "A1-D1", "A1-D1"}, Case{"1", "A1-P1", "A1-P2"},
          Case{"1", "A1-P1.A2-D2", "A1-P1.A2-D2"}, Case{"0", "A1-P1", "A1-P1"}, Case{nullptr, "A1-P1", "A1-P1"}}) {
        SCOPED_TRACE((QString(c.mark) + " " + c.saved).toStdString());
        QFile::remove(ini);
        config::buildDefaultIni(ini);
        config::iniWrite("Electrodes", "Default", c.saved, ini);
        if (c.mark)
            config::iniWrite("Electrodes", "Unit2HiddenByModel", c.mark, ini);
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        testLists.applyElectrodeString(c.saved);
        buildWindow({&unit1, &unit2});
        form->applyElectrodeSelection();

        unit1.plug(2);
        form->connectionEvents().unitConnected(1);
        EXPECT_EQ(config::iniRead("Electrodes", "Default", ini), c.after);
        testlists::StationTestLists expected;
        expected.applyElectrodeString(c.after);
        EXPECT_EQ(testlists::buildElectrodeString(form->electrodePanel().boxStates()),
                  expected.buildElectrodeString(true));
        EXPECT_TRUE(form->electrodePanel().unsavedMark()->isHidden());
        // The mark is gone once unit 2's boxes are back; a station that
        // never had one keeps settings.ini as it was.
        if (c.mark && QString(c.mark) != "0") {
            EXPECT_EQ(config::iniRead("Electrodes", "Unit2HiddenByModel", ini), "0");
        } else {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), before);
            file.close();
        }
        unit1.isConnected = false;
        form->connectionEvents().unitClosed(1);
        EXPECT_EQ(config::iniRead("Electrodes", "Default", ini), c.after);
    }

    // In one session: the default saved another way while the ZAMO80 is
    // connected stays once it has gone.
    saveSelectionWithAStep("A1-P2");
    unit1.plug(2, true);
    form->connectionEvents().unitConnected(1);
    ASSERT_EQ(config::iniRead("Electrodes", "Default", ini), "A1-P1");
    config::iniWrite("Electrodes", "Default", "A1-P1.A2-D2", ini);
    unit1.isConnected = false;
    form->connectionEvents().unitClosed(1);
    EXPECT_EQ(config::iniRead("Electrodes", "Default", ini), "A1-P1.A2-D2");
    EXPECT_FALSE(form->electrodePanel().electrodeBoxes()[16]->isHidden());
    testLists.active.clear();
}

// A default that names no electrode of unit 2, saved with two base units'
// boxes in sight: a ZAMO80 that comes and goes cuts nothing from it, so it
// marks nothing, and the base unit after it widens nothing; settings.ini
// keeps the operator's default and no mark.
TEST_F(ConnectionEventsTest, ADefaultWithoutUnit2sElectrodesStaysAsTheOperatorSavedItAcrossAZamo80)
{
    const QString ini = settings.paths.settingsFile;
    saveSelectionWithAStep("A1-P2");
    ui::ElectrodePanel& panel = form->electrodePanel();
    unit1.plug(2);
    form->connectionEvents().unitConnected(1);
    unit2.plug(2);
    form->connectionEvents().unitConnected(2);
    form->findChild<QPushButton*>("UncheckAllButton")->click();
    for (int i = 0; i < 16; ++i)
        panel.electrodeBoxes()[std::size_t(i)]->click();
    form->findChild<QPushButton*>("SaveAsDefaultElectrodesButton")->click();
    ASSERT_EQ(config::iniRead("Electrodes", "Default", ini), "A1-P1");
    unit1.isConnected = unit2.isConnected = false;
    form->connectionEvents().unitClosed(2);
    form->connectionEvents().unitClosed(1);

    for (const bool zamo80 : {true, false}) {
        unit1.plug(2, zamo80);
        form->connectionEvents().unitConnected(1);
        EXPECT_EQ(config::iniRead("Electrodes", "Default", ini), "A1-P1");
        EXPECT_EQ(config::iniRead("Electrodes", "Unit2HiddenByModel", ini), "");
        unit1.isConnected = false;
        form->connectionEvents().unitClosed(1);
    }
    EXPECT_EQ(tickedBoxes().join(" "), "A1 B1 C1 D1 E1 F1 G1 H1 I1 J1 K1 L1 M1 N1 O1 P1");
    EXPECT_EQ(testLists.buildElectrodeString(true), "A1-P1");
    EXPECT_TRUE(panel.unsavedMark()->isHidden());
    testLists.active.clear();
}

TEST_F(ConnectionEventsTest, DatabaseStatusAndFailures)
{
    settings.database.localDatabaseFolder.clear();
    form->connectionEvents().setDatabaseStatus(true, true);
    EXPECT_EQ(form->statusPanel().databaseLabel()->text(), "Local Database Connected");
    EXPECT_EQ(form->statusPanel().databaseLamp()->fillColor(), ui::StatusLamp::green());
    settings.database.localDatabaseFolder = "/srv/shared/zamo";
    form->connectionEvents().setDatabaseStatus(true, false);
    EXPECT_EQ(form->statusPanel().databaseLabel()->text(), "Remote Database File Disconnected");
    EXPECT_TRUE(logText().contains("Database Status: Remote Database File Disconnected"));
    form->connectionEvents().setDatabaseStatus(false, true);
    EXPECT_EQ(form->statusPanel().databaseLabel()->text(), "MSSQL Database Connected");
    settings.database.localDatabaseFolder.clear();

    // The box gives the cause after its fixed words.
    form->connectionEvents().databaseConnectFailHandler("Cannot open database \"/data/x.mdb\": the file is read-only");
    database->failureReported = true;
    form->connectionEvents().databaseConnectFailHandler("again"); // the same series of failures: no second box
    database->failureReported = false;
    unit1.plug(2);
    addStep("ACZ");
    form->startFirstTestSequence(true);
    // Cancelling the group fails on the same lost connection: still one box.
    recorder->onCancel = [this] { form->connectionEvents().databaseConnectFailHandler("lost again"); };
    form->connectionEvents().databaseConnectFailHandler("server closed the connection");
    EXPECT_THAT(prompts->messages(),
                ElementsAre("Unable to connect to database.  Please check database connection settings.\r\n\r\n"
                            "Cannot open database \"/data/x.mdb\": the file is read-only",
                            "Database connection has been interrupted.  Aborting test.\r\n\r\n"
                            "server closed the connection"));
    EXPECT_FALSE(form->testRunning());
    EXPECT_TRUE(recorder->calls.contains("CANCEL GROUP 5"));
    EXPECT_TRUE(form->operatorLog().text().contains(
        "* Database connection has been interrupted.  Aborting test.\r\n* Tests Cancelled\r\n"));

    // A run that meets a failure of a series told already stops all the same, and says why.
    prompts->shown.clear();
    recorder->onCancel = nullptr;
    database->failureReported = true;
    form->startFirstTestSequence(true);
    ASSERT_TRUE(form->testRunning());
    form->connectionEvents().databaseConnectFailHandler("still gone");
    EXPECT_FALSE(form->testRunning());
    EXPECT_TRUE(recorder->calls.contains("CANCEL GROUP 6"));
    EXPECT_THAT(prompts->messages(),
                ElementsAre("Database connection has been interrupted.  Aborting test.\r\n\r\nstill gone"));
}

TEST_F(ConnectionEventsTest, TrafficLinesGoToTheLogAndInVerboseModeToTheOperator)
{
    form->connectionEvents().frameSent(2, "[*]");
    EXPECT_TRUE(logText().contains("TX (2) -> [*]"));
    EXPECT_FALSE(form->operatorLog().text().contains("TX (2)"));
    // A received frame names its channel; outside verbose mode it goes to the log file only.
    form->connectionEvents().frameReceived(1, 3, "(*)");
    EXPECT_TRUE(logText().contains("RX (1) <- (*), 3\r\n"));
    EXPECT_FALSE(form->operatorLog().text().contains("RX (1)"));
    settings.switches.showVerbose = true;
    form->connectionEvents().frameReceived(1, 0, "(D...)");
    EXPECT_TRUE(form->operatorLog().text().contains("RX (1) <- (D...), 0\r\n"));
    EXPECT_EQ(logText().count("RX (1) <- (D...), 0"), 1); // not logged twice
    // The receive buffer only when asked for, then to the operator and the log.
    form->connectionEvents().receiveBufferRead(1, "(GB0");
    EXPECT_FALSE(logText().contains("RXBuffer"));
    settings.switches.showRxBuffer = true;
    form->connectionEvents().receiveBufferRead(1, "(GB0");
    EXPECT_TRUE(form->operatorLog().text().contains("RXBuffer (1) <- (GB0\r\n"));
    EXPECT_TRUE(logText().contains("RXBuffer (1) <- (GB0\r\n"));
    form->connectionEvents().unitReconnecting(1);
    EXPECT_TRUE(form->operatorLog().text().contains("* Attempting to Reconnect to Unit #1 *"));
}

} // namespace
