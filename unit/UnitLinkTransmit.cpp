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

namespace {

QString letterOf(qint16 channel)
{
    return QString(QChar(u'A' + channel));
}

// The marker asked, as the log names it.
QString markerName(const ReplyAttribution::Marker& marker)
{
    return marker.kind == ReplyAttribution::Marker::Kind::ChannelPoll
               ? QStringLiteral("the poll (?) of channel ") + letterOf(marker.channel)
               : QStringLiteral("the unit poll [*]");
}

} // namespace

ReplyAttribution::Decision UnitLink::channelGate()
{
    const ReplyAttribution::Decision d = m_protocol.owners().gate(platform::Clock::tickCount());
    if (d.change == ReplyAttribution::Change::WaitEnded) {
        QStringList letters;
        for (qint16 c : d.channels)
            letters << letterOf(c);
        const QString waitEnded = QStringLiteral("Unit #%1 %2: no answer within %3 ms; the channels are sent nothing "
                                                 "until the unit answers %4")
                                      .arg(m_unitNumber)
                                      .arg(d.allChannels ? QStringLiteral("all-channel frame to channels ")
                                                               + letters.join(QStringLiteral(", "))
                                                         : QStringLiteral("channel ") + letters.value(0))
                                      .arg(ReplyAttribution::answerWaitMs)
                                      .arg(markerName(d.marker));
        config::writeLog(d.allChannels ? waitEnded
                                       : waitEnded + QStringLiteral(", and a late answer is still taken for channel ")
                                             + letters.value(0));
    } else if (d.change == ReplyAttribution::Change::InStep) {
        config::writeLog(QStringLiteral("Unit #%1 answers %2: every answer before it has come or never will, and "
                                        "the channels are polled again")
                             .arg(m_unitNumber)
                             .arg(d.marker.kind == ReplyAttribution::Marker::Kind::ChannelPoll
                                      ? QStringLiteral("channel ") + letterOf(d.marker.channel)
                                      : markerName(d.marker)));
    }
    return d;
}

void UnitLink::processReceivedData(const QString& text)
{
    m_sender.takeReply(text);
}

} // namespace unit
