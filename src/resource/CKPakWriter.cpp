/*
 * Collects named entries in memory and builds a whole archive from them as one byte vector, in the
 * format that CKPak reads. AddEntry checks each entry and refuses names whose key is already
 * taken. Build then appends the data of every entry after a blank header, makes the table from the
 * sizes and offsets noted on the way, and fills in the header last. A failing step leaves its
 * message in m_error. Scrambling, field order and size biases must match the reader exactly.
 */
#include "resource/CKPakWriter.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "resource/CDesCoder.h"
#include "resource/CKPak.h"
#include "resource/IdNameKey.h"

namespace {

constexpr uint8_t kAllFlags = kPakFlagCompressed | kPakFlagMixed | kPakFlagHeader;
// Offsets and sizes are stored as 32-bit words, which sets this limit.
constexpr uint64_t kMaxArchiveSize = std::numeric_limits<uint32_t>::max();

void AppendUint32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Overwrites four bytes that must already exist; it does not grow the vector.
void StoreUint32(std::vector<uint8_t>& bytes, size_t position, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[position + i] = static_cast<uint8_t>(value >> (8 * i));
}

// compressBound gives the worst-case size, so the buffer cannot be too small, and the result is
// cut to the length really used. Empty input still gives a stream of a few bytes, which matters
// because ReadEntry refuses a compressed entry without input.
std::optional<std::vector<uint8_t>> Deflate(std::span<const uint8_t> input) {
    uLongf packedSize = compressBound(static_cast<uLong>(input.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, input.data(), static_cast<uLong>(input.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return std::nullopt;
    }
    packed.resize(packedSize);
    return packed;
}

}  // namespace

// The version is not checked here; an unsuitable one makes Build fail.
CKPakWriter::CKPakWriter(uint32_t version) : m_version(version) {}

bool CKPakWriter::IsWritableVersion(uint32_t version) {
    const uint32_t layout = version & kPakLayoutMask;
    // The layout mask ignores the upper 16 bits, so without this test 0x10200 would pass as layout
    // 2.
    if (version > 0xFFFF) return false;
    if (layout == kPakLayoutOne) return version <= kPakLastLayoutOneVersion;
    return layout == kPakLayoutTwo;
}

// Returns false so that a check can record its message and leave in one statement.
bool CKPakWriter::Fail(std::string message) {
    m_error = std::move(message);
    return false;
}

bool CKPakWriter::AddEntry(std::string_view name, std::span<const uint8_t> content, uint8_t flags) {
    if (name.empty()) return Fail("an entry needs a name");
    // The reader ends a name at its first zero byte, so the rest of such a name would be lost.
    if (name.find('\0') != std::string_view::npos) return Fail("entry names cannot hold zero bytes");
    // CKPak leaves longer names out of its table, so the entry could be written but never found.
    if (name.size() > kMaxEntryNameLength) {
        return Fail("the name " + std::string(name) + " is longer than " +
                    std::to_string(kMaxEntryNameLength) + " bytes");
    }
    if ((flags & ~kAllFlags) != 0) return Fail("entry flags must be a combination of 1, 2 and 4");
    if (content.size() > kMaxArchiveSize) return Fail("the entry " + std::string(name) + " is too large");
    // The index stored is the one the entry gets from the push_back below, so nothing may be added
    // to m_entries in between. When the key exists, emplace changes nothing and found leads to the
    // earlier entry for the message.
    const auto [found, added] = m_entryByKey.emplace(IdNameKey(name), m_entries.size());
    if (!added) {
        return Fail("the name " + std::string(name) + " is already in the archive as " +
                    m_entries[found->second].name);
    }
    m_entries.push_back(
        Entry{std::string(name), std::vector<uint8_t>(content.begin(), content.end()), flags});
    return true;
}

std::optional<std::vector<uint8_t>> CKPakWriter::Build() {
    if (!IsWritableVersion(m_version)) {
        Fail("version " + std::to_string(m_version) + " cannot be written (use 0x100-0x103 or 0x200-0x2FF)");
        return std::nullopt;
    }
    // The header is reserved as zeros first, because the table position is known only after all
    // the data has been placed.
    std::vector<uint8_t> archive(kPakHeaderSize, 0);
    std::copy(kPakMagic.begin(), kPakMagic.end(), archive.begin());

    std::vector<Placed> placed(m_entries.size());
    // Data must be placed before either table is made, as this loop fills in the sizes and offsets
    // that the records store. The entries themselves are not changed.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!PlaceEntry(m_entries[i], archive, placed[i])) return std::nullopt;
    }

    std::vector<uint8_t> table;
    if ((m_version & kPakLayoutMask) == kPakLayoutOne) {
        table = LayoutOneTable(placed);
    } else {
        std::optional<std::vector<uint8_t>> packedTable = LayoutTwoTable(placed);
        if (!packedTable) return std::nullopt;
        table = std::move(*packedTable);
    }
    if (archive.size() + table.size() > kMaxArchiveSize) {
        Fail("the archive would be larger than 4 GiB");
        return std::nullopt;
    }
    // Positions count from the end of the header: with 446 bytes written so far, the table
    // position is 400. With no entries in layout 1 the table is empty and the position is the end
    // of the file, which the reader accepts.
    const uint32_t tablePosition = static_cast<uint32_t>(archive.size()) - kPakHeaderSize;
    archive.insert(archive.end(), table.begin(), table.end());

    // Count base A is 0, so B is the count plus the bias.
    StoreUint32(archive, kPakTablePositionOffset, tablePosition);
    StoreUint32(archive, kPakCountBaseAOffset, 0);
    StoreUint32(archive, kPakCountBaseBOffset, static_cast<uint32_t>(m_entries.size()) + kPakCountBias);
    StoreUint32(archive, kPakVersionOffset, m_version);
    return archive;
}

bool CKPakWriter::PlaceEntry(const Entry& entry, std::vector<uint8_t>& archive, Placed& placed) {
    uint8_t flags = entry.flags;
    // The bits are added to a local copy only. The table stores the flags as given, and the layout
    // 1 reader adds the same bits again from the name.
    if ((m_version & kPakLayoutMask) == kPakLayoutOne) flags |= CKPak::GetExtensionFlag(entry.name);

    std::vector<uint8_t> payload;
    if ((flags & kPakFlagCompressed) != 0) {
        std::optional<std::vector<uint8_t>> packed = Deflate(entry.content);
        if (!packed) return Fail("the entry " + entry.name + " could not be compressed");
        payload = std::move(*packed);
    } else {
        payload = entry.content;
    }
    placed.realSize = static_cast<uint32_t>(entry.content.size());
    // Noted before padding, while storedSize is noted after it. Content of 1000 bytes that
    // deflates to 397 gets realSize 1000, compressedSize 397 and, when scrambled, storedSize 400.
    placed.compressedSize = static_cast<uint32_t>(payload.size());

    if ((flags & (kPakFlagMixed | kPakFlagHeader)) != 0) {
        // Scrambling works on whole 8-byte blocks, so the end is filled with zeros. Unscrambled
        // entries keep their exact length.
        payload.resize((payload.size() + 7) / 8 * 8, 0);
        std::vector<uint8_t> scrambled(payload.size());
        // Mixed is tested first, as in ReadEntry, so an entry with both bits is decoded the way it
        // was encoded.
        if ((flags & kPakFlagMixed) != 0) {
            CDesCoder::EncodeMixed(payload.data(), static_cast<uint32_t>(payload.size()), scrambled.data(),
                                   CDesCoder::CountDigits(placed.compressedSize));
        } else {
            CDesCoder::EncodeHeader(payload.data(), static_cast<uint32_t>(payload.size()), scrambled.data());
        }
        payload = std::move(scrambled);
    }
    // Must come before the casts below, which would otherwise cut off larger values.
    if (archive.size() + payload.size() > kMaxArchiveSize)
        return Fail("the archive would be larger than 4 GiB");
    placed.storedSize = static_cast<uint32_t>(payload.size());
    placed.offset = static_cast<uint32_t>(archive.size()) - kPakHeaderSize;
    archive.insert(archive.end(), payload.begin(), payload.end());
    return true;
}

std::vector<uint8_t> CKPakWriter::LayoutOneTable(const std::vector<Placed>& placed) const {
    std::vector<uint8_t> table;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        std::vector<uint8_t> area;
        if (m_version == kPakLayoutOne) {
            area.assign(entry.name.begin(), entry.name.end());
            area.push_back(0);
            // The terminator is swapped along with the name but stays zero, and no other byte can
            // become zero, so the reader finds the right end.
            SwapNibbles(area.data(), area.size());
        } else {
            area = CDesCoder::EncodeName(entry.name);
        }
        AppendUint32(table, static_cast<uint32_t>(area.size()));
        table.insert(table.end(), area.begin(), area.end());
        // For 397 compressed and 1000 real bytes this stores 397 + 1000 + 715 = 2112. A sum beyond
        // 32 bits wraps, and the subtraction in the reader undoes the wrap.
        AppendUint32(table, placed[i].compressedSize + placed[i].realSize + kPakCompressedSizeBias);
        AppendUint32(table, placed[i].storedSize + kPakStoredSizeBias);
        AppendUint32(table, placed[i].realSize);
        table.push_back(entry.flags);
        AppendUint32(table, placed[i].offset);
    }
    return table;
}

// Builds all records as plain bytes, deflates them as one block and puts the packed and unpacked
// sizes in front, in the order ReadLayoutTwoTable expects. Names need no length word here, as the
// zero after each one ends it.
std::optional<std::vector<uint8_t>> CKPakWriter::LayoutTwoTable(const std::vector<Placed>& placed) {
    std::vector<uint8_t> records;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        records.insert(records.end(), entry.name.begin(), entry.name.end());
        records.push_back(0);
        AppendUint32(records, placed[i].compressedSize);
        AppendUint32(records, placed[i].storedSize);
        AppendUint32(records, placed[i].realSize);
        records.push_back(entry.flags);
        AppendUint32(records, placed[i].offset);
    }
    std::optional<std::vector<uint8_t>> packed = Deflate(records);
    // Both sizes are stored as 32-bit words, so each has to fit before the casts below.
    if (!packed || packed->size() > kMaxArchiveSize || records.size() > kMaxArchiveSize) {
        Fail("the table could not be compressed");
        return std::nullopt;
    }
    std::vector<uint8_t> table;
    AppendUint32(table, static_cast<uint32_t>(packed->size()));
    AppendUint32(table, static_cast<uint32_t>(records.size()));
    table.insert(table.end(), packed->begin(), packed->end());
    return table;
}
