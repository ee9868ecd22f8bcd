#include "framework/NIPAddr.h"

#include <cstdio>

#include "framework/ThreadSafeBuffer.h"
#include "platform/HostAddresses.h"

namespace {

struct Range {
    const char* lower;
    const char* upper;
};

// The private ranges, inclusive, in the order they are tried.
constexpr Range kPrivateRanges[] = {
    {"10.0.0.0", "10.255.255.255"},
    {"172.16.0.0", "172.31.255.255"},
    {"192.168.0.0", "192.168.255.255"},
};

constexpr size_t kShortTextSize = 16;

uint32_t NetworkToHost(uint32_t address) {
    return (address & 0xFFu) << 24 | (address & 0xFF00u) << 8 | (address >> 8 & 0xFF00u) | address >> 24;
}

int DigitValue(char c, uint32_t base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value >= 0 && static_cast<uint32_t>(value) < base ? value : -1;
}

// One number of a dotted address; advances `text` past it. False when there
// is no digit or the number does not fit 32 bits.
bool ParseNumber(const char*& text, uint32_t& number) {
    uint32_t base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
        if (DigitValue(*text, base) < 0) return false;
    } else if (text[0] == '0') {
        base = 8;
    }
    if (DigitValue(*text, base) < 0) return false;
    uint64_t value = 0;
    for (int digit = DigitValue(*text, base); digit >= 0; digit = DigitValue(*++text, base)) {
        value = value * base + static_cast<uint32_t>(digit);
        if (value > 0xFFFFFFFFu) return false;
    }
    number = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

uint32_t NIPAddr::ParseText(const char* text) {
    if (text == nullptr) return kInvalidAddress;
    uint32_t parts[4] = {};
    int count = 0;
    while (true) {
        if (count == 4 || !ParseNumber(text, parts[count])) return kInvalidAddress;
        ++count;
        if (*text == '\0') break;
        if (*text != '.') return kInvalidAddress;
        ++text;
    }
    // The leading numbers are one byte each; the last one fills the rest.
    uint32_t hostOrder = 0;
    for (int i = 0; i < count - 1; ++i) {
        if (parts[i] > 0xFF) return kInvalidAddress;
        hostOrder |= parts[i] << (24 - 8 * i);
    }
    const uint32_t last = parts[count - 1];
    const int lastBits = 32 - 8 * (count - 1);
    if (lastBits < 32 && last >> lastBits != 0) return kInvalidAddress;
    hostOrder |= last;
    return NetworkToHost(hostOrder);
}

const char* NIPAddr::ToText(uint32_t address) {
    static ThreadSafeBuffer buffers;
    char* buffer = buffers.GetBuffer();
    std::snprintf(buffer, ThreadSafeBuffer::kBufferSize, "%s", ToShortText(address));
    return buffer;
}

const char* NIPAddr::ToShortText(uint32_t address) {
    thread_local char buffer[kShortTextSize];
    std::snprintf(buffer, sizeof buffer, "%u.%u.%u.%u", address & 0xFF, address >> 8 & 0xFF,
                  address >> 16 & 0xFF, address >> 24);
    return buffer;
}

bool NIPAddr::IsPrivate(uint32_t address) {
    const uint32_t value = NetworkToHost(address);
    for (const Range& range : kPrivateRanges) {
        const uint32_t lower = NetworkToHost(ParseText(range.lower));
        const uint32_t upper = NetworkToHost(ParseText(range.upper));
        if (lower <= value && value <= upper) return true;
    }
    return false;
}

uint32_t NIPAddr::GetLocalAddress(bool publicAddress) {
    return FindLocalAddress(platform::LocalHostIPv4Addresses(), publicAddress);
}

uint32_t NIPAddr::FindLocalAddress(const std::vector<uint32_t>& hostAddresses, bool publicAddress) {
    for (const uint32_t address : hostAddresses) {
        if (IsPrivate(address) != publicAddress) return address;
    }
    return 0;
}
