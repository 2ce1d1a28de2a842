// Channel replies carry no channel number. A reply is taken for the channel
// whose poll it answers however late it comes, and one that cannot be told
// to whom it belongs is used for no channel.

#include "LinkFixture.h"
#include "support/UnitReplies.h"
#include "unit/CommandFrames.h"
#include "unit/ReplyAttribution.h"

namespace {

using unit::ReplyAttribution;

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
    QStringList sent()
    {
        QStringList frames;
        for (const QByteArray& w : fake->writes())
            frames << QString::fromLatin1(w);
        return frames;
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
    EXPECT_EQ(sent(), GetParam().second);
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

// A channel that never answers holds the cycle for the bound only; the wait
// is logged and the other channels are polled and read as before.
TEST_F(LateAnswers, AnAnswerThatNeverComesEndsTheWaitWithALogLine)
{
    twoChannelsAnsweringAfter(20, false);
    platform::Clock::advance(150 * 30);
    EXPECT_GE(log.filter("Unit #1 channel A: no answer within 1000 ms; the poll cycle goes on").size(), 1)
        << log.join("\n").toStdString();
    EXPECT_GE(sent().count("[C01(?)]"), 2);
    for (const QString& t : taken)
        EXPECT_EQ(t, "not ready 1");
}

// The attribution alone, step by step: what each reply is taken for after a
// wait that ended at its bound.
TEST(ReplyAttributionTest, RepliesAfterAnEndedWaitAreUsedOnlyWhereTheyCanBeTold)
{
    constexpr qint64 bound = ReplyAttribution::answerWaitMs;
    constexpr qint16 unknown = ReplyAttribution::unknownChannel;
    struct Step {
        char what;      // 'p': poll channel, 'x': unanswered frame to channel, 't': time passes, 'r': a reply comes
        qint16 channel; // poll/frame: the channel; reply: the channel it must be taken for
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"on time", {{'p', 0}, {'r', 0}, {'p', 1}, {'r', 1}}},
        {"an unanswered frame to another channel meanwhile", {{'p', 0}, {'x', 3}, {'r', 0}, {'r', 3}}},
        {"late, nothing polled since", {{'p', 0}, {'t', 0}, {'r', 0}, {'p', 1}, {'r', 1}}},
        {"late, the same channel polled again", {{'p', 0}, {'t', 0}, {'p', 0}, {'r', 0}, {'r', 0}, {'p', 1}, {'r', 1}}},
        {"late, another channel polled since",
         {{'p', 0}, {'t', 0}, {'p', 1}, {'r', unknown}, {'r', 1}, {'p', 2}, {'r', 2}}},
        // The first answer lost: the next channel's reply is used for none,
        // its wait ends owing nothing, and the one after is read again.
        {"lost", {{'p', 0}, {'t', 0}, {'p', 1}, {'r', unknown}, {'t', 0}, {'p', 2}, {'r', 2}, {'p', 3}, {'r', 3}}},
        {"two late in a row",
         {{'p', 0}, {'t', 0}, {'p', 1}, {'t', 0}, {'p', 2}, {'r', unknown}, {'r', unknown}, {'r', 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyAttribution owners;
        qint64 now = 0;
        for (const Step& s : c.steps) {
            switch (s.what) {
            case 'p': owners.addressed(s.channel, true, now); break;
            case 'x': owners.addressed(s.channel, false, now); break;
            case 't':
                EXPECT_EQ(owners.awaitsAnswer(now + bound - 1), ReplyAttribution::Wait::Awaiting);
                now += bound;
                EXPECT_EQ(owners.awaitsAnswer(now), ReplyAttribution::Wait::Ended);
                EXPECT_EQ(owners.awaitsAnswer(now), ReplyAttribution::Wait::None);
                break;
            case 'r': EXPECT_EQ(owners.takeReply(), s.channel); break;
            }
        }
    }
}

} // namespace
