/*
 * Collects the parts of a model through the setters and turns them into bytes only when Bytes() is
 * called. Each setter just stores its value and returns the writer, so calls can come in any
 * order; only textures, nodes and boxes keep the order in which they were added. Bytes() sends one
 * ByteWriter through the header, names, nodes and boxes, writing a count before each list. The
 * layout follows m_minor alone, while m_major is written but not tested. Indices and frames go out
 * unchecked.
 */
#include "support/ModelWriter.h"

#include <algorithm>
#include <bit>

namespace testkit {

namespace {

constexpr size_t kNameLength = 40;
constexpr size_t kReservedBytes = 16;

// The cast keeps the bit pattern, so -1 goes out as FF FF FF FF.
void WriteModelI32(platform::ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }

// Writes no count: the array's size is part of its type, and lists that vary in length need their
// count written by the caller.
template <size_t N>
void WriteFloats(platform::ByteWriter& writer, const std::array<float, N>& values) {
    for (float value : values) WriteModelFloat(writer, value);
}

}  // namespace

// Taking the smaller size keeps the unsigned subtraction below from wrapping. With a length of 40,
// "root" gives 4 bytes and 36 zeros; a text of 40 or more characters fills the field and leaves no
// terminating NUL.
void WriteModelName(platform::ByteWriter& writer, const std::string& text, size_t length) {
    const size_t used = std::min(text.size(), length);
    for (size_t index = 0; index < used; ++index) writer.U8(static_cast<uint8_t>(text[index]));
    writer.Zeros(length - used);
}

// Writes the float's bits rather than its converted value: 1.0f goes out as 0x3F800000, not as 1.
void WriteModelFloat(platform::ByteWriter& writer, float value) {
    writer.U32(std::bit_cast<uint32_t>(value));
}

ModelWriter& ModelWriter::SetSignature(const std::string& signature) {
    m_signature = signature;
    return *this;
}

ModelWriter& ModelWriter::SetVersion(uint8_t major, uint8_t minor) {
    m_major = major;
    m_minor = minor;
    return *this;
}

ModelWriter& ModelWriter::SetAnimLength(int32_t length) {
    m_animLength = length;
    return *this;
}

ModelWriter& ModelWriter::SetShadeType(int32_t shadeType) {
    m_shadeType = shadeType;
    return *this;
}

ModelWriter& ModelWriter::SetAlpha(uint8_t alpha) {
    m_alpha = alpha;
    return *this;
}

ModelWriter& ModelWriter::AddTexture(const std::string& name) {
    m_textures.push_back(name);
    return *this;
}

ModelWriter& ModelWriter::SetMainNode(const std::string& name) {
    m_mainNode = name;
    return *this;
}

ModelWriter& ModelWriter::AddNode(const ModelNodeV1& node) {
    m_nodes.push_back(node);
    return *this;
}

ModelWriter& ModelWriter::AddVolumeBox(const ModelVolumeBox& box) {
    m_boxes.push_back(box);
    return *this;
}

ModelWriter& ModelWriter::DeclareVolumeBoxCount(int32_t count) {
    m_declaredBoxCount = count;
    return *this;
}

std::string ModelWriter::Bytes() const {
    platform::ByteWriter writer;
    // The signature is written at its own length without padding, so one that isn't four
    // characters long shifts everything after it.
    for (char c : m_signature) writer.U8(static_cast<uint8_t>(c));
    writer.U8(m_major);
    writer.U8(m_minor);
    WriteModelI32(writer, m_animLength);
    WriteModelI32(writer, m_shadeType);
    // With a four-byte signature the header is 31 bytes long from minor 4 on, and 30 bytes below
    // it.
    if (m_minor >= 4) writer.U8(m_alpha);
    writer.Zeros(kReservedBytes);

    WriteModelI32(writer, static_cast<int32_t>(m_textures.size()));
    for (const std::string& texture : m_textures) WriteModelName(writer, texture, kNameLength);
    WriteModelName(writer, m_mainNode, kNameLength);
    WriteModelI32(writer, static_cast<int32_t>(m_nodes.size()));
    for (const ModelNodeV1& node : m_nodes) WriteNode(writer, node);
    WriteVolumeBoxes(writer);
    // Built from a range, not a C string, so the many zero bytes in the data don't cut it short.
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

void ModelWriter::WriteNode(platform::ByteWriter& writer, const ModelNodeV1& node) const {
    WriteModelName(writer, node.name, kNameLength);
    WriteModelName(writer, node.parentName, kNameLength);
    WriteModelI32(writer, static_cast<int32_t>(node.textureIndices.size()));
    for (int32_t index : node.textureIndices) WriteModelI32(writer, index);
    WriteFloats(writer, node.offset);
    WriteFloats(writer, node.position);
    WriteModelFloat(writer, node.rotationAngle);
    WriteFloats(writer, node.rotationAxis);
    WriteFloats(writer, node.scale);

    WriteModelI32(writer, static_cast<int32_t>(node.vertices.size()));
    for (const std::array<float, 3>& vertex : node.vertices) WriteFloats(writer, vertex);

    // Only minor 1 takes the short forms; minor 0 is written with the long ones. A texture vertex
    // takes 8 bytes instead of 12, a face 20 instead of 24.
    const bool shortForms = m_minor == 1;
    WriteModelI32(writer, static_cast<int32_t>(node.texVertices.size()));
    for (const ModelTexVertex& texVertex : node.texVertices) {
        if (!shortForms) writer.U32(texVertex.colour);
        WriteModelFloat(writer, texVertex.u);
        WriteModelFloat(writer, texVertex.v);
    }

    WriteModelI32(writer, static_cast<int32_t>(node.faces.size()));
    for (const ModelFace& face : node.faces) {
        for (uint16_t index : face.vertex) writer.U16(index);
        for (uint16_t index : face.texVertex) writer.U16(index);
        writer.U16(face.textureSlot);
        // Fills the gap after the 14 bytes of indices and slot, which puts twoSided at offset 16
        // of the face.
        writer.Zeros(2);
        WriteModelI32(writer, face.twoSided);
        if (!shortForms) WriteModelI32(writer, face.smoothingGroup);
    }

    WriteModelI32(writer, static_cast<int32_t>(node.rotKeys.size()));
    for (const ModelRotKey& key : node.rotKeys) {
        WriteModelI32(writer, key.frame);
        WriteFloats(writer, key.quat);
    }
}

void ModelWriter::WriteVolumeBoxes(platform::ByteWriter& writer) const {
    // A declared count changes this number only. Declaring 5 after adding one box writes 5,
    // followed by at most that one box.
    WriteModelI32(writer, m_declaredBoxCount.value_or(static_cast<int32_t>(m_boxes.size())));
    if (m_minor < 2) return;
    for (const ModelVolumeBox& box : m_boxes) {
        WriteFloats(writer, box.size);
        WriteFloats(writer, box.position);
        WriteFloats(writer, box.rotation);
        if (m_minor >= 3) WriteModelI32(writer, box.flag);
    }
}

}  // namespace testkit
