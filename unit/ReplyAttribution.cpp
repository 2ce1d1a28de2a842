#include "unit/ReplyAttribution.h"

#include <algorithm>
#include <utility>

namespace unit {

bool ReplyAttribution::replyAwaited() const
{
    return std::any_of(m_open.begin(), m_open.end(), [](const Sent& s) { return s.awaitsReply(); });
}

void ReplyAttribution::channelFrameSent(qint16 channel, bool answered, bool marker, qint64 now)
{
    m_lastAddressed = channel;
    m_simulated = false;
    if (!answered)
        return;
    Sent sent;
    sent.channel = channel;
    m_open.push_back(sent);
    if (marker)
        m_askedSince = now;
    else
        m_awaitedSince = now;
}

void ReplyAttribution::allChannelFrameSent(const QList<qint16>& named, qint64 now, const QList<qint16>& othersNamed)
{
    m_simulated = false;
    Sent sent;
    sent.kind = Sent::Kind::AllChannels;
    sent.named = named;
    sent.others = othersNamed;
    sent.inDoubt = !othersNamed.isEmpty();
    m_open.push_back(sent);
    m_awaitedSince = now;
}

void ReplyAttribution::unitPollSent(bool marker, qint64 now)
{
    m_simulated = false;
    Sent sent;
    sent.kind = Sent::Kind::UnitPoll;
    m_open.push_back(sent);
    if (marker)
        m_askedSince = now;
}

void ReplyAttribution::simulatedFrameSent(qint16 channel)
{
    m_simulated = true;
    if (channel >= 0)
        m_lastAddressed = channel;
}

void ReplyAttribution::replyOfSimulatedUnit(qint16 channel)
{
    m_simulated = true;
    m_lastAddressed = channel;
}

ReplyAttribution::Marker ReplyAttribution::nextMarker() const
{
    // A "[*]" open in front of the frames awaited would take the answer to
    // a "[*]" asked now; a channel's reply closes it.
    const auto awaited = std::find_if(m_open.begin(), m_open.end(), [](const Sent& s) { return s.awaitsReply(); });
    const bool pollInFront =
        std::any_of(m_open.begin(), awaited, [](const Sent& s) { return s.kind == Sent::Kind::UnitPoll; });
    const bool oneChannel = std::all_of(awaited, m_open.end(), [&](const Sent& s) {
        return !s.awaitsReply() || (s.kind == Sent::Kind::Channel && s.channel == awaited->channel);
    });
    if (pollInFront && oneChannel)
        return {Marker::Kind::ChannelPoll, awaited->channel};
    return {};
}

ReplyAttribution::Decision ReplyAttribution::gate(qint64 now)
{
    Decision d;
    if (!replyAwaited()) {
        if (m_waitEnded) {
            d.change = Change::InStep;
            d.marker = m_heard;
        }
        m_waitEnded = false;
        m_askNow = false;
        d.unitPollOpen =
            std::any_of(m_open.begin(), m_open.end(), [](const Sent& s) { return s.kind == Sent::Kind::UnitPoll; });
        return d;
    }
    if (!m_waitEnded) {
        if (now - m_awaitedSince < answerWaitMs) {
            d.gate = Gate::Hold;
            return d;
        }
        m_waitEnded = true;
        const auto newest = std::find_if(m_open.rbegin(), m_open.rend(), [](const Sent& s) { return s.awaitsReply(); });
        d.change = Change::WaitEnded;
        d.allChannels = newest->kind == Sent::Kind::AllChannels;
        d.channels = d.allChannels ? newest->named : QList<qint16>{newest->channel};
    } else if (!m_askNow && now - m_askedSince < answerWaitMs) {
        d.gate = Gate::Hold;
        d.waiting = true;
        return d;
    }
    m_askNow = false;
    d.waiting = true;
    d.gate = Gate::Resync;
    d.marker = nextMarker();
    return d;
}

void ReplyAttribution::closeBefore(std::deque<Sent>::iterator end)
{
    for (auto it = m_open.begin(); it != end; ++it) {
        if (it->kind != Sent::Kind::AllChannels)
            continue;
        // One reply for each named channel and nothing else that could
        // answer meanwhile: the k-th is the k-th named channel's.
        const bool inTurn = !it->inDoubt && it->held == it->named.size();
        QList<qint16> possible = it->named + it->others;
        std::sort(possible.begin(), possible.end());
        for (int k = 0; k < it->held; ++k)
            m_settled.push_back(inTurn ? Owner{it->named.at(k), {}, false} : Owner{unknownChannel, possible, false});
    }
    m_open.erase(m_open.begin(), end);
}

ReplyAttribution::Owner ReplyAttribution::takeChannelReply()
{
    const auto oldest = std::find_if(m_open.begin(), m_open.end(), [](const Sent& s) { return s.awaitsReply(); });
    if (oldest == m_open.end())
        return m_simulated ? Owner{m_lastAddressed, {}, false} : Owner{};
    // The reply answers an open channel or all-channel frame: whatever went
    // out before the oldest one has had its answer or never will.
    closeBefore(oldest);
    if (m_waitEnded)
        m_askNow = true;
    Sent& first = m_open.front();
    const bool othersOpen =
        std::any_of(m_open.begin() + 1, m_open.end(), [](const Sent& s) { return s.awaitsReply(); });
    if (first.kind == Sent::Kind::AllChannels) {
        ++first.held;
        if (othersOpen || first.held > first.named.size())
            first.inDoubt = true;
        return {unknownChannel, {}, true};
    }
    Owner owner;
    owner.possible << first.channel;
    m_heard = {Marker::Kind::ChannelPoll, first.channel};
    m_open.pop_front();
    // It may answer any open frame whose elders were left unanswered.
    for (const Sent& s : m_open) {
        if (!s.awaitsReply())
            continue;
        const QList<qint16> channels = s.kind == Sent::Kind::Channel ? QList<qint16>{s.channel} : s.named;
        for (qint16 c : channels + s.others)
            if (!owner.possible.contains(c))
                owner.possible << c;
    }
    if (owner.possible.size() == 1)
        return {owner.possible.first(), {}};
    return owner;
}

void ReplyAttribution::takeUnitPollReply()
{
    const auto answered = std::find_if(m_open.begin(), m_open.end(), [](const Sent& s) { return s.givesUnitPoll(); });
    if (answered == m_open.end())
        return;
    // The "[*]" of an all-channel frame is its last answer.
    m_heard = {};
    closeBefore(answered + 1);
}

std::vector<ReplyAttribution::Owner> ReplyAttribution::takeSettled()
{
    return std::exchange(m_settled, {});
}

void ReplyAttribution::forget()
{
    m_open.clear();
    m_settled.clear();
    m_waitEnded = false;
    m_askNow = false;
    m_simulated = false;
}

} // namespace unit
