/*
 * Installs fake services, then creates and connects the connection singleton on top of them.
 */
#include "support/FakeServerConnection.h"

#include "net/CMorConnection.h"

namespace testkit {

namespace {

platform::Services ServicesFor(platform::Clock* clock, platform::SocketFactory* sockets) {
    const platform::Services& current = platform::GetServices();
    platform::Services services;
    if (current.clock == nullptr) services.clock = clock;
    services.sockets = sockets;
    services.codePage = current.codePage;
    return services;
}

}  // namespace

// m_services is declared last, so the clock and factory it points to are already built.
FakeServerConnection::FakeServerConnection() : m_services(ServicesFor(&m_clock, &m_factory)) {
    CMorConnection::CreateInstance();
    // The factory has no queued answer, so the connect succeeds at once.
    CMorConnection::GetInstance()->Connect({"127.0.0.1", 6900, ""});
}

// This body runs before the members are destroyed, so the connection goes while its fake services
// still exist.
FakeServerConnection::~FakeServerConnection() { CMorConnection::DestroyInstance(); }

}  // namespace testkit
