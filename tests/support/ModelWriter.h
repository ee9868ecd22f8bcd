#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ByteStream.h"

namespace testkit {

// Records shared by the writers of both model formats.

// A rotation key: frame, then the quaternion x, y, z, w (20 bytes).
struct ModelRotKey {
    int32_t frame = 0;
    std::array<float, 4> quat{0.0f, 0.0f, 0.0f, 1.0f};
};

struct ModelTexVertex {
    uint32_t colour = 0xFFFFFFFF;  // not written in files that store no colour
    float u = 0.0f;
    float v = 0.0f;
};

struct ModelFace {
    std::array<uint16_t, 3> vertex{};
    std::array<uint16_t, 3> texVertex{};
    uint16_t textureSlot = 0;
    int32_t twoSided = 0;
    int32_t smoothingGroup = 0;  // not written in files that store none
};

struct ModelVolumeBox {
    std::array<float, 3> size{};
    std::array<float, 3> position{};
    std::array<float, 3> rotation{};
    int32_t flag = 0;  // not written in files that store none
};

// Writes a fixed-size name field: the text, then NULs up to `length` bytes
// (a longer text is cut).
void WriteModelName(platform::ByteWriter& writer, const std::string& text, size_t length);
void WriteModelFloat(platform::ByteWriter& writer, float value);

// A node of a first-format model file.
struct ModelNodeV1 {
    std::string name;
    std::string parentName;
    std::vector<int32_t> textureIndices;  // one per texture slot
    // Three basis rows, then the translation row.
    std::array<float, 12> offset{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::array<float, 3> position{};
    float rotationAngle = 0.0f;
    std::array<float, 3> rotationAxis{};
    std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
    std::vector<std::array<float, 3>> vertices;
    std::vector<ModelTexVertex> texVertices;
    std::vector<ModelFace> faces;
    std::vector<ModelRotKey> rotKeys;
};

// Writes first-format model (".rsm") files in code: "VRSM", the version
// bytes, the header, the texture names, the main node name, the nodes and
// the volume boxes, each in the layout of the version set (minor 1 without
// texture-vertex colours and smoothing groups, the alpha byte from minor 4,
// volume boxes of 36 bytes in minor 2 and 40 bytes from minor 3). The
// signature, version and box count can be set to anything, so that tests can
// make unsupported and damaged files.
//
//   ModelWriter writer;
//   writer.AddTexture("wall.bmp").SetMainNode("root").AddNode(node);
//   WriteDiskFile(folder.File("data/model/a.rsm"), writer.Bytes());
class ModelWriter {
public:
    ModelWriter& SetSignature(const std::string& signature);
    ModelWriter& SetVersion(uint8_t major, uint8_t minor);
    ModelWriter& SetAnimLength(int32_t length);
    ModelWriter& SetShadeType(int32_t shadeType);
    ModelWriter& SetAlpha(uint8_t alpha);
    ModelWriter& AddTexture(const std::string& name);
    ModelWriter& SetMainNode(const std::string& name);
    ModelWriter& AddNode(const ModelNodeV1& node);
    ModelWriter& AddVolumeBox(const ModelVolumeBox& box);
    // Writes this volume box count in place of the real one (minor 0 and 1
    // write a count and no boxes).
    ModelWriter& DeclareVolumeBoxCount(int32_t count);

    // The file's bytes.
    std::string Bytes() const;

private:
    void WriteNode(platform::ByteWriter& writer, const ModelNodeV1& node) const;
    void WriteVolumeBoxes(platform::ByteWriter& writer) const;

    std::string m_signature = "VRSM";
    uint8_t m_major = 1;
    uint8_t m_minor = 5;
    int32_t m_animLength = 0;
    int32_t m_shadeType = 0;
    uint8_t m_alpha = 255;
    std::vector<std::string> m_textures;
    std::string m_mainNode;
    std::vector<ModelNodeV1> m_nodes;
    std::vector<ModelVolumeBox> m_boxes;
    std::optional<int32_t> m_declaredBoxCount;
};

}  // namespace testkit
