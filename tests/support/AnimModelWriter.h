#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/C3dMesh.h"
#include "resource/C3dAnimModelRes.h"

namespace testkit {

// One node of a vertex-animated model: vertices per frame (each frame must
// hold the same number), texture vertices once (shared) or per frame, and
// 24-byte faces.
struct AnimModelNode {
    std::string name;
    std::string parent;
    std::vector<int32_t> textureIndices;
    std::vector<std::vector<C3dVector>> vertexFrames;
    // Written in place of the vertex count when set.
    std::optional<int32_t> declaredVertexCount;
    bool sharedTexVertices = false;
    std::vector<std::vector<C3dTexVertex>> texVertexFrames;
    std::vector<C3dAnimFace> faces;
    uint32_t openingWord = C3dAnimModelRes::kSanityWord;
    uint32_t closingWord = C3dAnimModelRes::kSanityWord;
};

// Writes vertex-animated model (".rsx") files in code. Names go into 40-byte
// fields, cut to 40 bytes.
//
//   AnimModelWriter writer(1, 3);
//   writer.SetFrameCount(2).AddNode(node);
//   WriteDiskFile(folder.File("data/model/a.rsx"), writer.Bytes());
class AnimModelWriter {
public:
    AnimModelWriter(uint8_t major, uint8_t minor) : m_major(major), m_minor(minor) {}

    // Written only for major 1 and minor 2 or 3.
    AnimModelWriter& SetHeaderFloats(float first, const std::array<float, 3>& more);
    // Written only for major 1 and minor 3.
    AnimModelWriter& SetThirdHeaderValue(int32_t value);
    AnimModelWriter& SetHeaderValues(int32_t first, int32_t second);
    AnimModelWriter& SetFrameCount(int32_t count);
    AnimModelWriter& AddTexture(const std::string& name);
    AnimModelWriter& SetMainNode(const std::string& name);
    AnimModelWriter& AddNode(const AnimModelNode& node);

    std::string Bytes() const;

private:
    void WriteNode(platform::ByteWriter& writer, const AnimModelNode& node) const;

    uint8_t m_major;
    uint8_t m_minor;
    float m_headerFloat = 1.0f;
    std::array<float, 3> m_headerFloats{};
    int32_t m_thirdHeaderValue = 255;
    int32_t m_headerValue = 2;
    int32_t m_secondHeaderValue = 0;
    int32_t m_frameCount = 0;
    std::vector<std::string> m_textures;
    std::string m_mainNode;
    std::vector<AnimModelNode> m_nodes;
};

}  // namespace testkit
