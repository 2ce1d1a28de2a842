#include "unit/UnitPort.h"

#include "config/Log.h"
#include "platform/Clock.h"
#include "unit/CommandFrames.h"
#include "unit/SimUnitPort.h"

#include <algorithm>

namespace unit {

using platform::Clock;

UnitPort::UnitPort(UsbDevice::FailureReport report, QObject* parent)
    : QObject(parent), m_device(true, std::move(report))
{
    m_pollTimer.setInterval(150);
    m_pollTimer.setEnabled(false);
    connect(&m_pollTimer, &platform::Timer::timeout, this, &UnitPort::onPollTimer);
    connect(&m_delayTimer, &platform::Timer::timeout, this, &UnitPort::onDelayTimer);
}

UnitPort::~UnitPort()
{
    m_pollTimer.setEnabled(false);
    m_delayTimer.setEnabled(false);
}

SimUnitPort* UnitPort::simulatedUnit()
{
    if (!m_simUnit) {
        m_simUnit = SimUnitPort::create(this);
        connect(m_simUnit, &SimUnitPort::dataReady, this, &UnitPort::onSimulatedReply);
    }
    return m_simUnit;
}

// ---- the device ----

qint32 UnitPort::findDevice(const QString& description)
{
    return m_device.findDevice(description);
}

UnitPort::OpenFailure UnitPort::openDevice(qint32 index)
{
    m_device.openByIndex(index);
    if (m_device.lastStatus() != platform::FT_OK)
        return OpenFailure::Open;
    if (m_device.queryQueueStatus() != platform::FT_OK)
        return OpenFailure::QueueStatus;
    OpenFailure failure = OpenFailure::None;
    if (m_device.setLatencyTimer(16) != platform::FT_OK)
        failure = OpenFailure::Latency;
    else if (m_device.setBaudRate(19200) != platform::FT_OK)
        failure = OpenFailure::BaudRate;
    else if (m_device.setBitMode(0, 0) != platform::FT_OK)
        failure = OpenFailure::BitMode;
    if (failure != OpenFailure::None) {
        // A converter that could not be set up is let go of again: the
        // unit is not connected, and the next open must be able to take it.
        m_device.closeQuietly();
        return failure;
    }
    m_open = true;
    return OpenFailure::None;
}

platform::FtStatus UnitPort::closeDevice()
{
    return m_device.closeDevice();
}

// ---- sending ----

void UnitPort::enqueue(const QString& frame)
{
    m_sendQueue.push_back(frame);
}

void UnitPort::sendNow(const QString& frame)
{
    transmit(frame, false);
}

void UnitPort::transmit(const QString& frame, bool marker)
{
    emit frameAddressed(frame, !m_simulated, marker);
    if (m_simulated) {
        emit frameSent(frame);
        simulatorExchange(frame, false);
        return;
    }
    writeFrame(frame);
    // A write that failed may have closed the port: nothing follows it then.
    if (m_open && asksAllChannels(frame))
        transmit(QString::fromLatin1(UnitCommandFrames::kUnitPoll), false);
}

void UnitPort::writeFrame(const QString& frame)
{
    m_txBuffer += frame.toLatin1();
    writeTransmitBuffer(static_cast<qint32>(m_txBuffer.size()));
    emit frameSent(frame);
}

void UnitPort::writeTransmitBuffer(qint32 count)
{
    // The bytes leave the buffer before the write, so that a failure (and a
    // reconnection started by its report) never finds them in front of the
    // next frame.
    QByteArray out = m_txBuffer.left(count);
    m_txBuffer.remove(0, out.size());
    while (!out.isEmpty()) {
        const qint32 written = m_device.writeDevice(out, static_cast<qint32>(out.size()));
        if (m_device.transferStatus() != platform::FT_OK)
            return; // reported by the device layer; the unsent bytes are dropped
        if (written <= 0) {
            config::writeLog("Write_USB_Device_Buffer " + QString::number(out.size()) + ", 0 - "
                             + QString::number(out.size()) + " characters dropped");
            return;
        }
        out.remove(0, written);
    }
}

QString UnitPort::simulatorExchange(const QString& frame, bool wantReply)
{
    SimUnitPort* sim = simulatedUnit();
    if (wantReply)
        return sim->rxData(frame, true);
    sim->rxData(frame, false);
    return QString();
}

QString UnitPort::exchange(const QString& frame, qint32 delay, bool inTurn)
{
    const bool polling = m_pollTimer.isEnabled();
    m_pollTimer.setEnabled(false);
    QString reply;
    if (m_simulated) {
        emit frameSent(frame);
        waitMilliseconds(delay, false);
        reply = simulatorExchange(frame, true);
    } else {
        // The reply is read here, within the delay, and not awaited by the
        // cycle; one the caller parses comes in turn with the others.
        if (inTurn)
            emit frameAddressed(frame, true, false);
        writeFrame(frame);
        waitMilliseconds(delay, false);
        if (queryWaitingBytes())
            reply = m_device.readWaitingText();
    }
    m_pollTimer.setEnabled(polling);
    return reply;
}

// ---- receiving ----

void UnitPort::onSimulatedReply(const QString& data, qint16 channel)
{
    // A late answer (the channel map) to a link closed meanwhile is not read,
    // as a closed port reads nothing.
    if (!m_open || !m_simulated)
        return;
    if (channel >= 0 && channel < channelCount)
        emit simulatedReplyFor(channel);
    // An empty reply has nothing to parse.
    if (!data.isEmpty())
        emit textReceived(data);
}

bool UnitPort::queryWaitingBytes()
{
    return m_device.queryQueueStatus() == platform::FT_OK;
}

void UnitPort::readWaiting()
{
    // The bytes waiting, as the last queue-status call reported them.
    emit bytesReceived(m_device.takeWaitingBytes());
}

// ---- poll cycle ----

namespace {

bool anyFrame(const QString& text, bool (*test)(const UnitCommandFrames::FrameAddress&))
{
    const QStringList frames = UnitCommandFrames::framesOf(text);
    return std::any_of(frames.begin(), frames.end(),
                       [test](const QString& frame) { return test(UnitCommandFrames::addressOf(frame)); });
}

} // namespace

bool UnitPort::awaitsItsTurn(const QString& text)
{
    return anyFrame(text, [](const UnitCommandFrames::FrameAddress& a) { return a.awaitsReply(); });
}

bool UnitPort::asksAllChannels(const QString& text)
{
    return anyFrame(text, [](const UnitCommandFrames::FrameAddress& a) {
        return a.awaitsReply() && a.kind == UnitCommandFrames::FrameAddress::Kind::AllChannels;
    });
}

void UnitPort::onPollTimer()
{
    if (!m_open)
        return;
    // A wait or a message box inside this tick (in an event handler, or in
    // a reconnection after a port failure) runs the message loop, and the
    // ticks that fall due meanwhile poll and read as usual: the wait may be
    // waiting for just that reply. Once one has run it has taken this
    // tick's place, and this tick touches the port no more.
    const quint64 tick = ++m_pollTicks;
    const auto superseded = [this, tick] { return !m_open || m_pollTicks != tick; };
    if (!m_simulated && queryWaitingBytes() && !superseded() && m_device.bytesWaiting() > 0)
        readWaiting();
    if (superseded())
        return;
    const ReplyAttribution::Decision decision = channelGate();
    const ReplyAttribution::Gate gate = decision.gate;
    if (gate == ReplyAttribution::Gate::Resync) {
        sendMarker(decision.marker);
        return;
    }
    // While a wait lasts its markers ask the unit: a "[*]" queued meanwhile
    // would only stand in front of them.
    if (decision.waiting)
        std::erase(m_sendQueue, QString::fromLatin1(UnitCommandFrames::kUnitPoll));
    if (!m_sendQueue.empty()) {
        const QString frame = m_sendQueue.front();
        if (gate == ReplyAttribution::Gate::Hold && awaitsItsTurn(frame))
            return;
        // An all-channel frame behind an open "[*]": a channel's reply first
        // closes it, so that the "[*]" behind the frame closes the frame.
        // Once: "[*]" asked meanwhile (a wait's markers) are answered in turn.
        if (decision.unitPollOpen && !m_pollingInhibited && !m_frontProbed && asksAllChannels(frame)) {
            if (const std::optional<qint16> channel = nextPresentChannel()) {
                m_frontProbed = true;
                m_pollCursor = *channel;
                sendNow(UnitCommandFrames::channelFrame(QStringLiteral("(?)"), *channel));
                return;
            }
        }
        m_frontProbed = false;
        m_sendQueue.pop_front();
        sendNow(frame);
    } else if (!m_pollingInhibited && m_testRunning && gate == ReplyAttribution::Gate::Open) {
        pollChannels();
    }
}

void UnitPort::sendMarker(const ReplyAttribution::Marker& marker)
{
    if (marker.kind == ReplyAttribution::Marker::Kind::ChannelPoll) {
        // A channel the unit does not have never answers: a present one's
        // reply closes as much, though it is then used for no channel.
        std::optional<qint16> channel = marker.channel;
        if (!m_channelPresent || !m_channelPresent(marker.channel))
            channel = nextPresentChannel();
        if (channel) {
            transmit(UnitCommandFrames::channelFrame(QStringLiteral("(?)"), *channel), true);
            return;
        }
    }
    transmit(QString::fromLatin1(UnitCommandFrames::kUnitPoll), true);
}

std::optional<qint16> UnitPort::nextPresentChannel() const
{
    const auto present = [this](int c) { return m_channelPresent && m_channelPresent(c); };
    const int from = m_pollCursor + 1;
    for (int c = from; c < channelCount; ++c)
        if (present(c))
            return static_cast<qint16>(c);
    for (int c = 0; c < from && c < channelCount; ++c)
        if (present(c))
            return static_cast<qint16>(c);
    return std::nullopt;
}

void UnitPort::pollChannels()
{
    if (m_pollCursor + 1 >= channelCount) {
        m_pollCursor = -1;
        enqueue(QString::fromLatin1(UnitCommandFrames::kUnitPoll));
        return;
    }
    if (const std::optional<qint16> found = nextPresentChannel()) {
        // The cursor moves first: a failed write may reconnect, and the ticks
        // during that carry on from here.
        m_pollCursor = *found;
        sendNow(UnitCommandFrames::channelFrame(QStringLiteral("(?)"), m_pollCursor));
    } else {
        ++m_pollCursor;
    }
}

// ---- waits ----

void UnitPort::onDelayTimer()
{
    m_delayElapsed = true;
}

void UnitPort::waitMilliseconds(qint32 ms, bool suspendPolling)
{
    m_delayElapsed = false;
    ++m_waitDepth;
    m_delayTimer.setEnabled(false);
    m_delayTimer.setInterval(ms);
    m_delayTimer.setEnabled(true);
    const qint64 start = platform::Clock::tickCount();
    const bool polling = m_pollTimer.isEnabled();
    if (suspendPolling)
        m_pollTimer.setEnabled(false);

    const auto over = [this] { return m_delayElapsed || !m_delayTimer.isEnabled(); };
    while (!over()) {
        platform::Clock::waitUntil(over, qMax<qint32>(ms, 0));
        // Ends the wait even when the timer's tick is not delivered.
        if (!over() && (ms <= 0 || platform::Clock::tickCount() - start >= ms))
            m_delayElapsed = true;
    }

    const qint64 end = platform::Clock::tickCount();
    if (suspendPolling)
        m_pollTimer.setEnabled(polling);
    // A wait that ended too early (not through a nested wait) waits once more.
    if (m_waitDepth == 1 && end - start <= ms / 2)
        waitMilliseconds(ms, true);
    m_delayElapsed = false;
    m_waitDepth = 0;
    m_delayTimer.setEnabled(false);
}

void UnitPort::pause750ms()
{
    platform::Clock::sleep(750);
}

} // namespace unit
