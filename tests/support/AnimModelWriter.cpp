/*
 * Builds a model file from values gathered by chained setters, with all the writing left to
 * Bytes(). That emits the signature and version, the header fields this version has, the texture
 * names, the main node's name and then each node through WriteNode. Counts of textures, nodes and
 * faces come from the containers, while the frame count is whatever the caller set.
 */
#include "support/AnimModelWriter.h"

#include <algorithm>
#include <bit>

namespace testkit {

namespace {

void WriteInt(platform::ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }

void WriteFloat(platform::ByteWriter& writer, float value) { writer.U32(std::bit_cast<uint32_t>(value)); }

// Always emits exactly kNameLength bytes. A shorter name is followed by zeros; one that fills the
// field has no terminating zero.
void WriteName(platform::ByteWriter& writer, const std::string& name) {
    const size_t length = std::min(name.size(), C3dAnimModelRes::kNameLength);
    for (size_t i = 0; i < length; ++i) writer.U8(static_cast<uint8_t>(name[i]));
    writer.Zeros(C3dAnimModelRes::kNameLength - length);
}

}  // namespace

AnimModelWriter& AnimModelWriter::SetHeaderFloats(float first, const std::array<float, 3>& more) {
    m_headerFloat = first;
    m_headerFloats = more;
    return *this;
}

AnimModelWriter& AnimModelWriter::SetThirdHeaderValue(int32_t value) {
    m_thirdHeaderValue = value;
    return *this;
}

AnimModelWriter& AnimModelWriter::SetHeaderValues(int32_t first, int32_t second) {
    m_headerValue = first;
    m_secondHeaderValue = second;
    return *this;
}

AnimModelWriter& AnimModelWriter::SetFrameCount(int32_t count) {
    m_frameCount = count;
    return *this;
}

AnimModelWriter& AnimModelWriter::AddTexture(const std::string& name) {
    m_textures.push_back(name);
    return *this;
}

AnimModelWriter& AnimModelWriter::SetMainNode(const std::string& name) {
    m_mainNode = name;
    return *this;
}

AnimModelWriter& AnimModelWriter::AddNode(const AnimModelNode& node) {
    m_nodes.push_back(node);
    return *this;
}

void AnimModelWriter::WriteNode(platform::ByteWriter& writer, const AnimModelNode& node) const {
    writer.U32(node.openingWord);
    WriteName(writer, node.name);
    WriteName(writer, node.parent);
    WriteInt(writer, static_cast<int32_t>(node.textureIndices.size()));
    for (int32_t index : node.textureIndices) WriteInt(writer, index);
    // The first frame speaks for all of them, because the file holds one vertex count per node.
    // With two frames of 3 vertices the count is 3, and 6 vertices follow.
    const size_t vertexCount = node.vertexFrames.empty() ? 0 : node.vertexFrames.front().size();
    // A declared count replaces only this number; the vertices written below stay the same, so a
    // test can make the two disagree.
    WriteInt(writer, node.declaredVertexCount.value_or(static_cast<int32_t>(vertexCount)));
    for (const std::vector<C3dVector>& frame : node.vertexFrames) {
        for (const C3dVector& vertex : frame) {
            WriteFloat(writer, vertex.x);
            WriteFloat(writer, vertex.y);
            WriteFloat(writer, vertex.z);
        }
    }
    // Counted like the vertices, from the first frame. The sharing flag is written as given and
    // does not limit how many frames follow, so a shared node should hold just one.
    const size_t texVertexCount = node.texVertexFrames.empty() ? 0 : node.texVertexFrames.front().size();
    WriteInt(writer, static_cast<int32_t>(texVertexCount));
    WriteInt(writer, node.sharedTexVertices ? 1 : 0);
    for (const std::vector<C3dTexVertex>& frame : node.texVertexFrames) {
        for (const C3dTexVertex& texVertex : frame) {
            writer.U32(texVertex.colour);
            WriteFloat(writer, texVertex.u);
            WriteFloat(writer, texVertex.v);
        }
    }
    WriteInt(writer, static_cast<int32_t>(node.faces.size()));
    for (const C3dAnimFace& face : node.faces) {
        // A face adds up to 24 bytes: 12 of indices, 2 for the texture slot, 2 of padding and two
        // 4-byte integers.
        for (uint16_t index : face.vertex) writer.U16(index);
        for (uint16_t index : face.texVertex) writer.U16(index);
        writer.U16(face.textureSlot);
        writer.U16(face.padding);
        WriteInt(writer, face.twoSided);
        WriteInt(writer, face.smoothingGroup);
    }
    writer.U32(node.closingWord);
}

std::string AnimModelWriter::Bytes() const {
    platform::ByteWriter writer;
    // Going through std::string leaves out the terminating zero that a loop over the bare literal
    // would include.
    for (char c : std::string("VRSX")) writer.U8(static_cast<uint8_t>(c));
    writer.U8(m_major);
    writer.U8(m_minor);
    // Version 1.3 writes the four floats and then the third value, 1.2 only the floats, and other
    // versions go straight on to m_headerValue.
    if (m_major == 1 && m_minor >= 2) {
        WriteFloat(writer, m_headerFloat);
        for (float value : m_headerFloats) WriteFloat(writer, value);
    }
    if (m_major == 1 && m_minor == 3) WriteInt(writer, m_thirdHeaderValue);
    WriteInt(writer, m_headerValue);
    // The frame count lies between the two values of SetHeaderValues. It is not derived from the
    // nodes, so the caller has to keep it in step with their vertexFrames.
    WriteInt(writer, m_frameCount);
    WriteInt(writer, m_secondHeaderValue);
    writer.Zeros(16);
    WriteInt(writer, static_cast<int32_t>(m_textures.size()));
    for (const std::string& name : m_textures) WriteName(writer, name);
    WriteName(writer, m_mainNode);
    WriteInt(writer, static_cast<int32_t>(m_nodes.size()));
    for (const AnimModelNode& node : m_nodes) WriteNode(writer, node);
    const std::vector<uint8_t>& bytes = writer.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace testkit
