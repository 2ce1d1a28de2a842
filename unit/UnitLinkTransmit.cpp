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

ReplyAttribution::Gate UnitLink::channelGate()
{
    const ReplyAttribution::Decision d = m_protocol.owners().gate(platform::Clock::tickCount());
    if (d.change == ReplyAttribution::Change::WaitEnded)
        config::writeLog(QStringLiteral("Unit #%1 channel %2: no answer within %3 ms; the channels are sent nothing "
                                        "until the unit answers the unit poll [*], and a late answer is still "
                                        "taken for channel %2")
                             .arg(m_unitNumber)
                             .arg(QChar(u'A' + d.channel))
                             .arg(ReplyAttribution::answerWaitMs));
    else if (d.change == ReplyAttribution::Change::InStep)
        config::writeLog(QStringLiteral("Unit #%1 answers the unit poll [*]: every answer before it has come or "
                                        "never will, and the channels are polled again")
                             .arg(m_unitNumber));
    return d.gate;
}

void UnitLink::processReceivedData(const QString& text)
{
    m_sender.takeReply(text);
}

} // namespace unit
