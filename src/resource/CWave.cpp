#include "resource/CWave.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/ErrorMsg.h"
#include "platform/ByteStream.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/SoundMixing.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"

namespace {

// The one prototype the cache clones.
CWave g_wavePrototype;

constexpr uint16_t kFormatPcm = 0x0001;
constexpr uint16_t kFormatImaAdpcm = 0x0011;
constexpr uint16_t kFormatMpegLayer3 = 0x0055;

// What a sound file holds, as far as loading it is concerned.
enum class WaveKind {
    kKeep,        // used as it is (plain samples, or unknown to us: the mixer judges it when it plays)
    kImaAdpcm,    // a RIFF wave of IMA ADPCM blocks
    kMpegLayer3,  // MPEG layer-3 audio, bare or inside a RIFF wave
};

// The bytes of one chunk of a RIFF WAVE image that are inside the image.
struct Chunk {
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool cut = false;  // the chunk runs past the end of the image: `size` is what is there
};

// The first chunk called `id` of a RIFF WAVE image; nothing when the image is
// no RIFF wave, has no such chunk, or the chunks before it run past its end.
std::optional<Chunk> FindChunk(const uint8_t* image, size_t size, std::string_view id) {
    platform::ByteReader reader(image, size);
    const uint8_t* riff = reader.Bytes(4);
    const std::optional<uint32_t> riffSize = reader.U32();
    const uint8_t* wave = reader.Bytes(4);
    if (riff == nullptr || !riffSize || wave == nullptr) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(wave), 4) != "WAVE") {
        return std::nullopt;
    }
    while (reader.Remaining() >= 8) {
        const uint8_t* chunkId = reader.Bytes(4);
        const std::optional<uint32_t> chunkSize = reader.U32();
        if (chunkId == nullptr || !chunkSize) return std::nullopt;
        if (std::string_view(reinterpret_cast<const char*>(chunkId), 4) == id) {
            const size_t present = std::min<size_t>(*chunkSize, reader.Remaining());
            return Chunk{reader.Bytes(present), present, present < *chunkSize};
        }
        // Chunks are padded to an even length (added up as size_t, so that
        // the padding of the largest size does not wrap to 0).
        if (!reader.Skip(static_cast<size_t>(*chunkSize) + (*chunkSize & 1u))) return std::nullopt;
    }
    return std::nullopt;
}

// The format tag of a RIFF WAVE image's "fmt " chunk; nothing when the image
// has no "fmt " chunk or it is too short for a tag.
std::optional<uint16_t> FindFormatTag(const uint8_t* image, size_t size) {
    const std::optional<Chunk> format = FindChunk(image, size, "fmt ");
    if (!format) return std::nullopt;
    return platform::ByteReader(format->data, format->size).U16();
}

// True for bare MPEG audio: an ID3 tag or a layer-3 frame header at the start.
bool IsBareMpegLayer3(const uint8_t* image, size_t size) {
    if (size >= 3 && image[0] == 'I' && image[1] == 'D' && image[2] == '3') return true;
    // Frame sync (11 bits set) and layer bits 01 (layer 3).
    return size >= 2 && image[0] == 0xFF && (image[1] & 0xE0) == 0xE0 && (image[1] & 0x06) == 0x02;
}

WaveKind ClassifyWave(const uint8_t* image, size_t size) {
    const std::optional<uint16_t> tag = FindFormatTag(image, size);
    if (tag == kFormatImaAdpcm) return WaveKind::kImaAdpcm;
    if (tag == kFormatMpegLayer3) return WaveKind::kMpegLayer3;
    if (!tag && IsBareMpegLayer3(image, size)) return WaveKind::kMpegLayer3;
    return WaveKind::kKeep;
}

// A RIFF WAVE image of 16-bit PCM holding `sound`.
std::vector<uint8_t> BuildPcmImage(const platform::PcmSound& sound) {
    const auto channels = static_cast<uint16_t>(sound.channels);
    const auto rate = static_cast<uint32_t>(sound.rate);
    const auto blockAlign = static_cast<uint16_t>(channels * 2);
    const auto dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);

    platform::ByteWriter writer;
    for (const char c : std::string_view("RIFF")) writer.U8(static_cast<uint8_t>(c));
    writer.U32(4 + 8 + 16 + 8 + dataBytes);
    for (const char c : std::string_view("WAVEfmt ")) writer.U8(static_cast<uint8_t>(c));
    writer.U32(16);
    writer.U16(kFormatPcm);
    writer.U16(channels);
    writer.U32(rate);
    writer.U32(rate * blockAlign);
    writer.U16(blockAlign);
    writer.U16(16);
    for (const char c : std::string_view("data")) writer.U8(static_cast<uint8_t>(c));
    writer.U32(dataBytes);
    for (const int16_t sample : sound.samples) writer.U16(static_cast<uint16_t>(sample));
    return std::move(writer.Bytes());
}

// True when `sound` can be written as a 16-bit PCM wave image: mono or
// stereo, a rate, whole frames, and a sample block that fits the header's
// 32-bit sizes.
bool IsWritablePcm(const platform::PcmSound& sound) {
    constexpr size_t kMaxDataBytes = UINT32_MAX - (4 + 8 + 16 + 8);
    return (sound.channels == 1 || sound.channels == 2) && sound.rate > 0 && !sound.samples.empty() &&
           sound.samples.size() % static_cast<size_t>(sound.channels) == 0 &&
           sound.samples.size() <= kMaxDataBytes / 2;
}

// MPEG layer-3 audio decoded by the sound mixer: the "data" chunk of a wave
// of format 0x55, or the whole file when it is a bare MPEG stream. Nothing
// when there is no mixer, the wave's data chunk is damaged or the mixer
// cannot decode the audio.
std::optional<platform::PcmSound> DecodeMpegLayer3(const uint8_t* image, size_t size) {
    platform::SoundMixer* mixer = platform::GetServices().sound;
    if (mixer == nullptr) return std::nullopt;
    Chunk audio{image, size};
    if (FindFormatTag(image, size)) {
        const std::optional<Chunk> data = FindChunk(image, size, "data");
        if (!data || data->cut) return std::nullopt;
        audio = *data;
    }
    platform::PcmSound sound;
    if (!mixer->DecodeMp3(audio.data, audio.size, sound) || !IsWritablePcm(sound)) return std::nullopt;
    return sound;
}

}  // namespace

std::unique_ptr<CRes> CWave::Clone() { return std::make_unique<CWave>(); }

bool CWave::Load(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) {
        ErrorMsg("Wave :: Cannot find File : " + name, platform::MB_OK);
        return false;
    }
    const uint32_t size = file.GetSize();
    const uint8_t* image = file.Advance(size);
    if (image == nullptr) return false;

    switch (ClassifyWave(image, size)) {
        case WaveKind::kKeep:
            m_data.assign(image, image + size);
            m_libraryOwned = false;
            return true;
        case WaveKind::kImaAdpcm: {
            // Decoded once here, so that every play hands the mixer plain samples.
            const platform::WaveParseResult parsed = platform::ParseWave(image, size);
            if (!parsed.sound) return false;  // damaged: the resource keeps what it held
            m_data = BuildPcmImage(*parsed.sound);
            m_libraryOwned = true;
            return true;
        }
        case WaveKind::kMpegLayer3: {
            const std::optional<platform::PcmSound> sound = DecodeMpegLayer3(image, size);
            if (!sound) return false;  // undecodable: the resource keeps what it held
            m_data = BuildPcmImage(*sound);
            m_libraryOwned = true;
            return true;
        }
    }
    return false;
}

void CWave::Reset() {
    m_data.clear();
    m_data.shrink_to_fit();
    m_libraryOwned = false;
}

void RegisterWaveResType(CResourceCache& cache) { cache.RegisterType("wav", "wav\\", &g_wavePrototype); }
