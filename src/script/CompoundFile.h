#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace YExcel {

// Reads and writes the compound file container that holds a workbook: a
// 512-byte header, sectors chained through the FAT (its own sectors listed
// by the DIFAT), the directory of storages and streams, and small streams
// kept in the mini stream with their own mini FAT.
//
// Every sector number, chain, size and name taken from the file is checked
// against the file: a chain that leaves the file, loops or is too short for
// its stream makes the file broken, never a read out of bounds.
class CompoundFile {
public:
    enum class Status {
        Ok,
        NotCompoundFile,  // no compound file signature
        Broken,           // the signature is there but the structure is damaged
        StreamMissing,    // the file is sound but has no such stream
    };

    // Parses the header, the FAT, the mini FAT and the directory. The bytes
    // must outlive this object.
    Status Open(const std::vector<uint8_t>& file);

    // The bytes of the stream called `name` (compared without ASCII case)
    // among the root storage's direct children.
    Status ReadStream(std::u16string_view name, std::vector<uint8_t>& stream) const;

    // A version 3 compound file (512-byte sectors) that holds one stream.
    // Streams below the mini stream cutoff are padded up to it with zero
    // bytes, so that they live in regular sectors.
    static std::vector<uint8_t> Build(std::u16string_view streamName, const std::vector<uint8_t>& stream);

private:
    struct DirectoryEntry {
        std::u16string name;
        uint8_t type = 0;
        uint32_t left = 0;
        uint32_t right = 0;
        uint32_t child = 0;
        uint32_t start = 0;
        uint64_t size = 0;
    };

    const uint8_t* Sector(uint32_t sector) const;
    bool ReadChain(uint32_t start, uint64_t size, std::vector<uint8_t>& out) const;
    bool ReadMiniChain(uint32_t start, uint64_t size, std::vector<uint8_t>& out) const;
    bool LoadFat(const uint8_t* header);
    bool LoadDirectory(uint32_t firstSector);
    bool LoadMiniStream(uint32_t firstMiniFatSector);

    const std::vector<uint8_t>* m_file = nullptr;
    uint32_t m_sectorShift = 9;
    uint32_t m_miniCutoff = 4096;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    std::vector<DirectoryEntry> m_entries;
    std::vector<uint8_t> m_miniStream;
};

}  // namespace YExcel
