#pragma once
// Which channel a channel reply belongs to. Channel replies carry no channel
// number, so a reply belongs to the channel whose frame it answers.
//
// A poll "(?)" and a repeat request "(L)" are always answered. While such an
// answer is awaited the poll cycle sends no other channel frame (it asks
// awaitsAnswer before each one), so a reply that comes meanwhile is that
// channel's, however late it comes. A reply to any other channel frame
// belongs to the channel addressed last.
//
// The wait ends at a bound: a unit that never answers must not stop the
// cycle. Its answer may still come. Until an answered frame goes to another
// channel, a reply that comes is that late answer and belongs to its
// channel. After one has gone out, a reply that comes cannot be told apart
// (the late answer, or the new channel's with the late one lost): it belongs
// to no channel (unknownChannel), one such reply for each answer still owed.
// The wait for the new answer, should it then end at its bound, owes nothing
// more, since a reply used for no channel may have been that answer; so one
// lost answer costs at most one more reply, never a run of them.
//
// Nothing here fails or logs: the link logs an ended wait, the parser a
// reply of unknownChannel.

#include <QtGlobal>

namespace unit {

class ReplyAttribution {
public:
    static constexpr qint16 unknownChannel = -2;
    // How long the cycle waits for an answer before it goes on.
    static constexpr qint64 answerWaitMs = 1000;

    enum class Wait {
        None,     // no answer is awaited: the next channel frame may go out
        Awaiting, // an answer is awaited: the next channel frame waits
        Ended,    // the wait has just reached its bound: the frame may go out
    };

    // A frame for channel goes out now; answered: the unit answers it.
    void addressed(qint16 channel, bool answered, qint64 now);
    // Whether the next channel frame waits. Ended is returned once, when the
    // bound is reached; endedChannel then names the channel whose wait ended.
    Wait awaitsAnswer(qint64 now);
    // A channel reply came: the channel it belongs to, or unknownChannel.
    qint16 takeReply();
    // The port was opened afresh: nothing is awaited or owed.
    void forget();

    qint16 lastAddressed() const { return m_lastAddressed; }
    qint16 endedChannel() const { return m_ended; }

private:
    qint16 m_lastAddressed = 0;
    qint16 m_awaited = -1;      // channel whose answer is awaited, -1: none
    qint64 m_awaitedSince = 0;  // when its frame went out
    qint16 m_ended = -1;        // channel of the last wait that reached its bound
    int m_owed = 0;             // answers whose wait ended and that may still come
    bool m_owesNothing = false; // a reply used for no channel may have been the awaited answer
};

} // namespace unit
