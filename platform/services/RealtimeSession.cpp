/*
 * Carries typed messages over one RealtimeConnection: send encodes, receive decodes and hands on
 * what is well formed, and takeEnding turns the link's end into a DisconnectCause. Call poll, then
 * receive, then takeEnding, because takeEnding discards frames not yet received. A cause noted
 * through noteDisconnecting is kept until the next open and is used if the link is then lost.
 */
#include "platform/services/RealtimeSession.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/RealtimeCodec.h"

namespace platform::services {

RealtimeSession::RealtimeSession(std::string serviceName, RealtimeTimeouts timeouts)
    : name(std::move(serviceName)), ownIo(std::make_unique<boost::asio::io_context>()), io(*ownIo), link(io, timeouts) {}

// ownIo stays null here, so whoever owns the shared context must poll it before calling poll.
RealtimeSession::RealtimeSession(std::string serviceName, RealtimeTimeouts timeouts, boost::asio::io_context& sharedIo)
    : name(std::move(serviceName)), io(sharedIo), link(io, timeouts) {}

RealtimeSession::~RealtimeSession() { link.close(false); }

void RealtimeSession::open(const RealtimeAddress& address) {
    noticedCause.reset();
    link.open(address);
}

void RealtimeSession::send(uint8_t code, std::vector<RealtimeValue> items) {
    link.send(RealtimeCodec::encode(RealtimeMessage{code, std::move(items)}));
}

void RealtimeSession::poll() {
    if (ownIo) {
        // A context that ran out of work counts as stopped, and its poll would return at once
        // without this.
        ownIo->restart();
        ownIo->poll();
    }
    link.update(RealtimeConnection::Clock::now());
}

void RealtimeSession::receive(const std::function<void(const RealtimeMessage&)>& handle) {
    for (const std::string& frame : link.takeFrames()) {
        std::string why;
        const auto message = RealtimeCodec::decode(frame, &why);
        if (!message) {
            engine::Log::error(name + ": dropped a malformed frame from the service: " + why);
            continue;
        }
        handle(*message);
    }
}

std::optional<DisconnectCause> RealtimeSession::takeEnding() {
    switch (link.takeEnding()) {
        case RealtimeConnection::Ending::None: break;
        case RealtimeConnection::Ending::ConnectFailed: return DisconnectCause::ExceptionOnConnect;
        // A cause the service announced beforehand wins here; a failed connect or a time-out does
        // not consult it.
        case RealtimeConnection::Ending::Lost: return noticedCause.value_or(DisconnectCause::Exception);
        case RealtimeConnection::Ending::TimedOut: return DisconnectCause::ClientTimeout;
    }
    return std::nullopt;
}

void RealtimeSession::noteDisconnecting(const RealtimeMessage& m) {
    // The shape is tested first, since items[0] is sure to exist and hold an Int only when it
    // matches.
    if (m.hasShape({RealtimeValue::Type::Int}) && isKnownDisconnectCause(*m.items[0].asInt()))
        noticedCause = static_cast<DisconnectCause>(*m.items[0].asInt());
    else
        noticedCause = DisconnectCause::DisconnectByServerReasonUnknown;
}

}  // namespace platform::services
