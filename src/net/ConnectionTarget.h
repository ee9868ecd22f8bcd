#pragma once

#include <cstdint>
#include <string>

// Where the connection goes next: the server's dotted address (at most 15
// characters), its port, and a host name (at most 128 characters) that is
// used in place of the address when it is not empty.
struct ConnectionTarget {
    static constexpr size_t kMaxAddressLength = 15;
    static constexpr size_t kMaxDomainLength = 128;

    std::string address;
    int32_t port = 0;
    std::string domain;
};
