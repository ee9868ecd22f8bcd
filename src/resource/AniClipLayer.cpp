/*
 * Reads one layer of an effect clip from a byte reader and hands out its names, key frames and
 * textures. LoadFrom empties the layer, keeps the names as views into the reader's data and
 * decodes the key frames into a vector. Textures are fetched from the cache later, one slot at a
 * time, and each filled slot holds one reference until Clear or the destructor releases it. The
 * data behind the reader must therefore outlive the names, while the key frames do not depend on
 * it.
 */
#include "resource/AniClipLayer.h"

#include <algorithm>
#include <cstring>

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"

namespace {

// A name field's text: up to its zero, or the whole field when it has none.
std::string_view NameInField(const uint8_t* field) {
    const char* text = reinterpret_cast<const char*>(field);
    // The search stops at the field's end, so a name that fills all 128 bytes does not run on into
    // the next field.
    const void* zero = std::memchr(text, 0, AniClipLayer::kNameFieldSize);
    const size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text)
                                          : AniClipLayer::kNameFieldSize;
    return std::string_view(text, length);
}

bool ReadFloats(platform::ByteReader& reader, std::array<float, 4>& values) {
    for (float& value : values) {
        const std::optional<float> read = reader.F32();
        if (!read) return false;
        value = *read;
    }
    return true;
}

// Decodes one 124-byte key frame record; false when the record is short.
bool ReadKey(platform::ByteReader& reader, AniClipKey& key) {
    const std::optional<int32_t> frame = reader.I32();
    const std::optional<int32_t> type = reader.I32();
    const std::optional<float> x = reader.F32();
    const std::optional<float> y = reader.F32();
    // Testing y covers the three reads before it: all are four bytes wide, so when one does not
    // fit the later ones do not either. The same holds for angle and renderValue below. The record
    // adds up as 16 + 64 + 16 + 16 + 12 = 124 bytes.
    if (!y || !ReadFloats(reader, key.textureRect) || !ReadFloats(reader, key.spare) ||
        !ReadFloats(reader, key.cornerX) || !ReadFloats(reader, key.cornerY)) {
        return false;
    }
    const std::optional<float> textureFrame = reader.F32();
    const std::optional<int32_t> mode = reader.I32();
    const std::optional<float> step = reader.F32();
    const std::optional<float> angle = reader.F32();
    if (!angle || !ReadFloats(reader, key.colour)) return false;
    const std::optional<int32_t> sourceBlend = reader.I32();
    const std::optional<int32_t> destinationBlend = reader.I32();
    const std::optional<int32_t> renderValue = reader.I32();
    if (!renderValue) return false;

    key.frame = *frame;
    key.type = *type;
    key.x = *x;
    key.y = *y;
    key.textureFrame = *textureFrame;
    key.textureAnimationMode = *mode;
    key.textureAnimationStep = *step;
    key.angle = *angle;
    key.sourceBlend = *sourceBlend;
    key.destinationBlend = *destinationBlend;
    key.renderValue = *renderValue;
    return true;
}

}  // namespace

AniClipLayer::~AniClipLayer() { ReleaseTextures(); }

// Each failure after the first check goes through Clear, so a half-read layer is not left behind.
bool AniClipLayer::LoadFrom(platform::ByteReader& reader) {
    Clear();
    const std::optional<int32_t> textureCount = reader.I32();
    // The limit is checked before any name is read, as it is also the size of the slot arrays.
    if (!textureCount || *textureCount > kMaxTextures) return false;
    const int32_t names = std::max(*textureCount, 0);
    for (int32_t i = 0; i < names; ++i) {
        const uint8_t* field = reader.Bytes(kNameFieldSize);
        if (field == nullptr) {
            Clear();
            return false;
        }
        m_textureNames[static_cast<size_t>(i)] = NameInField(field);
    }

    const std::optional<int32_t> keyFrameCount = reader.I32();
    if (!keyFrameCount) {
        Clear();
        return false;
    }
    if (*keyFrameCount > 0) {
        // Decoded once here: players read every key of a layer each frame.
        const uint8_t* keyBytes = reader.Bytes(static_cast<size_t>(*keyFrameCount) * kKeyFrameSize);
        // The whole block is claimed before the vector grows, so a damaged count fails here
        // instead of causing a huge allocation. Three keys need 372 bytes.
        if (keyBytes == nullptr) {
            Clear();
            return false;
        }
        m_keyFrames.resize(static_cast<size_t>(*keyFrameCount));
        m_keyFrameCount = *keyFrameCount;
        platform::ByteReader keyReader(keyBytes, static_cast<size_t>(*keyFrameCount) * kKeyFrameSize);
        // The result can be ignored: the block holds exactly 124 bytes for each key, so no record
        // is short.
        for (AniClipKey& key : m_keyFrames) ReadKey(keyReader, key);
    }
    // Set last, so the layer reports no textures until everything has been read.
    m_textureCount = names;
    return true;
}

void AniClipLayer::Clear() {
    ReleaseTextures();
    m_textureCount = 0;
    m_textureNames.fill(std::string_view());
    m_keyFrames.clear();
    m_keyFrameCount = 0;
}

std::string_view AniClipLayer::GetTextureName(int32_t index) const {
    // Checked against the slots and not the texture count; slots past the count hold empty views,
    // since Clear resets them all.
    if (index < 0 || index >= kMaxTextures) return {};
    return m_textureNames[static_cast<size_t>(index)];
}

std::optional<std::string> AniClipLayer::GetTexturePath(int32_t index) const {
    return MakeTexturePath(index, {});
}

std::optional<std::string> AniClipLayer::GetTexturePathInFolder(int32_t index,
                                                                std::string_view folder) const {
    return MakeTexturePath(index, folder);
}

CTexture* AniClipLayer::TextureInSlot(int32_t index, std::string_view folder) {
    // The default texture is not stored and gets no reference from the layer, so ReleaseTextures
    // has nothing to give back for it.
    if (index < 0 || index >= m_textureCount) return CTextureCache::GetInstance().GetDefaultTexture();
    CTexture*& slot = m_textures[static_cast<size_t>(index)];
    if (slot != nullptr) return slot;
    CTextureCache& cache = CTextureCache::GetInstance();
    const std::string path = MakeTexturePath(index, folder).value_or("");
    slot = cache.GetTexture(path.c_str(), true, false);
    // This reference is the one ReleaseTextures gives back; the two must stay paired.
    slot->AddRef();
    return slot;
}

// Goes over all slots, whatever the texture count, and nulls each one, so calling it again
// releases nothing twice.
void AniClipLayer::ReleaseTextures() {
    for (CTexture*& texture : m_textures) {
        if (texture != nullptr) texture->Release();
        texture = nullptr;
    }
}

std::optional<std::string> AniClipLayer::MakeTexturePath(int32_t index, std::string_view folder) const {
    if (index < 0 || index >= m_textureCount) return std::nullopt;
    std::string path = "effect\\";
    path += folder;
    path += m_textureNames[static_cast<size_t>(index)];
    // The dot is looked for in the whole path, folder included. The name "fire" in folder "a\"
    // becomes "effect\a\fire.bmp", while "fire.tga" keeps its ending.
    if (path.find('.') == std::string::npos) path += ".bmp";
    return path;
}

// Gives a copy, which stays valid after the layer is cleared or read again; the pointer from
// KeyFrameAt does not.
std::optional<AniClipKey> AniClipLayer::GetKeyFrame(int32_t index) const {
    const AniClipKey* key = KeyFrameAt(index);
    if (key == nullptr) return std::nullopt;
    return *key;
}
