#include "resource/CMemMapFile.h"

#include <limits>

#include "platform/FileSystem.h"
#include "platform/Services.h"

CMemMapFile::CMemMapFile() = default;

CMemMapFile::~CMemMapFile() { Close(); }

void CMemMapFile::Init() {
    Close();
    m_bufferCapacity = 0;
    m_readBuffer.clear();
    m_readBuffer.shrink_to_fit();
}

bool CMemMapFile::Open(std::string_view name) {
    platform::FileSystem& files = platform::GetFileSystem();
    m_file = files.Open(name, platform::FileMode::Read);
    if (!m_file) return false;

    // Entry offsets and sizes in an archive are 32-bit: a larger file cannot
    // be an archive this reader understands.
    const uint64_t size = m_file->Size();
    if (size > std::numeric_limits<uint32_t>::max()) {
        m_file.reset();
        return false;
    }
    m_fileSize = static_cast<uint32_t>(size);

    m_mapping = files.MapReadOnly(name);
    // The mapping must show the file that was opened; anything else reads
    // through the file instead.
    if (m_mapping && m_mapping->Size() != size) m_mapping.reset();
    return m_mapping != nullptr;
}

void CMemMapFile::Close() {
    m_mapping.reset();
    m_file.reset();
    m_fileSize = 0;
}

uint32_t CMemMapFile::GetSize() { return m_fileSize; }

const uint8_t* CMemMapFile::Read(uint32_t offset, uint32_t length) {
    const uint64_t end = static_cast<uint64_t>(offset) + length;
    if (end > m_fileSize) return nullptr;
    if (m_mapping) return m_mapping->Data() + offset;
    return ReadIntoBuffer(offset, length);
}

// Without a mapping: one seek and one read into a buffer that only grows, so
// a run of entry reads allocates only for the largest of them.
const uint8_t* CMemMapFile::ReadIntoBuffer(uint32_t offset, uint32_t length) {
    if (!m_file) return nullptr;
    if (m_bufferCapacity < length) {
        m_readBuffer.resize(length);
        m_bufferCapacity = length;
    }
    if (m_readBuffer.empty()) return nullptr;
    if (!m_file->Seek(offset, platform::HostFile::Origin::Begin)) return nullptr;
    if (m_file->Read(m_readBuffer.data(), length) != length) return nullptr;
    return m_readBuffer.data();
}
