#include "unit/ReplyAttribution.h"

namespace unit {

void ReplyAttribution::addressed(qint16 channel, bool answered, qint64 now)
{
    m_lastAddressed = channel;
    if (!answered)
        return;
    m_awaited = channel;
    m_awaitedSince = now;
    m_owesNothing = false;
}

ReplyAttribution::Wait ReplyAttribution::awaitsAnswer(qint64 now)
{
    if (m_awaited < 0)
        return Wait::None;
    if (now - m_awaitedSince < answerWaitMs)
        return Wait::Awaiting;
    m_ended = m_awaited;
    m_awaited = -1;
    if (!m_owesNothing)
        ++m_owed;
    m_owesNothing = false;
    return Wait::Ended;
}

qint16 ReplyAttribution::takeReply()
{
    if (m_owed > 0) {
        --m_owed;
        if (m_owed == 0 && (m_awaited < 0 || m_awaited == m_ended)) {
            // Nothing answered went to another channel since the wait ended:
            // the reply is that channel's, the late answer or the new one.
            m_owesNothing = m_awaited >= 0;
            return m_ended;
        }
        m_owesNothing = m_owed == 0 && m_awaited >= 0;
        return unknownChannel;
    }
    if (m_awaited >= 0) {
        const qint16 channel = m_awaited;
        m_awaited = -1;
        return channel;
    }
    return m_lastAddressed;
}

void ReplyAttribution::forget()
{
    m_awaited = -1;
    m_owed = 0;
    m_owesNothing = false;
}

} // namespace unit
