/*
 * Loads a skinned model through the runtime, converts its textures and hands out posed drawing
 * data mesh by mesh. Load fills the textures first, then the instance of the first model, then the
 * links from mesh materials to textures, because later steps point into what earlier ones made.
 * For a frame, UpdatePose writes the instance's world pose, and GetMeshDrawData reads it to place
 * rigid meshes by a matrix or to deform skinned ones into the owner's buffer. Reset releases
 * everything in dependency order and also starts each Load. The deform target and hair pivot
 * record belong to the owner and survive Reset.
 */
#include "resource/C3dGrannyModelRes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"

namespace {

// The version of the runtime the loader is written for.
constexpr int32_t kRuntimeMajor = 2;
constexpr int32_t kRuntimeMinor = 1;
constexpr int32_t kRuntimeCustomization = 0;
constexpr int32_t kRuntimeBuild = 5;

// The file sections needed only while loading.
constexpr int32_t kLoadSections[] = {1, 2, 4, 5};

constexpr int32_t kDeformFlag = 4;
// Caps what reaches atoi at four characters, so the model number cannot exceed 9999 and the
// conversion cannot overflow.
constexpr size_t kMaxModelNumberDigits = 4;
// Matched as a substring of the mesh name, both when the pivot is looked up and when its matrix is
// recorded on drawing.
constexpr const char* kHairPivotName = "hair_pivot";
// Textures larger than this on a side are not made (no device takes them).
constexpr int32_t kMaxTextureSide = 8192;

// Shown for a texture with an unusable type, image count or size, and also when the runtime fails
// to copy the pixels out.
const char* const kSingleImageText =
    "This sample only works with single-image : ColorMapTextureType textures";

// Rows 0..3, columns 0..2 of a 4 x 4 matrix.
C3dMatrix ToMatrix4x3(const platform::SkinnedMatrix4& source) {
    // The fourth column is dropped, which loses nothing only when it is 0, 0, 0, 1, as in an
    // affine matrix.
    C3dMatrix matrix;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) matrix.m[row][column] = source.m[row][column];
    }
    return matrix;
}

// A screen coordinate converted to an unsigned integer as the 32-bit
// conversion does: negative values become large ones and values without an
// integer form become 0x80000000, which is off any screen.
uint32_t ToScreenUnsigned(float value) {
    // 2^31 is exact as a float. It is itself too large for int32_t while -2^31 still fits, hence
    // >= on one side and < on the other. The test must precede the cast, since casting an
    // unrepresentable float is undefined. For example, -3.5 truncates to -3 and becomes
    // 4294967293, while -0.5 truncates to 0 and still counts as on screen.
    constexpr float kLimit = 2147483648.0f;
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit) return 0x80000000u;
    return static_cast<uint32_t>(static_cast<int32_t>(value));
}

// 0xAARRGGBB pixels from R, G, B, A bytes; alpha 255 for a texture without alpha.
std::vector<uint32_t> ToArgb(const std::vector<uint8_t>& rgba, bool hasAlpha) {
    std::vector<uint32_t> pixels(rgba.size() / 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* pixel = &rgba[i * 4];
        const uint32_t alpha = hasAlpha ? pixel[3] : 0xFFu;
        // Bytes 0x10, 0x20, 0x30 without alpha give 0xFF102030.
        pixels[i] = (alpha << 24) | (uint32_t{pixel[0]} << 16) | (uint32_t{pixel[1]} << 8) | pixel[2];
    }
    return pixels;
}

}  // namespace

// Skips Reset for an object that holds none of these, such as a prototype that was never loaded.
// Inside a destructor the virtual call resolves to this class's own Reset.
C3dGrannyModelRes::~C3dGrannyModelRes() {
    if (m_instance != nullptr || m_file != nullptr || m_localPose != nullptr) Reset();
}

// Gives a new, empty object rather than a copy: loaded data, pick box and the owner's pointers do
// not carry over, so the result needs its own Load.
std::unique_ptr<CRes> C3dGrannyModelRes::Clone() { return std::make_unique<C3dGrannyModelRes>(); }

// Searches from the start of the whole string, so the first '_' counts even if it stands in a
// folder part. "m_12.gr2" leaves "12.gr2", is cut at the dot and gives 12; "m_12345.gr2" gives
// 1234. Text that does not start with a number gives 0 and still answers true.
bool C3dGrannyModelRes::ParseModelNumber(const std::string& name, int32_t& modelNumber) {
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos) return false;
    std::string digits = name.substr(underscore + 1);
    // Without a dot, find gives npos, the largest size_t, so min falls back to the four-character
    // cap.
    digits = digits.substr(0, std::min(digits.find('.'), kMaxModelNumberDigits));
    modelNumber = std::atoi(digits.c_str());
    return true;
}

// Drops the previous model before anything can fail, so a failed call does not leave the old one
// in place. When the file turns out to hold no model, m_file stays set and is released by the next
// Reset or the destructor.
bool C3dGrannyModelRes::Load(const std::string& name) {
    Reset();
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    if (!runtime.VersionsMatch(kRuntimeMajor, kRuntimeMinor, kRuntimeCustomization, kRuntimeBuild)) {
        ErrorMsg("doesn't match the .h file used during compilation", platform::MB_OK);
        return false;
    }
    // PlayAnimation starts nothing new while this is null, which is the case until a Load has
    // passed the version check.
    m_animStore = &CGrannyAnimStore::GetInstance();
    m_modelCount = 0;
    m_limits = {};
    m_deformFlag = 0;
    // Checked before any file access, so a name without '_' fails with nothing allocated.
    if (!ParseModelNumber(name, m_modelNumber)) return false;
    if (!ReadFile(name)) return false;

    const platform::SkinnedFileInfo* info = runtime.GetFileInfo(m_file);
    m_fileName = name;
    // A file without a model has nothing to draw: it is taken as a file
    // without data.
    if (info == nullptr || info->models.empty() || info->models.front() == nullptr) {
        ErrorMsg("Unable to access file data .gr2", platform::MB_OK);
        FreeLoadSections();
        return false;
    }

    // Must come before BindMaterialTextures, which looks the textures up by name and keeps
    // pointers into m_textures.
    LoadTextures(*info);
    m_modelCount = static_cast<int32_t>(info->models.size());
    m_firstModel = info->models.front();
    m_firstSkeleton = info->skeletons.empty() ? nullptr : info->skeletons.front();
    m_instance = CreateGrannyInstance(m_firstModel, true, m_limits);
    for (GrannyMeshRecord& record : m_instance->meshes) BindMaterialTextures(record);

    // Sized by the same largestBoneCount that UpdatePose clamps to, so sampling cannot run past
    // the end of the pose.
    m_localPose = runtime.NewLocalPose(m_limits.largestBoneCount);
    if (m_limits.largestDeformSize != 0) m_deformFlag = kDeformFlag;
    // Done after the textures, the instance and the material links have been built from the file's
    // data; moving it earlier would take that data away from them.
    FreeLoadSections();
    m_fieldValue = kFieldValue;
    WarnAboutLargeMeshes();
    m_pickOffset = C3dVector(0.0f, 0.0f, 0.0f);
    // With equal near and far sizes the box keeps its height whatever the viewing angle, until
    // SetPickBox gives other values.
    m_pickNearSize = kPickBoxSize;
    m_pickFarSize = kPickBoxSize;
    return true;
}

// Relies on Reset having set m_file to null: a null image skips the parse, and the one test below
// then catches both an unreadable file and one the runtime rejects.
bool C3dGrannyModelRes::ReadFile(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) {
        ErrorMsg("Cannot find File : " + name, platform::MB_OK);
        return false;
    }
    const uint32_t size = file.GetSize();
    const uint8_t* image = file.Advance(size);
    // The runtime reads from the pointer that Advance gave, so this has to happen before the file
    // is closed.
    if (image != nullptr) m_file = platform::GetSkinnedModelRuntime().ReadEntireFileFromMemory(size, image);
    file.Close();
    if (m_file == nullptr) {
        ErrorMsg("Unable to load file .gr2 (C3dGrannyModelRes :: Load)", platform::MB_OK);
        return false;
    }
    return true;
}

// Makes one record per texture entry of the file, including null entries, so record indices match
// the file's order. The vector must not grow after loading, because the mesh records keep pointers
// to its elements.
void C3dGrannyModelRes::LoadTextures(const platform::SkinnedFileInfo& info) {
    m_textures.clear();
    m_textures.reserve(info.textures.size());
    for (const platform::SkinnedTexture* texture : info.textures) {
        GrannyTextureRecord& record = m_textures.emplace_back();
        if (texture == nullptr) continue;
        record.name = texture->fileName;
        // A refused texture leaves a named record without a CTexture. Loading goes on, and meshes
        // using it get no texture from MeshTexture.
        record.texture = MakeTexture(texture);
    }
}

// Checks type and size, copies image 0 out as RGBA bytes, repacks them as ARGB and creates the
// texture from those pixels. Any failure gives none without stopping the load.
std::unique_ptr<CTexture> C3dGrannyModelRes::MakeTexture(const platform::SkinnedTexture* texture) {
    const int32_t width = texture->width;
    const int32_t height = texture->height;
    // Sizes the image cannot have are refused like any image the loader cannot use.
    const bool usable = texture->textureType == platform::kSkinnedColourMapTexture &&
                        texture->imageCount == 1 && width > 0 && height > 0 && width <= kMaxTextureSide &&
                        height <= kMaxTextureSide;
    if (!usable) {
        ErrorMsg(kSingleImageText, platform::MB_OK);
        return nullptr;
    }
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    const bool hasAlpha = runtime.TextureHasAlpha(texture);
    // The size check above must come first: a negative side would turn into a huge size_t.
    // Multiplying as size_t also keeps the product out of int32_t; the largest accepted texture,
    // 8192 x 8192, needs 268435456 bytes. Rows are packed without padding, hence the stride of
    // width * 4.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!runtime.CopyTextureImageRgba8888(texture, 0, 0, width, height, width * 4, rgba.data())) {
        ErrorMsg(kSingleImageText, platform::MB_OK);
        return nullptr;
    }
    const std::vector<uint32_t> pixels = ToArgb(rgba, hasAlpha);
    const int32_t kind = hasAlpha ? PIXELKIND_4444 : PIXELKIND_1555;
    // The unique_ptr takes over the raw pointer, so the texture lives as long as its record in
    // m_textures.
    return std::unique_ptr<CTexture>(CTextureCache::GetInstance().CreateTextureFromPixels(
        width, height, pixels.data(), kind, false, false));
}

// Adds one entry per material binding, null when there is no material, no diffuse texture or no
// matching name. Keeping the nulls matters, because MeshTexture indexes this list by the material
// index of a triangle group. If two textures share a file name, the first is taken.
void C3dGrannyModelRes::BindMaterialTextures(GrannyMeshRecord& record) {
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    for (const platform::SkinnedMaterial* material : record.mesh->materialBindings) {
        const platform::SkinnedTexture* texture =
            material != nullptr
                ? runtime.GetMaterialTextureByType(material, platform::kSkinnedDiffuseColourTexture)
                : nullptr;
        const GrannyTextureRecord* match = nullptr;
        if (texture != nullptr) {
            const auto found =
                std::find_if(m_textures.begin(), m_textures.end(),
                             [&](const GrannyTextureRecord& t) { return t.name == texture->fileName; });
            if (found != m_textures.end()) match = &*found;
        }
        record.materialTextures.push_back(match);
    }
}

// Needs a valid m_file, so Load calls it only after ReadFile has succeeded.
void C3dGrannyModelRes::FreeLoadSections() {
    for (const int32_t section : kLoadSections)
        platform::GetSkinnedModelRuntime().FreeFileSection(m_file, section);
}

// Only warns; the mesh is kept and can still be drawn. 30000 indices make 10000 triangles and
// pass, 30003 make 10001 and show the box, once for each such mesh.
void C3dGrannyModelRes::WarnAboutLargeMeshes() {
    for (const GrannyMeshRecord& record : m_instance->meshes) {
        if (platform::GetSkinnedModelRuntime().GetMeshIndexCount(record.mesh) / 3 > kTriangleLimit) {
            ErrorMsg("too many vertex granny model!", platform::MB_OK);
        }
    }
}

// Releases dependants first: the mesh records point into m_textures and were made from the file's
// model, so the instance goes before the textures and the file goes last. Pointers are cleared,
// which makes a second call harmless. The file name, model number, pick box, animation store,
// deform target and hair pivot keep their values.
void C3dGrannyModelRes::Reset() {
    if (m_instance != nullptr) {
        FreeGrannyInstance(*m_instance);
        m_instance.reset();
    }
    m_textures.clear();
    if (m_localPose != nullptr) platform::GetSkinnedModelRuntime().FreeLocalPose(m_localPose);
    if (m_file != nullptr) platform::GetSkinnedModelRuntime().FreeFile(m_file);
    m_localPose = nullptr;
    m_file = nullptr;
    m_firstModel = nullptr;
    m_firstSkeleton = nullptr;
    m_modelCount = 0;
    m_limits = {};
    m_deformFlag = 0;
}

// With a control given, only its active state changes; the index, instance and loop count are
// ignored. Otherwise a new control is started, which the caller keeps and passes back here or to
// StopAnimation.
platform::SkinnedControl* C3dGrannyModelRes::PlayAnimation(int32_t animationIndex,
                                                           platform::SkinnedModelInstance* instance,
                                                           platform::SkinnedControl* control,
                                                           int32_t loopCount) {
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    if (control != nullptr) {
        runtime.SetControlActive(control, true);
        return control;
    }
    if (m_animStore == nullptr || instance == nullptr) return nullptr;
    const platform::SkinnedAnimation* animation = m_animStore->GetAnimation(m_modelNumber, animationIndex);
    if (animation == nullptr) return nullptr;
    platform::SkinnedControl* started = runtime.PlayControlledAnimation(0.0f, animation, instance);
    if (started == nullptr) return nullptr;
    runtime.SetControlLoopCount(started, loopCount);
    return started;
}

// The control is freed, so the caller must drop its pointer and not hand it to PlayAnimation
// again.
void C3dGrannyModelRes::StopAnimation(platform::SkinnedControl* control) {
    if (control == nullptr) return;
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    runtime.SetControlActive(control, false);
    runtime.FreeControl(control);
}

// The result is the pose stored in this model's instance record, so a later call overwrites it,
// even one for another instance. Call it before GetMeshDrawData to draw the current frame. A
// skeleton of 60 bones on a model whose poses hold 40 has bones 0 to 39 posed, and a negative bone
// count is taken as 0.
platform::SkinnedWorldPose* C3dGrannyModelRes::UpdatePose(float seconds,
                                                          platform::SkinnedModelInstance* instance) {
    if (m_instance == nullptr || instance == nullptr) return nullptr;
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    const platform::SkinnedSkeleton* skeleton = runtime.GetSourceSkeleton(instance);
    if (skeleton == nullptr) return nullptr;
    // The local and world poses hold this model's bones: an instance with more
    // bones is posed only as far as they reach.
    const int32_t boneCount =
        std::min({std::max(skeleton->boneCount, 0), m_limits.largestBoneCount, m_instance->boneCount});
    // The order matters: the clock decides what is sampled, the sampled local pose feeds the world
    // pose, and completed controls are freed only after they have contributed to this frame.
    runtime.SetModelClock(instance, seconds);
    runtime.SampleModelAnimations(instance, 0, boneCount, m_localPose);
    runtime.BuildWorldPose(skeleton, 0, boneCount, m_localPose, nullptr, m_instance->worldPose);
    runtime.FreeCompletedModelControls(instance);
    return m_instance->worldPose;
}

// The pointer refers to an element of the instance's mesh list and is valid only until the next
// Reset or Load.
const GrannyMeshRecord* C3dGrannyModelRes::FindMesh(int32_t meshIndex) const {
    if (m_instance == nullptr || meshIndex < 0 ||
        meshIndex >= static_cast<int32_t>(m_instance->meshes.size())) {
        return nullptr;
    }
    return &m_instance->meshes[static_cast<size_t>(meshIndex)];
}

// Uses the first triangle group alone, so a mesh gets a single texture even if its groups name
// different materials. The index is checked against the list BindMaterialTextures built.
CTexture* C3dGrannyModelRes::MeshTexture(const GrannyMeshRecord& record) {
    if (record.mesh->triangleGroups.empty()) return nullptr;
    const int32_t material = record.mesh->triangleGroups.front().materialIndex;
    if (material < 0 || material >= static_cast<int32_t>(record.materialTextures.size())) return nullptr;
    const GrannyTextureRecord* texture = record.materialTextures[static_cast<size_t>(material)];
    return texture != nullptr ? texture->texture.get() : nullptr;
}

// Looks at the first bound bone only, as a rigid mesh follows one bone. The caller must have
// checked that the instance and the mesh's binding exist.
C3dMatrix C3dGrannyModelRes::RigidMatrix(const GrannyMeshRecord& record) const {
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    const int32_t* boneIndices = runtime.GetMeshBindingToBoneIndices(record.binding);
    // A mesh without bones, or bound to a bone beyond the pose, stays where it is.
    if (boneIndices == nullptr || boneIndices[0] < 0 || boneIndices[0] >= m_instance->boneCount)
        return C3dMatrix();
    const platform::SkinnedMatrix4* composite =
        runtime.GetWorldPoseComposite4x4(m_instance->worldPose, boneIndices[0]);
    return composite != nullptr ? ToMatrix4x3(*composite) : C3dMatrix();
}

// The outputs count only when the result is not null: an early refusal leaves them untouched, and
// a skinned mesh that cannot be deformed has only its texture set.
const platform::SkinnedVertex* C3dGrannyModelRes::GetMeshDrawData(int32_t meshIndex, CTexture*& outTexture,
                                                                  const uint16_t*& outIndices,
                                                                  int32_t& outTriangleCount,
                                                                  C3dMatrix& outMatrix,
                                                                  const platform::SkinnedWorldPose* pose) {
    const GrannyMeshRecord* record = FindMesh(meshIndex);
    if (record == nullptr || record->binding == nullptr || !record->indicesValid) return nullptr;
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    const platform::SkinnedWorldPose* drawPose = pose != nullptr ? pose : m_instance->worldPose;
    const platform::SkinnedMatrix4* composites = runtime.GetWorldPoseComposite4x4Array(drawPose);
    const int32_t* boneIndices = runtime.GetMeshBindingToBoneIndices(record->binding);
    outTexture = MeshTexture(*record);

    if (runtime.MeshIsRigid(record->mesh)) {
        outMatrix = RigidMatrix(*record);
        outIndices = record->indices.empty() ? nullptr : record->indices.data();
        outTriangleCount = static_cast<int32_t>(record->indices.size() / 3);
        // Recorded for rigid meshes only, and before the vertices are returned, so the owner's
        // matrix is as recent as the last draw of the pivot. If several meshes carry the name, the
        // last one drawn sets the matrix, while FindHairPivot reports the first.
        if (m_hairPivot != nullptr && record->mesh->name.find(kHairPivotName) != std::string::npos) {
            m_hairPivot->matrix = outMatrix;
        }
        return record->rigidVertices.empty() ? nullptr : record->rigidVertices.data();
    }

    // The shared deform target must hold the whole mesh.
    if (record->deformer == nullptr || m_deformTarget == nullptr || boneIndices == nullptr ||
        composites == nullptr || static_cast<size_t>(record->vertexCount) > m_deformCapacity) {
        return nullptr;
    }
    // Overwrites whatever mesh was deformed into the buffer before. The capacity test above is
    // what keeps this write inside the owner's buffer.
    runtime.DeformVertices(record->deformer, boneIndices, composites, record->vertexCount,
                           runtime.GetMeshVertices(record->mesh), m_deformTarget);
    outIndices = record->indices.empty() ? nullptr : record->indices.data();
    outTriangleCount = static_cast<int32_t>(record->indices.size() / 3);
    // The bone matrices have already been applied to the vertices, so a further matrix would move
    // them twice.
    outMatrix = C3dMatrix();
    return m_deformTarget;
}

int32_t C3dGrannyModelRes::GetTriangleCount(int32_t meshIndex) {
    const GrannyMeshRecord* record = FindMesh(meshIndex);
    return record != nullptr ? platform::GetSkinnedModelRuntime().GetMeshIndexCount(record->mesh) / 3 : 0;
}

// These vertices have no bone matrix applied; GetMeshDrawData supplies the matrix that places
// them.
const platform::SkinnedVertex* C3dGrannyModelRes::GetRigidVertices(int32_t meshIndex) {
    const GrannyMeshRecord* record = FindMesh(meshIndex);
    if (record == nullptr || !platform::GetSkinnedModelRuntime().MeshIsRigid(record->mesh)) return nullptr;
    return record->rigidVertices.empty() ? nullptr : record->rigidVertices.data();
}

// Projects the box centre once and offsets its edges in view space, so the rectangle stays upright
// on screen. The rectangle is filled in even when the answer is false, except when there is no
// renderer.
bool C3dGrannyModelRes::GetScreenRect(GrannyScreenRect& rect, const C3dMatrix& a, const C3dMatrix& b,
                                      const C3dVector& eye) {
    if (g_renderer == nullptr) return false;
    C3dMatrix rotation;
    // A half turn about z negates x and y: an offset of (1, 20, 3) becomes about (-1, -20, 3).
    rotation.MakeRotateZ(kPi);
    const C3dVector p = rotation.TransformPoint(m_pickOffset);
    C3dMatrix view;
    view.MakeProduct(b, a);
    const C3dVector c = view.TransformPoint(p);

    // Seen from straight above (or from the box itself) the box takes its near size.
    const float distance = (eye - p).Length();
    // This is the share of the viewing distance that is vertical: 0 from the side, 1 from straight
    // above. An eye at (3, 4, 0) from the box gives 4 / 5 = 0.8; min guards against rounding just
    // past 1.
    const float t = distance > 0.0f ? std::min(1.0f, std::fabs(eye.y - p.y) / distance) : 1.0f;
    const float halfWidth = std::sqrt(m_pickNearSize * m_pickNearSize * 0.5f);
    // Blends from the far size at t = 0 to the near size at t = 1. Near 10, far 20 and t = 0.8
    // give 20 - 0.8 * 10 = 12, and a half height of sqrt(72), about 8.49. The width uses the near
    // size throughout.
    const float size = m_pickFarSize - t * (m_pickFarSize - m_pickNearSize);
    const float halfHeight = std::sqrt(size * size * 0.5f);

    const CRenderer& renderer = *g_renderer;
    // A centre at depth 0 makes this infinite; the edges are then not finite and ToScreenUnsigned
    // puts them off screen.
    const float q = 1.0f / c.z;
    const auto centreX = static_cast<float>(renderer.GetHalfWidth());
    const auto centreY = static_cast<float>(renderer.GetHalfHeight());
    rect.left = (c.x - halfWidth) * renderer.GetProjScaleX() * q + centreX;
    rect.top = (c.y - halfHeight) * renderer.GetProjScaleY() * q + centreY;
    rect.right = (c.x + halfWidth) * renderer.GetProjScaleX() * q + centreX;
    rect.bottom = (c.y + halfHeight) * renderer.GetProjScaleY() * q + centreY;
    rect.oow = q;

    const auto width = static_cast<uint32_t>(renderer.GetWidth());
    const auto height = static_cast<uint32_t>(renderer.GetHeight());
    // One edge within its own axis range is enough. On a screen 800 wide, a left edge of -20
    // becomes 4294967276 and fails, while a right edge of 100 passes. The unsigned form lets one
    // comparison reject both sides.
    return ToScreenUnsigned(rect.left) <= width || ToScreenUnsigned(rect.right) <= width ||
           ToScreenUnsigned(rect.top) <= height || ToScreenUnsigned(rect.bottom) <= height;
}

// Needs SetHairPivot and a successful Load first. When no mesh matches, the record keeps its
// earlier index.
bool C3dGrannyModelRes::FindHairPivot() {
    if (m_hairPivot == nullptr || m_instance == nullptr) return false;
    for (size_t index = 0; index < m_instance->meshes.size(); ++index) {
        if (m_instance->meshes[index].mesh->name.find(kHairPivotName) != std::string::npos) {
            m_hairPivot->meshIndex = static_cast<int32_t>(index);
            return true;
        }
    }
    return false;
}

// Frees the old binding before replacing it, as the record holds the only pointer used here. Bone
// indices then count in the other model's skeleton, so skinned meshes need a pose built for that
// skeleton passed to GetMeshDrawData.
void C3dGrannyModelRes::BindToSkeletonOf(const C3dGrannyModelRes& other) {
    if (m_instance == nullptr) return;
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    for (GrannyMeshRecord& record : m_instance->meshes) {
        if (record.binding != nullptr) runtime.FreeMeshBinding(record.binding);
        record.binding = runtime.NewMeshBinding(record.mesh, m_firstSkeleton, other.m_firstSkeleton);
    }
}

// A null target forces the capacity to 0, so pointer and size cannot disagree. The capacity counts
// vertices, not bytes.
void C3dGrannyModelRes::SetDeformTarget(platform::SkinnedVertex* target, size_t vertexCapacity) {
    m_deformTarget = target;
    m_deformCapacity = target != nullptr ? vertexCapacity : 0;
}

// Call it after Load, which puts the default box back.
void C3dGrannyModelRes::SetPickBox(const C3dVector& offset, float nearSize, float farSize) {
    m_pickOffset = offset;
    m_pickNearSize = nearSize;
    m_pickFarSize = farSize;
}

const GrannyTextureRecord* C3dGrannyModelRes::GetTextureRecord(int32_t index) const {
    if (index < 0 || index >= GetTextureCount()) return nullptr;
    return &m_textures[static_cast<size_t>(index)];
}

int32_t C3dGrannyModelRes::GetMeshCount() const {
    return m_instance != nullptr ? static_cast<int32_t>(m_instance->meshes.size()) : 0;
}

platform::SkinnedModelInstance* C3dGrannyModelRes::GetModelInstance() const {
    return m_instance != nullptr ? m_instance->instance : nullptr;
}

namespace {
// Has static storage, so the address given to the cache stays valid after the registering call
// returns.
C3dGrannyModelRes g_grannyModelPrototype;
}  // namespace

void RegisterGrannyModelResType(CResourceCache& cache) {
    cache.RegisterType("gr2", "model\\3dmob\\", &g_grannyModelPrototype);
}
