#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class HostFile;
}  // namespace platform

// The file object of every loader, table reader and settings writer.
//
// Opened for reading (mode 0) it holds no file: it takes a whole-file memory
// image from the process-wide archive set (archives or a loose file) and
// serves reads, seeks and direct pointers out of it. Opened for writing (a
// mode with bit 0 set, callers pass 0x1001) it wraps a newly created file on
// disk. A CFile belongs to one thread at a time.
class CFile {
public:
    static constexpr int kModeRead = 0;
    static constexpr int kModeWrite = 0x1001;

    // No cap on a read image but the 32-bit size of its format.
    static constexpr uint32_t kAnySize = 0xFFFFFFFF;
    // The cap on a table read whole (text tables, the entry-queue workbook):
    // the largest real tables hold a few megabytes.
    static constexpr uint32_t kMaxTableSize = 64 * 1024 * 1024;

    static constexpr int kSeekBegin = 0;
    static constexpr int kSeekCurrent = 1;
    static constexpr int kSeekEnd = 2;

    CFile();
    virtual ~CFile();

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Read mode: `normalise` puts the name below the data folder
    // (NormalizeDataPath); `diskOnly` skips the archives; a file larger than
    // `maxSize` is refused with an "Error" box. False when no image came back.
    // Write mode: creates the file `name` anew (emptied when present); a
    // failure shows the path in an "Error" box and gives false.
    // Any other mode fails at once. An object still open is closed first.
    bool Open(std::string_view name, int mode, bool normalise = true, bool diskOnly = false,
              uint32_t maxSize = kAnySize);

    // Copies the next `n` bytes; false, copying nothing, when fewer remain.
    bool Read(void* buffer, uint32_t n);
    // Origin kSeekBegin, kSeekCurrent or kSeekEnd. On an image a position past
    // the end is clamped to the end and gives false.
    bool Seek(int32_t distance, int origin);
    // The image at the current position, which moves forward by `n`, so that
    // parsers walk the image in place. Null, without moving, when fewer than
    // `n` bytes remain or no image is held.
    const uint8_t* Advance(uint32_t n);
    // False unless every byte was written (write mode only).
    bool Write(const void* buffer, uint32_t n);
    void Close();

    // True when the normalised name is in an archive (unless `diskOnly`) or on disk.
    static bool IsExist(std::string_view name, bool diskOnly = false);

    uint32_t GetSize() const { return m_size; }
    uint32_t GetPosition() const { return m_position; }
    const std::string& GetPath() const { return m_path; }

private:
    bool OpenForWriting(std::string_view name);
    bool OpenForReading(std::string_view name, bool normalise, bool diskOnly, uint32_t maxSize);

    std::unique_ptr<platform::HostFile> m_handle;
    uint8_t* m_image = nullptr;
    uint32_t m_position = 0;
    uint32_t m_size = 0;
    std::string m_path;
};

// The read-mode name of a data file: "data\" + name, except that a name with
// a ':' keeps only what starts one byte before it (a drive letter path comes
// back unchanged); every "//" is then collapsed to "/".
std::string NormalizeDataPath(std::string_view name);
