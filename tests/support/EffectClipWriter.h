#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "resource/AniClipLayer.h"

namespace testkit {

// Writes effect clip (".str") files in code: the header (signature,
// version 148, header value, frame count, layer count, 16 reserved bytes)
// and the layers with their 128-byte texture name fields and 124-byte key
// frames. Counts can be overridden so that tests can make damaged files.
//
//   EffectClipWriter writer;
//   writer.AddLayer({"fire"}, {AniClipKey{}});
//   WriteDiskFile(folder.File("data/texture/effect/a.str"), writer.Bytes());
class EffectClipWriter {
public:
    EffectClipWriter& SetVersion(int32_t version);
    EffectClipWriter& SetHeaderValue(int32_t value);
    EffectClipWriter& SetFrameCount(int32_t count);
    // Writes this layer count in place of the number of added layers.
    EffectClipWriter& DeclareLayerCount(int32_t count);
    // Adds a layer. Each name goes into a 128-byte field, cut to 128 bytes;
    // a name of 128 bytes or more therefore has no terminating zero.
    EffectClipWriter& AddLayer(const std::vector<std::string>& textureNames = {},
                               const std::vector<AniClipKey>& keys = {});
    // Write these counts for the last added layer in place of the real ones.
    EffectClipWriter& DeclareTextureCount(int32_t count);
    EffectClipWriter& DeclareKeyCount(int32_t count);

    // The file's bytes.
    std::string Bytes() const;

private:
    int32_t m_version = 148;
    int32_t m_headerValue = 0;
    int32_t m_frameCount = 0;
    struct Layer {
        std::vector<std::string> textureNames;
        std::vector<AniClipKey> keys;
        std::optional<int32_t> declaredTextureCount;
        std::optional<int32_t> declaredKeyCount;
    };

    static void WriteLayer(platform::ByteWriter& writer, const Layer& layer);

    std::optional<int32_t> m_declaredLayerCount;
    std::vector<Layer> m_layers;
};

}  // namespace testkit
