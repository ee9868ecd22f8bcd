/*
 * Builds the keys that resources are looked up by and compares them; the ordering and both
 * equality tests turn to the name only when the hashes agree.
 */
#include "resource/IdNameKey.h"

#include "platform/AsciiCase.h"

IdNameKey::IdNameKey(std::string_view text) {
    const size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);
    name.reserve(text.size());
    for (char c : text) name.push_back(platform::FoldAscii(c));
    hash = Hash(name);
}

uint32_t IdNameKey::Hash(std::string_view loweredName) {
    uint32_t h = 5381;
    for (char c : loweredName) {
        // Without the sign step, code page bytes would hash differently: 0xB0 counts as -80, not
        // 176. For "a", h becomes 5381 * 33 + 97 = 177670.
        const int32_t signedByte = static_cast<int8_t>(c);
        h = h * 33 + static_cast<uint32_t>(signedByte);
    }
    return h;
}

bool IdNameKeyLess::operator()(const IdNameKey& a, const IdNameKey& b) const {
    if (a.hash != b.hash) return a.hash < b.hash;
    // std::char_traits<char> compares bytes as unsigned char, as the order needs.
    return std::string_view(a.name) < std::string_view(b.name);
}

bool IdNameKeyEqual::operator()(const IdNameKey& a, const IdNameKey& b) const {
    return a.hash == b.hash && a.name == b.name;
}

bool IdNameKeyNotEqual::operator()(const IdNameKey& a, const IdNameKey& b) const {
    return !IdNameKeyEqual()(a, b);
}
