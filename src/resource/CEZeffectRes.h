#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "resource/AniClipLayer.h"
#include "resource/CFile.h"
#include "resource/CRes.h"

// An effect animation clip (".str" file): up to 60 layers, each a textured
// quad animated by key frames, played by the effect code. The clip keeps the
// file's memory image open while it lives; its layers hand out views of the
// texture names and key frames inside it. The layers hold a use of every
// texture they have handed out until the clip is reset or deleted.
//
// File layout (little-endian): a 4-byte signature (not checked), the version
// (int32, must be 148), a header value, the frame count and the layer count
// (int32 each), 16 reserved bytes, then the layers one after the other (see
// AniClipLayer::LoadFrom).
class CEZeffectRes : public CRes {
public:
    static constexpr int32_t kVersion = 148;
    static constexpr int32_t kMaxLayers = 60;

    CEZeffectRes() = default;

    std::unique_ptr<CRes> Clone() override;
    // Reads the clip from the file `name`. A missing file, a wrong version or
    // a damaged file shows an "Error" box and gives false with the clip reset.
    bool Load(const std::string& name) override;
    // Gives back the layers' texture uses, zeroes the header, empties every
    // layer and closes the file.
    void Reset() override;

    int32_t GetFrameCount() const { return m_frameCount; }
    // The header value at offset 8, kept for the effect code (its frame rate).
    int32_t GetHeaderValue() const { return m_headerValue; }
    int32_t GetLayerCount() const { return m_layerCount; }
    // Layer `index`, or null outside 0 .. layer count - 1. Inline: players
    // ask for every layer in every step and draw.
    const AniClipLayer* GetLayer(int32_t index) const {
        if (index < 0 || index >= m_layerCount) return nullptr;
        return &m_layers[static_cast<size_t>(index)];
    }
    // The same layer for drawing (its textures load on first use).
    AniClipLayer* GetLayer(int32_t index) {
        if (index < 0 || index >= m_layerCount) return nullptr;
        return &m_layers[static_cast<size_t>(index)];
    }
    // The clip's layers, layer 0 first, for drawing. Inline: players walk
    // them in every step and draw.
    std::span<AniClipLayer> GetLayers() { return {m_layers.data(), static_cast<size_t>(m_layerCount)}; }
    // A number no other clip content had: a clip takes a new one whenever it
    // is reset (as every load begins with a reset), so players that keep
    // what they worked out from a clip can tell when its keys may have changed.
    uint64_t GetContentId() const { return m_contentId; }

private:
    // Reads the header and the layers from the image; shows the error box
    // and gives false when the clip cannot be used.
    bool ReadClip(platform::ByteReader& reader, const std::string& name);

    int32_t m_frameCount = 0;
    int32_t m_headerValue = 0;
    int32_t m_layerCount = 0;
    // Beside the layer count, ahead of the layers: the players read both in
    // every draw, and the two then lie together instead of some 160 KB apart.
    uint64_t m_contentId = NextContentId();
    std::array<AniClipLayer, kMaxLayers> m_layers;
    CFile m_file;  // the memory image the layers' views point into

    static uint64_t NextContentId();
};
