#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "resource/CMemFile.h"

namespace platform {
class HostFile;
class MappedFile;
}  // namespace platform

// The byte source of an archive file. The whole file is mapped read-only
// once, so a Read hands out a pointer into the mapping without a copy or a
// system call. When the file cannot be mapped, reads fall back to seeking
// and reading into a buffer that grows to the largest request and is reused.
class CMemMapFile : public CMemFile {
public:
    CMemMapFile();
    ~CMemMapFile() override;

    CMemMapFile(const CMemMapFile&) = delete;
    CMemMapFile& operator=(const CMemMapFile&) = delete;

    // Back to the state of a new object: no file, mapping allowed.
    void Init();
    // Opens the file through the platform file system. False when it cannot
    // be opened, is larger than archive offsets can reach (4 GiB), or cannot
    // be mapped; in the last case the file stays open for plain reads.
    bool Open(std::string_view name);
    void Close();

    uint32_t GetSize() override;
    const uint8_t* Read(uint32_t offset, uint32_t length) override;

    // True while reads are served from the mapping.
    bool IsMapped() const { return m_mapping != nullptr; }
    // Bytes the fallback read buffer can hold.
    uint32_t GetBufferCapacity() const { return m_bufferCapacity; }

private:
    const uint8_t* ReadIntoBuffer(uint32_t offset, uint32_t length);

    std::unique_ptr<platform::HostFile> m_file;
    std::unique_ptr<platform::MappedFile> m_mapping;
    uint32_t m_fileSize = 0;
    uint32_t m_bufferCapacity = 0;
    std::vector<uint8_t> m_readBuffer;
};
