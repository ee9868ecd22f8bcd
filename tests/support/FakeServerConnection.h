#pragma once

#include <cstdint>
#include <vector>

#include "platform/Services.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace testkit {

// The connection singleton for the length of a scope, connected to a fake
// peer; the singleton is destroyed afterwards. A manual clock is installed
// when no clock is.
class FakeServerConnection {
public:
    FakeServerConnection();
    ~FakeServerConnection();

    FakeServerConnection(const FakeServerConnection&) = delete;
    FakeServerConnection& operator=(const FakeServerConnection&) = delete;

    FakePeer& Peer() { return *m_factory.LastPeer(); }
    // What the peer received: one packet per Send while the socket takes
    // everything and no send is held.
    const std::vector<std::vector<uint8_t>>& SentPackets() { return Peer().writes; }

private:
    FakeSocketFactory m_factory;
    ManualClock m_clock;
    ScopedServices m_services;
};

}  // namespace testkit
