// Channel replies carry no channel number. A reply is taken for the channel
// whose frame it answers however late it comes, one that cannot be told to
// whom it belongs is used for no channel, and a unit that leaves answers
// out is heard again as soon as it answers the link's marker ("[*]" or a
// channel's poll "(?)"), however long and however often it was silent, and
// whatever it does with the diagnostics request. The answers to an
// all-channel frame, whether the unit gives them, acknowledges the frame
// with "[*]" or answers nothing, are never taken for another frame.

#include "LinkFixture.h"
#include "support/UnitReplies.h"
#include "unit/ReplyAttribution.h"

#include <functional>
#include <iostream>
#include <map>
#include <optional>

namespace {

using unit::ReplyAttribution;

constexpr qint64 kBound = ReplyAttribution::answerWaitMs;

class LateAnswers : public LinkFixture {
protected:
    // Channel 0 answers its polls "idle", channel 1 "not ready", each
    // `delayMs` after the poll; every reply is recorded with the channel it
    // was taken for.
    void twoChannelsAnsweringAfter(qint64 delayMs, bool channel0Answers = true)
    {
        connectedUnit(Model::Base);
        for (int c : {0, 1})
            comm->channels().electrode(c)->setConnected(true);
        if (channel0Answers)
            fake->replyTo("[C00(?)]", "(*)", delayMs);
        fake->replyTo("[C01(?)]", "(!)", delayMs);
        testsupport::onReply<unit::ChannelIdle>(comm.get(), [this](int, qint16 channel, const unit::ChannelIdle&) {
            taken << QString("idle %1").arg(channel);
        });
        testsupport::onReply<unit::TestDataNotReady>(comm.get(),
                                                     [this](int, qint16 channel, const unit::TestDataNotReady&) {
                                                         taken << QString("not ready %1").arg(channel);
                                                     });
        comm->setTestRunning(true);
    }
    QStringList taken;
};

// The delay of every answer after its poll, and the frames of the first
// 1.2 s: on time (a poll every 150 ms tick), or held to the tick after a
// late answer came.
class LateAnswerDelays : public LateAnswers, public ::testing::WithParamInterface<std::pair<int, QStringList>> {};

TEST_P(LateAnswerDelays, EachAnswerIsTakenForTheChannelItAnswersHoweverLateItComes)
{
    twoChannelsAnsweringAfter(GetParam().first);
    platform::Clock::advance(150 * 8);
    EXPECT_EQ(sentFrames(), GetParam().second);
    platform::Clock::advance(150 * 40);
    ASSERT_GE(taken.size(), 8);
    for (const QString& t : taken)
        EXPECT_TRUE(t == "idle 0" || t == "not ready 1") << taken.join(" | ").toStdString();
    EXPECT_EQ(log.filter("no answer").size(), 0) << log.join("\n").toStdString();
    comm->setTestRunning(false);
}

const QStringList kOnTime = {"[C00(?)]", "[C01(?)]", "[C00(?)]", "[C01(?)]",
                             "[C00(?)]", "[C01(?)]", "[C00(?)]", "[C01(?)]"};
const QStringList kHeld = {"[C00(?)]", "[C01(?)]", "[C00(?)]", "[C01(?)]"};
INSTANTIATE_TEST_SUITE_P(Delays, LateAnswerDelays,
                         ::testing::Values(std::pair{20, kOnTime}, std::pair{140, kOnTime}, std::pair{200, kHeld},
                                           std::pair{290, kHeld}));

// A channel that never answers holds the channel frames for the bound only;
// the wait is logged, the unit poll brings the link back in step, and the
// other channels are polled and read as before.
TEST_F(LateAnswers, AnAnswerThatNeverComesEndsTheWaitWithALogLine)
{
    twoChannelsAnsweringAfter(20, false);
    platform::Clock::advance(150 * 30);
    EXPECT_GE(log.filter("Unit #1 channel A: no answer within 1000 ms; the channels are sent nothing until the unit "
                         "answers the unit poll [*]")
                  .size(),
              1)
        << log.join("\n").toStdString();
    EXPECT_GE(sentFrames().count("[C01(?)]"), 2);
    EXPECT_GE(sentFrames().count("[*]"), 1);
    for (const QString& t : taken)
        EXPECT_EQ(t, "not ready 1");
}

// A unit on the line behind the scripted converter. It answers the frames
// the link writes in the order it gets them: each answer comes when the
// script says, never before the one in front of it, or never. Every answer
// of a channel names the channel (a poll and a repeat request get an ACZ
// final of 100 ohms per channel number plus 100, a query its reply with the
// channel number in it, the start of an all-channel ACZ an interim reading
// of that kind), so each reply tells whose it is. It answers "[*]" as every
// unit does; the diagnostics request "[D]" or "[d]" at once, late or never;
// and an all-channel frame once for each channel it names, in channel
// order, as the simulated unit does, with an acknowledgement "[*]", or not
// at all.
class LineUnit {
public:
    // Milliseconds after the frame went out, or nullopt: never answered.
    using Script = std::function<std::optional<qint64>(int index, const QString& frame, qint64 sentAt)>;
    enum class AllChannels { PerChannel, Acknowledged, Unanswered };
    enum class Diagnostics { Answered, Late, Never };
    static constexpr qint64 diagnosticsLateMs = 1500;

    LineUnit(platform::FakeD2xx& fake, unit::UnitLink& link, Script script, AllChannels allChannels,
             Diagnostics diagnostics, QList<qint16> channels)
        : m_fake(fake),
          m_script(std::move(script)),
          m_allChannels(allChannels),
          m_diagnostics(diagnostics),
          m_channels(std::move(channels))
    {
        QObject::connect(&link, &unit::UnitLink::txData, &link, [this](int, const QString& frame) { sent(frame); });
    }

    // When each channel frame went out, and whether it was answered.
    struct Sent {
        qint64 at;
        bool answered;
    };
    const std::vector<Sent>& channelFrames() const { return m_channelFrames; }

    // The channel whose answer a reply is.
    std::optional<qint16> ownerOf(const QString& reply) const
    {
        const auto it = m_owners.find(reply);
        return it == m_owners.end() ? std::nullopt : std::optional<qint16>(it->second);
    }

private:
    static QString answerOf(const QString& frame, qint16 channel)
    {
        const QString nn = QString::number(channel).rightJustified(2, '0');
        const QString command = frame.mid(4, frame.size() - 5);
        if (command == "(?)" || command == "(L)")
            return "(GA1000,2000,0000," + QString::number(1100 + 100 * channel) + ",3000*)";
        if (command == "(MD1)")
            return "(MD12030,12," + nn + ")";
        if (command == "(MV1)")
            return "(MV1001" + nn + ")";
        if (command == "(MS1)")
            return "(MS1S00" + nn + ")";
        if (command == "(MP1)")
            return "(MP10010,0020,0900,08" + nn + ")";
        if (command == "(MR1)")
            return "(MR11000,2000,30" + nn + ")";
        if (command == "(MC1)")
            return "(MC100001,00002,00003,00004,00005,00006,000" + nn + ")";
        if (command.startsWith("(G"))
            return "(!)"; // a start: only one channel is started here
        return "(*)";
    }
    // The answer of channel to an all-channel start.
    static QString allChannelAnswerOf(qint16 channel)
    {
        return "(GA1000,2000,0000," + QString::number(1100 + 100 * channel) + ",3000!)";
    }

    void sent(const QString& frame)
    {
        const qint64 now = platform::Clock::tickCount();
        std::optional<qint64> delay = m_script(m_index++, frame, now);
        QString answer;
        if (frame == "[*]") {
            answer = "[*]";
        } else if (frame == "[D]" || frame == "[d]") {
            if (m_diagnostics == Diagnostics::Never)
                return;
            answer = "[D0100,0377,0372,0372,0195,1,1,1,01203]";
            if (delay && m_diagnostics == Diagnostics::Late)
                delay = std::max(*delay, diagnosticsLateMs);
        } else if (frame.startsWith("[C")) {
            const qint16 channel = qint16(frame.mid(2, 2).toInt());
            if (!m_channels.contains(channel))
                return; // no such channel: nothing answers
            answer = answerOf(frame, channel);
            m_owners[answer] = channel;
            m_channelFrames.push_back({now, delay.has_value()});
        } else if (frame.startsWith("[A") && m_allChannels == AllChannels::Acknowledged) {
            answer = "[*]";
        } else if (frame.startsWith("[A") && m_allChannels == AllChannels::PerChannel) {
            for (qint16 c : m_channels) {
                if (frame.at(7 + c) != u'1')
                    continue;
                const QString reply = allChannelAnswerOf(c);
                m_owners[reply] = c;
                answer += reply;
            }
        }
        if (!delay || answer.isEmpty())
            return;
        m_lastDue = std::max(m_lastDue, now + *delay);
        m_fake.arrive(answer.toLatin1(), m_lastDue - now);
    }

    platform::FakeD2xx& m_fake;
    Script m_script;
    AllChannels m_allChannels;
    Diagnostics m_diagnostics;
    QList<qint16> m_channels;
    std::vector<Sent> m_channelFrames;
    int m_index = 0;
    qint64 m_lastDue = 0;
    std::map<QString, qint16> m_owners;
};

struct Reception {
    qint64 at;
    qint16 takenFor;
    std::optional<qint16> owner;
    QString frame;
};

class UnitOnTheLine : public LinkFixture {
protected:
    // A base unit of three channels (or those given), all present, polled
    // while a test runs.
    void unitOnTheLine(LineUnit::Script script, bool testRunning = true,
                       LineUnit::AllChannels allChannels = LineUnit::AllChannels::Unanswered,
                       LineUnit::Diagnostics diagnostics = LineUnit::Diagnostics::Answered,
                       const QList<qint16>& channels = {0, 1, 2})
    {
        connectedUnit(Model::Base);
        fake->clearReplies(); // from now on only the unit on the line answers
        for (qint16 c : channels)
            comm->channels().electrode(c)->setConnected(true);
        start = platform::Clock::tickCount();
        line = std::make_unique<LineUnit>(
            *fake, *comm, [this, script](int i, const QString& f, qint64 at) { return script(i, f, at - start); },
            allChannels, diagnostics, channels);
        QObject::connect(
            comm.get(), &unit::UnitLink::frameReceived, comm.get(), [this](int, qint16 channel, const QString& frame) {
                if (frame.startsWith('('))
                    received.push_back({platform::Clock::tickCount() - start, channel, line->ownerOf(frame), frame});
                wire << QString("%1 RX %2 %3").arg(platform::Clock::tickCount() - start).arg(channel).arg(frame);
            });
        QObject::connect(comm.get(), &unit::UnitLink::txData, comm.get(), [this](int, const QString& frame) {
            wire << QString("%1 TX %2").arg(platform::Clock::tickCount() - start).arg(frame);
        });
        comm->setTestRunning(testRunning);
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cout << wire.join("\n").toStdString() << "\n" << log.join("\n").toStdString() << "\n";
        LinkFixture::TearDown();
    }
    QStringList wire; // every frame sent and received, with its time
    // Every reply taken for a channel is that channel's, and none is used
    // for no channel.
    void expectEveryReplyItsOwnChannels() const
    {
        for (const Reception& r : received)
            EXPECT_EQ(r.owner, std::optional<qint16>(r.takenFor))
                << r.frame.toStdString() << " at " << r.at << " taken for " << r.takenFor;
        EXPECT_EQ(log.filter("used for no electrode").size(), 0) << log.join("\n").toStdString();
    }
    // When each channel's first final after `from` was taken for it.
    std::map<qint16, qint64> firstFinalsFrom(qint64 from) const
    {
        std::map<qint16, qint64> first;
        for (const Reception& r : received)
            if (r.at >= from && r.frame.startsWith("(GA") && r.owner == r.takenFor && !first.count(r.takenFor))
                first[r.takenFor] = r.at;
        return first;
    }
    qint64 start = 0;
    std::unique_ptr<LineUnit> line;
    std::vector<Reception> received;
};

// How the unit answers: answers lost one, two and ten in a row, a silence
// of three seconds, answers steadily late by half, 1.2 and 3 times the
// bound, and on time; silences of 0.5, 1, 3, 11 and 22 s, and three in a
// row, each followed by one or two lost channel answers while the unit
// answers everything else at once; an all-channel start of A, B and C,
// answered once a named channel, acknowledged with "[*]" or not at all, on
// time and late, the "[*]" behind it lost or in a silence; the station's
// own diagnostics request "[D]" answered, answered late or never; and
// keep-alive "[*]" queued every half second at each phase of the poll
// cycle, or the cycle's own "[*]" (channel P present).
struct LineCase {
    enum class AllChannels { NotSent, Answered, Unanswered, Acknowledged };
    // What the link does: every answer comes before the bound and nothing
    // is awaited longer, or it waits for an answer left out, or either.
    enum class Waits { Never, Some, Either };
    std::string name;
    LineUnit::Script script;
    qint64 answersAgainAt; // when the unit answers every frame again
    qint64 backWithin;     // each channel's next final is taken for it by then
    AllChannels allChannels = AllChannels::NotSent;
    qint64 runMs = 40000;
    LineUnit::Diagnostics diagnostics = LineUnit::Diagnostics::Answered;
    // The station's own diagnostics exchange "[D]" this long after each
    // all-channel start; -1: none.
    qint64 diagnosticsAfterStartMs = -1;
    // Keep-alive "[*]" queued every half second at this phase, from 1.5 s
    // after each all-channel start to 0.5 s before the next; -1: none.
    qint64 keepAlivePhaseMs = -1;
    bool cycleUnitPoll = false; // channel P present: the poll cycle queues its own "[*]"
    Waits waits = Waits::Either;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

// Silent through each [from, from + length) window; after each, the first
// `lost` channel frames are left unanswered; everything else answered at once.
LineUnit::Script silencesThenLost(std::vector<std::pair<qint64, qint64>> silences, int lost)
{
    return [silences, lost, toLose = 0](int, const QString& frame, qint64 at) mutable -> std::optional<qint64> {
        for (const auto& [from, length] : silences) {
            if (at >= from && at < from + length) {
                toLose = lost;
                return std::nullopt;
            }
        }
        if (toLose > 0 && frame.startsWith("[C")) {
            --toLose;
            return std::nullopt;
        }
        return 20;
    };
}

LineUnit::Script lostFrames(int first, int count)
{
    return [first, count](int i, const QString&, qint64) -> std::optional<qint64> {
        if (i >= first && i < first + count)
            return std::nullopt;
        return 20;
    };
}

LineUnit::Script late(qint64 ms)
{
    return [ms](int, const QString&, qint64) -> std::optional<qint64> { return ms; };
}

// Every "[*]" sent right behind the all-channel frames is left unanswered.
LineUnit::Script unitPollBehindEachStartLost()
{
    return [behindStart = false](int, const QString& frame, qint64) mutable -> std::optional<qint64> {
        const bool lost = behindStart && frame == "[*]";
        behindStart = frame.startsWith("[A");
        if (lost)
            return std::nullopt;
        return 20;
    };
}

class UnitAnswering : public UnitOnTheLine, public ::testing::WithParamInterface<LineCase> {};

// Every reply is taken for its own channel, and once the unit answers
// again every channel's next final is taken for it within a few seconds.
TEST_P(UnitAnswering, EachReplyIsTakenForItsOwnChannelAndTheUnitIsHeardAgainOnceItAnswers)
{
    const LineCase& c = GetParam();
    const bool allChannels = c.allChannels != LineCase::AllChannels::NotSent;
    const LineUnit::AllChannels unitAnswers =
        c.allChannels == LineCase::AllChannels::Answered       ? LineUnit::AllChannels::PerChannel
        : c.allChannels == LineCase::AllChannels::Acknowledged ? LineUnit::AllChannels::Acknowledged
                                                               : LineUnit::AllChannels::Unanswered;
    const QList<qint16> channels = c.cycleUnitPoll ? QList<qint16>{0, 1, 15} : QList<qint16>{0, 1, 2};
    unitOnTheLine(c.script, true, unitAnswers, c.diagnostics, channels);
    const QString named = c.cycleUnitPoll ? "1100000000000001" : "1110000000000000";
    int diagnosticsAsked = 0;
    int keepAlives = 0;
    for (qint64 round = 0; round < c.runMs; round += 10000) {
        if (allChannels)
            comm->unitCommands().txMasterAllChannelSend("ACZ", named);
        // The round's events, in time order: keep-alives, the diagnostics exchange.
        std::vector<std::pair<qint64, bool>> events; // (at, is the diagnostics exchange)
        // Keep-alives as between runs: they stop a while before the start
        // and begin again a while after it.
        for (qint64 at = 1500 + c.keepAlivePhaseMs; c.keepAlivePhaseMs >= 0 && at < 9500; at += 500)
            events.push_back({at, false});
        if (c.diagnosticsAfterStartMs >= 0)
            events.push_back({c.diagnosticsAfterStartMs, true});
        std::sort(events.begin(), events.end());
        qint64 now = 0;
        for (const auto& [at, diagnostics] : events) {
            platform::Clock::advance(at - now);
            now = at;
            if (diagnostics) {
                comm->unitCommands().txMasterDiagnosticsPollingMode(200);
                ++diagnosticsAsked;
                now = platform::Clock::tickCount() - start - round;
            } else {
                comm->unitCommands().txMasterCommCheck();
                ++keepAlives;
            }
        }
        platform::Clock::advance(10000 - now);
    }
    comm->setTestRunning(false);

    expectEveryReplyItsOwnChannels();
    // The link asks no diagnostics of its own.
    EXPECT_EQ(sentFrames().count("[D]"), diagnosticsAsked);
    // Once the unit answers again, back in step within 3 s of the last lost
    // answer: a channel frame goes out by then.
    const std::vector<LineUnit::Sent>& frames = line->channelFrames();
    const auto lastLost =
        std::find_if(frames.rbegin(), frames.rend(), [](const LineUnit::Sent& f) { return !f.answered; });
    if (c.answersAgainAt > 0 && lastLost != frames.rend() && lastLost->at - start >= c.answersAgainAt) {
        const auto next = lastLost.base();
        ASSERT_NE(next, frames.end()) << "no channel frame after the last lost answer";
        EXPECT_LE(next->at - lastLost->at, 3000) << "lost at " << lastLost->at - start;
    }
    if (allChannels) {
        // Each channel's answer to the all-channel start is its own, or never comes.
        const int starts = int(std::count_if(received.begin(), received.end(), [](const Reception& r) {
            return r.frame.startsWith("(GA") && r.frame.endsWith("!)");
        }));
        EXPECT_EQ(starts, c.allChannels == LineCase::AllChannels::Answered ? 3 * int(c.runMs / 10000) : 0);
    }
    const std::map<qint16, qint64> first = firstFinalsFrom(c.answersAgainAt);
    for (qint16 channel : channels) {
        ASSERT_TRUE(first.count(channel)) << "channel " << channel << " never heard again";
        EXPECT_LE(first.at(channel) - c.answersAgainAt, c.backWithin) << "channel " << channel;
    }
    if (c.waits == LineCase::Waits::Never) {
        // Nothing is awaited past the bound, and the only "[*]" on the wire
        // are the keep-alives, the cycle's and the one behind each
        // all-channel frame.
        EXPECT_EQ(log.filter("no answer within").size(), 0) << log.join("\n").toStdString();
        const int behindStarts = allChannels ? int(c.runMs / 10000) : 0;
        if (!c.cycleUnitPoll) {
            EXPECT_EQ(sentFrames().count("[*]"), keepAlives + behindStarts) << sentFrames().join(" ").toStdString();
        }
    }
    if (c.name == "OnTime") {
        // The frames on the wire are the poll cycle's, one a tick.
        EXPECT_EQ(sentFrames().mid(0, 6),
                  (QStringList{"[C00(?)]", "[C01(?)]", "[C02(?)]", "[C00(?)]", "[C01(?)]", "[C02(?)]"}));
        EXPECT_FALSE(sentFrames().contains("[*]"));
    } else if (c.waits == LineCase::Waits::Some) {
        EXPECT_GE(log.filter("no answer within 1000 ms").size(), 1) << log.join("\n").toStdString();
        EXPECT_GE(log.filter(QRegularExpression("answers (the unit poll \\[\\*\\]|channel [A-P]): every answer "
                                                "before it has come or never will"))
                      .size(),
                  1)
            << log.join("\n").toStdString();
    }
}

using AllChannels = LineCase::AllChannels;
using Diagnostics = LineUnit::Diagnostics;

std::vector<LineCase> earlierCases()
{
    std::vector<LineCase> cases{
        LineCase{"OnTime", late(20), 0, 600},
        LineCase{"LostOne", lostFrames(3, 1), 0, 2500},
        LineCase{"LostTwoInARow", lostFrames(3, 2), 0, 3500},
        LineCase{"LostTenInARow", lostFrames(3, 10), 0, 12500},
        LineCase{"SilentForThreeSeconds",
                 [](int, const QString&, qint64 at) -> std::optional<qint64> {
                     if (at >= 3000 && at < 6000)
                         return std::nullopt;
                     return 20;
                 },
                 6000, 2500},
        LineCase{"HalfTheBoundLate", late(kBound / 2), 0, 2500},
        LineCase{"BoundAndAFifthLate", late(kBound * 12 / 10), 0, 9000},
        LineCase{"ThreeBoundsLate", late(kBound * 3), 0, 20000},
        LineCase{"SilentOneSecondThenOneLost", silencesThenLost({{3000, 1000}}, 1), 4000, 4500},
        LineCase{"SilentOneSecondThenTwoLost", silencesThenLost({{3000, 1000}}, 2), 4000, 6000},
        LineCase{"SilentElevenSecondsThenOneLost", silencesThenLost({{3000, 11000}}, 1), 14000, 4500},
        LineCase{"SilentElevenSecondsThenTwoLost", silencesThenLost({{3000, 11000}}, 2), 14000, 6000},
        LineCase{"SilentTwentyTwoSecondsThenOneLost", silencesThenLost({{3000, 22000}}, 1), 25000, 4500},
        LineCase{"SilentTwentyTwoSecondsThenTwoLost", silencesThenLost({{3000, 22000}}, 2), 25000, 6000},
        LineCase{"ThreeSilencesInARowEachThenOneLost",
                 silencesThenLost({{3000, 1000}, {6000, 11000}, {20000, 22000}}, 1), 42000, 4500, AllChannels::NotSent,
                 60000},
        LineCase{"ThreeSilencesInARowEachThenTwoLost",
                 silencesThenLost({{3000, 1000}, {6000, 11000}, {20000, 22000}}, 2), 42000, 6000, AllChannels::NotSent,
                 60000},
        LineCase{"AllChannelsAnsweredOnTime", late(20), 0, 2500, AllChannels::Answered},
        LineCase{"AllChannelsUnansweredOnTime", late(20), 0, 2500, AllChannels::Unanswered},
        LineCase{"AllChannelsAnswered400msLate", late(400), 0, 5000, AllChannels::Answered},
        LineCase{"AllChannelsUnanswered400msLate", late(400), 0, 5000, AllChannels::Unanswered},
        LineCase{"AllChannelsAnswered1200msLate", late(1200), 0, 9000, AllChannels::Answered},
        LineCase{"AllChannelsUnanswered1200msLate", late(1200), 0, 9000, AllChannels::Unanswered},
        LineCase{"AllChannelsAnswered3sLate", late(3000), 0, 20000, AllChannels::Answered},
        LineCase{"AllChannelsUnanswered3sLate", late(3000), 0, 20000, AllChannels::Unanswered}};
    for (LineCase& c : cases) {
        if (c.name.ends_with("OnTime"))
            c.waits = LineCase::Waits::Never;
        else if (c.answersAgainAt > 0 || c.name.starts_with("Lost"))
            c.waits = LineCase::Waits::Some;
    }
    return cases;
}

// Units that answer the diagnostics request late or never, or acknowledge
// an all-channel start with "[*]", each with the station's diagnostics
// exchange right behind every start, through the troubles that left the
// link deaf or moved a reading: on time and late within the bound, the "[*]"
// behind the start lost, silences of 0.5 s at a start and of 3, 11 and 22 s
// followed by lost answers; each beside keep-alives at every phase of the
// poll cycle, and beside the cycle's own "[*]".
std::vector<LineCase> unitsThatAnswerOtherwise()
{
    struct Unit {
        const char* name;
        Diagnostics diagnostics;
        AllChannels allChannels;
    };
    struct Trouble {
        const char* name;
        LineUnit::Script script;
        qint64 answersAgainAt;
        qint64 backWithin;
        LineCase::Waits waits;
    };
    const Unit units[] = {{"NoDiagnostics", Diagnostics::Never, AllChannels::Unanswered},
                          {"NoDiagnosticsAnswersStarts", Diagnostics::Never, AllChannels::Answered},
                          {"LateDiagnostics", Diagnostics::Late, AllChannels::Unanswered},
                          {"AcknowledgesStarts", Diagnostics::Never, AllChannels::Acknowledged}};
    using Waits = LineCase::Waits;
    const Trouble troubles[] = {
        {"OnTime", late(20), 0, 2500, Waits::Never},
        {"Late", late(465), 0, 5000, Waits::Never},
        {"UnitPollBehindEachStartLost", unitPollBehindEachStartLost(), 0, 5000, Waits::Either},
        {"SilentHalfASecondAtAStartThenOneLost", silencesThenLost({{10000, 500}}, 1), 10500, 4500, Waits::Some},
        {"SilentThreeSecondsThenOneLost", silencesThenLost({{3000, 3000}}, 1), 6000, 4500, Waits::Some},
        {"SilentElevenSecondsThenOneLost", silencesThenLost({{3000, 11000}}, 1), 14000, 4500, Waits::Some},
        {"SilentTwentyTwoSecondsThenTwoLost", silencesThenLost({{3000, 22000}}, 2), 25000, 6000, Waits::Some},
    };
    struct Timing {
        const char* name;
        qint64 keepAlivePhaseMs;
        bool cycleUnitPoll;
    };
    const Timing timings[] = {{"", -1, false},
                              {"KeepAlivesAt0", 0, false},
                              {"KeepAlivesAt75", 75, false},
                              {"KeepAlivesAt150", 150, false},
                              {"KeepAlivesAt300", 300, false},
                              {"CycleUnitPoll", -1, true}};
    std::vector<LineCase> cases;
    for (const Unit& u : units)
        for (const Trouble& t : troubles)
            for (const Timing& timing : timings) {
                LineCase c{std::string(u.name) + t.name + timing.name, t.script, t.answersAgainAt, t.backWithin,
                           u.allChannels};
                c.diagnostics = u.diagnostics;
                c.diagnosticsAfterStartMs = 200;
                c.keepAlivePhaseMs = timing.keepAlivePhaseMs;
                c.cycleUnitPoll = timing.cycleUnitPoll;
                // A late answer to the diagnostics request holds up every answer behind it.
                c.waits = u.diagnostics == Diagnostics::Late && t.waits == Waits::Never ? Waits::Either : t.waits;
                cases.push_back(c);
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, UnitAnswering, ::testing::ValuesIn(earlierCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(OtherAnswers, UnitAnswering, ::testing::ValuesIn(unitsThatAnswerOtherwise()),
                         [](const auto& info) { return info.param.name; });

// Between runs the keep-alive "[*]" goes out every half second and no
// channel is polled. One left unanswered, long before the next run or the
// last before it, neither holds the run's first start nor is logged as an
// answer that did not come: the link polls a channel before the start, and
// that reply closes the "[*]", whatever the unit answers the start.
class IdleKeepAliveLost : public UnitOnTheLine,
                          public ::testing::WithParamInterface<std::tuple<LineUnit::AllChannels, qint64>> {};

TEST_P(IdleKeepAliveLost, TheNextRunsStartIsNeitherHeldNorToldUnanswered)
{
    const auto [answers, lostAt] = GetParam();
    unitOnTheLine(
        [lostAt = lostAt](int, const QString& frame, qint64 at) -> std::optional<qint64> {
            if (frame == "[*]" && at >= lostAt && at < lostAt + 500)
                return std::nullopt;
            return 20;
        },
        false, answers);
    for (int i = 0; i < 10; ++i) {
        comm->unitCommands().txMasterCommCheck();
        platform::Clock::advance(500);
    }
    comm->setTestRunning(true);
    const qint64 startedAt = platform::Clock::tickCount() - start;
    comm->unitCommands().txMasterAllChannelSend("ACZ", "1110000000000000");
    platform::Clock::advance(3000);
    comm->setTestRunning(false);

    expectEveryReplyItsOwnChannels();
    EXPECT_EQ(log.filter("no answer within").size(), 0) << log.join("\n").toStdString();
    const QStringList starts = wire.filter(" TX [A(GA))");
    ASSERT_EQ(starts.size(), 1);
    EXPECT_LE(starts.front().section(' ', 0, 0).toLongLong() - startedAt, 450) << wire.join("\n").toStdString();
    const int started =
        int(std::count_if(received.begin(), received.end(), [](const Reception& r) { return r.frame.endsWith("!)"); }));
    EXPECT_EQ(started, answers == LineUnit::AllChannels::PerChannel ? 3 : 0);
}

std::string idleCaseName(const ::testing::TestParamInfo<std::tuple<LineUnit::AllChannels, qint64>>& info)
{
    const char* const answers[] = {"AnsweredPerChannel", "Acknowledged", "Unanswered"};
    return std::string(answers[int(std::get<0>(info.param))])
           + (std::get<1>(info.param) == 1000 ? "LostLongBefore" : "LostLastBefore");
}

INSTANTIATE_TEST_SUITE_P(Idle, IdleKeepAliveLost,
                         ::testing::Combine(::testing::Values(LineUnit::AllChannels::PerChannel,
                                                              LineUnit::AllChannels::Acknowledged,
                                                              LineUnit::AllChannels::Unanswered),
                                            ::testing::Values(1000, 4500)),
                         idleCaseName);

// A wait behind a "[*]" left unanswered, for a channel the unit does not
// have: the poll of a channel it has is asked in place of that channel's,
// its reply (which may be either's) closes the "[*]" and is used for none,
// and the unit poll then brings the link back in step.
TEST_F(UnitOnTheLine, AWaitForAChannelTheUnitDoesNotHaveAsksAPresentChannelsPoll)
{
    unitOnTheLine(
        [lost = false](int, const QString& frame, qint64) mutable -> std::optional<qint64> {
            if (frame == "[*]" && !std::exchange(lost, true))
                return std::nullopt;
            return 20;
        },
        false);
    comm->unitCommands().txMasterCommCheck();
    platform::Clock::advance(300);
    comm->sendCommandToChannel("(MD1)", 4);
    platform::Clock::advance(3000);
    comm->sendCommandToChannel("(MD1)", 1);
    platform::Clock::advance(2000);

    EXPECT_FALSE(sentFrames().contains("[C04(?)]"));
    EXPECT_TRUE(sentFrames().contains("[C00(?)]")) << sentFrames().join(" ").toStdString();
    EXPECT_EQ(log.filter("used for no electrode: it answers a frame of channel E or A").size(), 1)
        << log.join("\n").toStdString();
    EXPECT_EQ(log.filter("Unit #1 answers the unit poll [*]").size(), 1) << log.join("\n").toStdString();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front().takenFor, 1);
    EXPECT_EQ(received.front().owner, std::optional<qint16>(1));
}

// One poll's answer is lost, and then a frame of another kind that the
// unit answers goes to another channel: its answer is that channel's, a
// calibration date, serial number, counter, repeated final or a start's
// answer booked where it belongs. The same with polling inhibited, after a poll by hand to a
// channel that does not answer.
class AfterALostAnswer : public UnitOnTheLine, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(AfterALostAnswer, AnAnsweredFrameToAnotherChannelIsTakenForItsChannel)
{
    const auto [command, byHand] = GetParam();
    // While polling: the first poll (of A) is lost. By hand: a poll to
    // channel 4, which the unit does not have.
    unitOnTheLine(lostFrames(0, 1), !byHand);
    comm->setPollingInhibited(byHand);
    if (byHand)
        comm->sendCommandToChannel("(?)", 4);
    platform::Clock::advance(200);
    comm->sendCommandToChannel(command, 1);
    platform::Clock::advance(5000);
    comm->setTestRunning(false);

    expectEveryReplyItsOwnChannels();
    const auto answered = std::find_if(received.begin(), received.end(),
                                       [](const Reception& r) { return r.owner == std::optional<qint16>(1); });
    ASSERT_NE(answered, received.end()) << "channel B's answer never came";
    EXPECT_EQ(answered->takenFor, 1) << answered->frame.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, AfterALostAnswer,
                         ::testing::Combine(::testing::Values("(MD1)", "(MV1)", "(MS1)", "(MP1)", "(MR1)", "(MC1)",
                                                              "(L)", "(GA)"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             const QString command = QString(std::get<0>(info.param)).remove(QRegularExpression("\\W"));
                             return (command + (std::get<1>(info.param) ? "ByHand" : "WhilePolling")).toStdString();
                         });

// The order alone, step by step: frames of two channels open at once (sent
// without waiting, as nothing in the station does) leave their replies
// used for none, named as the channels they may answer, and so is a reply
// that nothing awaits. A wait behind an open "[*]" asks the waiting
// channel's poll, whose reply closes that "[*]", and then at once the unit
// poll, whose answer closes the markers; a wait with nothing open in front
// asks the unit poll, and the markers a silence left open are closed by the
// next channel's poll.
TEST(ReplyAttributionTest, AReplyIsTakenForAChannelOnlyWhereTheOpenFramesAllAreThatChannels)
{
    using Kind = ReplyAttribution::Marker::Kind;
    using Gate = ReplyAttribution::Gate;
    ReplyAttribution owners;
    owners.channelFrameSent(0, true, false, 0);
    owners.channelFrameSent(1, true, false, 10);
    ReplyAttribution::Owner owner = owners.takeChannelReply();
    EXPECT_EQ(owner.channel, ReplyAttribution::unknownChannel);
    EXPECT_EQ(owner.possible, (QList<qint16>{0, 1}));
    EXPECT_EQ(owners.takeChannelReply().channel, 1) << "only channel B's frame can still be open";

    // A frame the unit does not answer needs no answer; a reply that no
    // open frame awaits is no channel's.
    owners.channelFrameSent(2, false, false, 20);
    EXPECT_EQ(owners.gate(20).gate, Gate::Open);
    owner = owners.takeChannelReply();
    EXPECT_EQ(owner.channel, ReplyAttribution::unknownChannel);
    EXPECT_TRUE(owner.possible.isEmpty());

    // A poll of A whose answer does not come, behind a "[*]" whose answer
    // has not come either: the wait ends at the bound and asks A's poll,
    // again a bound later.
    owners.unitPollSent(false, 30);
    owners.channelFrameSent(0, true, false, 100);
    EXPECT_EQ(owners.gate(100 + kBound - 1).gate, Gate::Hold);
    const ReplyAttribution::Decision ended = owners.gate(100 + kBound);
    EXPECT_EQ(ended.gate, Gate::Resync);
    EXPECT_EQ(ended.change, ReplyAttribution::Change::WaitEnded);
    EXPECT_EQ(ended.channels, QList<qint16>{0});
    EXPECT_EQ(ended.marker.kind, Kind::ChannelPoll);
    EXPECT_EQ(ended.marker.channel, 0);
    owners.channelFrameSent(0, true, true, 100 + kBound);
    EXPECT_EQ(owners.gate(100 + 2 * kBound - 1).gate, Gate::Hold);
    EXPECT_TRUE(owners.gate(100 + 2 * kBound - 1).waiting);
    EXPECT_EQ(owners.gate(100 + 2 * kBound).marker.kind, Kind::ChannelPoll);
    owners.channelFrameSent(0, true, true, 100 + 2 * kBound);
    // A's reply, whichever of A's frames it answers, closes the "[*]" in
    // front: the unit poll is asked at once, and its answer closes the rest.
    EXPECT_EQ(owners.takeChannelReply().channel, 0);
    const ReplyAttribution::Decision next = owners.gate(100 + 2 * kBound + 10);
    EXPECT_EQ(next.gate, Gate::Resync);
    EXPECT_EQ(next.marker.kind, Kind::UnitPoll);
    owners.unitPollSent(true, 100 + 2 * kBound + 10);
    EXPECT_EQ(owners.gate(100 + 2 * kBound + 20).gate, Gate::Hold);
    owners.takeUnitPollReply();
    const ReplyAttribution::Decision back = owners.gate(100 + 2 * kBound + 30);
    EXPECT_EQ(back.gate, Gate::Open);
    EXPECT_EQ(back.change, ReplyAttribution::Change::InStep);
    EXPECT_EQ(back.marker.kind, Kind::UnitPoll);
    EXPECT_EQ(owners.gate(100 + 2 * kBound + 40).change, ReplyAttribution::Change::None);
    // The answers of the markers can no longer come after that answer.
    EXPECT_EQ(owners.takeChannelReply().channel, ReplyAttribution::unknownChannel);

    // The next wait has nothing open in front: it asks "[*]", and a
    // silence leaves its markers open; the first answer closes B's poll.
    owners.channelFrameSent(1, true, false, 5000);
    EXPECT_EQ(owners.gate(5000 + kBound).marker.kind, Kind::UnitPoll);
    for (qint64 at = 5000 + kBound; at < 5000 + 5 * kBound; at += kBound) {
        EXPECT_EQ(owners.gate(at).gate, Gate::Resync);
        owners.unitPollSent(true, at);
    }
    owners.takeUnitPollReply();
    EXPECT_EQ(owners.gate(9100).change, ReplyAttribution::Change::InStep);
    // The next lost answer finds those markers open in front: C's poll is
    // asked, and its reply is C's.
    owners.channelFrameSent(2, true, false, 9200);
    const ReplyAttribution::Decision behindMarkers = owners.gate(9200 + kBound);
    EXPECT_EQ(behindMarkers.marker.kind, Kind::ChannelPoll);
    EXPECT_EQ(behindMarkers.marker.channel, 2);
    owners.channelFrameSent(2, true, true, 9200 + kBound);
    EXPECT_EQ(owners.takeChannelReply().channel, 2);
    EXPECT_EQ(owners.gate(9200 + kBound + 10).marker.kind, Kind::UnitPoll);
    owners.unitPollSent(true, 9200 + kBound + 10);
    owners.takeUnitPollReply();
    EXPECT_EQ(owners.gate(9200 + kBound + 20).change, ReplyAttribution::Change::InStep);
}

// The replies to an all-channel frame are held until an answer behind it
// closes it: one for each named channel, they are the named channels' in
// turn; fewer, or another channel frame open meanwhile, and none is used.
// An acknowledgement "[*]" is the frame's last answer: the answer to the
// "[*]" behind it then closes no frame sent later. The frame waits while a
// "[*]" is open in front of it.
TEST(ReplyAttributionTest, TheAnswersToAnAllChannelFrameAreItsNamedChannelsOnlyWhereTheyCannotBeOtherwise)
{
    const auto settledChannels = [](ReplyAttribution& owners) {
        QList<qint16> channels;
        for (const ReplyAttribution::Owner& o : owners.takeSettled())
            channels << o.channel;
        return channels;
    };
    const qint16 none = ReplyAttribution::unknownChannel;
    ReplyAttribution owners;
    // Answered once a channel: held, then each its own.
    owners.allChannelFrameSent({0, 2}, 0);
    owners.unitPollSent(false, 0);
    EXPECT_EQ(owners.gate(10).gate, ReplyAttribution::Gate::Hold);
    EXPECT_TRUE(owners.takeChannelReply().held);
    EXPECT_TRUE(owners.takeChannelReply().held);
    EXPECT_TRUE(settledChannels(owners).isEmpty());
    owners.takeUnitPollReply();
    EXPECT_EQ(settledChannels(owners), (QList<qint16>{0, 2}));
    EXPECT_EQ(owners.gate(20).gate, ReplyAttribution::Gate::Open);

    // The "[*]" behind it may still answer (the unit may have acknowledged
    // the frame): the next frame's reply closes it, as the link's poll of a
    // channel does before another all-channel frame.
    const auto pollOfB = [&](qint64 at) {
        owners.channelFrameSent(1, true, false, at);
        EXPECT_EQ(owners.takeChannelReply().channel, 1);
    };
    EXPECT_TRUE(owners.gate(20).unitPollOpen);
    pollOfB(50);
    EXPECT_FALSE(owners.gate(60).unitPollOpen);

    // Not answered: the "[*]" behind it closes it, nothing held.
    owners.allChannelFrameSent({0, 2}, 100);
    owners.unitPollSent(false, 100);
    owners.takeUnitPollReply();
    EXPECT_TRUE(settledChannels(owners).isEmpty());
    EXPECT_EQ(owners.gate(110).gate, ReplyAttribution::Gate::Open);
    EXPECT_FALSE(owners.takeChannelReply().held) << "nothing is open that it may answer";

    // Acknowledged with "[*]": the acknowledgement closes it, and the
    // answer to the "[*]" behind it, coming after a poll of B and another
    // "[*]" went out, leaves B's poll open.
    pollOfB(200);
    owners.allChannelFrameSent({0, 2}, 300);
    owners.unitPollSent(false, 300);
    owners.takeUnitPollReply();
    EXPECT_EQ(owners.gate(310).gate, ReplyAttribution::Gate::Open);
    owners.channelFrameSent(1, true, false, 450);
    owners.unitPollSent(false, 600);
    owners.takeUnitPollReply();
    EXPECT_EQ(owners.gate(610).gate, ReplyAttribution::Gate::Hold);
    EXPECT_EQ(owners.takeChannelReply().channel, 1);
    owners.takeUnitPollReply();

    // One answer lost: the one that came may be either channel's.
    pollOfB(650);
    owners.allChannelFrameSent({0, 2}, 700);
    owners.unitPollSent(false, 700);
    EXPECT_TRUE(owners.takeChannelReply().held);
    owners.takeUnitPollReply();
    EXPECT_EQ(settledChannels(owners), QList<qint16>{none});

    // A channel frame sent behind it before its answers came: a held reply
    // may be that frame's.
    pollOfB(750);
    owners.allChannelFrameSent({0, 2}, 800);
    owners.channelFrameSent(1, true, false, 800);
    owners.unitPollSent(false, 800);
    owners.takeChannelReply();
    owners.takeChannelReply();
    owners.takeUnitPollReply();
    EXPECT_EQ(settledChannels(owners), (QList<qint16>{none, none}));

    // Naming a channel outside the channel map, which may answer too: even
    // one reply for each channel of the map may be that channel's.
    ReplyAttribution outside;
    outside.allChannelFrameSent({0}, 900, {2});
    outside.unitPollSent(false, 900);
    EXPECT_TRUE(outside.takeChannelReply().held);
    outside.takeUnitPollReply();
    const std::vector<ReplyAttribution::Owner> settled = outside.takeSettled();
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled.front().channel, none);
    EXPECT_EQ(settled.front().possible, (QList<qint16>{0, 2}));

    // A "[*]" open with no channel frame: an all-channel frame waits for a
    // channel's reply to close it.
    ReplyAttribution fresh;
    fresh.unitPollSent(false, 0);
    EXPECT_TRUE(fresh.gate(10).unitPollOpen);
    fresh.channelFrameSent(0, true, false, 20);
    EXPECT_EQ(fresh.takeChannelReply().channel, 0);
    EXPECT_FALSE(fresh.gate(30).unitPollOpen);
}

} // namespace
