/*
 * Collects layers through chained setters and turns them into the bytes of a layer-priority file.
 * Bytes() leaves the writer unchanged, so it can be called again after more layers are added, and
 * PatchI32 then alters single values in a finished copy.
 */
#include "support/LayerPriorityWriter.h"

#include <cstring>

#include "platform/ByteStream.h"

namespace testkit {

namespace {

void WritePriorityI32(platform::ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }

}  // namespace

LayerPriorityWriter& LayerPriorityWriter::Version(float version) {
    m_version = version;
    return *this;
}

LayerPriorityWriter& LayerPriorityWriter::AddLayer(const Layer& layer) {
    m_layers.push_back(layer);
    return *this;
}

LayerPriorityWriter& LayerPriorityWriter::HighestLayer(int32_t index) {
    m_highestLayer = index;
    return *this;
}

std::string LayerPriorityWriter::Bytes() const {
    platform::ByteWriter writer;
    // Copies the float's bit pattern; a cast would convert 1.01 to 1.
    uint32_t versionBits = 0;
    std::memcpy(&versionBits, &m_version, sizeof versionBits);
    writer.U32(versionBits);
    writer.U32(0);
    // With no layers the default is -1. A set value is written even if it disagrees with the
    // layers that follow.
    WritePriorityI32(writer, m_highestLayer.value_or(static_cast<int32_t>(m_layers.size()) - 1));
    for (const Layer& layer : m_layers) {
        WritePriorityI32(writer, static_cast<int32_t>(layer.size()));
        for (const Action& action : layer) {
            WritePriorityI32(writer, static_cast<int32_t>(action.size()));
            for (const Motion& motion : action) {
                WritePriorityI32(writer, motion.priority);
                WritePriorityI32(writer, motion.x);
                WritePriorityI32(writer, motion.y);
            }
        }
    }
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

void LayerPriorityWriter::PatchI32(std::string& bytes, size_t offset, int32_t value) {
    platform::ByteWriter writer;
    WritePriorityI32(writer, value);
    // at() throws when the offset runs past the end, so a patch can't lengthen the file.
    for (size_t i = 0; i < writer.Size(); ++i) bytes.at(offset + i) = static_cast<char>(writer.Bytes()[i]);
}

}  // namespace testkit
