#include "unit/ReplyAttribution.h"

#include <algorithm>
#include <utility>

namespace unit {

ReplyAttribution::Sent::Kind ReplyAttribution::kindOf(UnitFrame frame)
{
    return frame == UnitFrame::Poll ? Sent::Kind::Poll : Sent::Kind::Diagnostics;
}

bool ReplyAttribution::anyOpen(Sent::Kind kind) const
{
    return std::any_of(m_open.begin(), m_open.end(), [kind](const Sent& s) { return s.kind == kind; });
}

bool ReplyAttribution::replyAwaited() const
{
    return std::any_of(m_open.begin(), m_open.end(), [](const Sent& s) { return s.awaitsReply(); });
}

void ReplyAttribution::channelFrameSent(qint16 channel, bool answered, qint64 now)
{
    m_lastAddressed = channel;
    if (!answered)
        return;
    Sent sent;
    sent.channel = channel;
    m_open.push_back(sent);
    m_awaitedSince = now;
}

void ReplyAttribution::allChannelFrameSent(const QList<qint16>& named, qint64 now)
{
    Sent sent;
    sent.kind = Sent::Kind::AllChannels;
    sent.named = named;
    m_open.push_back(sent);
    m_awaitedSince = now;
}

void ReplyAttribution::unitFrameSent(UnitFrame kind, bool marker, qint64 now)
{
    Sent sent;
    sent.kind = kindOf(kind);
    sent.marker = marker;
    m_open.push_back(sent);
    if (marker)
        m_askedSince = now;
}

ReplyAttribution::UnitFrame ReplyAttribution::nextMarker() const
{
    // The markers of the wait before may still be open, unanswered for
    // good: a kind with nothing open cannot be taken for one of them.
    if (!anyOpen(Sent::Kind::Poll))
        return UnitFrame::Poll;
    if (!anyOpen(Sent::Kind::Diagnostics))
        return UnitFrame::Diagnostics;
    return m_marker == UnitFrame::Poll ? UnitFrame::Diagnostics : UnitFrame::Poll;
}

ReplyAttribution::Decision ReplyAttribution::gate(qint64 now)
{
    Decision d;
    d.marker = m_marker;
    if (!replyAwaited()) {
        if (m_waitEnded)
            d.change = Change::InStep;
        m_waitEnded = false;
        return d;
    }
    if (!m_waitEnded) {
        if (now - m_awaitedSince < answerWaitMs) {
            d.gate = Gate::Hold;
            return d;
        }
        m_waitEnded = true;
        m_marker = nextMarker();
        const auto newest = std::find_if(m_open.rbegin(), m_open.rend(), [](const Sent& s) { return s.awaitsReply(); });
        d.gate = Gate::Resync;
        d.change = Change::WaitEnded;
        d.allChannels = newest->kind == Sent::Kind::AllChannels;
        d.channels = d.allChannels ? newest->named : QList<qint16>{newest->channel};
        d.marker = m_marker;
        return d;
    }
    d.gate = now - m_askedSince < answerWaitMs ? Gate::Hold : Gate::Resync;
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
        for (int k = 0; k < it->held; ++k)
            m_settled.push_back(inTurn ? Owner{it->named.at(k), {}, false} : Owner{unknownChannel, it->named, false});
    }
    m_open.erase(m_open.begin(), end);
}

ReplyAttribution::Owner ReplyAttribution::takeChannelReply()
{
    if (!replyAwaited())
        return {m_lastAddressed, {}};
    // The reply answers an open channel or all-channel frame: whatever went
    // out before the oldest one has had its answer or never will.
    closeBefore(std::find_if(m_open.begin(), m_open.end(), [](const Sent& s) { return s.awaitsReply(); }));
    Sent& oldest = m_open.front();
    const bool othersOpen =
        std::any_of(m_open.begin() + 1, m_open.end(), [](const Sent& s) { return s.awaitsReply(); });
    if (oldest.kind == Sent::Kind::AllChannels) {
        ++oldest.held;
        if (othersOpen || oldest.held > oldest.named.size())
            oldest.inDoubt = true;
        return {unknownChannel, {}, true};
    }
    Owner owner;
    owner.possible << oldest.channel;
    m_open.pop_front();
    // It may answer any open frame whose elders were left unanswered.
    for (const Sent& s : m_open) {
        const QList<qint16> channels = s.kind == Sent::Kind::Channel ? QList<qint16>{s.channel} : s.named;
        for (qint16 c : channels)
            if (!owner.possible.contains(c))
                owner.possible << c;
    }
    if (owner.possible.size() == 1)
        return {owner.possible.first(), {}};
    return owner;
}

bool ReplyAttribution::takeUnitReply(UnitFrame kind)
{
    const Sent::Kind k = kindOf(kind);
    const auto answered = std::find_if(m_open.begin(), m_open.end(), [k](const Sent& s) { return s.kind == k; });
    if (answered == m_open.end())
        return false;
    const bool markerAlone = answered->marker && std::none_of(m_open.begin(), m_open.end(), [k](const Sent& s) {
                                 return s.kind == k && !s.marker;
                             });
    closeBefore(answered + 1);
    return markerAlone;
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
}

} // namespace unit
