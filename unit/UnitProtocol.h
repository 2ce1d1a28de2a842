#pragma once
// The wire protocol of one measuring unit: the command texts of its model
// (from the table in CommandFrames) and the decoding of its replies, with
// what decoding keeps between reads (pending text, the channel that
// replies are attributed to) and the ACLG energy a ZAMO2-4 run is set for.
// It reads the model from the unit's channel state. It neither sends nor
// reads the port: the link hands it the bytes, and it hands every decoded
// reply to the sink it is given. Nothing here fails: text that is not a
// reply is reported to the sink as malformed and dropped.

#include "config/AclgSettings.h"
#include "unit/AclgEnergy.h"
#include "unit/CommandFrames.h"
#include "unit/ReplyParser.h"

#include <QByteArray>
#include <QString>

namespace unit {

class UnitChannelState;
class UnitReplySink;

class UnitProtocol {
public:
    explicit UnitProtocol(const UnitChannelState& state) : m_state(state) {}

    // The model's text of a command; "" when the unit's model does not serve it.
    QString command(UnitCommandFrames::ModelCommand command) const;

    AclgEnergy aclgEnergy() const { return m_aclgEnergy; }
    void setAclgEnergy(AclgEnergy energy) { m_aclgEnergy = energy; }
    // The [ACLG] constants the ACLG readings are converted with, kept by
    // reference (the caller keeps them alive); until handed in, the defaults.
    void useAclgSettings(const config::AclgSettings& aclg) { m_aclg = &aclg; }

    // A text goes out (or is handed to the simulated unit, which answers
    // within the send: onTheLine false); marker: the link asks it to get
    // back in step. What each frame of it asks is read from the frame
    // itself, frame by frame as the unit reads the text, and the answers the
    // unit gives them on the line are awaited in turn (ReplyAttribution).
    void addressed(const QString& text, bool onTheLine, bool marker, qint64 now);
    // The simulated unit's reply that follows belongs to this channel.
    void attributeTo(qint16 channel) { m_receive.owners.replyOfSimulatedUnit(channel); }
    qint16 attributedChannel() const { return m_receive.owners.lastAddressed(); }
    // Which channel each channel reply belongs to, and whether an answer is awaited.
    ReplyAttribution& owners() { return m_receive.owners; }

    // The bytes of one read, behind the pending text of the previous read.
    void parseRead(const QByteArray& received, UnitReplySink& sink);
    // Text given whole (a polled exchange, the simulated unit), behind the
    // pending text as a read is.
    void parseText(const QString& text, UnitReplySink& sink);
    // The start of a reply still waiting for the rest of it.
    const QString& pendingText() const { return m_receive.pendingText; }
    // A port opened afresh: no text pending, no answer awaited.
    void startAfresh()
    {
        m_receive.pendingText.clear();
        m_receive.held.clear();
        m_receive.owners.forget();
    }

private:
    ReplyContext context() const;

    const UnitChannelState& m_state;
    AclgEnergy m_aclgEnergy = AclgEnergy::J360;
    const config::AclgSettings* m_aclg = nullptr;
    ReceiveState m_receive;
};

} // namespace unit
