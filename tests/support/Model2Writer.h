#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/C3dKeyTracks.h"
#include "3dlib/C3dMath.h"
#include "platform/ByteStream.h"

namespace testkit {

// One face of a second-format model node. Minor 1 writes the fixed 24-byte
// record with the first smoothing group (0 when there is none); minors 2 and
// 3 write a length, the 20-byte head and every smoothing group.
struct Model2Face {
    std::array<uint16_t, 3> vertex{};
    std::array<uint16_t, 3> texVertex{};
    uint16_t textureSlot = 0;
    int32_t twoSided = 0;
    std::vector<int32_t> smoothingGroups;
    // Minors 2 and 3: written in place of the real length (the bytes written
    // stay the real ones), so that tests can make damaged faces.
    std::optional<int32_t> declaredLength;
};

// A texture vertex: colour, u, v.
struct Model2TexVertex {
    uint32_t colour = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
};

// The texture-coordinate animation of one texture slot (minor 3); channels
// are written in list order, so one channel id may appear twice.
struct Model2TexAnim {
    int32_t slot = 0;
    std::vector<std::pair<int32_t, std::vector<C3dTexAnimKey>>> channels;
};

// One node record of a second-format model.
struct Model2Node {
    std::string name;
    std::string parent;
    // Written in place of the parent name's length when set (no bytes follow
    // for a value of 0 or less).
    std::optional<int32_t> declaredParentLength;
    // Minors 1 and 2: indices into the model's texture names.
    std::vector<int32_t> textureIndices;
    // Minor 3: the texture names themselves.
    std::vector<std::string> textureNames;
    std::array<float, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::vector<C3dVector> vertices;
    std::vector<Model2TexVertex> texVertices;
    std::vector<Model2Face> faces;
    std::vector<C3dVecKey> scaleKeys;
    std::vector<C3dRotKey> rotKeys;
    std::vector<C3dVecKey> posKeys;
    std::vector<Model2TexAnim> texAnims;
};

// A volume box as the file holds it: 57 float32 (size, position, rotation,
// eight corners, two 4x3 matrices) and the flag.
struct Model2VolumeBox {
    std::array<float, 57> values{};
    int32_t flag = 0;
};

// Writes second-format model (".rsm2") files in code.
//
//   Model2Writer writer(3);
//   writer.AddRoot("root").AddNode(Model2Node{.name = "root"});
//   WriteDiskFile(folder.File("data/model/a.rsm2"), writer.Bytes());
class Model2Writer {
public:
    explicit Model2Writer(uint8_t minor, uint8_t major = 2) : m_major(major), m_minor(minor) {}

    Model2Writer& SetMagic(const std::string& magic);
    Model2Writer& SetHeader(int32_t animationLength, int32_t shadeType, uint8_t alpha, float framesPerSecond);
    // Model-wide texture names (written for minors 1 and 2 only).
    Model2Writer& AddTexture(const std::string& name);
    Model2Writer& AddRoot(const std::string& name);
    Model2Writer& AddNode(const Model2Node& node);
    Model2Writer& AddVolumeBox(const Model2VolumeBox& box);
    // Written in place of the real node count.
    Model2Writer& DeclareNodeCount(int32_t count);

    // The file's bytes.
    std::string Bytes() const;

private:
    void WriteNode(platform::ByteWriter& writer, const Model2Node& node) const;
    void WriteFace(platform::ByteWriter& writer, const Model2Face& face) const;

    std::string m_magic = "VRSM";
    uint8_t m_major;
    uint8_t m_minor;
    int32_t m_animationLength = 0;
    int32_t m_shadeType = 0;
    uint8_t m_alpha = 255;
    float m_framesPerSecond = 30.0f;
    std::vector<std::string> m_textures;
    std::vector<std::string> m_roots;
    std::vector<Model2Node> m_nodes;
    std::vector<Model2VolumeBox> m_boxes;
    std::optional<int32_t> m_declaredNodeCount;
};

}  // namespace testkit
