/*
 * Opens a zip archive held in memory, lists its entries once and reads single entries on demand
 * through libzip. Open wraps the bytes in a libzip source, opens it, and hands both bytes and
 * handle to a LibzipArchive, whose ReadDirectory must succeed before the archive is given out. The
 * entry list keeps libzip's own order, so an index into Entries() is also the index ReadEntry
 * passes to the library.
 */
#include "platform/native/LibzipArchiveReader.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// The bytes read from an entry at a time.
constexpr size_t kReadPiece = 64 * 1024;

class LibzipArchive final : public ZipArchive {
public:
    LibzipArchive(std::vector<uint8_t> bytes, zip_t* archive) : m_bytes(std::move(bytes)), m_archive(archive) {}
    // Runs before the members are destroyed, so m_bytes is still there while libzip lets go of it.
    // Discarding closes the archive without writing anything.
    ~LibzipArchive() override { zip_discard(m_archive); }

    LibzipArchive(const LibzipArchive&) = delete;
    LibzipArchive& operator=(const LibzipArchive&) = delete;

    // Reads the directory; false when an entry cannot be described.
    bool ReadDirectory() {
        const zip_int64_t count = zip_get_num_entries(m_archive, 0);
        if (count < 0) return false;
        for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
            ZipEntry entry;
            if (!DescribeEntry(index, entry)) return false;
            // One failed entry fails the directory rather than being skipped, which would shift
            // the later indices away from libzip's.
            m_entries.push_back(std::move(entry));
        }
        return true;
    }

    const std::vector<ZipEntry>& Entries() const override { return m_entries; }

    bool ReadEntry(size_t index, uint64_t maxBytes, std::vector<uint8_t>& bytes) override {
        bytes.clear();
        if (index >= m_entries.size()) return false;
        zip_file_t* file = zip_fopen_index(m_archive, index, 0);
        if (file == nullptr) return false;
        // The stated size is only a hint for the reservation and is capped by maxBytes.
        bytes.reserve(static_cast<size_t>(std::min(m_entries[index].size, maxBytes)));
        bool ok = true;
        uint8_t piece[kReadPiece];
        for (;;) {
            const zip_int64_t got = zip_fread(file, piece, sizeof(piece));
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0) break;
            // The subtraction cannot wrap, since bytes never grows past maxBytes. With a limit of
            // 100000 and 65536 bytes held, a piece of 34464 still fits and one of 34465 fails the
            // read.
            if (static_cast<uint64_t>(got) > maxBytes - bytes.size()) {
                ok = false;
                break;
            }
            bytes.insert(bytes.end(), piece, piece + got);
        }
        // An error reported only at closing also fails the read, and the caller then gets no
        // partial data.
        if (zip_fclose(file) != 0) ok = false;
        if (!ok) bytes.clear();
        return ok;
    }

private:
    bool DescribeEntry(zip_uint64_t index, ZipEntry& entry) {
        const char* raw = zip_get_name(m_archive, index, ZIP_FL_ENC_RAW);
        // The strict form converts names not marked UTF-8 from code page 437,
        // which changes every byte above 127: a name with such bytes that
        // comes back unchanged is marked UTF-8.
        const char* strict = zip_get_name(m_archive, index, ZIP_FL_ENC_STRICT);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (raw == nullptr || strict == nullptr || zip_stat_index(m_archive, index, 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0) {
            return false;
        }
        entry.name = raw;
        const bool hasHighBytes = std::any_of(entry.name.begin(), entry.name.end(),
                                              [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        // A plain ASCII name reads the same in both forms and proves nothing, so it is left
        // unmarked.
        entry.nameIsUtf8 = hasHighBytes && std::strcmp(raw, strict) == 0;
        entry.size = stat.size;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(m_archive, index, 0, &system, &attributes) != 0) return false;
        // On Unix the upper 16 bits hold the file mode: 0xA1FF0000 gives octal 120777, a symbolic
        // link.
        entry.isSymbolicLink = system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
        return true;
    }

    std::vector<uint8_t> m_bytes;  // libzip reads from these
    zip_t* m_archive;
    std::vector<ZipEntry> m_entries;
};

}  // namespace

std::unique_ptr<ZipArchive> LibzipArchiveReader::Open(std::vector<uint8_t> bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays owned by the vector.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (source == nullptr) return nullptr;
    zip_error_init(&error);
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (opened == nullptr) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        zip_source_free(source);
        return nullptr;
    }
    // The vector's buffer does not move when the vector itself is moved.
    auto archive = std::make_unique<LibzipArchive>(std::move(bytes), opened);
    if (!archive->ReadDirectory()) return nullptr;
    return archive;
}

}  // namespace platform
