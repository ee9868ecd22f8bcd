/*
 * Loads an effect clip by reading its header and layers straight from the file's memory image.
 * Load resets the object, opens the file and hands ReadClip a reader over the image; a failure
 * shows a message and ends in another Reset. After success the file stays open, because the layers
 * keep views into it, until Reset lets both go.
 */
#include "resource/CEZeffectRes.h"

#include <algorithm>

#include "framework/ErrorMsg.h"
#include "platform/ByteStream.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr size_t kSignatureSize = 4;
constexpr size_t kReservedSize = 16;

constexpr const char* kMissingFileText = "Str::Cannot find File : ";
constexpr const char* kWrongVersionText = "LoadAniClip: Version is incorrect";
constexpr const char* kEZeffectResDamagedFileText = "Str::Damaged File : ";

}  // namespace

uint64_t CEZeffectRes::NextContentId() {
    static uint64_t lastContentId = 0;
    return ++lastContentId;
}

std::unique_ptr<CRes> CEZeffectRes::Clone() { return std::make_unique<CEZeffectRes>(); }

bool CEZeffectRes::Load(const std::string& name) {
    Reset();
    if (!m_file.Open(name, CFile::kModeRead)) {
        ErrorMsg(kMissingFileText + name, platform::MB_OK);
        Reset();
        return false;
    }
    const uint32_t size = m_file.GetSize();
    const uint8_t* image = m_file.Advance(size);
    // Without an image the reader is empty, so ReadClip fails at its first Skip and reports a
    // damaged file.
    platform::ByteReader reader(image, image != nullptr ? size : 0);
    if (!ReadClip(reader, name)) {
        Reset();
        return false;
    }
    return true;
}

bool CEZeffectRes::ReadClip(platform::ByteReader& reader, const std::string& name) {
    const std::string damagedText = kEZeffectResDamagedFileText + name;
    if (!reader.Skip(kSignatureSize)) {
        ErrorMsg(damagedText, platform::MB_OK);
        return false;
    }
    const std::optional<int32_t> version = reader.I32();
    if (!version) {
        ErrorMsg(damagedText, platform::MB_OK);
        return false;
    }
    if (*version != kVersion) {
        ErrorMsg(kWrongVersionText, platform::MB_OK);
        return false;
    }

    const std::optional<int32_t> headerValue = reader.I32();
    const std::optional<int32_t> frameCount = reader.I32();
    const std::optional<int32_t> layerCount = reader.I32();
    // The three reads follow one another, so the last can succeed only if the earlier two did, and
    // testing it covers all three. The upper limit keeps the loop inside m_layers: 60 passes, 61
    // is refused.
    if (!layerCount || !reader.Skip(kReservedSize) || *layerCount > kMaxLayers) {
        ErrorMsg(damagedText, platform::MB_OK);
        return false;
    }

    m_headerValue = *headerValue;
    m_frameCount = *frameCount;
    // A count of 0 or less is a clip without layers.
    m_layerCount = std::max(*layerCount, 0);
    for (int32_t i = 0; i < m_layerCount; ++i) {
        if (!m_layers[static_cast<size_t>(i)].LoadFrom(reader)) {
            ErrorMsg(damagedText, platform::MB_OK);
            return false;
        }
    }
    return true;
}

void CEZeffectRes::Reset() {
    m_frameCount = 0;
    m_headerValue = 0;
    m_layerCount = 0;
    // Layers are cleared before the file closes, since their views point into its image. The whole
    // array is cleared whatever the layer count, which was set to 0 just above.
    for (AniClipLayer& layer : m_layers) layer.Clear();
    m_file.Close();
    m_contentId = NextContentId();
}
