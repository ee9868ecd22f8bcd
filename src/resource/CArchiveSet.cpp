/*
 * Finds a named file in the opened archives or on disk and hands its whole content back as one
 * heap block that the caller owns. ReadWholeFile picks the order of the sources and leaves the
 * work to ReadFromArchives and ReadDiskFile, which both allocate through AllocateImage and answer
 * null when they have nothing to give. Look-ups that fall to the disk pass IsSafeDiskName first.
 * Which set the process uses hangs on one global pointer that ScopedArchiveSet swaps.
 */
#include "resource/CArchiveSet.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "framework/ErrorMsg.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CKPak.h"
#include "resource/CMemMapFile.h"
#include "resource/IdNameKey.h"

namespace {

// Spare bytes after an archive entry's content in its image.
constexpr uint32_t kEntrySlack = 8;

CArchiveSet* g_installedSet = nullptr;

CArchiveSet& BuiltInSet() {
    static CArchiveSet set;
    return set;
}

// A heap block of `size` bytes, or null when there is no memory for it.
uint8_t* AllocateImage(uint64_t size) {
    // A size that size_t cannot hold is refused before the cast below could cut it down. Zero is
    // refused too, which is why an empty loose file reads as null.
    if (size == 0 || size > std::numeric_limits<size_t>::max()) return nullptr;
    return new (std::nothrow) uint8_t[static_cast<size_t>(size)];
}

// Shows why a file was not read; a missing file is no news.
void ReportRefusedRead(std::string_view name, const platform::FileReadResult& result, uint32_t maxSize) {
    const std::string text = platform::DescribeRefusedRead(name, result, maxSize);
    if (!text.empty()) ErrorMsg(text + ".", platform::MB_OK);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

CArchiveSet::CArchiveSet() { TakeNewVersion(); }

CArchiveSet::~CArchiveSet() = default;

void CArchiveSet::TakeNewVersion() {
    // The count is shared by all sets and raised before it is read, so 0 is never handed out: the
    // first set built gets 1, and an AddArchive on it right after gives it 2.
    static std::atomic<uint64_t> lastVersion{0};
    m_version = ++lastVersion;
}

void CArchiveSet::SetReadFolder(bool readFolder) {
    if (readFolder == m_readFolder) return;
    m_readFolder = readFolder;
    TakeNewVersion();
}

bool CArchiveSet::AddArchive(std::string_view name) {
    TakeNewVersion();
    Archive archive;
    archive.source = std::make_unique<CMemMapFile>();
    archive.pak = std::make_unique<CKPak>();
    archive.source->Init();
    // A source that does not open reads nothing, and its archive stays empty.
    // A folder, FIFO or device in the archive's place is said to be one.
    if (!archive.source->Open(name) && platform::GetFileSystem().Exists(name) &&
        !platform::GetFileSystem().FileSize(name)) {
        platform::FileReadResult refused;
        refused.status = platform::FileReadStatus::NotRegular;
        ReportRefusedRead(name, refused, kAnySize);
    }
    // Source and pak sit on the heap, so moving the Archive into the list leaves their addresses
    // unchanged.
    m_archives.push_front(std::move(archive));
    Archive& added = m_archives.front();
    return added.pak->Open(added.source.get());
}

// `size` is written only on success; after a null result it still holds what the caller put there.
uint8_t* CArchiveSet::ReadWholeFile(std::string_view name, uint32_t& size, bool diskOnly, uint32_t maxSize) {
    if (diskOnly) return ReadDiskFile(name, size, maxSize);
    if (m_readFolder) {
        if (uint8_t* image = ReadDiskFile(name, size, maxSize)) return image;
        return ReadFromArchives(name, size, maxSize);
    }
    if (uint8_t* image = ReadFromArchives(name, size, maxSize)) return image;
    return ReadDiskFile(name, size, maxSize);
}

uint8_t* CArchiveSet::ReadDiskFile(std::string_view name, uint32_t& size, uint32_t maxSize) {
    if (!IsSafeDiskName(name)) return nullptr;
    std::unique_ptr<platform::HostFile> file;
    const platform::FileReadResult opened =
        platform::OpenForWholeRead(platform::GetFileSystem(), name, maxSize, file);
    if (opened.status != platform::FileReadStatus::Read) {
        ReportRefusedRead(name, opened, maxSize);
        return nullptr;
    }
    const uint64_t fileSize = opened.size;
    uint8_t* image = AllocateImage(fileSize);
    if (!image) return nullptr;
    if (file->Read(image, fileSize) != fileSize) {
        FreeImage(image);
        return nullptr;
    }
    size = static_cast<uint32_t>(fileSize);
    return image;
}

uint8_t* CArchiveSet::ReadFromArchives(std::string_view name, uint32_t& size, uint32_t maxSize) {
    const IdNameKey key(name);
    for (Archive& archive : m_archives) {
        PakEntry entry;
        if (!archive.pak->FindEntry(key, &entry)) continue;
        // A damaged table may give any real size: it must not size the image.
        if (!archive.pak->HasPlausibleSizes(entry)) continue;
        // An entry over the cap, like a failed allocation or read, does not end the search: an
        // older archive may still supply the name.
        if (entry.realSize > maxSize) {
            platform::FileReadResult refused;
            refused.status = platform::FileReadStatus::TooLarge;
            ReportRefusedRead(name, refused, maxSize);
            continue;
        }
        // The sum is made in 64 bits, since a real size near 0xFFFFFFFF plus 8 would wrap in 32.
        // An entry of real size 0 still gets a block of 8 bytes, so a successful read of it
        // returns non-null with size 0.
        uint8_t* image = AllocateImage(static_cast<uint64_t>(entry.realSize) + kEntrySlack);
        if (!image) continue;
        std::memset(image + entry.realSize, 0, kEntrySlack);
        if (archive.pak->ReadEntry(entry, image)) {
            size = entry.realSize;
            return image;
        }
        FreeImage(image);
    }
    return nullptr;
}

bool CArchiveSet::Exists(std::string_view name, bool diskOnly) {
    if (!diskOnly) {
        const IdNameKey key(name);
        for (Archive& archive : m_archives) {
            // A listed name is enough here; its sizes are not checked, so ReadFromArchives may
            // still pass the entry over.
            if (archive.pak->FindEntry(key, nullptr)) return true;
        }
    }
    return IsSafeDiskName(name) && platform::GetFileSystem().Exists(name);
}

void CArchiveSet::FreeImage(uint8_t* image) { delete[] image; }

bool CArchiveSet::IsSafeDiskName(std::string_view name) {
    return !IsRootedName(name) && platform::StaysInsideFolder(platform::GetServices().codePage, name);
}

bool CArchiveSet::IsRootedName(std::string_view name) {
    return (!name.empty() && IsSeparator(name.front())) || name.find(':') != std::string_view::npos;
}

CArchiveSet& GetArchiveSet() { return g_installedSet ? *g_installedSet : BuiltInSet(); }

ScopedArchiveSet::ScopedArchiveSet() : m_previous(g_installedSet) { g_installedSet = &m_set; }

// Nested scopes must end in the reverse order of their creation, or the pointer could go back to a
// set already destroyed.
ScopedArchiveSet::~ScopedArchiveSet() { g_installedSet = m_previous; }
