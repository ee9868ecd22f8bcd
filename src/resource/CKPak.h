#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sync.h"
#include "resource/IdNameKey.h"

class CMemFile;

// Archive file layout, shared by the reader and the writer. Numbers are
// little-endian.
//
// Header (46 bytes): 16 bytes of magic, 14 unused bytes, the table position
// counted from the end of the header, count bases A and B (the entry count is
// B - A - 7) and the version, whose high byte selects the table layout.
inline constexpr uint32_t kPakHeaderSize = 46;
inline constexpr std::array<uint8_t, 16> kPakMagic = {'Z', 'o', 'v', 'o', 'v', 'u', ' ', 'd',
                                                      'e', ' ', 'Z', 'a', 'v', 'i', 'z', 0};
inline constexpr uint32_t kPakTablePositionOffset = 30;
inline constexpr uint32_t kPakCountBaseAOffset = 34;
inline constexpr uint32_t kPakCountBaseBOffset = 38;
inline constexpr uint32_t kPakVersionOffset = 42;
inline constexpr uint32_t kPakCountBias = 7;

inline constexpr uint32_t kPakLayoutMask = 0xFF00;
inline constexpr uint32_t kPakLayoutOne = 0x100;
inline constexpr uint32_t kPakLayoutTwo = 0x200;
// Layout 1: 0x100 stores nibble-swapped names, 0x101-0x103 scrambled names.
inline constexpr uint32_t kPakLastLayoutOneVersion = 0x103;

// Both layouts end a record with: two size words, the real size, the flags
// byte and the offset (17 bytes). Layout 1 stores the compressed size as
// A - real size - 715 and the stored size as B - 37579.
inline constexpr uint32_t kPakRecordFieldsSize = 17;
inline constexpr uint32_t kPakCompressedSizeBias = 715;
inline constexpr uint32_t kPakStoredSizeBias = 37579;

// Entry flags.
inline constexpr uint8_t kPakFlagCompressed = 1;  // a zlib stream that unpacks to the real size
inline constexpr uint8_t kPakFlagMixed = 2;       // mixed scrambling; wins over header scrambling
inline constexpr uint8_t kPakFlagHeader = 4;      // header scrambling

// One entry of an archive's table.
struct PakEntry {
    uint32_t storedSize = 0;      // bytes in the data area (a multiple of 8 when scrambled)
    uint32_t compressedSize = 0;  // bytes of the zlib stream, or of the content when stored
    uint32_t realSize = 0;        // bytes of the content
    uint32_t offset = 0;          // of the stored bytes, counted from the end of the header
    uint8_t flags = 0;
    IdNameKey key;
    // The name as the archive stores it, kept only where the lowered key
    // differs from it (most names are stored lower-case already).
    std::string storedName;

    // The name as the archive stores it (code page 949 text, '\' between folders).
    const std::string& GetStoredName() const { return storedName.empty() ? key.name : storedName; }
};

// Reads one resource archive through a byte source that it does not own.
//
// Open loads the table, sorted by key; FindEntry then costs one hash and a
// binary search. ReadEntry reads an entry's stored bytes, undoes their
// scrambling in a scratch buffer (unscrambled entries are unpacked or copied
// straight from the source's bytes) and unpacks them. Reads are serialised
// by the archive's critical section, so the main thread and the loading
// thread may read at once; FindEntry needs no lock since the table does not
// change after Open.
//
// Damaged archives are refused rather than trusted: a header or table that
// is cut short, a record that runs past the end of the table, a table that
// holds fewer records than the header counts or does not unpack all fail the
// Open and leave the archive empty. Table entries whose names are longer than
// kMaxEntryNameLength bytes are left out of the table (the rest of the
// archive stays usable). Entries whose sizes or position do not fit the file,
// and compressed entries that do not unpack to exactly their real size, fail
// ReadEntry.
class CKPak {
public:
    CKPak() = default;
    virtual ~CKPak() = default;

    CKPak(const CKPak&) = delete;
    CKPak& operator=(const CKPak&) = delete;

    // Reads the header and the table; false (and an empty archive) for a null
    // source, a wrong magic, an unknown layout or a damaged table.
    bool Open(CMemFile* source);
    // Copies the entry to `out` when it is found and `out` is not null.
    bool FindEntry(const IdNameKey& key, PakEntry* out) const;
    // False for an entry whose stored bytes lie outside the archive file, or
    // whose real size its stored bytes cannot give (more than a plain entry
    // holds, more than deflate can unpack from a compressed one). Such an
    // entry fails ReadEntry; callers check this before they allocate its
    // real size, which a damaged table can set to anything.
    bool HasPlausibleSizes(const PakEntry& entry);
    // Writes the entry's realSize bytes of content to `destination`, which has
    // room for at least realSize + 8 bytes.
    bool ReadEntry(const PakEntry& entry, uint8_t* destination);
    void Reset();

    uint32_t GetVersion() const { return m_version; }
    // The table, sorted by IdNameKeyLess.
    const std::vector<PakEntry>& GetEntries() const { return m_entries; }

    // The scrambling bit that layout 1 adds to an entry's flags by the name's
    // extension (from the last '.'): kPakFlagHeader for ".gnd", ".gat", ".act"
    // and ".str" in any case, else kPakFlagMixed.
    static uint8_t GetExtensionFlag(std::string_view name);

private:
    bool ReadLayoutOneTable(uint32_t sourceSize);
    bool ReadLayoutTwoTable(uint32_t sourceSize);
    bool AddEntry(PakEntry entry, std::string_view name);
    bool FinishTable();

    uint32_t m_version = 0;
    uint32_t m_entryCount = 0;
    uint32_t m_tablePosition = 0;  // absolute
    uint32_t m_tableSize = 0;
    std::vector<PakEntry> m_entries;
    std::vector<uint8_t> m_scratch;
    uint32_t m_largestStoredSize = 0;
    CMemFile* m_source = nullptr;
    platform::CriticalSection m_lock;
};
