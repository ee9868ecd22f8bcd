#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "platform/SkinnedModelRuntime.h"
#include "resource/CGrannyAnimStore.h"
#include "resource/CRes.h"

class CResourceCache;
class CTexture;

// The owner's record of a hair pivot mesh: the index of the mesh and, on
// every draw of it, its bone matrix.
struct GrannyHairPivot {
    int32_t reserved = 0;
    int32_t meshIndex = 0;
    C3dMatrix matrix;
};

// The screen rectangle of a model's pick box and 1 / z of its centre.
struct GrannyScreenRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float oow = 0.0f;
};

// A skinned model file (".gr2") read through the skinned-model runtime. The
// file's first model is instanced once; each mesh gets its index list and
// either a copy of its vertices (rigid meshes follow one bone as a whole) or
// a deformer (skinned meshes). The file's textures become CTexture objects.
// The owning actor plays animations from the shared animation store, advances
// the pose every frame and asks for each mesh's drawing data.
//
// The model number comes from the file name: the digits after the first '_',
// at most four, up to the first '.' (m_12.gr2 is model 12).
class C3dGrannyModelRes : public CRes {
public:
    static constexpr int32_t kTriangleLimit = 10000;
    static constexpr float kFieldValue = 1920.0f;
    static constexpr float kPickBoxSize = 10.0f;

    C3dGrannyModelRes() = default;
    // Frees whatever is still loaded.
    ~C3dGrannyModelRes() override;

    std::unique_ptr<CRes> Clone() override;
    // Reads the file `name`; false with an "Error" box for a version
    // mismatch, a missing or unreadable file, a file without file data or
    // without a model; false without a box for a name without '_'.
    bool Load(const std::string& name) override;
    void Reset() override;

    // Starts animation `animationIndex` (0..4) of this model number on
    // `instance`, looping `loopCount` times (0 for ever), or re-activates
    // `control` when one is given. None when the animation or control cannot
    // be had.
    platform::SkinnedControl* PlayAnimation(int32_t animationIndex, platform::SkinnedModelInstance* instance,
                                            platform::SkinnedControl* control, int32_t loopCount);
    // Deactivates and frees `control` (none is ignored).
    void StopAnimation(platform::SkinnedControl* control);
    // Sets the model clock of `instance` to `seconds`, samples its animations
    // and builds the model's world pose from them; none before a load.
    platform::SkinnedWorldPose* UpdatePose(float seconds, platform::SkinnedModelInstance* instance);

    // The drawing data of mesh `meshIndex`: its texture (or none), its index
    // list and triangle count, the matrix that places its vertices and the
    // vertices. A rigid mesh gives its vertex copy placed by its bone's matrix
    // of the model's own world pose; a skinned mesh is deformed with `pose`
    // (the model's own world pose when none) into the deform target and comes
    // with the identity matrix. Every skinned mesh shares the deform target,
    // so the caller draws one mesh before asking for the next. None for an
    // unknown mesh, a mesh whose indices name missing vertices, a skinned mesh
    // without a deformer or larger than the deform target.
    const platform::SkinnedVertex* GetMeshDrawData(int32_t meshIndex, CTexture*& outTexture,
                                                   const uint16_t*& outIndices, int32_t& outTriangleCount,
                                                   C3dMatrix& outMatrix,
                                                   const platform::SkinnedWorldPose* pose);
    // Index count / 3 of the mesh; 0 for an unknown mesh.
    int32_t GetTriangleCount(int32_t meshIndex);
    // The rigid mesh's vertex copy; none for a skinned or unknown mesh.
    const platform::SkinnedVertex* GetRigidVertices(int32_t meshIndex);
    // The pick box on screen, seen through `b` then `a` from `eye`; false
    // when all four edges lie off screen.
    bool GetScreenRect(GrannyScreenRect& rect, const C3dMatrix& a, const C3dMatrix& b, const C3dVector& eye);
    // Writes the index of the first mesh whose name contains "hair_pivot"
    // into the hair pivot record; false without a record or such a mesh.
    bool FindHairPivot();
    // Rebinds every mesh to the first skeleton of `other`, so that the meshes
    // follow its bones.
    void BindToSkeletonOf(const C3dGrannyModelRes& other);

    // The buffer skinned meshes are deformed into and how many vertices it
    // holds; the owner keeps it alive while it draws.
    void SetDeformTarget(platform::SkinnedVertex* target, size_t vertexCapacity);
    // The owner's hair pivot record, or none.
    void SetHairPivot(GrannyHairPivot* hairPivot) { m_hairPivot = hairPivot; }

    void SetPickBox(const C3dVector& offset, float nearSize, float farSize);
    const C3dVector& GetPickBoxOffset() const { return m_pickOffset; }
    float GetPickNearSize() const { return m_pickNearSize; }
    float GetPickFarSize() const { return m_pickFarSize; }

    float GetFieldValue() const { return m_fieldValue; }
    int32_t GetModelNumber() const { return m_modelNumber; }
    int32_t GetTextureCount() const { return static_cast<int32_t>(m_textures.size()); }
    const GrannyTextureRecord* GetTextureRecord(int32_t index) const;
    int32_t GetModelCount() const { return m_modelCount; }
    int32_t GetMeshCount() const;
    const GrannyInstanceRecord* GetInstanceRecord() const { return m_instance.get(); }
    platform::SkinnedModelInstance* GetModelInstance() const;
    int32_t GetLargestBoneCount() const { return m_limits.largestBoneCount; }
    int32_t GetLargestDeformSize() const { return m_limits.largestDeformSize; }
    int32_t GetDeformFlag() const { return m_deformFlag; }
    const std::string& GetFileName() const { return m_fileName; }
    const platform::SkinnedModel* GetFirstModel() const { return m_firstModel; }
    const platform::SkinnedSkeleton* GetFirstSkeleton() const { return m_firstSkeleton; }

private:
    // The model number of a full name; false when it has no '_'.
    static bool ParseModelNumber(const std::string& name, int32_t& modelNumber);
    // Reads the file into m_file; false (with its box) when that fails.
    bool ReadFile(const std::string& name);
    void LoadTextures(const platform::SkinnedFileInfo& info);
    // The texture of a single-image colour map, or none (with the box).
    static std::unique_ptr<CTexture> MakeTexture(const platform::SkinnedTexture* texture);
    void BindMaterialTextures(GrannyMeshRecord& record);
    void FreeLoadSections();
    void WarnAboutLargeMeshes();
    const GrannyMeshRecord* FindMesh(int32_t meshIndex) const;
    // The texture of the mesh's first triangle group's material, or none.
    static CTexture* MeshTexture(const GrannyMeshRecord& record);
    // The rigid mesh's bone matrix in the model's own world pose.
    C3dMatrix RigidMatrix(const GrannyMeshRecord& record) const;

    float m_fieldValue = 0.0f;
    platform::SkinnedFile* m_file = nullptr;
    std::vector<GrannyTextureRecord> m_textures;
    int32_t m_modelCount = 0;
    std::unique_ptr<GrannyInstanceRecord> m_instance;
    GrannyInstanceLimits m_limits;
    platform::SkinnedLocalPose* m_localPose = nullptr;
    int32_t m_deformFlag = 0;
    platform::SkinnedVertex* m_deformTarget = nullptr;
    size_t m_deformCapacity = 0;  // vertices
    std::string m_fileName;
    const platform::SkinnedModel* m_firstModel = nullptr;
    C3dVector m_pickOffset;
    float m_pickNearSize = 0.0f;
    float m_pickFarSize = 0.0f;
    CGrannyAnimStore* m_animStore = nullptr;
    int32_t m_modelNumber = 0;
    GrannyHairPivot* m_hairPivot = nullptr;
    const platform::SkinnedSkeleton* m_firstSkeleton = nullptr;
};

// Registers the skinned model loader for the extension "gr2" in the folder
// "model\3dmob\".
void RegisterGrannyModelResType(CResourceCache& cache);
