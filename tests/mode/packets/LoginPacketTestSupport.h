#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"

namespace logintest {

using Bytes = std::vector<uint8_t>;

// Hex digits, spaces between groups allowed: "6400 78563412".
inline Bytes Hex(std::string_view text) {
    Bytes bytes;
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// `text` in a field of `size` bytes, zero-padded (cut when longer).
inline Bytes Field(std::string_view text, size_t size) {
    Bytes bytes(size, 0);
    for (size_t i = 0; i < size && i < text.size(); ++i) bytes[i] = static_cast<uint8_t>(text[i]);
    return bytes;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

inline Bytes Prefix(const Bytes& bytes, size_t length) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

// Every prefix shorter than the whole packet (each field boundary among
// them) is refused; the whole packet is accepted.
template <typename Parse>
void ExpectOnlyWholePacketAccepted(const Bytes& packet, Parse parse) {
    for (size_t length = 0; length < packet.size(); ++length) {
        const Bytes cut = Prefix(packet, length);
        EXPECT_FALSE(parse(cut.empty() ? nullptr : cut.data(), cut.size()).has_value())
            << "cut at " << length;
    }
    EXPECT_TRUE(parse(packet.data(), packet.size()).has_value());
}

// A message table in which message i reads "m<i>", removed after the test.
class MessageTableTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        std::string file;
        for (int32_t id = 0; id < kMsgStringCount; ++id) file += "m" + std::to_string(id) + "#\r\n";
        WriteDataFile("msgStringTable.txt", file);
        LoadMsgStringTable();
    }
    void TearDown() override {
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }
};

}  // namespace logintest
