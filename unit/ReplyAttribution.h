#pragma once
// Which channel a channel reply belongs to. Channel replies carry no channel
// number; what tells them apart is the order: the unit answers the frames
// in the order it receives them on its one line. It answers every channel
// frame but the cancel "(X)" (UnitCommandFrames::channelFrameAnswered), an
// all-channel frame "[A...]" once for each channel it names, in channel
// order, or not at all (a unit may do either), the unit poll "[*]" with
// "[*]" and the diagnostics request "[D]" or "[d]" with its diagnostics.
//
// The frames sent whose answers may still come are kept in the order they
// went out. A reply of one kind answers the oldest open frame of that kind
// that the unit did not leave unanswered, so every frame sent before the
// oldest one of its kind is done with, and that one is done with too.
//
// A channel reply is taken for a channel only where every channel frame
// still open is that channel's: it cannot then be another's, however late
// it comes. Otherwise it is used for no channel (unknownChannel). A reply
// when no answered channel frame is open belongs to the channel addressed
// last (a frame that needs no answer is answered after all).
//
// The replies that may answer an all-channel frame are held until a later
// answer closes the frame (the link sends "[*]" right behind it). They are
// its named channels' in turn only where they cannot be otherwise: exactly
// one for each channel it names, and no other channel frame open meanwhile.
// Otherwise none of them is used (unknownChannel, with the named channels).
// So whether the unit answers an all-channel frame or not, no answer to it
// is ever taken for a later frame.
//
// An answered channel or all-channel frame holds the next one back (gate:
// Hold), so that with answers on time one of them at most is open. When
// its answer has not come within answerWaitMs the unit may have left it
// unanswered (busy, a cable moved) or may send it late: the link asks a
// marker (gate: Resync), again every answerWaitMs while no answer comes,
// and holds those frames back meanwhile. A late answer that comes
// meanwhile is still the waiting channel's. The marker's answer tells that
// every frame sent before it has had its answer or never will: the open
// frames are done with, and they go out again (gate: Open, noted InStep).
//
// Identical answers of one kind cannot tell which of several open frames of
// that kind they answer, so an answer is taken for the oldest (a late
// answer to an earlier marker never ends a wait early), and the markers a
// silence left unanswered stay open until a later answer closes them. Two
// kinds of marker take turns for that: the unit poll "[*]" and the
// diagnostics request "[D]", whose answer to a marker is used for nothing
// else. A wait that ends asks a kind of which no frame is open, or else the
// kind the wait before did not ask. A wait's markers end once one is
// answered or a late answer comes, and either closes everything before the
// wait before; so only the markers of the last wait can be open in doubt,
// and the answer to the next wait's first marker is that marker's or a
// later one's: once the unit answers again, the link is back in step within
// a marker's round, however long and however often it was silent.
//
// Nothing here fails or logs: the link logs the changes that gate notes,
// the parser a reply used for no channel.

#include <QList>
#include <QtGlobal>

#include <deque>
#include <vector>

namespace unit {

class ReplyAttribution {
public:
    static constexpr qint16 unknownChannel = -2;
    // How long a channel frame's answer is awaited before the link asks a marker.
    static constexpr qint64 answerWaitMs = 1000;

    // The unit frames whose answers the order knows: the kinds of marker.
    enum class UnitFrame {
        Poll,        // "[*]"
        Diagnostics, // "[D]" or "[d]"
    };
    enum class Gate {
        Open,   // no answer of a channel is open: any frame may go out
        Hold,   // an answer is awaited: channel and all-channel frames wait, unit frames go
        Resync, // ask the marker now; channel and all-channel frames wait
    };
    enum class Change {
        None,
        WaitEnded, // the answer awaited did not come within answerWaitMs
        InStep,    // the unit answered after a wait ended: every channel is heard again
    };
    struct Decision {
        Gate gate = Gate::Open;
        Change change = Change::None;
        // WaitEnded: the channels whose answer did not come (a channel frame's
        // one, an all-channel frame's those it names).
        QList<qint16> channels;
        bool allChannels = false;           // WaitEnded: the frame was an all-channel frame
        UnitFrame marker = UnitFrame::Poll; // Resync, WaitEnded, InStep: the wait's marker
    };
    // A channel reply's owner: its channel or unknownChannel, and the
    // channels it may answer when it is used for none. held: it may answer
    // an all-channel frame and waits until that is closed (takeSettled).
    struct Owner {
        qint16 channel = unknownChannel;
        QList<qint16> possible;
        bool held = false;
    };

    // A frame for channel goes out now; answered: the unit answers it.
    void channelFrameSent(qint16 channel, bool answered, qint64 now);
    // An answered all-channel frame goes out now; named: the channels that
    // answer it, in channel order.
    void allChannelFrameSent(const QList<qint16>& named, qint64 now);
    // A unit frame of a kind the order knows goes out now; marker: the link
    // asks it to get back in step.
    void unitFrameSent(UnitFrame kind, bool marker, qint64 now);
    // Whether the next channel frame may go out; asked once a poll tick.
    Decision gate(qint64 now);
    // A channel reply came.
    Owner takeChannelReply();
    // The unit's answer of kind came; true when it answers a marker alone
    // (no frame of the station's own of that kind is open).
    bool takeUnitReply(UnitFrame kind);
    // The owners of the held replies whose all-channel frames are closed
    // now, in the order the replies came.
    std::vector<Owner> takeSettled();
    // The port was opened afresh: nothing is open.
    void forget();

    qint16 lastAddressed() const { return m_lastAddressed; }

private:
    struct Sent {
        enum class Kind { Channel, AllChannels, Poll, Diagnostics };
        Kind kind = Kind::Channel;
        qint16 channel = -1;  // Channel
        QList<qint16> named;  // AllChannels: the channels that answer it, in order
        int held = 0;         // AllChannels: the replies held for it
        bool inDoubt = false; // AllChannels: a held reply may be another frame's
        bool marker = false;  // Poll, Diagnostics: asked by the link to get back in step
        bool awaitsReply() const { return kind == Kind::Channel || kind == Kind::AllChannels; }
    };
    static Sent::Kind kindOf(UnitFrame frame);

    bool anyOpen(Sent::Kind kind) const;
    bool replyAwaited() const;
    UnitFrame nextMarker() const;
    // Every frame in front of `end` is done with; held replies are settled.
    void closeBefore(std::deque<Sent>::iterator end);

    qint16 m_lastAddressed = 0;
    std::deque<Sent> m_open;              // frames whose answers may still come, oldest first
    std::vector<Owner> m_settled;         // owners of held replies, not yet taken
    qint64 m_awaitedSince = 0;            // when the newest answered channel or all-channel frame went out
    qint64 m_askedSince = 0;              // when the link last asked its marker after a wait ended
    bool m_waitEnded = false;             // a wait ended and the unit has not answered since
    UnitFrame m_marker = UnitFrame::Poll; // the marker of the last wait
};

} // namespace unit
