#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/SkinnedModelRuntime.h"

namespace testkit {

// The description of one skinned model file for the fake runtime. Records
// refer to each other by their index in the file's lists.

struct FakeSkinnedTextureDesc {
    std::string fileName;
    int32_t textureType = platform::kSkinnedColourMapTexture;
    int32_t width = 0;
    int32_t height = 0;
    int32_t imageCount = 1;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;  // width x height pixels of R, G, B, A
};

struct FakeSkinnedMaterialDesc {
    std::string name;
    int32_t diffuseTexture = -1;  // the file texture of the diffuse slot, or -1
};

struct FakeSkinnedBoneDesc {
    std::string name;
    int32_t parent = -1;
    float rest[3] = {0.0f, 0.0f, 0.0f};  // translation from the parent
};

struct FakeSkinnedSkeletonDesc {
    std::string name;
    std::vector<FakeSkinnedBoneDesc> bones;
};

struct FakeSkinnedVertexDesc {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float normal[3] = {0.0f, 0.0f, 1.0f};
    float uv[2] = {0.0f, 0.0f};
    int32_t bone = 0;  // the mesh bone that moves the vertex
};

struct FakeSkinnedMeshDesc {
    std::string name;
    bool rigid = true;
    // False: no deformer can be made for the mesh's vertex type.
    bool deformable = true;
    std::vector<std::string> boneNames;  // the mesh's bones, bound by name
    std::vector<int32_t> materials;      // file materials of the material bindings
    std::vector<platform::SkinnedTriangleGroup> triangleGroups;
    std::vector<uint32_t> indices;
    std::vector<FakeSkinnedVertexDesc> vertices;
};

struct FakeSkinnedModelDesc {
    std::string name;
    int32_t skeleton = 0;
    std::vector<int32_t> meshes;
};

// An animation moves bones (by name) at a constant speed from their rest
// position: the translation after t seconds is rest + velocity x t, with t
// wrapping at the duration.
struct FakeSkinnedMotionDesc {
    std::string bone;
    float velocity[3] = {0.0f, 0.0f, 0.0f};
};

struct FakeSkinnedAnimationDesc {
    std::string name;
    float duration = 1.0f;
    std::vector<FakeSkinnedMotionDesc> motions;
};

struct FakeSkinnedFileDesc {
    bool withFileInfo = true;
    std::vector<FakeSkinnedTextureDesc> textures;
    std::vector<FakeSkinnedMaterialDesc> materials;
    std::vector<FakeSkinnedSkeletonDesc> skeletons;
    std::vector<FakeSkinnedMeshDesc> meshes;
    std::vector<FakeSkinnedModelDesc> models;
    std::vector<FakeSkinnedAnimationDesc> animations;
};

// An in-memory skinned-model runtime for tests. A test describes a file,
// registers it and writes the byte image it gets back wherever the code under
// test reads files from; ReadEntireFileFromMemory then "loads" that
// description (any other image is not a file). Every load makes fresh
// records, as a real runtime does.
//
// Poses hold translations only: a bone's world matrix is the translation of
// its chain, its composite matrix is the inverse rest world matrix times the
// world matrix, and deformation multiplies each vertex by its bone's
// composite matrix, so a pose moves the vertices a test can see.
//
// The fake counts the live objects it handed out (files, instances, poses,
// bindings, deformers, controls), fails the test on a free of something it
// did not hand out or on a bone range beyond a pose, and records the calls
// whose order or arguments tests check.
class FakeSkinnedModelRuntime : public platform::SkinnedModelRuntime {
public:
    FakeSkinnedModelRuntime();
    ~FakeSkinnedModelRuntime() override;

    FakeSkinnedModelRuntime(const FakeSkinnedModelRuntime&) = delete;
    FakeSkinnedModelRuntime& operator=(const FakeSkinnedModelRuntime&) = delete;

    // Registers a file and returns the byte image that loads it.
    std::string RegisterFile(const FakeSkinnedFileDesc& desc);

    void SetVersionsMatch(bool match) { m_versionsMatch = match; }
    // Every NewMeshDeformer gives none.
    void SetFailDeformers(bool fail) { m_failDeformers = fail; }

    // Objects handed out and not yet freed, of every kind or of one kind
    // ("file", "instance", "local pose", "world pose", "binding", "deformer",
    // "control").
    int32_t LiveObjectCount() const;
    int32_t LiveCount(const std::string& kind) const;
    // The recorded calls, "Name(arguments)", in order.
    const std::vector<std::string>& Calls() const { return m_calls; }
    int32_t CountCalls(const std::string& name) const;
    void ClearCalls() { m_calls.clear(); }

    // Activity of a control handed out (false for an unknown one).
    bool IsControlActive(const platform::SkinnedControl* control) const;
    int32_t GetControlLoopCount(const platform::SkinnedControl* control) const;

    bool VersionsMatch(int32_t major, int32_t minor, int32_t customization, int32_t build) override;
    platform::SkinnedFile* ReadEntireFileFromMemory(size_t size, const void* image) override;
    const platform::SkinnedFileInfo* GetFileInfo(platform::SkinnedFile* file) override;
    void FreeFileSection(platform::SkinnedFile* file, int32_t section) override;
    void FreeFile(platform::SkinnedFile* file) override;
    bool TextureHasAlpha(const platform::SkinnedTexture* texture) override;
    bool CopyTextureImageRgba8888(const platform::SkinnedTexture* texture, int32_t image, int32_t mipLevel,
                                  int32_t width, int32_t height, int32_t stride, uint8_t* pixels) override;
    const platform::SkinnedTexture* GetMaterialTextureByType(const platform::SkinnedMaterial* material,
                                                             int32_t textureType) override;
    int32_t GetMeshIndexCount(const platform::SkinnedMesh* mesh) override;
    void CopyMeshIndices(const platform::SkinnedMesh* mesh, int32_t bytesPerIndex, void* indices) override;
    int32_t GetMeshVertexCount(const platform::SkinnedMesh* mesh) override;
    bool MeshIsRigid(const platform::SkinnedMesh* mesh) override;
    void CopyMeshVerticesPNT332(const platform::SkinnedMesh* mesh,
                                platform::SkinnedVertex* vertices) override;
    const platform::SkinnedVertexType* GetMeshVertexType(const platform::SkinnedMesh* mesh) override;
    const platform::SkinnedMeshVertices* GetMeshVertices(const platform::SkinnedMesh* mesh) override;
    platform::SkinnedModelInstance* InstantiateModel(const platform::SkinnedModel* model) override;
    void FreeModelInstance(platform::SkinnedModelInstance* instance) override;
    const platform::SkinnedSkeleton* GetSourceSkeleton(platform::SkinnedModelInstance* instance) override;
    platform::SkinnedControl* PlayControlledAnimation(float startTime,
                                                      const platform::SkinnedAnimation* animation,
                                                      platform::SkinnedModelInstance* instance) override;
    void SetControlActive(platform::SkinnedControl* control, bool active) override;
    void SetControlLoopCount(platform::SkinnedControl* control, int32_t loopCount) override;
    void FreeControl(platform::SkinnedControl* control) override;
    void SetModelClock(platform::SkinnedModelInstance* instance, float seconds) override;
    void FreeCompletedModelControls(platform::SkinnedModelInstance* instance) override;
    platform::SkinnedLocalPose* NewLocalPose(int32_t boneCount) override;
    void FreeLocalPose(platform::SkinnedLocalPose* pose) override;
    platform::SkinnedWorldPose* NewWorldPose(int32_t boneCount) override;
    void FreeWorldPose(platform::SkinnedWorldPose* pose) override;
    void SampleModelAnimations(platform::SkinnedModelInstance* instance, int32_t firstBone, int32_t boneCount,
                               platform::SkinnedLocalPose* localPose) override;
    void BuildWorldPose(const platform::SkinnedSkeleton* skeleton, int32_t firstBone, int32_t boneCount,
                        const platform::SkinnedLocalPose* localPose, const platform::SkinnedMatrix4* offset,
                        platform::SkinnedWorldPose* worldPose) override;
    const platform::SkinnedMatrix4* GetWorldPoseComposite4x4Array(
        const platform::SkinnedWorldPose* pose) override;
    const platform::SkinnedMatrix4* GetWorldPoseComposite4x4(const platform::SkinnedWorldPose* pose,
                                                             int32_t bone) override;
    platform::SkinnedMeshBinding* NewMeshBinding(const platform::SkinnedMesh* mesh,
                                                 const platform::SkinnedSkeleton* fromSkeleton,
                                                 const platform::SkinnedSkeleton* toSkeleton) override;
    void FreeMeshBinding(platform::SkinnedMeshBinding* binding) override;
    const int32_t* GetMeshBindingToBoneIndices(const platform::SkinnedMeshBinding* binding) override;
    platform::SkinnedMeshDeformer* NewMeshDeformer(const platform::SkinnedVertexType* sourceType,
                                                   int32_t deformationType) override;
    void FreeMeshDeformer(platform::SkinnedMeshDeformer* deformer) override;
    void DeformVertices(const platform::SkinnedMeshDeformer* deformer, const int32_t* boneIndices,
                        const platform::SkinnedMatrix4* composites, int32_t vertexCount,
                        const platform::SkinnedMeshVertices* source,
                        platform::SkinnedVertex* target) override;

    // The internal objects behind the handles (defined in the .cpp).
    struct File;
    struct Instance;
    struct LocalPose;
    struct WorldPose;
    struct Binding;
    struct Deformer;
    struct Control;

private:
    void Record(const std::string& call) { m_calls.push_back(call); }
    // Adds or removes a live object; a removal of an object not handed out
    // fails the test and gives false.
    void Track(const std::string& kind, const void* object);
    bool Untrack(const std::string& kind, const void* object);
    bool IsLive(const std::string& kind, const void* object) const;
    Control* FindControl(const platform::SkinnedControl* control) const;
    void FreeControlObject(Control* control);

    bool m_versionsMatch = true;
    bool m_failDeformers = false;
    int32_t m_nextFileId = 0;
    std::map<std::string, FakeSkinnedFileDesc> m_registered;  // by byte image
    std::map<std::string, std::set<const void*>> m_live;      // by kind
    std::vector<std::string> m_calls;
};

}  // namespace testkit
