/*
 * Turns replay data into file bytes and back, and writes a file in place while a recording runs.
 * Reading goes through ParseReplayFile, which decodes the header, walks the packet records and
 * then the chunk directory; each stage relies on bounds that an earlier one has checked. Writing
 * goes through ReplayFileWriter: Begin first, then AppendRecord for each packet with RewriteHeader
 * to save progress, and WriteChunksAndDirectory last. The stream end and directory offset in the
 * header come from the writer's own fields, whatever the caller's ReplayInfo holds.
 */
#include "net/ReplayFile.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteStream.h"

namespace {

constexpr size_t kHeaderEnd = 112;
// The packet id is the least a record holds.
constexpr uint16_t kMinRecordLength = 2;

// Copies at most fieldSize - 1 bytes and fills the rest with zeros, so a 70-byte name in a 64-byte
// field becomes 63 bytes and one zero. The field size must be at least 1, or the subtraction
// wraps.
void WriteText(platform::ByteWriter& writer, const std::string& text, size_t fieldSize) {
    const size_t length = std::min(text.size(), fieldSize - 1);
    for (size_t i = 0; i < length; ++i) writer.U8(static_cast<uint8_t>(text[i]));
    writer.Zeros(fieldSize - length);
}

// The text ends at the first zero; a field without any zero is taken whole, which keeps the read
// inside the field.
std::string ReadText(platform::ByteReader& reader, size_t fieldSize) {
    const uint8_t* field = reader.Bytes(fieldSize);
    if (field == nullptr) return {};
    const void* zero = std::memchr(field, 0, fieldSize);
    const size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - field) : fieldSize;
    return std::string(reinterpret_cast<const char*>(field), length);
}

bool Fail(std::string& error, const char* reason) {
    error = reason;
    return false;
}

// Splits the stream into records and notes where each one starts. The stream end must already lie
// between the stream start and the file size: the subtraction below would wrap for a smaller
// value, and a larger one would let the reader run past the buffer.
bool ParseRecords(const uint8_t* bytes, ReplayContents& contents, std::string& error) {
    const uint32_t end = contents.info.streamEnd;
    platform::ByteReader reader(bytes + kReplayStreamStart, end - kReplayStreamStart);
    while (!reader.AtEnd()) {
        // Taken before the header fields are read, because each read moves the position; chunks
        // refer to this offset.
        const uint32_t offset = kReplayStreamStart + static_cast<uint32_t>(reader.Position());
        const std::optional<uint32_t> frame = reader.U32();
        const std::optional<uint32_t> ms = reader.U32();
        const std::optional<uint16_t> length = reader.U16();
        if (!length) return Fail(error, "a packet record header runs past the end of the stream");
        if (*length < kMinRecordLength) return Fail(error, "a packet record is shorter than a packet id");
        const uint8_t* packet = reader.Bytes(*length);
        if (packet == nullptr) return Fail(error, "a packet record runs past the end of the stream");
        contents.records.push_back({*frame, *ms, std::vector<uint8_t>(packet, packet + *length)});
        contents.recordOffsets.push_back(offset);
    }
    // The walk ends at the stream end and not at a count, so the header's count serves as a
    // cross-check.
    if (contents.records.size() != contents.info.recordCount) {
        return Fail(error, "the record count does not match the stream");
    }
    return true;
}

// The binary search works because ParseRecords adds the offsets in ascending order. The stream end
// is accepted too, for a segment that starts after the last record.
bool IsStreamPosition(const ReplayContents& contents, uint32_t position) {
    if (position == contents.info.streamEnd) return true;
    return std::binary_search(contents.recordOffsets.begin(), contents.recordOffsets.end(), position);
}

// Reads one directory entry and copies the chunk it points to. The five reads are dereferenced
// unchecked because ParseDirectory has made sure that the entries fit, and the records must be
// parsed first because the stream position is looked up among their offsets.
bool ParseChunk(const uint8_t* bytes, platform::ByteReader& directory, ReplayContents& contents,
                std::string& error) {
    const uint32_t directoryOffset = contents.info.directoryOffset;
    const uint32_t type = *directory.U32();
    const uint32_t segment = *directory.U32();
    const uint32_t offset = *directory.U32();
    const uint32_t length = *directory.U32();
    const uint32_t streamPosition = *directory.U32();
    // The order of the tests matters: each subtraction is reached only once the tests before it
    // have ruled out a wrap. With the stream end at 3000 and the directory at 3100, a chunk at
    // 3000 may hold at most 100 - 12 = 88 bytes.
    if (offset < contents.info.streamEnd || offset > directoryOffset ||
        directoryOffset - offset < kReplayChunkHeaderSize ||
        length > directoryOffset - offset - kReplayChunkHeaderSize) {
        return Fail(error, "a chunk lies outside the chunk area");
    }
    platform::ByteReader framing(bytes + offset, kReplayChunkHeaderSize);
    // The three reads run left to right and stop at the first mismatch, so they have to follow the
    // order in which the chunk header is written.
    if (framing.U32() != type || framing.U32() != segment || framing.U32() != length) {
        return Fail(error, "a chunk's framing does not match the directory");
    }
    if (!IsStreamPosition(contents, streamPosition)) {
        return Fail(error, "a chunk's stream position is not a record of the stream");
    }
    const uint8_t* payload = bytes + offset + kReplayChunkHeaderSize;
    contents.chunks.push_back(
        {type, segment, streamPosition, std::vector<uint8_t>(payload, payload + length)});
    return true;
}

// A directory offset of 0 is a valid file without chunks. Otherwise the offset must leave room for
// the 4-byte count, and bytes after the last entry are ignored.
bool ParseDirectory(const uint8_t* bytes, size_t size, ReplayContents& contents, std::string& error) {
    const uint32_t directoryOffset = contents.info.directoryOffset;
    if (directoryOffset == 0) return true;
    if (directoryOffset < contents.info.streamEnd || directoryOffset > size || size - directoryOffset < 4) {
        return Fail(error, "the chunk directory lies outside the file");
    }
    platform::ByteReader reader(bytes + directoryOffset, size - directoryOffset);
    const uint32_t count = *reader.U32();
    // Dividing the remaining bytes avoids the overflow that multiplying a huge count by the entry
    // size could cause.
    if (count > reader.Remaining() / kReplayDirectoryEntrySize) {
        return Fail(error, "the chunk directory runs past the end of the file");
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (!ParseChunk(bytes, reader, contents, error)) return false;
    }
    return true;
}

}  // namespace

// Fields are written one by one in the order DecodeReplayHeader reads them; both functions must
// change together.
std::vector<uint8_t> EncodeReplayHeader(const ReplayInfo& info) {
    platform::ByteWriter writer;
    WriteText(writer, info.versionText, kReplayVersionTextSize);
    writer.U32(kReplaySignature);
    writer.U32(kReplayFormatVersion);
    writer.U32(info.directoryOffset);
    writer.U32(static_cast<uint32_t>(info.serverType));
    WriteText(writer, info.characterName, kReplayNameTextSize);
    WriteText(writer, info.mapName, kReplayNameTextSize);
    writer.U16(info.year);
    for (const uint8_t value : {info.month, info.day, info.hour, info.minute, info.second}) writer.U8(value);
    writer.U32(info.totalMs);
    writer.U32(info.recordCount);
    writer.U32(info.streamEnd);
    writer.U32(static_cast<uint32_t>(info.accountId));
    writer.U32(static_cast<uint32_t>(info.sex));
    for (const uint8_t option : info.options) writer.U8(option);
    writer.U32(static_cast<uint32_t>(info.windowX));
    writer.U32(static_cast<uint32_t>(info.windowY));
    // The fields above take 289 bytes, so 2643 zeros bring the block to the stream start.
    writer.Zeros(kReplayStreamStart - writer.Size());
    return std::move(writer.Bytes());
}

std::optional<ReplayInfo> DecodeReplayHeader(const uint8_t* bytes, size_t size) {
    // This single size check covers the dereferences below, since the fields need 289 of the 2932
    // bytes.
    if (bytes == nullptr || size < kReplayStreamStart) return std::nullopt;
    platform::ByteReader reader(bytes, kReplayStreamStart);
    ReplayInfo info;
    info.versionText = ReadText(reader, kReplayVersionTextSize);
    if (reader.U32() != kReplaySignature || reader.U32() != kReplayFormatVersion) return std::nullopt;
    info.directoryOffset = *reader.U32();
    info.serverType = *reader.I32();
    info.characterName = ReadText(reader, kReplayNameTextSize);
    info.mapName = ReadText(reader, kReplayNameTextSize);
    info.year = *reader.U16();
    for (uint8_t* field : {&info.month, &info.day, &info.hour, &info.minute, &info.second})
        *field = *reader.U8();
    info.totalMs = *reader.U32();
    info.recordCount = *reader.U32();
    info.streamEnd = *reader.U32();
    info.accountId = *reader.I32();
    info.sex = *reader.I32();
    for (uint8_t& option : info.options) option = *reader.U8();
    info.windowX = *reader.I32();
    info.windowY = *reader.I32();
    // ParseRecords subtracts the stream start from this value, so a smaller one must not get
    // through.
    if (info.streamEnd < kReplayStreamStart) return std::nullopt;
    return info;
}

// The result is 10 header bytes plus the packet. The length has to be at least 2 for ParseRecords
// to accept the record.
std::vector<uint8_t> EncodeReplayRecord(uint32_t frame, uint32_t ms, const uint8_t* bytes, uint16_t length) {
    platform::ByteWriter writer;
    writer.U32(frame);
    writer.U32(ms);
    writer.U16(length);
    writer.Bytes().insert(writer.Bytes().end(), bytes, bytes + length);
    return std::move(writer.Bytes());
}

std::optional<ReplayContents> ParseReplayFile(const uint8_t* bytes, size_t size, std::string& error) {
    std::optional<ReplayInfo> info = DecodeReplayHeader(bytes, size);
    if (!info) {
        error = "the file is not a replay file (short, or a wrong signature or version)";
        return std::nullopt;
    }
    if (info->streamEnd > size) {
        error = "the packet stream runs past the end of the file";
        return std::nullopt;
    }
    ReplayContents contents;
    // Both parsers take their bounds from contents.info, so it is filled before they run.
    contents.info = std::move(*info);
    if (!ParseRecords(bytes, contents, error) || !ParseDirectory(bytes, size, contents, error)) {
        return std::nullopt;
    }
    return contents;
}

// Seeks before each write, so header rewrites and appends can alternate without tracking the file
// position. A missing file, a failed seek and a short write all give false.
bool ReplayFileWriter::WriteAt(uint64_t offset, const std::vector<uint8_t>& bytes) {
    if (!m_file || !m_file->Seek(static_cast<int64_t>(offset), platform::HostFile::Origin::Begin))
        return false;
    return m_file->Write(bytes.data(), bytes.size()) == bytes.size();
}

bool ReplayFileWriter::Begin(const ReplayInfo& info) {
    m_streamEnd = kReplayStreamStart;
    m_directoryOffset = 0;
    return RewriteHeader(info);
}

// The stream end moves only after a complete write, so the next record overwrites one that failed
// halfway. The header on disk keeps its old stream end and count until RewriteHeader is called.
bool ReplayFileWriter::AppendRecord(uint32_t frame, uint32_t ms, const uint8_t* bytes, uint16_t length) {
    // Summed in 64 bits so that it cannot wrap before the limit is tested.
    const uint64_t end = uint64_t{m_streamEnd} + kReplayRecordHeaderSize + length;
    // Offsets in the file are 32-bit.
    if (end > UINT32_MAX - kReplayChunkHeaderSize) return false;
    if (!WriteAt(m_streamEnd, EncodeReplayRecord(frame, ms, bytes, length))) return false;
    m_streamEnd = static_cast<uint32_t>(end);
    return true;
}

// Takes a copy so that the writer's positions can replace the caller's. The record count stays the
// caller's and must equal the number of records appended, or ParseReplayFile refuses the file.
bool ReplayFileWriter::RewriteHeader(ReplayInfo info) {
    info.streamEnd = m_streamEnd;
    info.directoryOffset = m_directoryOffset;
    return WriteAt(0, EncodeReplayHeader(info)) && m_file->Flush();
}

// Builds the chunks and their directory side by side, then writes them in one go. With the stream
// end at 5000 and chunks of 30 and 8 bytes, the chunks start at 5000 and 5042 and the directory at
// 5062. The stream end does not move, so a later AppendRecord would overwrite the chunks.
bool ReplayFileWriter::WriteChunksAndDirectory(ReplayInfo info, const std::vector<ReplayChunk>& chunks) {
    platform::ByteWriter area;
    platform::ByteWriter directory;
    directory.U32(static_cast<uint32_t>(chunks.size()));
    for (const ReplayChunk& chunk : chunks) {
        const uint64_t offset = uint64_t{m_streamEnd} + area.Size();
        if (offset + kReplayChunkHeaderSize + chunk.bytes.size() > UINT32_MAX) return false;
        area.U32(chunk.type);
        area.U32(chunk.segment);
        area.U32(static_cast<uint32_t>(chunk.bytes.size()));
        area.Append(chunk.bytes);
        directory.U32(chunk.type);
        directory.U32(chunk.segment);
        directory.U32(static_cast<uint32_t>(offset));
        directory.U32(static_cast<uint32_t>(chunk.bytes.size()));
        directory.U32(chunk.streamPosition);
    }
    const uint64_t directoryOffset = uint64_t{m_streamEnd} + area.Size();
    if (directoryOffset + directory.Size() > UINT32_MAX) return false;
    area.Append(directory.Bytes());
    if (!WriteAt(m_streamEnd, area.Bytes())) return false;
    // Set only after the area is written, so the header never points to a directory whose write
    // failed.
    m_directoryOffset = static_cast<uint32_t>(directoryOffset);
    return RewriteHeader(std::move(info));
}
