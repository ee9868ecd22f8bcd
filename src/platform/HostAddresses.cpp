#include "platform/HostAddresses.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace platform {

namespace {
constexpr size_t kHostNameSize = 255;
}  // namespace

std::vector<uint32_t> LocalHostIPv4Addresses() {
    char hostName[kHostNameSize + 1] = {};
    if (gethostname(hostName, kHostNameSize) != 0) return {};

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostName, nullptr, &hints, &found) != 0) return {};
    std::vector<uint32_t> addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
        sockaddr_in ipv4{};
        const size_t size = entry->ai_addrlen < sizeof ipv4 ? entry->ai_addrlen : sizeof ipv4;
        std::memcpy(&ipv4, entry->ai_addr, size);
        addresses.push_back(ipv4.sin_addr.s_addr);
    }
    freeaddrinfo(found);
    return addresses;
}

}  // namespace platform
