/*
 * Serialises a world file for one format version, fixed at construction. The Add methods encode an
 * object straight away, type word first, and keep the bytes; header fields, object count and quad
 * tree are held as values and encoded when Bytes runs. Header changes therefore count up to that
 * moment, while a record passed to an Add method can be changed afterwards without effect. Version
 * checks in both stages decide which fields appear, and the field order in the code is the layout
 * of the file.
 */
#include "support/WorldFileWriter.h"

#include <gtest/gtest.h>

#include <bit>

#include "platform/ByteStream.h"

namespace testkit {

namespace {

constexpr size_t kShortNameSize = 40;
constexpr size_t kLongNameSize = 80;
constexpr size_t kLightSourceRecordSize = 108;

// The cast keeps the two's complement bits, so -1 goes out as 0xFFFFFFFF.
void WriteI32(platform::ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }

void WriteF32(platform::ByteWriter& writer, float value) { writer.U32(std::bit_cast<uint32_t>(value)); }

void WriteFloats(platform::ByteWriter& writer, const std::array<float, 3>& values) {
    for (float value : values) WriteF32(writer, value);
}

// Pads a short name with zeros, so the field takes exactly `size` bytes and what follows stays at
// a fixed distance.
void WriteName(platform::ByteWriter& writer, const std::string& name, size_t size) {
    std::string field = name.substr(0, size);
    field.resize(size, '\0');
    for (char c : field) writer.U8(static_cast<uint8_t>(c));
}

}  // namespace

// Every float of the tree gets a different value, so a reader that is off by a field or a node
// shows up: node 2, float 3 is 2 * 12 + 3 = 27. The largest, 16379, is still exact in a float.
WorldFileWriter::WorldFileWriter(uint8_t major, uint8_t minor)
    : m_major(major), m_minor(minor), m_quadTree(kQuadTreeNodeCount) {
    for (size_t node = 0; node < m_quadTree.size(); ++node) {
        for (size_t k = 0; k < 12; ++k) m_quadTree[node][k] = static_cast<float>(node * 12 + k);
    }
}

WorldFileWriter& WorldFileWriter::SetSignature(const std::string& signature) {
    m_signature = signature;
    return *this;
}

// The minor number counts only when the majors are equal: 2.0 is at least 1.9, although 0 is less
// than 9.
bool WorldFileWriter::IsAtLeast(uint8_t major, uint8_t minor) const {
    return m_major > major || (m_major == major && m_minor >= minor);
}

// Below version 1.3 the type word is followed directly by the model file name; the short name,
// both animation fields and furtherValue are left out together.
WorldFileWriter& WorldFileWriter::AddModel(const WorldModelRecord& model) {
    platform::ByteWriter writer;
    WriteI32(writer, 1);
    if (IsAtLeast(1, 3)) {
        WriteName(writer, model.name, kShortNameSize);
        WriteI32(writer, model.animationType);
        WriteF32(writer, model.animationSpeed);
        WriteI32(writer, model.furtherValue);
    }
    WriteName(writer, model.modelFileName, kLongNameSize);
    WriteName(writer, model.nodeName, kLongNameSize);
    WriteFloats(writer, model.position);
    WriteFloats(writer, model.rotation);
    WriteFloats(writer, model.scale);
    m_objects.push_back(writer.Bytes());
    return *this;
}

WorldFileWriter& WorldFileWriter::AddLightSource() {
    platform::ByteWriter writer;
    WriteI32(writer, 2);
    // A recognisable filler: a reader that does not skip the whole record
    // reads it as an unknown type.
    for (size_t index = 0; index < kLightSourceRecordSize; ++index) writer.U8(0x77);
    m_objects.push_back(writer.Bytes());
    return *this;
}

// Up to `range` the layout is the same in all versions; `cycle` lengthens the record by four bytes
// from 2.0.
WorldFileWriter& WorldFileWriter::AddSound(const WorldSoundRecord& sound) {
    platform::ByteWriter writer;
    WriteI32(writer, 3);
    WriteName(writer, sound.name, kLongNameSize);
    WriteName(writer, sound.waveFileName, kLongNameSize);
    WriteFloats(writer, sound.position);
    WriteF32(writer, sound.volume);
    WriteI32(writer, sound.width);
    WriteI32(writer, sound.height);
    WriteF32(writer, sound.range);
    if (m_major >= 2) WriteF32(writer, sound.cycle);
    m_objects.push_back(writer.Bytes());
    return *this;
}

WorldFileWriter& WorldFileWriter::AddEffect(const WorldEffectRecord& effect) {
    platform::ByteWriter writer;
    WriteI32(writer, 4);
    WriteName(writer, effect.name, kLongNameSize);
    WriteFloats(writer, effect.position);
    WriteI32(writer, effect.effectId);
    WriteF32(writer, effect.emissionInterval);
    for (int32_t param : effect.params) WriteI32(writer, param);
    m_objects.push_back(writer.Bytes());
    return *this;
}

// No body follows, so the next object's type word comes directly after this one.
WorldFileWriter& WorldFileWriter::AddBareType(int32_t type) {
    platform::ByteWriter writer;
    WriteI32(writer, type);
    m_objects.push_back(writer.Bytes());
    return *this;
}

// Changes the written number alone. The added objects still go out in full, so the count can be
// made to disagree with them.
WorldFileWriter& WorldFileWriter::DeclareObjectCount(int32_t count) {
    m_declaredObjectCount = count;
    return *this;
}

// A bad index fails the running test but does not stop it, and the tree stays as it was.
WorldFileWriter& WorldFileWriter::SetQuadTreeNode(int32_t index, const std::array<float, 12>& values) {
    if (index < 0 || index >= kQuadTreeNodeCount) {
        ADD_FAILURE() << "quad tree node " << index << " does not exist";
        return *this;
    }
    m_quadTree[static_cast<size_t>(index)] = values;
    return *this;
}

std::string WorldFileWriter::Bytes() const {
    platform::ByteWriter writer;
    for (char c : m_signature) writer.U8(static_cast<uint8_t>(c));
    writer.U8(m_major);
    writer.U8(m_minor);
    // Written for exactly 2.2, unlike the other checks, which hold from a version onwards.
    if (m_major == 2 && m_minor == 2) writer.U8(m_header.renderFlag);
    WriteName(writer, m_header.firstName, kShortNameSize);
    WriteName(writer, m_header.groundFileName, kShortNameSize);
    // Sits between two other names, so in versions before 1.4 the fourth name directly follows the
    // ground file name.
    if (IsAtLeast(1, 4)) WriteName(writer, m_header.attributeFileName, kShortNameSize);
    WriteName(writer, m_header.fourthName, kShortNameSize);
    if (IsAtLeast(1, 3)) WriteF32(writer, m_header.waterLevel);
    if (IsAtLeast(1, 8)) {
        WriteI32(writer, m_header.waterType);
        WriteF32(writer, m_header.waveHeight);
        WriteF32(writer, m_header.waveSpeed);
        WriteF32(writer, m_header.wavePitch);
    }
    if (IsAtLeast(1, 9)) WriteI32(writer, m_header.waterAnimationSpeed);
    if (IsAtLeast(1, 5)) {
        WriteI32(writer, m_header.lightLongitude);
        WriteI32(writer, m_header.lightLatitude);
        WriteFloats(writer, m_header.diffuse);
        WriteFloats(writer, m_header.ambient);
    }
    if (IsAtLeast(1, 7)) WriteI32(writer, m_header.unusedValue);
    if (IsAtLeast(1, 6)) {
        for (int32_t bound : m_header.groundExtent) WriteI32(writer, bound);
    }
    // A declared count wins even when it is 0 or negative, since the optional tells "not set" from
    // any number.
    WriteI32(writer, m_declaredObjectCount.value_or(static_cast<int32_t>(m_objects.size())));
    for (const std::vector<uint8_t>& object : m_objects) writer.Append(object);
    // The whole tree is written, 1365 * 48 = 65520 bytes. Before 2.1 it is left out, even when
    // nodes were set.
    if (IsAtLeast(2, 1)) {
        for (const auto& node : m_quadTree) {
            for (float value : node) WriteF32(writer, value);
        }
    }
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

}  // namespace testkit
