#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The IPv4 addresses of this machine's host name, in network byte order, as
// the resolver lists them; empty when the name cannot be resolved.
std::vector<uint32_t> LocalHostIPv4Addresses();

}  // namespace platform
