#pragma once

#include <cstdint>

#include "platform/SkinnedModelRuntime.h"

namespace platform {

// The runtime version the game code is written for: VersionsMatch accepts
// exactly this one.
struct SkinnedRuntimeVersion {
    int32_t major;
    int32_t minor;
    int32_t customization;
    int32_t build;
};
constexpr SkinnedRuntimeVersion kSkinnedRuntimeVersion = {2, 1, 0, 5};

// Sections of a loaded file for FreeFileSection. Only the texture pixels are
// needed just while loading (the game copies them into its own textures);
// everything else stays in use by instances, poses and deformation until the
// file is freed, so freeing another section changes nothing.
constexpr int32_t kSkinnedTexturePixelSection = 1;

// The skinned-model runtime over SkinnedModelFile images.
//
// Textures are single-image colour maps; one has alpha when any of its pixels
// is not fully opaque. Deformers exist for skinned meshes and the position-
// and-normal deformation only.
//
// Poses: a bone's local transform is scale, then rotation, then translation;
// its world matrix is local x parent world (the offset for a root); its
// composite matrix is (rest world)^-1 x world, which carries a vertex of the
// rest pose to its posed place.
//
// Controls: an animation played from start time s on the model clock t is at
// time t - s (0 before s). With a loop count n > 0 it completes once t - s
// reaches n x duration and then holds its last pose until freed; with 0 it
// loops for ever. Where several active controls move one bone, the one played
// last wins. Keys are interpolated linearly (rotations by normalised lerp
// along the shorter arc) and held before the first and after the last key.
//
// Threads: the runtime itself keeps no shared state; different files and the
// instances, poses and deformers made from them may be used from different
// threads, but one object is not to be used from two threads at once.
class SkinnedModelFileRuntime final : public SkinnedModelRuntime {
public:
    bool VersionsMatch(int32_t major, int32_t minor, int32_t customization, int32_t build) override;

    SkinnedFile* ReadEntireFileFromMemory(size_t size, const void* image) override;
    const SkinnedFileInfo* GetFileInfo(SkinnedFile* file) override;
    void FreeFileSection(SkinnedFile* file, int32_t section) override;
    void FreeFile(SkinnedFile* file) override;

    bool TextureHasAlpha(const SkinnedTexture* texture) override;
    bool CopyTextureImageRgba8888(const SkinnedTexture* texture, int32_t image, int32_t mipLevel,
                                  int32_t width, int32_t height, int32_t stride, uint8_t* pixels) override;
    const SkinnedTexture* GetMaterialTextureByType(const SkinnedMaterial* material,
                                                   int32_t textureType) override;

    int32_t GetMeshIndexCount(const SkinnedMesh* mesh) override;
    void CopyMeshIndices(const SkinnedMesh* mesh, int32_t bytesPerIndex, void* indices) override;
    int32_t GetMeshVertexCount(const SkinnedMesh* mesh) override;
    bool MeshIsRigid(const SkinnedMesh* mesh) override;
    void CopyMeshVerticesPNT332(const SkinnedMesh* mesh, SkinnedVertex* vertices) override;
    const SkinnedVertexType* GetMeshVertexType(const SkinnedMesh* mesh) override;
    const SkinnedMeshVertices* GetMeshVertices(const SkinnedMesh* mesh) override;

    SkinnedModelInstance* InstantiateModel(const SkinnedModel* model) override;
    void FreeModelInstance(SkinnedModelInstance* instance) override;
    const SkinnedSkeleton* GetSourceSkeleton(SkinnedModelInstance* instance) override;
    SkinnedControl* PlayControlledAnimation(float startTime, const SkinnedAnimation* animation,
                                            SkinnedModelInstance* instance) override;
    void SetControlActive(SkinnedControl* control, bool active) override;
    void SetControlLoopCount(SkinnedControl* control, int32_t loopCount) override;
    void FreeControl(SkinnedControl* control) override;
    void SetModelClock(SkinnedModelInstance* instance, float seconds) override;
    void FreeCompletedModelControls(SkinnedModelInstance* instance) override;

    SkinnedLocalPose* NewLocalPose(int32_t boneCount) override;
    void FreeLocalPose(SkinnedLocalPose* pose) override;
    SkinnedWorldPose* NewWorldPose(int32_t boneCount) override;
    void FreeWorldPose(SkinnedWorldPose* pose) override;
    void SampleModelAnimations(SkinnedModelInstance* instance, int32_t firstBone, int32_t boneCount,
                               SkinnedLocalPose* localPose) override;
    void BuildWorldPose(const SkinnedSkeleton* skeleton, int32_t firstBone, int32_t boneCount,
                        const SkinnedLocalPose* localPose, const SkinnedMatrix4* offset,
                        SkinnedWorldPose* worldPose) override;
    const SkinnedMatrix4* GetWorldPoseComposite4x4Array(const SkinnedWorldPose* pose) override;
    const SkinnedMatrix4* GetWorldPoseComposite4x4(const SkinnedWorldPose* pose, int32_t bone) override;

    SkinnedMeshBinding* NewMeshBinding(const SkinnedMesh* mesh, const SkinnedSkeleton* fromSkeleton,
                                       const SkinnedSkeleton* toSkeleton) override;
    void FreeMeshBinding(SkinnedMeshBinding* binding) override;
    const int32_t* GetMeshBindingToBoneIndices(const SkinnedMeshBinding* binding) override;

    SkinnedMeshDeformer* NewMeshDeformer(const SkinnedVertexType* sourceType,
                                         int32_t deformationType) override;
    void FreeMeshDeformer(SkinnedMeshDeformer* deformer) override;
    void DeformVertices(const SkinnedMeshDeformer* deformer, const int32_t* boneIndices,
                        const SkinnedMatrix4* composites, int32_t vertexCount,
                        const SkinnedMeshVertices* source, SkinnedVertex* target) override;
};

}  // namespace platform
