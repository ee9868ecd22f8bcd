/*
 * Builds an effect clip file from layers of texture names and animation keys. The chained calls
 * store the header values and layers, and Bytes() writes the header followed by each layer through
 * WriteLayer. Layer, texture and key counts normally come from the containers, but a declared
 * count can replace each of them to produce a file whose counts and contents disagree.
 */
#include "support/EffectClipWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>

namespace testkit {

namespace {

void WriteClipFloat(platform::ByteWriter& writer, float value) { writer.U32(std::bit_cast<uint32_t>(value)); }

void WriteFloats(platform::ByteWriter& writer, const std::array<float, 4>& values) {
    for (float value : values) WriteClipFloat(writer, value);
}

void WriteClipInt(platform::ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }

// A key is 31 values of 4 bytes, 124 in all: five groups of four floats and eleven single values.
// The order of the calls is the layout, so it must not follow a reordering of AniClipKey.
void WriteKey(platform::ByteWriter& writer, const AniClipKey& key) {
    WriteClipInt(writer, key.frame);
    WriteClipInt(writer, key.type);
    WriteClipFloat(writer, key.x);
    WriteClipFloat(writer, key.y);
    WriteFloats(writer, key.textureRect);
    WriteFloats(writer, key.spare);
    WriteFloats(writer, key.cornerX);
    WriteFloats(writer, key.cornerY);
    WriteClipFloat(writer, key.textureFrame);
    WriteClipInt(writer, key.textureAnimationMode);
    WriteClipFloat(writer, key.textureAnimationStep);
    WriteClipFloat(writer, key.angle);
    WriteFloats(writer, key.colour);
    WriteClipInt(writer, key.sourceBlend);
    WriteClipInt(writer, key.destinationBlend);
    WriteClipInt(writer, key.renderValue);
}

}  // namespace

void EffectClipWriter::WriteLayer(platform::ByteWriter& writer, const Layer& layer) {
    // Only the number changes when a count is declared; the names that follow are still those in
    // the layer.
    WriteClipInt(writer, layer.declaredTextureCount.value_or(static_cast<int32_t>(layer.textureNames.size())));
    for (const std::string& name : layer.textureNames) {
        // Each name takes a whole field whatever its length, and one that fills it has no
        // terminating zero.
        const size_t length = std::min(name.size(), AniClipLayer::kNameFieldSize);
        for (size_t i = 0; i < length; ++i) writer.U8(static_cast<uint8_t>(name[i]));
        writer.Zeros(AniClipLayer::kNameFieldSize - length);
    }
    // With one key and DeclareKeyCount(5), a 5 is written, followed by the 124 bytes of the single
    // key.
    WriteClipInt(writer, layer.declaredKeyCount.value_or(static_cast<int32_t>(layer.keys.size())));
    for (const AniClipKey& key : layer.keys) WriteKey(writer, key);
}

EffectClipWriter& EffectClipWriter::SetVersion(int32_t version) {
    m_version = version;
    return *this;
}

EffectClipWriter& EffectClipWriter::SetHeaderValue(int32_t value) {
    m_headerValue = value;
    return *this;
}

EffectClipWriter& EffectClipWriter::SetFrameCount(int32_t count) {
    m_frameCount = count;
    return *this;
}

EffectClipWriter& EffectClipWriter::DeclareLayerCount(int32_t count) {
    m_declaredLayerCount = count;
    return *this;
}

EffectClipWriter& EffectClipWriter::AddLayer(const std::vector<std::string>& textureNames,
                                             const std::vector<AniClipKey>& keys) {
    // The two empty optionals mean that the counts follow the vectors until one is declared.
    m_layers.push_back(Layer{textureNames, keys, std::nullopt, std::nullopt});
    return *this;
}

EffectClipWriter& EffectClipWriter::DeclareTextureCount(int32_t count) {
    // Calling back() on an empty vector is undefined, so the misuse is recorded as a test failure
    // and the chain continues unchanged.
    if (m_layers.empty()) {
        ADD_FAILURE() << "no layer to declare a texture count for";
        return *this;
    }
    // Applies to the layer added last, so the call belongs right after its AddLayer.
    m_layers.back().declaredTextureCount = count;
    return *this;
}

EffectClipWriter& EffectClipWriter::DeclareKeyCount(int32_t count) {
    if (m_layers.empty()) {
        ADD_FAILURE() << "no layer to declare a key count for";
        return *this;
    }
    m_layers.back().declaredKeyCount = count;
    return *this;
}

std::string EffectClipWriter::Bytes() const {
    platform::ByteWriter writer;
    for (char c : std::string("CLIP")) writer.U8(static_cast<uint8_t>(c));
    WriteClipInt(writer, m_version);
    WriteClipInt(writer, m_headerValue);
    WriteClipInt(writer, m_frameCount);
    // The layer count ends the header's values; with the 16 zeros below, the first layer starts at
    // byte 36.
    WriteClipInt(writer, m_declaredLayerCount.value_or(static_cast<int32_t>(m_layers.size())));
    writer.Zeros(16);
    for (const Layer& layer : m_layers) WriteLayer(writer, layer);
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

}  // namespace testkit
