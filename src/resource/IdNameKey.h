#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The key by which archive entries and cached resources are found: the name
// lowered (only 'A'-'Z' change, so code page 949 bytes stay as they are) and
// a djb2 hash of the lowered name. Keys order by hash first, so a lookup
// compares mostly integers.
//
// A key holds the whole name, however long; archive tables only ever hold
// names of up to kMaxEntryNameLength bytes, so a longer lookup name finds
// nothing there.
struct IdNameKey {
    IdNameKey() = default;
    // The name ends at its first zero byte, if any.
    explicit IdNameKey(std::string_view name);

    // The djb2 hash over an already lowered name: h = 5381, then for every
    // byte h = h * 33 + byte, the byte taken as a signed 8-bit value, modulo 2^32.
    static uint32_t Hash(std::string_view loweredName);

    uint32_t hash = 5381;  // the hash of the empty name
    std::string name;      // lowered, without a terminating zero
};

// The longest name an archive table entry may hold (it is stored with its
// terminating zero in 252 bytes).
inline constexpr size_t kMaxEntryNameLength = 251;

// a before b: the smaller hash (unsigned) first; with equal hashes, by the
// names' bytes compared as unsigned values.
struct IdNameKeyLess {
    bool operator()(const IdNameKey& a, const IdNameKey& b) const;
};

// Equal when hash and name are equal.
struct IdNameKeyEqual {
    bool operator()(const IdNameKey& a, const IdNameKey& b) const;
};

struct IdNameKeyNotEqual {
    bool operator()(const IdNameKey& a, const IdNameKey& b) const;
};
