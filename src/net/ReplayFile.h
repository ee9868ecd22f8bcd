#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

// The replay file (".mrf"), little-endian throughout, written field by field:
//
//   offset  size  field
//   0       100   version text, zero-padded
//   100     4     signature 0x4652504D ("MPRF")
//   104     4     format version, 1
//   108     4     offset of the chunk directory; 0 while none is written
//   112     4     server type of the recording client
//   116     64    first text: the character name, zero-padded
//   180     64    second text: the map name at the start, zero-padded
//   244     2     year (local time of the start)
//   246     1     month
//   247     1     day
//   248     1     hour
//   249     1     minute
//   250     1     second
//   251     4     total length in milliseconds
//   255     4     number of packet records
//   259     4     end of the packet stream (offset just past the last record)
//   263     4     account id of the recording player
//   267     4     sex of the recording player
//   271     10    recording options
//   281     4     window x (signed)
//   285     4     window y (signed)
//   289     2643  zeros, up to offset 2932
//   2932    ...   packet records in time order, each:
//                   u32 frame count since the recording began
//                   u32 milliseconds since the recording began
//                   u16 length n (1 to 65535)
//                   n bytes, the packet (u16 id first)
//   end of stream ... snapshot chunks, each:
//                   u32 chunk type, u32 segment, u32 length n, n bytes
//   directory ...   u32 count, then per chunk:
//                   u32 type, u32 segment, u32 offset of the chunk's type
//                   field, u32 length n, u32 stream position (offset of the
//                   first packet record of the chunk's segment)
//
// A file left by a crash has directory offset 0: its stream up to the end
// last saved plays, without snapshots.

inline constexpr size_t kReplayVersionTextSize = 100;
inline constexpr uint32_t kReplaySignature = 0x4652504D;
inline constexpr uint32_t kReplayFormatVersion = 1;
inline constexpr size_t kReplayNameTextSize = 64;
inline constexpr size_t kReplayOptionCount = 10;
// Offset of the first packet record: the version text, the header and the
// info block.
inline constexpr uint32_t kReplayStreamStart = 2932;
inline constexpr size_t kReplayRecordHeaderSize = 10;
inline constexpr size_t kReplayChunkHeaderSize = 12;
inline constexpr size_t kReplayDirectoryEntrySize = 20;
// The largest replay file read; larger ones are refused.
inline constexpr uint64_t kReplayMaxFileSize = uint64_t{1} << 30;

// The fields of the header and the info block.
struct ReplayInfo {
    std::string versionText;
    uint32_t directoryOffset = 0;
    int32_t serverType = 0;
    std::string characterName;
    std::string mapName;
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint32_t totalMs = 0;
    uint32_t recordCount = 0;
    uint32_t streamEnd = kReplayStreamStart;
    int32_t accountId = 0;
    int32_t sex = 0;
    std::array<uint8_t, kReplayOptionCount> options{};
    int32_t windowX = 0;
    int32_t windowY = 0;
};

// One packet record of the stream.
struct ReplayPacketRecord {
    uint32_t frame = 0;
    uint32_t ms = 0;
    std::vector<uint8_t> bytes;
};

// One snapshot chunk with its place in the file.
struct ReplayChunk {
    uint32_t type = 0;
    uint32_t segment = 0;
    uint32_t streamPosition = kReplayStreamStart;
    std::vector<uint8_t> bytes;
};

// The 2932 bytes up to the stream. Texts longer than their field are cut
// (the version text and names keep at least one zero).
std::vector<uint8_t> EncodeReplayHeader(const ReplayInfo& info);
// The header fields of the first 2932 bytes; nothing when they are fewer,
// the signature or version differ, or the stream end lies before the stream.
std::optional<ReplayInfo> DecodeReplayHeader(const uint8_t* bytes, size_t size);

std::vector<uint8_t> EncodeReplayRecord(uint32_t frame, uint32_t ms, const uint8_t* bytes, uint16_t length);

// A whole replay file checked and split: every length bounded by the file,
// every record inside the stream, every chunk between the stream and the
// directory, framed as the directory says.
struct ReplayContents {
    ReplayInfo info;
    std::vector<ReplayPacketRecord> records;
    // The offset of each record in the file, for the segments' stream positions.
    std::vector<uint32_t> recordOffsets;
    std::vector<ReplayChunk> chunks;
};
// Nothing, with the reason in `error`, when anything is out of bounds.
std::optional<ReplayContents> ParseReplayFile(const uint8_t* bytes, size_t size, std::string& error);

// Writes a replay file: the header first, records as they come, the chunks and
// the directory at the end, the header rewritten in place.
class ReplayFileWriter {
public:
    explicit ReplayFileWriter(std::unique_ptr<platform::HostFile> file) : m_file(std::move(file)) {}

    // Writes the header and places the stream after it; false on a short write.
    bool Begin(const ReplayInfo& info);
    // Appends one record at the end of the stream; false on a short write.
    bool AppendRecord(uint32_t frame, uint32_t ms, const uint8_t* bytes, uint16_t length);
    // The offset where the next record goes.
    uint32_t StreamEnd() const { return m_streamEnd; }
    // Rewrites the header over the first bytes; the stream end comes from the
    // writer. False on a failed write.
    bool RewriteHeader(ReplayInfo info);
    // Appends the chunks and their directory after the stream and rewrites
    // the header with the directory's offset: the last write of a recording.
    bool WriteChunksAndDirectory(ReplayInfo info, const std::vector<ReplayChunk>& chunks);

private:
    bool WriteAt(uint64_t offset, const std::vector<uint8_t>& bytes);

    std::unique_ptr<platform::HostFile> m_file;
    uint32_t m_streamEnd = kReplayStreamStart;
    uint32_t m_directoryOffset = 0;
};
