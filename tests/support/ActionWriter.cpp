/*
 * Serialises actions into the byte layout selected by the version number. The chained calls only
 * collect copies of their arguments; Bytes() then walks them from header to actions, motions,
 * clips and attach points, with the helpers testing the same version at each level. Fields go out
 * one at a time, so the order of the write calls is the file layout. Bytes() is const and can be
 * called again after more has been added.
 */
#include "support/ActionWriter.h"

#include <bit>

#include "platform/ByteStream.h"

namespace testkit {

namespace {

void WriteI32(platform::ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }
void WriteF32(platform::ByteWriter& writer, float value) { writer.U32(std::bit_cast<uint32_t>(value)); }

void WriteClip(platform::ByteWriter& writer, uint16_t version, const ActionFileClip& record) {
    const CSprClip& clip = record.clip;
    WriteI32(writer, clip.x);
    WriteI32(writer, clip.y);
    WriteI32(writer, clip.spriteIndex);
    writer.U32(clip.flags);
    // Below 0x0200 a clip ends here, after four 32-bit fields (16 bytes).
    if (version < 0x0200) return;
    for (uint8_t channel : clip.colour) writer.U8(channel);
    WriteF32(writer, clip.zoomX);
    // The second zoom sits between zoomX and the angle, so from 0x0204 on the later fields move
    // back by four bytes.
    if (version >= 0x0204) WriteF32(writer, clip.zoomY);
    WriteI32(writer, clip.angle);
    WriteI32(writer, clip.spriteType);
    if (version >= 0x0205) {
        WriteI32(writer, record.width);
        WriteI32(writer, record.height);
    }
}

void WriteMotion(platform::ByteWriter& writer, uint16_t version, const ActionFileMotion& motion) {
    for (int32_t value : motion.rect1) WriteI32(writer, value);
    for (int32_t value : motion.rect2) WriteI32(writer, value);
    WriteI32(writer, static_cast<int32_t>(motion.clips.size()));
    for (const ActionFileClip& clip : motion.clips) WriteClip(writer, version, clip);
    if (version >= 0x0200) WriteI32(writer, motion.eventId);
    if (version >= 0x0203) {
        WriteI32(writer, static_cast<int32_t>(motion.attachPoints.size()));
        for (const CAttachPoint& point : motion.attachPoints) {
            // Each attach point is preceded by a zero word, making it 16 bytes long.
            WriteI32(writer, 0);
            WriteI32(writer, point.x);
            WriteI32(writer, point.y);
            WriteI32(writer, point.attr);
        }
    }
}

}  // namespace

ActionWriter::ActionWriter(uint16_t version) : m_version(version) {}

ActionWriter& ActionWriter::Action(const std::vector<ActionFileMotion>& motions) {
    m_actions.push_back(motions);
    return *this;
}

ActionWriter& ActionWriter::EventName(const std::string& name) {
    // Cutting here keeps 40 - name.size() in Bytes() from wrapping round, as size_t is unsigned.
    m_eventNames.push_back(name.substr(0, 40));
    return *this;
}

ActionWriter& ActionWriter::Delays(const std::vector<float>& delays) {
    m_delays = delays;
    return *this;
}

std::string ActionWriter::Bytes() const {
    platform::ByteWriter writer;
    writer.U8('A');
    writer.U8('C');
    writer.U16(m_version);
    writer.U16(static_cast<uint16_t>(m_actions.size()));
    // Fills the header up to 16 bytes: 2 letters, 2 for the version, 2 for the action count, 10
    // zeros.
    writer.Zeros(10);
    for (const std::vector<ActionFileMotion>& action : m_actions) {
        WriteI32(writer, static_cast<int32_t>(action.size()));
        for (const ActionFileMotion& motion : action) WriteMotion(writer, m_version, motion);
    }
    if (m_version >= 0x0201) {
        WriteI32(writer, static_cast<int32_t>(m_eventNames.size()));
        for (const std::string& name : m_eventNames) {
            writer.Append(std::vector<uint8_t>(name.begin(), name.end()));
            writer.Zeros(40 - name.size());
        }
    }
    if (m_version >= 0x0202) {
        // The loop runs over the actions, not the delays: three actions with Delays({2.0f}) give
        // 2.0, 4.0, 4.0, and surplus delays are dropped.
        for (size_t i = 0; i < m_actions.size(); ++i)
            WriteF32(writer, i < m_delays.size() ? m_delays[i] : 4.0f);
    }
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

}  // namespace testkit
