#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string_view>

class CKPak;
class CMemMapFile;

// Turns a file name into a whole-file memory image, taken from the opened
// resource archives or from a loose file on disk.
//
// Archives are searched newest first; the loose file comes after them, or
// before them when the read-folder flag is set. Images are plain heap blocks
// (an archive entry's block has 8 spare bytes after its content) that go back
// through FreeImage.
//
// Names reach this class from data files and server packets. Archive look-ups
// are by name only and cannot leave the archives; disk reads refuse every
// name that could leave the client folder (see IsSafeDiskName).
//
// The game reads through the process-wide set of GetArchiveSet(); tests and
// tools may build sets of their own and install one with ScopedArchiveSet.
class CArchiveSet {
public:
    CArchiveSet();
    ~CArchiveSet();

    CArchiveSet(const CArchiveSet&) = delete;
    CArchiveSet& operator=(const CArchiveSet&) = delete;

    // Opens the archive file `name` and puts it in front of the search order.
    // Returns the archive's open result; an archive that does not open stays
    // in the list, empty.
    bool AddArchive(std::string_view name);

    // No cap on an image but the 32-bit size of its format.
    static constexpr uint32_t kAnySize = 0xFFFFFFFF;

    // The whole file: from the disk alone with `diskOnly`, else from the
    // archives and the disk in the set's order. Null when no source has it;
    // `size` receives the image's size. A file larger than `maxSize` is not
    // read: the "Error" box says so.
    uint8_t* ReadWholeFile(std::string_view name, uint32_t& size, bool diskOnly, uint32_t maxSize = kAnySize);
    // A loose file; null when it is missing, empty, unreadable or its name is
    // refused. A folder, FIFO or device in its place is never read and the
    // "Error" box says so, as it does for a file larger than `maxSize`.
    uint8_t* ReadDiskFile(std::string_view name, uint32_t& size, uint32_t maxSize = kAnySize);
    // The first archive (newest first) that holds and reads the entry.
    uint8_t* ReadFromArchives(std::string_view name, uint32_t& size, uint32_t maxSize = kAnySize);

    // True when an archive holds the name (unless `diskOnly`) or a file or
    // folder of exactly that name exists on disk. No wildcards.
    bool Exists(std::string_view name, bool diskOnly);

    // Gives back an image of ReadWholeFile, ReadDiskFile or ReadFromArchives;
    // null is ignored.
    static void FreeImage(uint8_t* image);

    void SetReadFolder(bool readFolder);
    bool GetReadFolder() const { return m_readFolder; }

    // Moves on whenever what the set finds may have changed (an archive
    // added, the read-folder flag changed). Taken from one count of the
    // process, so no two sets ever show the same version.
    uint64_t GetVersion() const { return m_version; }

    // False for names that could reach outside the client folder on disk:
    // an absolute path, a name holding ':' (a drive letter), or one whose
    // ".." parts, resolved lexically, climb above the client folder. Names
    // that step out of the data folder and stay in the client folder pass
    // ("data\..\emblem\a.bmp", "data\texture\..\..\skin\a.bmp").
    static bool IsSafeDiskName(std::string_view name);
    // True for an absolute name or a name holding ':' (a drive letter).
    static bool IsRootedName(std::string_view name);

private:
    // One opened archive with the byte source it reads through. The archive
    // is declared last so that it goes before its source.
    struct Archive {
        std::unique_ptr<CMemMapFile> source;
        std::unique_ptr<CKPak> pak;
    };

    // Gives the set a version no set has had.
    void TakeNewVersion();

    std::list<Archive> m_archives;  // in search order
    bool m_readFolder = false;
    uint64_t m_version = 0;
};

// The process-wide archive set.
CArchiveSet& GetArchiveSet();

// Makes a fresh, empty archive set the process-wide one for the life of the
// object, then puts the previous one back. Not for use while other threads read.
class ScopedArchiveSet {
public:
    ScopedArchiveSet();
    ~ScopedArchiveSet();

    ScopedArchiveSet(const ScopedArchiveSet&) = delete;
    ScopedArchiveSet& operator=(const ScopedArchiveSet&) = delete;

    CArchiveSet& Get() { return m_set; }

private:
    CArchiveSet m_set;
    CArchiveSet* m_previous;
};
