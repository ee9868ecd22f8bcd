#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// Builds RIFF WAVE images in code: plain PCM and IMA ADPCM, or any format
// tag with raw data bytes for damaged and unusual files.
//
//   WriteDiskFile(folder.File("data/wav/click.wav"), PcmWave16(1, 22050, {0, 100, -100}));
//
// Images come back as strings, the form WriteDiskFile takes.

// The "fmt " chunk of a wave.
struct WaveFormat {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t blockAlign = 2;
    uint16_t bitsPerSample = 16;
    // Bytes after the 16 standard ones (with their own length word when not empty).
    std::vector<uint8_t> extra;
};

// A RIFF WAVE image of a "fmt " chunk and a "data" chunk with `data`.
std::string WaveImage(const WaveFormat& format, const std::vector<uint8_t>& data);

// 16-bit PCM, channels interleaved.
std::string PcmWave16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples);
// 8-bit unsigned PCM.
std::string PcmWave8(uint16_t channels, uint32_t rate, const std::vector<uint8_t>& samples);

// One IMA ADPCM block header of one channel: first sample and step index.
struct AdpcmChannelHeader {
    int16_t predictor = 0;
    uint8_t stepIndex = 0;
};

// The bytes of one IMA ADPCM block: the channel headers, then `nibbleBytes`
// (two 4-bit codes a byte, in the interleaving of the format: four bytes of
// each channel in turn).
std::vector<uint8_t> AdpcmBlock(const std::vector<AdpcmChannelHeader>& headers,
                                const std::vector<uint8_t>& nibbleBytes);

// An IMA ADPCM wave of whole `blocks` bytes with blocks of `blockAlign` bytes;
// its format records the samples per block those blocks hold.
std::string ImaAdpcmWave(uint16_t channels, uint32_t rate, uint16_t blockAlign,
                         const std::vector<uint8_t>& blocks);

}  // namespace testkit
