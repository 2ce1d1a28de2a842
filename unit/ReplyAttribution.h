#pragma once
// Which channel a channel reply belongs to, and when the link may send the
// next channel frame. Channel replies carry no channel number; what tells
// them apart is the order: the unit answers the frames in the order it
// receives them on its one line. What every unit surely does, and all that
// this builds on: it answers every channel frame but the cancel "(X)" with
// one channel reply (UnitCommandFrames::channelFrameAnswered), and the unit
// poll "[*]" with "[*]". It may leave any answer out, or send it late. What
// it answers an all-channel frame "[A...]" is not known: once for each
// channel it names, in channel order, an acknowledgement "[*]", or nothing
// (an acknowledgement, where one comes, being the frame's last answer).
// Whether and when it answers the diagnostics request "[D]" or "[d]", or any
// other unit frame, nothing here depends on.
//
// The frames sent whose answers may still come are kept in the order they
// went out. An answer comes from the oldest open frame that can give its
// kind, or from a later one; so every frame in front of that one is done
// with, and that one too, but for an all-channel frame that gives a channel
// reply (more may follow). An answer that no open frame can give closes
// nothing.
//
// A channel reply is taken for a channel only where every channel and
// all-channel frame still open is that channel's: it cannot then be
// another's, however late it comes. Otherwise it is used for no channel
// (unknownChannel, with the channels it may answer), and so is a reply that
// no open frame awaits (the simulated unit says whose each of its replies
// is, and is taken at its word).
//
// The replies that may answer an all-channel frame are held until the frame
// is closed (the link sends "[*]" right behind it). They are its named
// channels' in turn only where they cannot be otherwise: exactly one for
// each channel it names, no other channel frame open meanwhile, and no
// channel named that is outside the channel map. Otherwise none of them is
// used. So whatever the unit answers an all-channel frame, no answer to it
// is ever taken for a later frame.
//
// An answered channel or all-channel frame holds the next one back (gate:
// Hold), so that with answers on time one of them at most is open. An
// answered all-channel frame also waits while a "[*]" is open
// (unitPollOpen): the answer to the "[*]" behind it could be taken for that
// one, leaving the frame open (a "[*]" whose answer was taken for an
// all-channel frame's acknowledgement may never be answered); the link polls
// a channel first, once, whose reply closes every "[*]" sent before it.
//
// When the answer awaited has not come within answerWaitMs, the unit may
// have left it out (busy, a cable moved) or may send it late: the link asks
// a marker (gate: Resync), again every answerWaitMs while no answer comes,
// and holds the channel frames back meanwhile; a late answer that comes
// meanwhile is still the waiting channel's. Identical answers cannot tell
// which of several open frames of one kind they answer, so the markers that
// a silence left unanswered stay open until an answer of another kind
// closes them. So a wait asks one of two kinds, each answered by every
// unit: the unit poll "[*]" where no "[*]" is open in front of the frames
// awaited, so that its answer closes them; otherwise the poll "(?)" of the
// channel awaited, whose reply is that channel's whichever of its frames it
// answers, and closes every "[*]" in front of them (the next marker is then
// asked at once). Once the unit answers again, the link is back in step
// (gate: Open, noted InStep) within two markers' round trips, however long
// and however often it was silent (an all-channel frame that went out
// behind an open "[*]", no channel polled first, takes a round more for each
// such "[*]"). While a wait lasts, the "[*]" queued by others are not sent
// (waiting): the markers ask the unit in their place.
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
    // What the link asks to get back in step, and what brought it back.
    struct Marker {
        enum class Kind {
            UnitPoll,    // "[*]"
            ChannelPoll, // "(?)" to channel
        };
        Kind kind = Kind::UnitPoll;
        qint16 channel = -1;
    };
    struct Decision {
        Gate gate = Gate::Open;
        Change change = Change::None;
        // WaitEnded: the channels whose answer did not come (a channel frame's
        // one, an all-channel frame's those it names).
        QList<qint16> channels;
        bool allChannels = false; // WaitEnded: the frame was an all-channel frame
        // Resync, WaitEnded: the marker to ask; InStep: the answer that closed the wait.
        Marker marker;
        bool waiting = false;      // a wait has ended, the unit not heard since: the "[*]" of others are not sent
        bool unitPollOpen = false; // Open: a "[*]" is open, so an answered all-channel frame waits
    };
    // A channel reply's owner: its channel or unknownChannel, and the
    // channels it may answer when it is used for none. held: it may answer
    // an all-channel frame and waits until that is closed (takeSettled).
    struct Owner {
        qint16 channel = unknownChannel;
        QList<qint16> possible;
        bool held = false;
    };

    // A frame for channel goes out on the line now; answered: the unit
    // answers it; marker: the link asks it to get back in step.
    void channelFrameSent(qint16 channel, bool answered, bool marker, qint64 now);
    // An answered all-channel frame goes out on the line now; named: the
    // channels that answer it, in channel order; othersNamed: it also names
    // channels outside the channel map, which may answer it too.
    void allChannelFrameSent(const QList<qint16>& named, qint64 now, const QList<qint16>& othersNamed = {});
    // The unit poll "[*]" goes out on the line now; marker: the link asks it
    // to get back in step.
    void unitPollSent(bool marker, qint64 now);
    // A frame for channel goes to the simulated unit, which says whose its
    // replies are (replyOfSimulatedUnit).
    void simulatedFrameSent(qint16 channel);
    // The simulated unit's next reply is channel's.
    void replyOfSimulatedUnit(qint16 channel);
    // Whether the next channel frame may go out; asked once a poll tick.
    Decision gate(qint64 now);
    // A channel reply came.
    Owner takeChannelReply();
    // The unit's "[*]" came.
    void takeUnitPollReply();
    // The owners of the held replies whose all-channel frames are closed
    // now, in the order the replies came.
    std::vector<Owner> takeSettled();
    // The port was opened afresh: nothing is open.
    void forget();

    qint16 lastAddressed() const { return m_lastAddressed; }

private:
    struct Sent {
        enum class Kind { Channel, AllChannels, UnitPoll };
        Kind kind = Kind::Channel;
        qint16 channel = -1;  // Channel
        QList<qint16> named;  // AllChannels: the channels that answer it, in order
        QList<qint16> others; // AllChannels: the channels outside the map it names
        int held = 0;         // AllChannels: the replies held for it
        bool inDoubt = false; // AllChannels: a held reply may be another frame's or another channel's
        bool awaitsReply() const { return kind != Kind::UnitPoll; }
        // "[*]", or the acknowledgement of an all-channel frame.
        bool givesUnitPoll() const { return kind != Kind::Channel; }
    };

    bool replyAwaited() const;
    Marker nextMarker() const;
    // Every frame in front of `end` is done with; held replies are settled.
    void closeBefore(std::deque<Sent>::iterator end);

    qint16 m_lastAddressed = 0;
    bool m_simulated = false;     // the frames go to the simulated unit
    std::deque<Sent> m_open;      // frames whose answers may still come, oldest first
    std::vector<Owner> m_settled; // owners of held replies, not yet taken
    qint64 m_awaitedSince = 0;    // when the newest answered channel or all-channel frame went out
    qint64 m_askedSince = 0;      // when the link last asked a marker after a wait ended
    bool m_waitEnded = false;     // a wait ended and the unit has not answered since
    bool m_askNow = false;        // a channel reply came in the wait: the next marker need not wait
    Marker m_heard;               // the last answer that closed a frame
};

} // namespace unit
