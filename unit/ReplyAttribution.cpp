#include "unit/ReplyAttribution.h"

#include <algorithm>

namespace unit {

void ReplyAttribution::channelFrameSent(qint16 channel, bool answered, qint64 now)
{
    m_lastAddressed = channel;
    if (!answered)
        return;
    m_open.push_back(channel);
    ++m_openChannelFrames;
    m_awaitedSince = now;
}

void ReplyAttribution::unitPollSent(qint64 now)
{
    m_open.push_back(unitPoll);
    if (m_waitEnded)
        m_askedSince = now;
}

ReplyAttribution::Decision ReplyAttribution::gate(qint64 now)
{
    if (m_openChannelFrames == 0) {
        if (!m_waitEnded)
            return {};
        m_waitEnded = false;
        return {Gate::Open, Change::InStep};
    }
    if (!m_waitEnded) {
        if (now - m_awaitedSince < answerWaitMs)
            return {Gate::Hold};
        m_waitEnded = true;
        const auto newest = std::find_if(m_open.rbegin(), m_open.rend(), [](qint16 c) { return c != unitPoll; });
        return {Gate::Resync, Change::WaitEnded, *newest};
    }
    if (now - m_askedSince < answerWaitMs)
        return {Gate::Hold};
    return {Gate::Resync};
}

void ReplyAttribution::dropUnitPollsInFront()
{
    while (!m_open.empty() && m_open.front() == unitPoll)
        m_open.pop_front();
}

ReplyAttribution::Owner ReplyAttribution::takeChannelReply()
{
    if (m_openChannelFrames == 0)
        return {m_lastAddressed, {}};
    // The reply answers an open channel frame: whatever went out before the
    // oldest one has had its answer or never will.
    dropUnitPollsInFront();
    Owner owner;
    owner.possible << m_open.front();
    m_open.pop_front();
    --m_openChannelFrames;
    // It may answer any open channel frame whose elders were left unanswered.
    for (qint16 c : m_open)
        if (c != unitPoll && !owner.possible.contains(c))
            owner.possible << c;
    if (owner.possible.size() == 1)
        return {owner.possible.first(), {}};
    return owner;
}

void ReplyAttribution::takeUnitPollReply()
{
    const auto poll = std::find(m_open.begin(), m_open.end(), unitPoll);
    if (poll == m_open.end())
        return;
    m_openChannelFrames -=
        static_cast<int>(std::count_if(m_open.begin(), poll, [](qint16 c) { return c != unitPoll; }));
    m_open.erase(m_open.begin(), poll + 1);
}

void ReplyAttribution::forget()
{
    m_open.clear();
    m_openChannelFrames = 0;
    m_waitEnded = false;
}

} // namespace unit
