// The link's side of sending and receiving: frames through the command
// sender, exchanges through the port, and the hand-over of received text to
// the protocol.

#include "config/Log.h"
#include "platform/Clock.h"
#include "unit/UnitLink.h"

namespace unit {

void UnitLink::sendCommandToChannel(const QString& cmd, qint16 channel, bool immediate)
{
    m_sender.sendToChannel(cmd, channel, immediate);
}

QString UnitLink::sendDataAndPoll(const QString& cmd, qint32 delay)
{
    return m_port.exchange(cmd, delay);
}

bool UnitLink::answerAwaited()
{
    ReplyAttribution& owners = m_protocol.owners();
    const ReplyAttribution::Wait wait = owners.awaitsAnswer(platform::Clock::tickCount());
    if (wait == ReplyAttribution::Wait::Ended)
        config::writeLog(QStringLiteral("Unit #%1 channel %2: no answer within %3 ms; the poll cycle goes on, and a "
                                        "late answer is used only where it can be told to be this channel's")
                             .arg(m_unitNumber)
                             .arg(QChar(u'A' + owners.endedChannel()))
                             .arg(ReplyAttribution::answerWaitMs));
    return wait == ReplyAttribution::Wait::Awaiting;
}

void UnitLink::processReceivedData(const QString& text)
{
    m_sender.takeReply(text);
}

} // namespace unit
