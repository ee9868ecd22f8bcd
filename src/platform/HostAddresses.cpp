/*
 * Wraps getaddrinfo for two uses: finding the stream addresses of a host and port, and listing the
 * IPv4 addresses of this machine. Both copy what they need out of the resolver's list before
 * freeing it, and both answer any failure with an empty vector.
 */
#include "platform/HostAddresses.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace platform {

namespace {

// The buffer is one byte larger and zeroed, so a name cut at this length is still terminated.
constexpr size_t kHostNameSize = 255;

std::vector<ResolvedAddress> Resolve(const std::string& host, uint16_t port, int flags) {
    if (host.empty()) return {};
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The port is passed as digits, so no service name is looked up. AI_NUMERICHOST, when added,
    // makes a host name fail instead of being resolved.
    hints.ai_flags = AI_NUMERICSERV | flags;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return {};
    std::vector<ResolvedAddress> addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        // Skips entries without an address or too long for the copy below.
        if (entry->ai_addr == nullptr || entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
        ResolvedAddress address;
        address.family = entry->ai_family;
        address.socketType = entry->ai_socktype;
        address.protocol = entry->ai_protocol;
        std::memcpy(&address.address, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        addresses.push_back(address);
    }
    freeaddrinfo(found);
    return addresses;
}

}  // namespace

std::vector<ResolvedAddress> ResolveHost(const std::string& host, uint16_t port) {
    return Resolve(host, port, 0);
}

std::vector<ResolvedAddress> ResolveNumericHost(const std::string& host, uint16_t port) {
    return Resolve(host, port, AI_NUMERICHOST);
}

std::vector<uint32_t> LocalHostIPv4Addresses() {
    char hostName[kHostNameSize + 1] = {};
    if (gethostname(hostName, kHostNameSize) != 0) return {};

    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostName, nullptr, &hints, &found) != 0) return {};
    std::vector<uint32_t> addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
        sockaddr_in ipv4{};
        const size_t size = entry->ai_addrlen < sizeof ipv4 ? entry->ai_addrlen : sizeof ipv4;
        std::memcpy(&ipv4, entry->ai_addr, size);
        // Stored as it stands, in network byte order.
        addresses.push_back(ipv4.sin_addr.s_addr);
    }
    freeaddrinfo(found);
    return addresses;
}

}  // namespace platform
