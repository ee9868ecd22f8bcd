#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The skinned-model file: textures, materials, skeletons, meshes, models and
// animations, as the skinned-model runtime loads them.
//
// Layout (little-endian; "text" is bytes ended by one zero byte; "count" is a
// uint32 followed by that many records):
//
//   magic      4 bytes "MVSK"
//   version    uint32, kSkinnedModelFileVersion
//   textures   count of
//                fileName   text
//                width      uint32 (1..kSkinnedMaxTextureSide)
//                height     uint32 (1..kSkinnedMaxTextureSide)
//                pixels     width x height x 4 bytes: R, G, B, A, rows top first
//   materials  count of
//                name       text
//                texture    int32: index of the diffuse colour texture, -1 for none
//   skeletons  count of
//                name       text
//                bones      count of
//                  name       text
//                  parent     int32: index of an earlier bone of the skeleton, -1 for a root
//                  position   3 float32
//                  rotation   4 float32: quaternion x, y, z, w
//                  scale      3 float32, none of them 0
//   meshes     count of
//                name       text
//                kind       uint8: 0 rigid (follows its one mesh bone), 1 skinned
//                boneNames  count of text: the mesh's bones, bound to a skeleton by name
//                materials  count of int32: material indices
//                groups     count of
//                  material   int32: index into the mesh's materials
//                  firstIndex uint32
//                  indexCount uint32 (the group lies inside the index list)
//                indices    count of uint16, each below the vertex count
//                vertices   count (at most 65536) of
//                  position 3 float32, normal 3 float32, uv 2 float32
//                  skinned meshes only: 4 uint8 mesh bone indices, then 4 float32 weights
//                  (a bone index is below the mesh bone count)
//   models     count of
//                name       text
//                skeleton   int32: skeleton index
//                meshes     count of int32: mesh indices
//   animations count of
//                name       text
//                duration   float32 seconds, 0 or more
//                tracks     count of
//                  bone       text: the name of the bone the track moves
//                  keys       count (at least 1) of
//                    time       float32, 0..duration, never below the previous key's
//                    position   3 float32
//                    rotation   4 float32 (quaternion x, y, z, w)
//                    scale      3 float32
//
// Nothing follows the animations. Positions of vertices are in the model's
// rest space, the space of the skeleton's rest pose.

constexpr char kSkinnedModelFileMagic[4] = {'M', 'V', 'S', 'K'};
constexpr uint32_t kSkinnedModelFileVersion = 1;
constexpr uint32_t kSkinnedMaxTextureSide = 8192;
constexpr uint32_t kSkinnedMaxMeshVertices = 65536;
constexpr int kSkinnedMaxInfluences = 4;

enum class SkinnedMeshKind : uint8_t { Rigid = 0, Skinned = 1 };

struct SkinnedFileTexture {
    std::string fileName;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

struct SkinnedFileMaterial {
    std::string name;
    int32_t diffuseTexture = -1;
};

// A bone transform: scale, then rotation, then translation.
struct SkinnedTransform {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
};

struct SkinnedFileBone {
    std::string name;
    int32_t parent = -1;
    SkinnedTransform rest;
};

struct SkinnedFileSkeleton {
    std::string name;
    std::vector<SkinnedFileBone> bones;
};

struct SkinnedFileTriangleGroup {
    int32_t material = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct SkinnedFileVertex {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float normal[3] = {0.0f, 0.0f, 0.0f};
    float uv[2] = {0.0f, 0.0f};
    // Skinned meshes only: mesh bone indices and their weights.
    uint8_t bones[kSkinnedMaxInfluences] = {0, 0, 0, 0};
    float weights[kSkinnedMaxInfluences] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct SkinnedFileMesh {
    std::string name;
    SkinnedMeshKind kind = SkinnedMeshKind::Rigid;
    std::vector<std::string> boneNames;
    std::vector<int32_t> materials;
    std::vector<SkinnedFileTriangleGroup> groups;
    std::vector<uint16_t> indices;
    std::vector<SkinnedFileVertex> vertices;
};

struct SkinnedFileModel {
    std::string name;
    int32_t skeleton = 0;
    std::vector<int32_t> meshes;
};

struct SkinnedFileKey {
    float time = 0.0f;
    SkinnedTransform transform;
};

struct SkinnedFileTrack {
    std::string boneName;
    std::vector<SkinnedFileKey> keys;
};

struct SkinnedFileAnimation {
    std::string name;
    float duration = 0.0f;
    std::vector<SkinnedFileTrack> tracks;
};

// The whole file in memory.
struct SkinnedModelFile {
    std::vector<SkinnedFileTexture> textures;
    std::vector<SkinnedFileMaterial> materials;
    std::vector<SkinnedFileSkeleton> skeletons;
    std::vector<SkinnedFileMesh> meshes;
    std::vector<SkinnedFileModel> models;
    std::vector<SkinnedFileAnimation> animations;

    // Reads and checks a file image; nothing (and `error` says why) when the
    // image is damaged or breaks a rule of the layout.
    static std::optional<SkinnedModelFile> Read(const uint8_t* bytes, size_t size, std::string& error);

    // Checks the rules of the layout on data built in memory; empty when they
    // all hold, else what is wrong.
    std::string Check() const;

    // The file image. Write what Check accepts: Read refuses anything else.
    std::vector<uint8_t> Write() const;
};

}  // namespace platform
