/*
 * Opens an archive, turns either table layout into one sorted vector of entries, and delivers the
 * content of single entries. Open checks the header and hands over to the reader for the layout;
 * both readers feed AddEntry and end in FinishTable, which sorts the entries and sizes the scratch
 * buffer. A caller then takes an entry from FindEntry, tests it with HasPlausibleSizes, allocates,
 * and calls ReadEntry. Only ReadEntry takes the lock, because it writes to the shared scratch
 * buffer. Open and Reset replace the state without locking, so no lookup or read may run beside
 * them.
 */
#include "resource/CKPak.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "framework/NSyncObject.h"
#include "platform/AsciiCase.h"
#include "platform/ByteStream.h"
#include "resource/CDesCoder.h"
#include "resource/CMemFile.h"

namespace {

// The smallest records: layout 1 has a length word, a name area of at least
// one byte and the fields; layout 2 a name of at least its zero and the fields.
constexpr uint32_t kMinLayoutOneRecordSize = 4 + 1 + kPakRecordFieldsSize;
constexpr uint32_t kMinLayoutTwoRecordSize = 1 + kPakRecordFieldsSize;
// Deflate cannot pack more than 1032 bytes into one; a table that claims to
// unpack to more than that is damaged.
constexpr uint64_t kMaxInflateRatio = 1032;

// Builds the value byte by byte, so neither the alignment of the pointer nor the byte order of the
// machine matters. The bytes 2E 01 00 00 give 302. The caller must have made sure that four bytes
// are there.
uint32_t LoadUint32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

// The fields that end a record of either layout, as stored.
struct RecordFields {
    uint32_t first = 0;   // layout 2: compressed size; layout 1: A
    uint32_t second = 0;  // layout 2: stored size; layout 1: B
    uint32_t realSize = 0;
    uint8_t flags = 0;
    uint32_t offset = 0;
};

// The reads must stay in this order, since each one moves the reader on and the writer stores the
// fields in the same sequence. A single missing field drops the whole record.
std::optional<RecordFields> ReadRecordFields(platform::ByteReader& reader) {
    RecordFields fields;
    const std::optional<uint32_t> first = reader.U32();
    const std::optional<uint32_t> second = reader.U32();
    const std::optional<uint32_t> realSize = reader.U32();
    const std::optional<uint8_t> flags = reader.U8();
    const std::optional<uint32_t> offset = reader.U32();
    if (!first || !second || !realSize || !flags || !offset) return std::nullopt;
    return RecordFields{*first, *second, *realSize, *flags, *offset};
}

// Version 0x100 names: the zero-terminated name with the halves of every
// byte exchanged (the zero stays a zero). Nothing when the area holds no zero.
std::optional<std::string> DecodeSwappedName(const uint8_t* area, uint32_t length) {
    // The search is bounded by the area length, as a damaged area may have no terminator. It can
    // run before the halves are exchanged because only a zero byte exchanges to zero.
    const void* zero = std::memchr(area, 0, length);
    if (zero == nullptr) return std::nullopt;
    std::string name(reinterpret_cast<const char*>(area), static_cast<const uint8_t*>(zero) - area);
    for (char& c : name) c = static_cast<char>(SwapNibbles(static_cast<uint8_t>(c)));
    return name;
}

// Gives the next multiple of 8: 13 becomes (13 + 7) / 8 * 8 = 16, while 16 stays 16.
uint32_t RoundUpToBlock(uint32_t size) { return static_cast<uint32_t>((uint64_t{size} + 7) / 8 * 8); }

}  // namespace

uint8_t CKPak::GetExtensionFlag(std::string_view name) {
    // The search covers the whole path, so a dot in a folder name counts when the file name has
    // none. The "extension" then holds a folder separator, matches nothing in the list and gives
    // the mixed flag.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return kPakFlagMixed;
    const std::string_view extension = name.substr(dot);
    for (std::string_view headerOnly : {".gnd", ".gat", ".act", ".str"}) {
        if (platform::EqualsIgnoringAsciiCase(extension, headerOnly)) return kPakFlagHeader;
    }
    return kPakFlagMixed;
}

// The source is kept by pointer and read again by ReadEntry, so it must live until Reset or the
// next Open. Starting with Reset means that even a failed Open drops the archive that was open
// before.
bool CKPak::Open(CMemFile* source) {
    Reset();
    if (source == nullptr) return false;
    m_source = source;

    const uint32_t sourceSize = source->GetSize();
    const uint8_t* header = source->Read(0, kPakHeaderSize);
    if (header == nullptr || !std::equal(kPakMagic.begin(), kPakMagic.end(), header)) {
        Reset();
        return false;
    }
    m_version = LoadUint32(header + kPakVersionOffset);
    // Bases 0 and 12 give 12 - 0 - 7 = 5 entries. With a difference below 7 the unsigned result
    // wraps to a number near 4 billion, which the count checks of both table readers refuse.
    m_entryCount =
        LoadUint32(header + kPakCountBaseBOffset) - LoadUint32(header + kPakCountBaseAOffset) - kPakCountBias;
    // Added in 64 bits so that a huge stored position cannot wrap round to a small one and pass
    // the test against the file size.
    const uint64_t tablePosition = uint64_t{LoadUint32(header + kPakTablePositionOffset)} + kPakHeaderSize;

    bool loaded = false;
    if (tablePosition <= sourceSize) {
        m_tablePosition = static_cast<uint32_t>(tablePosition);
        try {
            switch (m_version & kPakLayoutMask) {
                case kPakLayoutOne:
                    loaded = ReadLayoutOneTable(sourceSize);
                    break;
                case kPakLayoutTwo:
                    loaded = ReadLayoutTwoTable(sourceSize);
                    break;
                default:
                    break;
            }
        } catch (const std::bad_alloc&) {
            // A damaged table may ask for more memory than there is.
            loaded = false;
        }
    }
    if (!loaded) Reset();
    return loaded;
}

bool CKPak::ReadLayoutOneTable(uint32_t sourceSize) {
    // Layout 1 stores no table size, so the table is taken to run to the end of the file. Open has
    // checked that the position is not past the end, so the subtraction cannot wrap.
    m_tableSize = sourceSize - m_tablePosition;
    // An empty archive succeeds before anything is read, as its table may be zero bytes long at
    // the very end of the file.
    if (m_entryCount == 0) return FinishTable();
    if (m_version > kPakLastLayoutOneVersion) return false;
    // Bounds the count before the reserve below. A record takes at least 22 bytes, so a table of
    // 220 bytes can hold no more than 10.
    if (m_entryCount > m_tableSize / kMinLayoutOneRecordSize) return false;

    const uint8_t* table = m_source->Read(m_tablePosition, m_tableSize);
    if (table == nullptr) return false;
    platform::ByteReader reader(table, m_tableSize);
    m_entries.reserve(m_entryCount);
    for (uint32_t i = 0; i < m_entryCount; ++i) {
        const std::optional<uint32_t> areaLength = reader.U32();
        if (!areaLength) return false;
        const uint8_t* area = reader.Bytes(*areaLength);
        if (area == nullptr) return false;
        const std::optional<std::string> name = m_version == kPakLayoutOne
                                                    ? DecodeSwappedName(area, *areaLength)
                                                    : CDesCoder::DecodeName(area, *areaLength);
        const std::optional<RecordFields> fields = ReadRecordFields(reader);
        if (!name || !fields) return false;

        PakEntry entry;
        entry.realSize = fields->realSize;
        // With a first word of 2112 and a real size of 1000, the compressed size is 2112 - 1000 -
        // 715 = 397. Damaged words may wrap to huge values here; a stored size that does so is
        // caught against the file size when the entry is read.
        entry.compressedSize = fields->first - fields->realSize - kPakCompressedSizeBias;
        entry.storedSize = fields->second - kPakStoredSizeBias;
        // Layout 1 files may leave the scrambling bits out of the flags byte, so they are added
        // from the name. If both bits end up set, ReadEntry uses mixed scrambling.
        entry.flags = static_cast<uint8_t>(fields->flags | GetExtensionFlag(*name));
        entry.offset = fields->offset;
        if (!AddEntry(std::move(entry), *name)) return false;
    }
    return FinishTable();
}

bool CKPak::ReadLayoutTwoTable(uint32_t sourceSize) {
    const uint8_t* sizes = m_source->Read(m_tablePosition, 8);
    if (sizes == nullptr) return false;
    const uint32_t packedSize = LoadUint32(sizes);
    const uint32_t unpackedSize = LoadUint32(sizes + 4);
    // The two size words come before the packed bytes and count towards the table, hence the 8.
    if (uint64_t{packedSize} + 8 > sourceSize - m_tablePosition) return false;
    m_tableSize = packedSize + 8;
    // Tested before the buffer is allocated: 100 packed bytes may claim at most 103200 unpacked
    // ones.
    if (uint64_t{unpackedSize} > uint64_t{packedSize} * kMaxInflateRatio) return false;
    if (m_entryCount > unpackedSize / kMinLayoutTwoRecordSize) return false;

    const uint8_t* packed = m_source->Read(m_tablePosition + 8, packedSize);
    if (packed == nullptr) return false;
    std::vector<uint8_t> records(uint64_t{unpackedSize} + 8);
    // On entry this is the room in the buffer, and uncompress replaces it with the number of bytes
    // written. The reader below is bounded by that real length, not by the size the table claims.
    uLongf recordsLength = static_cast<uLongf>(records.size());
    if (uncompress(records.data(), &recordsLength, packed, packedSize) != Z_OK) return false;

    platform::ByteReader reader(records.data(), recordsLength);
    m_entries.reserve(m_entryCount);
    for (uint32_t i = 0; i < m_entryCount; ++i) {
        const std::optional<std::string_view> name = reader.Text();
        if (!name) return false;
        const std::optional<RecordFields> fields = ReadRecordFields(reader);
        if (!fields) return false;

        PakEntry entry;
        entry.compressedSize = fields->first;
        entry.storedSize = fields->second;
        entry.realSize = fields->realSize;
        // Unlike layout 1, the flags byte is taken as it stands, with nothing added for the
        // extension.
        entry.flags = fields->flags;
        entry.offset = fields->offset;
        if (!AddEntry(std::move(entry), *name)) return false;
    }
    return FinishTable();
}

// A true result does not mean that the entry was added, only that the table reader may go on to
// the next record.
bool CKPak::AddEntry(PakEntry entry, std::string_view name) {
    // Longer names do not fit an entry record; such an entry is left out.
    if (name.size() > kMaxEntryNameLength) return true;
    // Like the key, the name ends at its first zero byte.
    const std::string_view stored = name.substr(0, name.find('\0'));
    entry.key = IdNameKey(stored);
    if (entry.key.name != stored) entry.storedName = stored;
    // An entry larger than the file can never be read, so it must not size
    // the scratch buffer either.
    if (entry.storedSize <= m_source->GetSize())
        m_largestStoredSize = std::max(m_largestStoredSize, entry.storedSize);
    m_entries.push_back(std::move(entry));
    return true;
}

bool CKPak::FinishTable() {
    // FindEntry searches with the same ordering, so the two must change together.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const PakEntry& a, const PakEntry& b) { return IdNameKeyLess()(a.key, b.key); });
    // Replaces the count from the header, which also covers the entries left out for their long
    // names.
    m_entryCount = static_cast<uint32_t>(m_entries.size());
    // The descramblers write whole 8-byte blocks.
    m_scratch.resize(RoundUpToBlock(m_largestStoredSize));
    return true;
}

bool CKPak::FindEntry(const IdNameKey& key, PakEntry* out) const {
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                        [](const PakEntry& entry, const IdNameKey& searched) {
                                            return IdNameKeyLess()(entry.key, searched);
                                        });
    // lower_bound gives the first entry that is not less than the key, which may be a different
    // entry or the end, so equality still has to be tested.
    if (found == m_entries.end() || !IdNameKeyEqual()(found->key, key)) return false;
    if (out != nullptr) *out = *found;
    return true;
}

// Repeats the size tests of ReadEntry without touching the data. Passing is necessary but not
// sufficient: a damaged zlib stream shows up only when it is unpacked.
bool CKPak::HasPlausibleSizes(const PakEntry& entry) {
    if (m_source == nullptr) return false;
    const uint64_t end = uint64_t{entry.offset} + kPakHeaderSize + entry.storedSize;
    if (entry.storedSize != 0 && end > m_source->GetSize()) return false;
    const bool scrambled = (entry.flags & (kPakFlagMixed | kPakFlagHeader)) != 0;
    if (!scrambled && entry.compressedSize > entry.storedSize) return false;
    // For a scrambled entry the whole stored block, padding included, is the upper limit of what
    // descrambling can yield. A plain one uses just its compressed size. From 100 input bytes, a
    // real size of up to 103200 is accepted when compressed and up to 100 when not.
    const uint64_t inputLength = scrambled ? entry.storedSize : entry.compressedSize;
    const bool compressed = (entry.flags & kPakFlagCompressed) != 0;
    const uint64_t largestRealSize = compressed ? inputLength * kMaxInflateRatio : inputLength;
    return entry.realSize <= largestRealSize;
}

bool CKPak::ReadEntry(const PakEntry& entry, uint8_t* destination) {
    // Held for the whole call, as the scratch buffer must not change between descrambling and
    // unpacking.
    NSyncObject sync(&m_lock);
    if (m_source == nullptr || destination == nullptr) return false;

    // The stored bytes; an empty entry has none to read.
    const uint8_t* stored = nullptr;
    if (entry.storedSize != 0) {
        const uint64_t start = uint64_t{entry.offset} + kPakHeaderSize;
        if (start + entry.storedSize > m_source->GetSize()) return false;
        stored = m_source->Read(static_cast<uint32_t>(start), entry.storedSize);
        if (stored == nullptr) return false;
    }

    const uint8_t* input = stored;
    uint32_t inputLength = 0;
    if ((entry.flags & (kPakFlagMixed | kPakFlagHeader)) != 0) {
        // FinishTable sized the buffer for the entries of this archive. The test stops an entry
        // from elsewhere, or one altered by the caller, from overrunning it.
        if (RoundUpToBlock(entry.storedSize) > m_scratch.size()) return false;
        inputLength = entry.storedSize;
        if (inputLength != 0) {
            input = m_scratch.data();
            if ((entry.flags & kPakFlagMixed) != 0) {
                // The digit count of the compressed size steers the mixed scrambling, so it must
                // be the same number that the writer passed to EncodeMixed.
                CDesCoder::DecodeMixed(stored, entry.storedSize, m_scratch.data(), &inputLength,
                                       CDesCoder::CountDigits(entry.compressedSize));
            } else {
                CDesCoder::DecodeHeader(stored, entry.storedSize, m_scratch.data(), &inputLength);
            }
        }
    } else {
        if (entry.compressedSize > entry.storedSize) return false;
        inputLength = entry.compressedSize;
    }

    if ((entry.flags & kPakFlagCompressed) != 0) {
        // A damaged stream, or one that does not give exactly the real size,
        // fails the read rather than handing out half-filled content.
        if (inputLength == 0) return false;
        uLongf unpacked = entry.realSize;
        // Padding after a scrambled stream does no harm, since zlib stops at the end of the
        // stream. A stream longer than the real size fails for lack of room, and a shorter one
        // fails the comparison below.
        const int result = uncompress(destination, &unpacked, input, inputLength);
        return result == Z_OK && unpacked == entry.realSize;
    }
    if (entry.realSize > inputLength) return false;
    // Copying only the real size leaves out the block padding: 13 bytes of content stored as 16
    // come back as 13. The test for zero matters because input is null for an entry without stored
    // bytes.
    if (entry.realSize != 0) std::memcpy(destination, input, entry.realSize);
    return true;
}

// Clearing alone would keep the capacity of the vectors, so the shrink calls ask for the memory
// back. The source is only forgotten, not closed or deleted.
void CKPak::Reset() {
    m_version = 0;
    m_entryCount = 0;
    m_tablePosition = 0;
    m_tableSize = 0;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_scratch.clear();
    m_scratch.shrink_to_fit();
    m_largestStoredSize = 0;
    m_source = nullptr;
}
