#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// An IPv4 address in network byte order: the first number of the dotted
// text is the lowest byte.
class NIPAddr {
public:
    // What text that is not an address converts to (all bits set).
    static constexpr uint32_t kInvalidAddress = 0xFFFFFFFF;

    NIPAddr() = default;
    explicit NIPAddr(uint32_t address) : m_address(address) {}
    explicit NIPAddr(const char* text) { SetText(text); }
    virtual ~NIPAddr() = default;

    NIPAddr(const NIPAddr&) = default;
    NIPAddr& operator=(const NIPAddr&) = default;

    // Takes the address of a dotted text; text that is not an address gives
    // kInvalidAddress.
    void SetText(const char* text) { m_address = ParseText(text); }
    uint32_t GetAddress() const { return m_address; }

    // The classic dotted forms: one to four numbers separated by '.', each
    // decimal, octal (leading 0) or hexadecimal (leading 0x); the last
    // number fills the remaining bytes ("10.1" is 10.0.0.1). Anything else,
    // including a null text, an empty number, a number too large for its
    // bytes and trailing characters, gives kInvalidAddress.
    static uint32_t ParseText(const char* text);

    // The dotted text of an address, in a buffer of the calling thread
    // (2048 bytes) that stays valid until the same thread calls again.
    static const char* ToText(uint32_t address);
    // The same text in a 16-byte buffer of the calling thread.
    static const char* ToShortText(uint32_t address);

    // True when the address lies in 10/8, 172.16/12 or 192.168/16.
    static bool IsPrivate(uint32_t address);

    // The first address of this machine's host name that is public
    // (`publicAddress` true) or private (false); 0 when the name cannot be
    // read or resolved, or when no address matches.
    static uint32_t GetLocalAddress(bool publicAddress);
    // The choice GetLocalAddress makes among the host's addresses, in order.
    static uint32_t FindLocalAddress(const std::vector<uint32_t>& hostAddresses, bool publicAddress);

private:
    uint32_t m_address = 0;
};
