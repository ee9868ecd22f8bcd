/*
 * Builds RIFF wave files in memory for 16-bit PCM, 8-bit PCM and IMA ADPCM. The format-specific
 * functions fill in a WaveFormat and hand it with the sample bytes to WaveImage, which alone knows
 * the chunk layout. AdpcmBlock makes single blocks, which a caller joins and passes to
 * ImaAdpcmWave.
 */
#include "support/WaveWriter.h"

#include <string_view>

#include "platform/ByteStream.h"

namespace testkit {

namespace {

void Tag(platform::ByteWriter& writer, std::string_view tag) {
    for (const char c : tag) writer.U8(static_cast<uint8_t>(c));
}

std::string ToString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

std::string WaveImage(const WaveFormat& format, const std::vector<uint8_t>& data) {
    platform::ByteWriter fmt;
    fmt.U16(format.formatTag);
    fmt.U16(format.channels);
    fmt.U32(format.rate);
    // Bytes per second: 16-bit stereo at 22050 has 4-byte frames, giving 88200.
    fmt.U32(format.rate * format.blockAlign);
    fmt.U16(format.blockAlign);
    fmt.U16(format.bitsPerSample);
    // Without extra bytes the chunk is the plain 16 bytes; otherwise a two-byte count and the
    // extra bytes follow.
    if (!format.extra.empty()) {
        fmt.U16(static_cast<uint16_t>(format.extra.size()));
        fmt.Append(format.extra);
    }

    platform::ByteWriter writer;
    Tag(writer, "RIFF");
    const size_t riffSizeOffset = writer.Size();
    // Placeholder, patched at the end once the total is known.
    writer.U32(0);
    Tag(writer, "WAVE");
    Tag(writer, "fmt ");
    writer.U32(static_cast<uint32_t>(fmt.Size()));
    writer.Append(fmt.Bytes());
    // RIFF chunks start at even offsets. The pad byte is not part of the chunk's own size, but it
    // does count in the RIFF size.
    if (fmt.Size() % 2 != 0) writer.U8(0);
    Tag(writer, "data");
    writer.U32(static_cast<uint32_t>(data.size()));
    writer.Append(data);
    if (data.size() % 2 != 0) writer.U8(0);
    // The size leaves out the "RIFF" tag and the size field itself. With a 16-byte format chunk
    // and 4 data bytes the file has 48 bytes and this holds 40.
    writer.PatchU32(riffSizeOffset, static_cast<uint32_t>(writer.Size() - 8));
    return ToString(writer.Bytes());
}

std::string PcmWave16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
    platform::ByteWriter data;
    for (const int16_t sample : samples) data.U16(static_cast<uint16_t>(sample));
    WaveFormat format;
    format.channels = channels;
    format.rate = rate;
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.bitsPerSample = 16;
    return WaveImage(format, data.Bytes());
}

std::string PcmWave8(uint16_t channels, uint32_t rate, const std::vector<uint8_t>& samples) {
    WaveFormat format;
    format.channels = channels;
    format.rate = rate;
    format.blockAlign = channels;
    format.bitsPerSample = 8;
    return WaveImage(format, samples);
}

std::vector<uint8_t> AdpcmBlock(const std::vector<AdpcmChannelHeader>& headers,
                                const std::vector<uint8_t>& nibbleBytes) {
    platform::ByteWriter writer;
    for (const AdpcmChannelHeader& header : headers) {
        // The cast keeps the two's complement bits, so -2 becomes FE FF.
        writer.U16(static_cast<uint16_t>(header.predictor));
        writer.U8(header.stepIndex);
        // Reserved byte that rounds each channel's header up to four bytes.
        writer.U8(0);
    }
    writer.Append(nibbleBytes);
    return writer.Bytes();
}

std::string ImaAdpcmWave(uint16_t channels, uint32_t rate, uint16_t blockAlign,
                         const std::vector<uint8_t>& blocks) {
    // Each channel's header holds one sample; every further byte two.
    const int headerBytes = 4 * channels;
    // A mono block of 36 bytes holds (36 - 4) * 2 + 1 = 65 samples, and a stereo block of 72 holds
    // (72 - 8) * 2 / 2 + 1 = 65 per channel. A block no longer than its headers counts as 1.
    const int samplesPerBlock = blockAlign > headerBytes ? (blockAlign - headerBytes) * 2 / channels + 1 : 1;
    platform::ByteWriter extra;
    extra.U16(static_cast<uint16_t>(samplesPerBlock));
    // The two extra bytes carry the samples per block, which makes the format chunk 16 + 2 + 2 =
    // 20 bytes long.
    const WaveFormat format{.formatTag = 0x11,
                            .channels = channels,
                            .rate = rate,
                            .blockAlign = blockAlign,
                            .bitsPerSample = 4,
                            .extra = extra.Bytes()};
    return WaveImage(format, blocks);
}

}  // namespace testkit
