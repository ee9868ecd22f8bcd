/*
 * Serializes a model description into the bytes of a binary model file, well-formed or with
 * deliberately wrong counts and lengths. The setters and Add methods just store what they are
 * given and return the writer for chaining; Bytes then writes everything in file order, calling
 * WriteNode for each node and WriteFace for each of its faces. The minor version decides where
 * textures are named, how a face is laid out and whether texture animations appear.
 */
#include "support/Model2Writer.h"

#include <bit>

namespace testkit {

namespace {

// Keeps the two's complement bits, so -1 is written as 0xFFFFFFFF.
void WriteInt(platform::ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }

// Writes the float's own bit pattern; a plain cast to uint32_t would convert the value and lose
// its fraction.
void WriteFloat(platform::ByteWriter& writer, float value) { writer.U32(std::bit_cast<uint32_t>(value)); }

// A length, then the bytes without a terminator.
void WriteString(platform::ByteWriter& writer, const std::string& text) {
    WriteInt(writer, static_cast<int32_t>(text.size()));
    for (char c : text) writer.U8(static_cast<uint8_t>(c));
}

void WriteVecKeys(platform::ByteWriter& writer, const std::vector<C3dVecKey>& keys) {
    WriteInt(writer, static_cast<int32_t>(keys.size()));
    for (const C3dVecKey& key : keys) {
        WriteInt(writer, key.frame);
        WriteFloat(writer, key.x);
        WriteFloat(writer, key.y);
        WriteFloat(writer, key.z);
        // The extra word goes out as raw bits, without float conversion. It brings a key to 20
        // bytes, the same size as a rotation key, whose last four bytes are the float w.
        writer.U32(key.extra);
    }
}

void WriteRotKeys(platform::ByteWriter& writer, const std::vector<C3dRotKey>& keys) {
    WriteInt(writer, static_cast<int32_t>(keys.size()));
    for (const C3dRotKey& key : keys) {
        WriteInt(writer, key.frame);
        WriteFloat(writer, key.x);
        WriteFloat(writer, key.y);
        WriteFloat(writer, key.z);
        WriteFloat(writer, key.w);
    }
}

// Three nested lists, each led by its own count: animations, their channels, and the keys of each
// channel. An empty list still writes its zero count, which a reader needs to find the next field.
void WriteTexAnims(platform::ByteWriter& writer, const std::vector<Model2TexAnim>& texAnims) {
    WriteInt(writer, static_cast<int32_t>(texAnims.size()));
    for (const Model2TexAnim& texAnim : texAnims) {
        WriteInt(writer, texAnim.slot);
        WriteInt(writer, static_cast<int32_t>(texAnim.channels.size()));
        for (const auto& [channel, keys] : texAnim.channels) {
            WriteInt(writer, channel);
            WriteInt(writer, static_cast<int32_t>(keys.size()));
            for (const C3dTexAnimKey& key : keys) {
                WriteInt(writer, key.frame);
                WriteFloat(writer, key.value);
            }
        }
    }
}

}  // namespace

Model2Writer& Model2Writer::SetMagic(const std::string& magic) {
    m_magic = magic;
    return *this;
}

Model2Writer& Model2Writer::SetHeader(int32_t animationLength, int32_t shadeType, uint8_t alpha,
                                      float framesPerSecond) {
    m_animationLength = animationLength;
    m_shadeType = shadeType;
    m_alpha = alpha;
    m_framesPerSecond = framesPerSecond;
    return *this;
}

Model2Writer& Model2Writer::AddTexture(const std::string& name) {
    m_textures.push_back(name);
    return *this;
}

Model2Writer& Model2Writer::AddRoot(const std::string& name) {
    m_roots.push_back(name);
    return *this;
}

Model2Writer& Model2Writer::AddNode(const Model2Node& node) {
    m_nodes.push_back(node);
    return *this;
}

Model2Writer& Model2Writer::AddVolumeBox(const Model2VolumeBox& box) {
    m_boxes.push_back(box);
    return *this;
}

// Replaces just the number written before the nodes; Bytes still writes every node added, so the
// count can disagree with the data.
Model2Writer& Model2Writer::DeclareNodeCount(int32_t count) {
    m_declaredNodeCount = count;
    return *this;
}

void Model2Writer::WriteFace(platform::ByteWriter& writer, const Model2Face& face) const {
    if (m_minor != 1) {
        // The length leaves out its own four bytes. The fixed 20 are 12 for the two index triples,
        // 4 for the slot and the zero after it, and 4 for twoSided; two smoothing groups make it
        // 28. A declared length changes this number but not the bytes that follow.
        const auto length = static_cast<int32_t>(20 + 4 * face.smoothingGroups.size());
        WriteInt(writer, face.declaredLength.value_or(length));
    }
    for (uint16_t index : face.vertex) writer.U16(index);
    for (uint16_t index : face.texVertex) writer.U16(index);
    writer.U16(face.textureSlot);
    writer.U16(0);
    WriteInt(writer, face.twoSided);
    if (m_minor == 1) {
        // Minor version 1 has no length to tell how many groups follow, so exactly one is written:
        // the first, or 0 when there are none.
        WriteInt(writer, face.smoothingGroups.empty() ? 0 : face.smoothingGroups.front());
        return;
    }
    for (int32_t group : face.smoothingGroups) WriteInt(writer, group);
}

void Model2Writer::WriteNode(platform::ByteWriter& writer, const Model2Node& node) const {
    WriteString(writer, node.name);
    if (node.declaredParentLength) {
        WriteInt(writer, *node.declaredParentLength);
        // A positive declared length is followed by the whole parent name, even if the two
        // disagree: 100 with "root" writes 100 and four bytes. Zero or a negative length is
        // written alone.
        if (*node.declaredParentLength > 0) {
            for (char c : node.parent) writer.U8(static_cast<uint8_t>(c));
        }
    } else {
        WriteString(writer, node.parent);
    }
    // With minor version 3 a node names its textures itself; otherwise it writes indices, which
    // for versions 1 and 2 go with the texture list in the file header.
    if (m_minor == 3) {
        WriteInt(writer, static_cast<int32_t>(node.textureNames.size()));
        for (const std::string& name : node.textureNames) WriteString(writer, name);
    } else {
        WriteInt(writer, static_cast<int32_t>(node.textureIndices.size()));
        for (int32_t index : node.textureIndices) WriteInt(writer, index);
    }
    for (float value : node.matrix) WriteFloat(writer, value);
    WriteInt(writer, static_cast<int32_t>(node.vertices.size()));
    for (const C3dVector& vertex : node.vertices) {
        WriteFloat(writer, vertex.x);
        WriteFloat(writer, vertex.y);
        WriteFloat(writer, vertex.z);
    }
    WriteInt(writer, static_cast<int32_t>(node.texVertices.size()));
    for (const Model2TexVertex& texVertex : node.texVertices) {
        writer.U32(texVertex.colour);
        WriteFloat(writer, texVertex.u);
        WriteFloat(writer, texVertex.v);
    }
    WriteInt(writer, static_cast<int32_t>(node.faces.size()));
    for (const Model2Face& face : node.faces) WriteFace(writer, face);
    WriteVecKeys(writer, node.scaleKeys);
    WriteRotKeys(writer, node.rotKeys);
    WriteVecKeys(writer, node.posKeys);
    if (m_minor == 3) WriteTexAnims(writer, node.texAnims);
}

std::string Model2Writer::Bytes() const {
    platform::ByteWriter writer;
    // The magic has no length in front, so a longer or shorter one shifts everything after it.
    for (char c : m_magic) writer.U8(static_cast<uint8_t>(c));
    writer.U8(m_major);
    writer.U8(m_minor);
    WriteInt(writer, m_animationLength);
    WriteInt(writer, m_shadeType);
    writer.U8(m_alpha);
    WriteFloat(writer, m_framesPerSecond);
    if (m_minor == 1 || m_minor == 2) {
        WriteInt(writer, static_cast<int32_t>(m_textures.size()));
        for (const std::string& name : m_textures) WriteString(writer, name);
    }
    WriteInt(writer, static_cast<int32_t>(m_roots.size()));
    for (const std::string& name : m_roots) WriteString(writer, name);
    // Without a declared count the real one is used; a declared 0 still counts as declared.
    WriteInt(writer, m_declaredNodeCount.value_or(static_cast<int32_t>(m_nodes.size())));
    for (const Model2Node& node : m_nodes) WriteNode(writer, node);
    WriteInt(writer, static_cast<int32_t>(m_boxes.size()));
    for (const Model2VolumeBox& box : m_boxes) {
        for (float value : box.values) WriteFloat(writer, value);
        WriteInt(writer, box.flag);
    }
    const std::vector<uint8_t>& bytes = writer.Bytes();
    // Building from iterators keeps zero bytes, where a C string would end at the first one.
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace testkit
