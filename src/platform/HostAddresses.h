#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The IPv4 addresses of this machine's host name, in network byte order, as
// the resolver lists them; empty when the name cannot be resolved.
std::vector<uint32_t> LocalHostIPv4Addresses();

// One TCP address of a host, ready for socket() and connect().
struct ResolvedAddress {
    int family = 0;
    int socketType = 0;
    int protocol = 0;
    sockaddr_storage address{};
    socklen_t length = 0;
};

// Looks up the TCP addresses of host:port; empty when the host does not
// resolve. It may wait on the network for a long time.
using HostResolver = std::function<std::vector<ResolvedAddress>(const std::string& host, uint16_t port)>;

// The system's resolver (getaddrinfo).
std::vector<ResolvedAddress> ResolveHost(const std::string& host, uint16_t port);
// The addresses of a host written as a dotted IPv4 or an IPv6 address, found
// without asking the network; empty for a host name.
std::vector<ResolvedAddress> ResolveNumericHost(const std::string& host, uint16_t port);

}  // namespace platform
