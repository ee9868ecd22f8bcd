/*
 * Serves reads from a whole-file memory image and writes through a host file handle, and a CFile
 * holds at most one of the two. Open closes what was held, then picks the side from the mode. Read
 * and Seek try the handle first and then the image, while Advance works on the image alone and
 * Write on the handle alone.
 */
#include "resource/CFile.h"

#include <cstring>

#include "framework/ErrorMsg.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"

namespace {

platform::HostFile::Origin ToHostOrigin(int origin) {
    if (origin == CFile::kSeekCurrent) return platform::HostFile::Origin::Current;
    if (origin == CFile::kSeekEnd) return platform::HostFile::Origin::End;
    return platform::HostFile::Origin::Begin;
}

}  // namespace

CFile::CFile() = default;

CFile::~CFile() { Close(); }

bool CFile::Open(std::string_view name, int mode, bool normalise, bool diskOnly, uint32_t maxSize) {
    // Whatever an earlier Open left is given back rather than leaked.
    Close();
    // Bit 0 is tested first, so 0x1001 writes; of the rest only 0 reads, and a mode such as 2
    // fails with nothing open.
    if (mode & 1) return OpenForWriting(name);
    if (mode != kModeRead) return false;
    return OpenForReading(name, normalise, diskOnly, maxSize);
}

// The file is created (emptied when present) and then opened for reading and
// writing. Names that could leave the client folder are refused like a
// failed create.
bool CFile::OpenForWriting(std::string_view name) {
    m_path = std::string(name);
    platform::FileSystem& files = platform::GetFileSystem();
    // The handle from Create is a temporary that is gone before the ReadWrite open, so the two
    // never overlap.
    if (CArchiveSet::IsSafeDiskName(name) && files.Open(name, platform::FileMode::Create)) {
        m_handle = files.Open(name, platform::FileMode::ReadWrite);
    }
    if (!m_handle) {
        ErrorMsg(m_path, platform::MB_OK);
        return false;
    }
    m_size = static_cast<uint32_t>(m_handle->Size());
    return true;
}

bool CFile::OpenForReading(std::string_view name, bool normalise, bool diskOnly, uint32_t maxSize) {
    m_path = normalise ? NormalizeDataPath(name) : std::string(name);
    m_position = 0;
    uint32_t size = 0;
    m_image = GetArchiveSet().ReadWholeFile(m_path, size, diskOnly, maxSize);
    m_size = m_image ? size : 0;
    return m_image != nullptr;
}

bool CFile::Read(void* buffer, uint32_t n) {
    if (m_handle) return m_handle->Read(buffer, n) == n;
    if (!m_image) return false;
    // The sum is made in 64 bits: at position 8, an `n` of 0xFFFFFFFF would wrap to 7 in 32 bits
    // and pass the check.
    if (static_cast<uint64_t>(m_position) + n > m_size) return false;
    std::memcpy(buffer, m_image + m_position, n);
    m_position += n;
    return true;
}

bool CFile::Seek(int32_t distance, int origin) {
    if (m_handle) return m_handle->Seek(distance, ToHostOrigin(origin)).has_value();
    if (!m_image) return false;
    // Unsigned arithmetic: a negative distance steps back, and a step before
    // the start wraps to a large value that the clamp below catches.
    const uint32_t step = static_cast<uint32_t>(distance);
    uint32_t position = m_position;
    if (origin == kSeekBegin) position = step;
    if (origin == kSeekCurrent) position = m_position + step;
    if (origin == kSeekEnd) position = m_size + step;
    // With size 100 and position 10, a step of -20 from the current position gives 4294967286, so
    // the position lands on 100, the end, not on 0.
    if (position > m_size) {
        m_position = m_size;
        return false;
    }
    m_position = position;
    return true;
}

// The pointer aims into the image itself, so it dies with the next Close, Open or destruction.
const uint8_t* CFile::Advance(uint32_t n) {
    if (!m_image || static_cast<uint64_t>(m_position) + n > m_size) return nullptr;
    const uint8_t* at = m_image + m_position;
    m_position += n;
    return at;
}

bool CFile::Write(const void* buffer, uint32_t n) {
    if (!m_handle) return false;
    return m_handle->Write(buffer, n) == n;
}

// A second call finds neither handle nor image and changes nothing. The path stays readable
// through GetPath.
void CFile::Close() {
    if (m_handle) {
        m_handle.reset();
    } else if (m_image) {
        CArchiveSet::FreeImage(m_image);
        m_image = nullptr;
    }
    m_position = 0;
    m_size = 0;
}

bool CFile::IsExist(std::string_view name, bool diskOnly) {
    return GetArchiveSet().Exists(NormalizeDataPath(name), diskOnly);
}

std::string NormalizeDataPath(std::string_view name) {
    std::string path = "data\\";
    path += name;
    const size_t colon = path.find(':');
    // The prefix puts any colon at index 5 or later, so `colon - 1` cannot wrap. "C:\a.txt"
    // becomes "data\C:\a.txt", and erasing 5 characters restores it.
    if (colon != std::string::npos) path.erase(0, colon - 1);
    // The search resumes at the same index, so "a///b" shrinks to "a//b" and then "a/b".
    for (size_t pair = path.find("//"); pair != std::string::npos; pair = path.find("//", pair)) {
        path.erase(pair, 1);
    }
    return path;
}
