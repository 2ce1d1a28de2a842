#pragma once
// Which channel a channel reply belongs to. Channel replies carry no channel
// number; what tells them apart is the order: the unit answers the frames
// in the order it receives them on its one line. It answers every channel
// frame but the cancel "(X)" (UnitCommandFrames::channelFrameAnswered), and
// the unit poll "[*]" with "[*]".
//
// The frames sent whose answers may still come are kept in the order they
// went out. A channel reply answers the oldest of them that the unit did
// not leave unanswered, so every frame before the oldest channel frame is
// done with, and the oldest is done with too. The reply is taken for a
// channel only where every channel frame still open is that channel's: it
// cannot then be another's, however late it comes. Otherwise it is used for
// no channel (unknownChannel). A reply when no answered channel frame is
// open belongs to the channel addressed last (a frame that needs no answer
// is answered after all).
//
// An answered channel frame holds the next channel frame back (gate: Hold),
// so that with answers on time one channel frame at most is open. When its
// answer has not come within answerWaitMs the unit may have left it
// unanswered (busy, a cable moved) or may send it late: the link asks the
// unit poll "[*]" (gate: Resync), again every answerWaitMs while no answer
// comes, and holds every channel frame back meanwhile. A late answer that
// comes meanwhile is still the waiting channel's. The answer to "[*]" tells
// that every frame sent before it has had its answer or never will: the
// open channel frames are done with, and channel frames go out again
// (gate: Open, noted InStep). An answer to "[*]" is taken for the oldest
// "[*]" still open, so a late answer to an earlier one never ends the wait
// early; the open frames only ever shrink to the ones that may still come.
//
// Nothing here fails or logs: the link logs the changes that gate notes,
// the parser a reply used for no channel.

#include <QList>
#include <QtGlobal>

#include <deque>

namespace unit {

class ReplyAttribution {
public:
    static constexpr qint16 unknownChannel = -2;
    // How long a channel frame's answer is awaited before the link asks "[*]".
    static constexpr qint64 answerWaitMs = 1000;

    enum class Gate {
        Open,   // no answer of a channel is open: any frame may go out
        Hold,   // an answer is awaited: channel frames wait, unit frames go
        Resync, // ask the unit poll "[*]" now; channel frames wait
    };
    enum class Change {
        None,
        WaitEnded, // the answer of `channel` did not come within answerWaitMs
        InStep,    // the unit answered "[*]" after a wait ended: every channel is heard again
    };
    struct Decision {
        Gate gate = Gate::Open;
        Change change = Change::None;
        qint16 channel = -1; // WaitEnded: the channel whose answer did not come
    };
    // A channel reply's owner: its channel or unknownChannel, and the
    // channels it may answer when it is used for none.
    struct Owner {
        qint16 channel = unknownChannel;
        QList<qint16> possible;
    };

    // A frame for channel goes out now; answered: the unit answers it.
    void channelFrameSent(qint16 channel, bool answered, qint64 now);
    // The unit poll "[*]" goes out now.
    void unitPollSent(qint64 now);
    // Whether the next channel frame may go out; asked once a poll tick.
    Decision gate(qint64 now);
    // A channel reply came.
    Owner takeChannelReply();
    // The unit's answer "[*]" came.
    void takeUnitPollReply();
    // The port was opened afresh: nothing is open.
    void forget();

    qint16 lastAddressed() const { return m_lastAddressed; }

private:
    static constexpr qint16 unitPoll = -1;

    void dropUnitPollsInFront();

    qint16 m_lastAddressed = 0;
    std::deque<qint16> m_open;   // frames whose answers may still come, oldest first (unitPoll: "[*]")
    int m_openChannelFrames = 0; // the channel frames among them
    qint64 m_awaitedSince = 0;   // when the newest answered channel frame went out
    qint64 m_askedSince = 0;     // when the link last asked "[*]" after a wait ended
    bool m_waitEnded = false;    // a wait ended and the unit has not answered "[*]" since
};

} // namespace unit
