#include "unit/UnitProtocol.h"

#include "unit/UnitChannelState.h"

namespace unit {

QString UnitProtocol::command(UnitCommandFrames::ModelCommand command) const
{
    return UnitCommandFrames::modelCommand(command, m_state.model());
}

ReplyContext UnitProtocol::context() const
{
    return ReplyContext{m_state.model(), m_aclgEnergy, m_aclg ? *m_aclg : config::AclgSettings()};
}

void UnitProtocol::addressed(const QString& text, bool onTheLine, bool marker, qint64 now)
{
    using Kind = UnitCommandFrames::FrameAddress::Kind;
    ReplyAttribution& owners = m_receive.owners;
    for (const QString& frame : UnitCommandFrames::framesOf(text)) {
        const UnitCommandFrames::FrameAddress address = UnitCommandFrames::addressOf(frame);
        if (!onTheLine) {
            owners.simulatedFrameSent(address.kind == Kind::Channel ? address.channel : qint16(-1));
            continue;
        }
        switch (address.kind) {
        case Kind::Channel: owners.channelFrameSent(address.channel, address.answered, marker, now); break;
        case Kind::AllChannels:
            if (address.answered) {
                // The channels of the map answer for themselves; one outside
                // it may answer too, or not.
                QList<qint16> named;
                QList<qint16> others;
                for (qint16 c : address.named)
                    (m_state.channelPresent(c) ? named : others) << c;
                owners.allChannelFrameSent(named, now, others);
            }
            break;
        case Kind::UnitPoll: owners.unitPollSent(marker, now); break;
        case Kind::Other: break;
        }
    }
}

void UnitProtocol::parseRead(const QByteArray& received, UnitReplySink& sink)
{
    ReplyParser(m_receive, context(), sink).parseRead(received);
}

void UnitProtocol::parseText(const QString& text, UnitReplySink& sink)
{
    ReplyParser(m_receive, context(), sink).parseText(text);
}

} // namespace unit
