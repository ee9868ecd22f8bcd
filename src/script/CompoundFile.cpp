#include "script/CompoundFile.h"
#include "platform/ByteStream.h"

#include <algorithm>


namespace YExcel {

using platform::ByteReader;
using platform::ByteWriter;

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr size_t kHeaderSize = 512;
constexpr size_t kHeaderDifatEntries = 109;
constexpr size_t kDirectoryEntrySize = 128;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint64_t kWholeChain = UINT64_MAX;
constexpr uint8_t kTypeStorage = 1;
constexpr uint8_t kTypeStream = 2;
constexpr uint8_t kTypeRoot = 5;

uint32_t ReadU32At(const uint8_t* bytes, size_t offset) {
    ByteReader reader(bytes + offset, 4);
    return *reader.U32();
}

uint16_t ReadU16At(const uint8_t* bytes, size_t offset) {
    ByteReader reader(bytes + offset, 2);
    return *reader.U16();
}

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

std::vector<uint32_t> ToU32Array(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> values(bytes.size() / 4);
    for (size_t i = 0; i < values.size(); ++i) values[i] = ReadU32At(bytes.data(), i * 4);
    return values;
}

}  // namespace

CompoundFile::Status CompoundFile::Open(const std::vector<uint8_t>& file) {
    m_file = &file;
    m_fat.clear();
    m_miniFat.clear();
    m_entries.clear();
    m_miniStream.clear();
    if (file.size() < kHeaderSize ||
        !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
        return Status::NotCompoundFile;
    }
    const uint8_t* header = file.data();
    m_sectorShift = ReadU16At(header, 0x1E);
    const bool validShift = m_sectorShift == 9 || m_sectorShift == 12;
    if (ReadU16At(header, 0x1C) != 0xFFFE || !validShift || ReadU16At(header, 0x20) != 6) {
        return Status::Broken;
    }
    m_miniCutoff = ReadU32At(header, 0x38);
    if (!LoadFat(header) || !LoadDirectory(ReadU32At(header, 0x30)) ||
        !LoadMiniStream(ReadU32At(header, 0x3C))) {
        return Status::Broken;
    }
    return Status::Ok;
}

const uint8_t* CompoundFile::Sector(uint32_t sector) const {
    if (sector > kMaxRegularSector) return nullptr;
    const uint64_t sectorSize = uint64_t{1} << m_sectorShift;
    const uint64_t offset = (uint64_t{sector} + 1) * sectorSize;
    if (offset + sectorSize > m_file->size()) return nullptr;
    return m_file->data() + offset;
}

bool CompoundFile::LoadFat(const uint8_t* header) {
    const uint32_t sectorSize = 1u << m_sectorShift;
    const uint64_t sectorsInFile = m_file->size() / sectorSize;
    const uint32_t fatCount = ReadU32At(header, 0x2C);
    const uint32_t difatCount = ReadU32At(header, 0x48);
    if (fatCount > sectorsInFile || difatCount > sectorsInFile) return false;

    std::vector<uint32_t> fatSectors;
    for (size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatCount; ++i) {
        fatSectors.push_back(ReadU32At(header, 0x4C + i * 4));
    }
    uint32_t difat = ReadU32At(header, 0x44);
    const uint32_t entriesPerDifat = sectorSize / 4 - 1;
    for (uint32_t read = 0; fatSectors.size() < fatCount; ++read) {
        const uint8_t* sector = Sector(difat);
        if (read >= difatCount || sector == nullptr) return false;
        for (uint32_t i = 0; i < entriesPerDifat && fatSectors.size() < fatCount; ++i) {
            fatSectors.push_back(ReadU32At(sector, i * 4));
        }
        difat = ReadU32At(sector, entriesPerDifat * 4);
    }

    m_fat.reserve(size_t{fatCount} * (sectorSize / 4));
    for (uint32_t fatSector : fatSectors) {
        const uint8_t* sector = Sector(fatSector);
        if (sector == nullptr) return false;
        for (uint32_t i = 0; i < sectorSize / 4; ++i) m_fat.push_back(ReadU32At(sector, i * 4));
    }
    return true;
}

bool CompoundFile::ReadChain(uint32_t start, uint64_t size, std::vector<uint8_t>& out) const {
    out.clear();
    const uint32_t sectorSize = 1u << m_sectorShift;
    std::vector<bool> visited(m_fat.size(), false);
    uint32_t sector = start;
    while (out.size() < size) {
        if (sector == kEndOfChain && size == kWholeChain) break;
        const uint8_t* bytes = Sector(sector);
        if (sector >= m_fat.size() || visited[sector] || bytes == nullptr) return false;
        visited[sector] = true;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(sectorSize, size - out.size()));
        out.insert(out.end(), bytes, bytes + take);
        sector = m_fat[sector];
    }
    return true;
}

bool CompoundFile::ReadMiniChain(uint32_t start, uint64_t size, std::vector<uint8_t>& out) const {
    out.clear();
    std::vector<bool> visited(m_miniFat.size(), false);
    uint32_t sector = start;
    while (out.size() < size) {
        const uint64_t offset = uint64_t{sector} * kMiniSectorSize;
        if (sector >= m_miniFat.size() || visited[sector] || offset + kMiniSectorSize > m_miniStream.size()) {
            return false;
        }
        visited[sector] = true;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(kMiniSectorSize, size - out.size()));
        out.insert(out.end(), m_miniStream.begin() + static_cast<ptrdiff_t>(offset),
                   m_miniStream.begin() + static_cast<ptrdiff_t>(offset + take));
        sector = m_miniFat[sector];
    }
    return true;
}

bool CompoundFile::LoadDirectory(uint32_t firstSector) {
    std::vector<uint8_t> bytes;
    if (!ReadChain(firstSector, kWholeChain, bytes)) return false;
    const bool largeSectors = m_sectorShift == 12;
    for (size_t offset = 0; offset + kDirectoryEntrySize <= bytes.size(); offset += kDirectoryEntrySize) {
        const uint8_t* raw = bytes.data() + offset;
        DirectoryEntry entry;
        const uint16_t nameBytes = ReadU16At(raw, 64);
        if (nameBytes >= 2 && nameBytes <= 64) {
            for (size_t i = 0; i + 1 < nameBytes / 2u; ++i) entry.name.push_back(ReadU16At(raw, i * 2));
        }
        entry.type = raw[66];
        entry.left = ReadU32At(raw, 68);
        entry.right = ReadU32At(raw, 72);
        entry.child = ReadU32At(raw, 76);
        entry.start = ReadU32At(raw, 116);
        // Version 3 files may leave garbage in the high half of the size.
        entry.size = largeSectors ? ByteReader(raw + 120, 8).U64().value() : ReadU32At(raw, 120);
        m_entries.push_back(entry);
    }
    return !m_entries.empty() && m_entries[0].type == kTypeRoot;
}

bool CompoundFile::LoadMiniStream(uint32_t firstMiniFatSector) {
    std::vector<uint8_t> miniFatBytes;
    if (firstMiniFatSector != kEndOfChain && !ReadChain(firstMiniFatSector, kWholeChain, miniFatBytes)) {
        return false;
    }
    m_miniFat = ToU32Array(miniFatBytes);
    const DirectoryEntry& root = m_entries[0];
    if (root.size == 0 || root.start == kEndOfChain) return true;
    return ReadChain(root.start, root.size, m_miniStream);
}

CompoundFile::Status CompoundFile::ReadStream(std::u16string_view name, std::vector<uint8_t>& stream) const {
    stream.clear();
    if (m_entries.empty()) return Status::Broken;
    std::vector<bool> visited(m_entries.size(), false);
    std::vector<uint32_t> pending{m_entries[0].child};
    while (!pending.empty()) {
        const uint32_t index = pending.back();
        pending.pop_back();
        if (index == kNoStream) continue;
        if (index >= m_entries.size() || visited[index]) return Status::Broken;
        visited[index] = true;
        const DirectoryEntry& entry = m_entries[index];
        if (entry.type == kTypeStream && SameNameIgnoringCase(entry.name, name)) {
            const bool inMiniStream = entry.size < m_miniCutoff;
            const bool read = inMiniStream ? ReadMiniChain(entry.start, entry.size, stream)
                                           : ReadChain(entry.start, entry.size, stream);
            return read ? Status::Ok : Status::Broken;
        }
        if (entry.type != kTypeStream && entry.type != kTypeStorage) continue;
        pending.push_back(entry.left);
        pending.push_back(entry.right);
    }
    return Status::StreamMissing;
}

namespace {

void WriteDirectoryEntry(ByteWriter& out, std::u16string_view name, uint8_t type, uint32_t child,
                         uint32_t start, uint32_t size) {
    const size_t begin = out.Size();
    const std::u16string_view kept = name.substr(0, 31);
    for (char16_t c : kept) out.U16(c);
    out.Zeros(64 - kept.size() * 2);
    out.U16(type == 0 ? 0 : static_cast<uint16_t>((kept.size() + 1) * 2));
    out.U8(type);
    out.U8(type == 0 ? 0 : 1);  // black
    out.U32(kNoStream);
    out.U32(kNoStream);
    out.U32(child);
    out.Zeros(16 + 4 + 16);  // class id, state bits, times
    out.U32(start);
    out.U32(size);
    out.U32(0);
    out.Zeros(begin + kDirectoryEntrySize - out.Size());
}

}  // namespace

std::vector<uint8_t> CompoundFile::Build(std::u16string_view streamName, const std::vector<uint8_t>& stream) {
    constexpr uint32_t kSectorSize = 512;
    constexpr uint32_t kEntriesPerSector = kSectorSize / 4;
    std::vector<uint8_t> data = stream;
    if (data.size() < 4096) data.resize(4096, 0);
    const uint32_t streamSectors = static_cast<uint32_t>((data.size() + kSectorSize - 1) / kSectorSize);
    data.resize(size_t{streamSectors} * kSectorSize, 0);

    // The FAT has to describe its own sectors and the DIFAT sectors too.
    uint32_t fatSectors = 0;
    uint32_t difatSectors = 0;
    for (;;) {
        const uint32_t total = streamSectors + 1 + fatSectors + difatSectors;
        const uint32_t neededFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        const uint32_t neededDifat =
            neededFat > kHeaderDifatEntries
                ? static_cast<uint32_t>((neededFat - kHeaderDifatEntries + kEntriesPerSector - 2) /
                                        (kEntriesPerSector - 1))
                : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors) break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }
    const uint32_t directorySector = streamSectors;
    const uint32_t firstFatSector = directorySector + 1;
    const uint32_t firstDifatSector = firstFatSector + fatSectors;

    ByteWriter out;
    out.Bytes().assign(std::begin(kSignature), std::end(kSignature));
    out.Zeros(16);
    out.U16(0x003E);
    out.U16(3);
    out.U16(0xFFFE);
    out.U16(9);
    out.U16(6);
    out.Zeros(6);
    out.U32(0);
    out.U32(fatSectors);
    out.U32(directorySector);
    out.U32(0);
    out.U32(4096);
    out.U32(kEndOfChain);
    out.U32(0);
    out.U32(difatSectors > 0 ? firstDifatSector : kEndOfChain);
    out.U32(difatSectors);
    for (uint32_t i = 0; i < kHeaderDifatEntries; ++i) {
        out.U32(i < fatSectors ? firstFatSector + i : kFreeSector);
    }

    out.Append(data);

    WriteDirectoryEntry(out, u"Root Entry", kTypeRoot, 1, kEndOfChain, 0);
    WriteDirectoryEntry(out, streamName, kTypeStream, kNoStream, 0, static_cast<uint32_t>(data.size()));
    WriteDirectoryEntry(out, u"", 0, kNoStream, 0, 0);
    WriteDirectoryEntry(out, u"", 0, kNoStream, 0, 0);

    for (uint32_t i = 0; i < fatSectors * kEntriesPerSector; ++i) {
        uint32_t value = kFreeSector;
        if (i + 1 < streamSectors)
            value = i + 1;
        else if (i + 1 == streamSectors || i == directorySector)
            value = kEndOfChain;
        else if (i >= firstFatSector && i < firstDifatSector)
            value = kFatSector;
        else if (i >= firstDifatSector && i < firstDifatSector + difatSectors)
            value = kDifatSector;
        out.U32(value);
    }

    uint32_t fatIndex = kHeaderDifatEntries;
    for (uint32_t d = 0; d < difatSectors; ++d) {
        for (uint32_t i = 0; i + 1 < kEntriesPerSector; ++i, ++fatIndex) {
            out.U32(fatIndex < fatSectors ? firstFatSector + fatIndex : kFreeSector);
        }
        out.U32(d + 1 < difatSectors ? firstDifatSector + d + 1 : kEndOfChain);
    }
    return std::move(out.Bytes());
}

}  // namespace YExcel
