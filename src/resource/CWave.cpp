#include "resource/CWave.h"

#include <optional>
#include <string_view>
#include <utility>

#include "app/ErrorMsg.h"
#include "platform/ByteStream.h"
#include "platform/MessageBoxes.h"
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

// The format tag of a RIFF WAVE image's "fmt " chunk; nothing when the image
// is no RIFF wave or its chunks run past its end before a "fmt " chunk.
std::optional<uint16_t> FindFormatTag(const uint8_t* image, size_t size) {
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
        const uint8_t* id = reader.Bytes(4);
        const std::optional<uint32_t> chunkSize = reader.U32();
        if (id == nullptr || !chunkSize) return std::nullopt;
        if (std::string_view(reinterpret_cast<const char*>(id), 4) == "fmt ") return reader.U16();
        // Chunks are padded to an even length.
        if (!reader.Skip(*chunkSize + (*chunkSize & 1u))) return std::nullopt;
    }
    return std::nullopt;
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
        case WaveKind::kMpegLayer3:
            // The mixer offers no decoder for MPEG audio held in memory: refused.
            return false;
    }
    return false;
}

void CWave::Reset() {
    m_data.clear();
    m_data.shrink_to_fit();
    m_libraryOwned = false;
}

void RegisterWaveResType(CResourceCache& cache) { cache.RegisterType("wav", "wav\\", &g_wavePrototype); }
