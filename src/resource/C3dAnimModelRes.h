#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/C3dMesh.h"
#include "platform/ByteStream.h"
#include "resource/CRes.h"

class C3dAnimModelRes;
class CTexture;

// A face of a vertex-animated model, kept as the file stores it (24 bytes).
struct C3dAnimFace {
    std::array<uint16_t, 3> vertex{};
    std::array<uint16_t, 3> texVertex{};
    uint16_t textureSlot = 0;
    uint16_t padding = 0;
    int32_t twoSided = 0;
    int32_t smoothingGroup = 0;
};

// One animation frame of a node: the vertex positions of that frame and its
// texture vertices (empty in every frame but the first when the node shares
// its texture vertices).
struct C3dAnimFrame {
    std::vector<C3dVector> vertices;
    std::vector<C3dTexVertex> texVertices;
};

// One node of a vertex-animated model. The model owns every node; a node's
// children list only points at nodes of the model's node list.
class C3dAnimNode {
public:
    C3dAnimNode() = default;
    // Gives back the use of each texture.
    ~C3dAnimNode();

    C3dAnimNode(const C3dAnimNode&) = delete;
    C3dAnimNode& operator=(const C3dAnimNode&) = delete;

    std::string m_name;
    std::string m_parentName;
    C3dAnimModelRes* m_owner = nullptr;
    C3dAnimNode* m_parent = nullptr;
    std::vector<C3dAnimNode*> m_children;
    int32_t m_vertexCount = 0;
    int32_t m_texVertexCount = 0;
    int32_t m_faceCount = 0;
    int32_t m_textureCount = 0;
    std::vector<C3dAnimFrame> m_frames;  // one per frame of the model
    int32_t m_sharedTexVertices = 0;
    std::vector<C3dAnimFace> m_faces;
    // Three colours per face, allocated at load; nothing fills them.
    std::vector<std::array<uint32_t, 3>> m_faceColours;
    std::vector<CTexture*> m_textures;  // each holds one use
};

// A vertex-animated model (".rsx" files): per node one complete set of
// vertex positions per animation frame. It loads through the resource cache
// but nothing builds an instance of it.
//
// Layout (little-endian, packed): magic (4 bytes, not checked), major and
// minor version (one byte each); for major 1 and minor 2 or 3 a float32 and
// three more float32; for major 1 and minor 3 an int32; then three int32
// (a header value, the frame count, a second header value) and 16 reserved
// bytes. Then the texture names (count, 40 bytes each), the main node name
// (40 bytes) and the nodes (count, records framed by the word 0x12345678).
class C3dAnimModelRes : public CRes {
public:
    static constexpr size_t kNameLength = 40;
    static constexpr uint32_t kSanityWord = 0x12345678;
    static constexpr uint8_t kMajorVersion = 1;
    static constexpr uint8_t kNewestMinorVersion = 3;

    C3dAnimModelRes() = default;
    ~C3dAnimModelRes() override = default;

    std::unique_ptr<CRes> Clone() override;
    // Reads a vertex-animated model file. A file that does not open gives
    // false without a box. An unsupported version shows the unsupported
    // version box; a wrong sanity word or damaged data (data ending early, a
    // count or index outside its list) shows "data corrupt". Both give false
    // and the model keeps the nodes read so far until Reset.
    bool Load(const std::string& name) override;
    // Frees every node with its frames and faces and gives back its texture
    // uses; the root names stay.
    void Reset() override;

    const std::vector<std::unique_ptr<C3dAnimNode>>& GetNodes() const { return m_nodes; }
    const std::vector<std::string>& GetRootNames() const { return m_rootNames; }
    int32_t GetHeaderValue() const { return m_headerValue; }
    int32_t GetFrameCount() const { return m_frameCount; }
    int32_t GetSecondHeaderValue() const { return m_secondHeaderValue; }
    float GetHeaderFloat() const { return m_headerFloat; }
    const std::array<float, 3>& GetHeaderFloats() const { return m_headerFloats; }
    int32_t GetThirdHeaderValue() const { return m_thirdHeaderValue; }

private:
    // The header fields after the two version bytes (major 1 is known).
    bool ReadHeader(platform::ByteReader& reader, uint8_t minor);
    bool ReadNode(platform::ByteReader& reader, const std::vector<std::string>& textureNames,
                  C3dAnimNode& node);
    bool ReadTextures(platform::ByteReader& reader, const std::vector<std::string>& textureNames,
                      C3dAnimNode& node);
    bool ReadVertexFrames(platform::ByteReader& reader, C3dAnimNode& node);
    bool ReadTexVertexFrames(platform::ByteReader& reader, C3dAnimNode& node);
    static bool ReadFaces(platform::ByteReader& reader, C3dAnimNode& node);
    // Sets the parent and children links of every node that names a parent
    // found in the node list; the others stay without a parent.
    void LinkNodes();

    std::vector<std::unique_ptr<C3dAnimNode>> m_nodes;
    std::vector<std::string> m_rootNames;
    int32_t m_headerValue = 2;
    int32_t m_frameCount = 0;
    int32_t m_secondHeaderValue = 0;
    float m_headerFloat = 1.0f;
    std::array<float, 3> m_headerFloats{};
    int32_t m_thirdHeaderValue = 255;
};
