#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resource/IdNameKey.h"

// Writes resource archives that CKPak reads: table layout 1 (versions
// 0x100-0x103) or layout 2 (versions 0x200-0x2FF), each entry stored or
// zlib-packed and optionally scrambled, as its flags say.
//
// In layout 1 the reader adds a scrambling bit to every entry by the name's
// extension (CKPak::GetExtensionFlag); the writer scrambles the entry the
// same way and stores the flags as given. Scrambled entries are padded with
// zeros to whole 8-byte blocks. Entries are written in the order added.
class CKPakWriter {
public:
    explicit CKPakWriter(uint32_t version);

    // True for the versions the writer can produce.
    static bool IsWritableVersion(uint32_t version);

    // Adds an entry. The name (code page bytes, '\' between folders) must be
    // 1 to 251 bytes without zero bytes and differ from every name added
    // before in more than the case of 'A'-'Z'; flags are a combination of
    // kPakFlagCompressed, kPakFlagMixed and kPakFlagHeader. False, with
    // GetError() telling why, when the entry is refused.
    bool AddEntry(std::string_view name, std::span<const uint8_t> content, uint8_t flags);

    // The archive's bytes, or nothing (GetError() tells why) when the version
    // cannot be written or the archive would outgrow 32-bit offsets.
    std::optional<std::vector<uint8_t>> Build();

    const std::string& GetError() const { return m_error; }

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> content;
        uint8_t flags = 0;
    };
    // An entry as placed in the data area.
    struct Placed {
        uint32_t compressedSize = 0;
        uint32_t storedSize = 0;
        uint32_t realSize = 0;
        uint32_t offset = 0;
    };

    bool PlaceEntry(const Entry& entry, std::vector<uint8_t>& archive, Placed& placed);
    std::vector<uint8_t> LayoutOneTable(const std::vector<Placed>& placed) const;
    std::optional<std::vector<uint8_t>> LayoutTwoTable(const std::vector<Placed>& placed);
    bool Fail(std::string message);

    uint32_t m_version;
    std::vector<Entry> m_entries;
    // The key of every name added, with the index of its entry.
    std::map<IdNameKey, size_t, IdNameKeyLess> m_entryByKey;
    std::string m_error;
};
