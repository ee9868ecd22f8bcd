#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteStream.h"

class CTexture;

// One key frame of an effect clip layer (124 bytes in the file). A key of
// type 0 sets the layer's values to its own at its frame; any other type adds
// its values to the layer's each frame.
struct AniClipKey {
    int32_t frame = 0;  // the frame at which the key takes effect
    int32_t type = 0;
    float x = 0;  // position on a 640 x 480 layout centred on (320, 240)
    float y = 0;
    std::array<float, 4> textureRect{};  // u origin, v origin, u extent, v extent
    std::array<float, 4> spare{};        // not used by the player
    std::array<float, 4> cornerX{};      // the quad's corners, relative to the position
    std::array<float, 4> cornerY{};
    float textureFrame = 0;            // index into the layer's textures
    int32_t textureAnimationMode = 0;  // 1 to 5, for adding keys
    float textureAnimationStep = 0;
    float angle = 0;                // 1024 units to a full turn
    std::array<float, 4> colour{};  // red, green, blue, alpha, 0 to 255
    int32_t sourceBlend = 0;        // Direct3D blend values
    int32_t destinationBlend = 0;
    int32_t renderValue = 0;  // handed to the render primitive with the blends
};

// One layer of an effect clip: its texture names, held as views into the
// clip file's memory image (which the clip keeps open while it lives and
// which is checked when the layer is read), and its key frames, decoded when
// the layer is read.
//
// The layer's textures come from the texture cache on first use; the layer
// holds one use of each until it is cleared. It cannot be copied, as a copy
// would give those uses back twice.
class AniClipLayer {
public:
    static constexpr int32_t kMaxTextures = 110;
    static constexpr size_t kNameFieldSize = 128;
    static constexpr size_t kKeyFrameSize = 124;

    AniClipLayer() = default;
    // Gives back the uses of the layer's textures.
    ~AniClipLayer();
    AniClipLayer(const AniClipLayer&) = delete;
    AniClipLayer& operator=(const AniClipLayer&) = delete;

    // Reads the layer at the reader's position: the texture count, that many
    // 128-byte name fields, the key frame count and the key frames. False,
    // with the layer left empty, when the data ends early or the layer has
    // more than kMaxTextures textures. Negative counts read as no textures or
    // no key frames.
    bool LoadFrom(platform::ByteReader& reader);
    // Gives back the uses of the layer's textures and empties the layer.
    void Clear();

    int32_t GetTextureCount() const { return m_textureCount; }
    // The name of texture `index` (up to its zero, at most 128 bytes); empty
    // for an unused slot or an index outside the slots.
    std::string_view GetTextureName(int32_t index) const;
    // The texture cache's path of texture `index`: "effect\" + name, with
    // ".bmp" appended when the path holds no '.'. Nothing when the index is
    // outside the layer's textures: the caller then takes the texture cache's
    // default texture.
    std::optional<std::string> GetTexturePath(int32_t index) const;
    // The same with `folder` (which carries its own trailing backslash)
    // inserted after "effect\".
    std::optional<std::string> GetTexturePathInFolder(int32_t index, std::string_view folder) const;

    // Texture `index` of the layer, never null: on first use it is taken from
    // the texture cache (black texels transparent) by GetTexturePath and the
    // layer adds one use to it; later calls return the same texture. The
    // texture cache's default texture when the index is outside the layer's
    // textures.
    // Inline: players ask for their layers' textures every frame, and a
    // filled slot answers at once.
    CTexture* GetTexture(int32_t index) {
        CTexture* filled = FilledSlot(index);
        return filled != nullptr ? filled : TextureInSlot(index, {});
    }
    // The same by GetTexturePathInFolder. The slot is shared with GetTexture:
    // whichever call fills it first decides the texture.
    CTexture* GetTextureInFolder(int32_t index, std::string_view folder) {
        CTexture* filled = FilledSlot(index);
        return filled != nullptr ? filled : TextureInSlot(index, folder);
    }
    // Texture `index` when an earlier call has filled its slot; null
    // otherwise (the slot is empty or the index outside the layer's
    // textures). Lets a player find its texture before it reads the folder
    // that only an empty slot needs.
    CTexture* GetLoadedTexture(int32_t index) const { return FilledSlot(index); }

    int32_t GetKeyFrameCount() const { return m_keyFrameCount; }
    // Key frame `index`; nothing outside the key frames.
    std::optional<AniClipKey> GetKeyFrame(int32_t index) const;
    // The same without a copy; null outside the key frames. Inline: players
    // ask for their layers' keys every frame.
    const AniClipKey* KeyFrameAt(int32_t index) const {
        if (index < 0 || index >= m_keyFrameCount) return nullptr;
        return &m_keyFrames[static_cast<size_t>(index)];
    }

private:
    std::optional<std::string> MakeTexturePath(int32_t index, std::string_view folder) const;
    // The texture in slot `index` when the slot is filled; null otherwise.
    CTexture* FilledSlot(int32_t index) const {
        return index >= 0 && index < m_textureCount ? m_textures[static_cast<size_t>(index)] : nullptr;
    }
    // The texture in slot `index`, loading it from `folder` when the slot is empty.
    CTexture* TextureInSlot(int32_t index, std::string_view folder);
    // Releases the use each filled slot holds and empties the slots.
    void ReleaseTextures();

    int32_t m_textureCount = 0;
    std::array<std::string_view, kMaxTextures> m_textureNames{};
    std::array<CTexture*, kMaxTextures> m_textures{};  // each holds one use of its texture
    std::vector<AniClipKey> m_keyFrames;  // decoded when the layer is read
    // The size of m_keyFrames, kept beside it: a look-up compares the index
    // with it instead of dividing the vector's extent by the key's size.
    int32_t m_keyFrameCount = 0;
};
