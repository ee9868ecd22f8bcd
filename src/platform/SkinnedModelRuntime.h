#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The skinned-model runtime: files that hold models, skeletons, meshes,
// textures and animations; model instances with animation controls on a
// model clock; local and world poses; mesh bindings from mesh bones to
// skeleton bones; and deformation of skinned meshes into the 32-byte
// position-normal-uv vertex layout.
//
// The records below are what callers read directly from a loaded file. They
// belong to the runtime that made them (it may keep more data of its own
// beside them) and stay valid until the file is freed. Everything else is an
// opaque handle that only the runtime that made it accepts.

// Texture types; only colour maps carry an image the game draws.
constexpr int32_t kSkinnedColourMapTexture = 0;
// Material texture slot of the diffuse colour.
constexpr int32_t kSkinnedDiffuseColourTexture = 2;
// Width of copied indices in bytes.
constexpr int32_t kSkinnedIndexBytes = 2;
// Deformation that moves positions and turns normals.
constexpr int32_t kSkinnedDeformPositionNormal = 2;

// One vertex of the drawing layout: position, normal, texture coordinates.
struct SkinnedVertex {
    float position[3];
    float normal[3];
    float uv[2];
};
static_assert(sizeof(SkinnedVertex) == 32, "the drawing layout is 32 bytes a vertex");

// A 4 x 4 matrix, rows of four; a point p maps to p x m (row vector).
struct SkinnedMatrix4 {
    float m[4][4];
};

struct SkinnedTexture {
    std::string fileName;
    int32_t textureType = kSkinnedColourMapTexture;
    int32_t width = 0;
    int32_t height = 0;
    int32_t imageCount = 0;
};

struct SkinnedMaterial {
    std::string name;
};

struct SkinnedTriangleGroup {
    int32_t materialIndex = 0;
    int32_t firstIndex = 0;
    int32_t indexCount = 0;
};

struct SkinnedMesh {
    std::string name;
    std::vector<const SkinnedMaterial*> materialBindings;
    std::vector<SkinnedTriangleGroup> triangleGroups;
};

struct SkinnedSkeleton {
    std::string name;
    int32_t boneCount = 0;
};

struct SkinnedModel {
    std::string name;
    const SkinnedSkeleton* skeleton = nullptr;
    std::vector<const SkinnedMesh*> meshBindings;
};

struct SkinnedAnimation {
    std::string name;
    float duration = 0.0f;  // seconds
};

// What a loaded file holds, in file order.
struct SkinnedFileInfo {
    std::vector<const SkinnedTexture*> textures;
    std::vector<const SkinnedMaterial*> materials;
    std::vector<const SkinnedSkeleton*> skeletons;
    std::vector<const SkinnedMesh*> meshes;
    std::vector<const SkinnedModel*> models;
    std::vector<const SkinnedAnimation*> animations;
};

// Opaque handles.
struct SkinnedFile;
struct SkinnedModelInstance;
struct SkinnedLocalPose;
struct SkinnedWorldPose;
struct SkinnedMeshBinding;
struct SkinnedMeshDeformer;
struct SkinnedControl;
struct SkinnedVertexType;
struct SkinnedMeshVertices;

class SkinnedModelRuntime {
public:
    virtual ~SkinnedModelRuntime() = default;

    // Whether the runtime is the version the caller was written for.
    virtual bool VersionsMatch(int32_t major, int32_t minor, int32_t customization, int32_t build) = 0;

    // Files. ReadEntireFileFromMemory copies what it needs: the image may go
    // away afterwards. Null for an image that is not a valid file.
    virtual SkinnedFile* ReadEntireFileFromMemory(size_t size, const void* image) = 0;
    // Null when the file carries no file information.
    virtual const SkinnedFileInfo* GetFileInfo(SkinnedFile* file) = 0;
    // Frees the data of one section that is needed only while loading; the
    // records of the file info stay valid.
    virtual void FreeFileSection(SkinnedFile* file, int32_t section) = 0;
    virtual void FreeFile(SkinnedFile* file) = 0;

    // Textures.
    virtual bool TextureHasAlpha(const SkinnedTexture* texture) = 0;
    // Copies one image and mip level as R, G, B, A bytes, `stride` bytes a
    // row, into `pixels`. False when the image or level does not exist.
    virtual bool CopyTextureImageRgba8888(const SkinnedTexture* texture, int32_t image, int32_t mipLevel,
                                          int32_t width, int32_t height, int32_t stride, uint8_t* pixels) = 0;
    // The material's texture of a slot type, or null.
    virtual const SkinnedTexture* GetMaterialTextureByType(const SkinnedMaterial* material,
                                                           int32_t textureType) = 0;

    // Meshes.
    virtual int32_t GetMeshIndexCount(const SkinnedMesh* mesh) = 0;
    // Writes the mesh's index count indices of `bytesPerIndex` bytes each.
    virtual void CopyMeshIndices(const SkinnedMesh* mesh, int32_t bytesPerIndex, void* indices) = 0;
    virtual int32_t GetMeshVertexCount(const SkinnedMesh* mesh) = 0;
    // A rigid mesh follows one bone as a whole; others are skinned.
    virtual bool MeshIsRigid(const SkinnedMesh* mesh) = 0;
    // Copies every vertex of the mesh in the drawing layout.
    virtual void CopyMeshVerticesPNT332(const SkinnedMesh* mesh, SkinnedVertex* vertices) = 0;
    virtual const SkinnedVertexType* GetMeshVertexType(const SkinnedMesh* mesh) = 0;
    virtual const SkinnedMeshVertices* GetMeshVertices(const SkinnedMesh* mesh) = 0;

    // Model instances and their animation controls.
    virtual SkinnedModelInstance* InstantiateModel(const SkinnedModel* model) = 0;
    virtual void FreeModelInstance(SkinnedModelInstance* instance) = 0;
    virtual const SkinnedSkeleton* GetSourceSkeleton(SkinnedModelInstance* instance) = 0;
    // Plays an animation on the instance from `startTime` on its model clock;
    // null when the animation does not fit the instance's skeleton.
    virtual SkinnedControl* PlayControlledAnimation(float startTime, const SkinnedAnimation* animation,
                                                    SkinnedModelInstance* instance) = 0;
    virtual void SetControlActive(SkinnedControl* control, bool active) = 0;
    // 0 loops for ever; n plays the animation n times and then completes.
    virtual void SetControlLoopCount(SkinnedControl* control, int32_t loopCount) = 0;
    virtual void FreeControl(SkinnedControl* control) = 0;
    virtual void SetModelClock(SkinnedModelInstance* instance, float seconds) = 0;
    // Frees the controls of the instance whose loops have all played.
    virtual void FreeCompletedModelControls(SkinnedModelInstance* instance) = 0;

    // Poses.
    virtual SkinnedLocalPose* NewLocalPose(int32_t boneCount) = 0;
    virtual void FreeLocalPose(SkinnedLocalPose* pose) = 0;
    virtual SkinnedWorldPose* NewWorldPose(int32_t boneCount) = 0;
    virtual void FreeWorldPose(SkinnedWorldPose* pose) = 0;
    // Samples the instance's active controls into bones [firstBone,
    // firstBone + boneCount) of the local pose; bones without a control keep
    // the skeleton's rest transform.
    virtual void SampleModelAnimations(SkinnedModelInstance* instance, int32_t firstBone, int32_t boneCount,
                                       SkinnedLocalPose* localPose) = 0;
    // World and composite matrices of bones [firstBone, firstBone +
    // boneCount) from the local pose, with `offset` (or the identity when
    // null) applied at the root.
    virtual void BuildWorldPose(const SkinnedSkeleton* skeleton, int32_t firstBone, int32_t boneCount,
                                const SkinnedLocalPose* localPose, const SkinnedMatrix4* offset,
                                SkinnedWorldPose* worldPose) = 0;
    // The composite matrices (bone rest inverse x bone world) of every bone.
    virtual const SkinnedMatrix4* GetWorldPoseComposite4x4Array(const SkinnedWorldPose* pose) = 0;
    virtual const SkinnedMatrix4* GetWorldPoseComposite4x4(const SkinnedWorldPose* pose, int32_t bone) = 0;

    // Mesh bindings map the mesh's bones onto the bones of a skeleton.
    // Null when a bone of the mesh is missing from the skeleton.
    virtual SkinnedMeshBinding* NewMeshBinding(const SkinnedMesh* mesh, const SkinnedSkeleton* fromSkeleton,
                                               const SkinnedSkeleton* toSkeleton) = 0;
    virtual void FreeMeshBinding(SkinnedMeshBinding* binding) = 0;
    // Skeleton bone index of each mesh bone.
    virtual const int32_t* GetMeshBindingToBoneIndices(const SkinnedMeshBinding* binding) = 0;

    // Deformers turn a skinned mesh's vertices into the drawing layout.
    // Null when the runtime cannot deform that vertex type that way.
    virtual SkinnedMeshDeformer* NewMeshDeformer(const SkinnedVertexType* sourceType, int32_t deformationType) = 0;
    virtual void FreeMeshDeformer(SkinnedMeshDeformer* deformer) = 0;
    virtual void DeformVertices(const SkinnedMeshDeformer* deformer, const int32_t* boneIndices,
                                const SkinnedMatrix4* composites, int32_t vertexCount,
                                const SkinnedMeshVertices* source, SkinnedVertex* target) = 0;
};

}  // namespace platform
