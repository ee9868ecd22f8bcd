/*
 * Loads skinned model files through the platform runtime and fills a table of animation pointers,
 * one slot per model number and animation index. GetAnimation answers from the table or builds a
 * path and hands it to LoadFile, which instances the file's first model and then has LoadAnimation
 * read the same file again for the pointer the table keeps. The two copies live differently: the
 * current file and its instance are replaced by the next load, while the animation copies stay
 * until the store is destroyed. The free functions that build and release instance records own no
 * state and report sizes through the limits passed in.
 */
#include "resource/CGrannyAnimStore.h"

#include <algorithm>
#include <utility>

#include "3dlib/CTexture.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CFile.h"
#include "resource/StringUtils.h"

namespace {

// The version of the runtime the loaders are written for.
constexpr int32_t kGrannyAnimStoreRuntimeMajor = 2;
constexpr int32_t kGrannyAnimStoreRuntimeMinor = 1;
constexpr int32_t kGrannyAnimStoreRuntimeCustomization = 0;
constexpr int32_t kGrannyAnimStoreRuntimeBuild = 5;

// The file sections needed only while loading.
constexpr int32_t kGrannyAnimStoreLoadSections[] = {1, 2, 4, 5};

constexpr int32_t kGrannyAnimStoreDeformFlag = 4;
// Size of one vertex in the deform buffer measure: at 32 bytes, a skinned mesh of 100 vertices
// asks for 3200 bytes.
constexpr int32_t kVertexBytes = static_cast<int32_t>(sizeof(platform::SkinnedVertex));

// Model number 1 has no animation files of its own.
constexpr int32_t kModelWithoutFiles = 1;

// Indexed by model number and used for animation index 0 only. Model numbers 3 to 6 share job id
// 1000, yet each still has its own table slots and loads its own copy.
constexpr int32_t kJobIds[CGrannyAnimStore::kModelNumbers] = {1288, 722,  1324, 1000, 1000,
                                                              1000, 1000, 1286, 1285, 1287};
constexpr const char* kAnimationNames[CGrannyAnimStore::kAnimationIndices] = {"stand", "move", "attack",
                                                                              "dead", "damage"};

// Freed by DestroyInstance alone, not by a static destructor, because the store's destructor calls
// the runtime and so has to run while that is still installed.
CGrannyAnimStore* g_animStore = nullptr;
CGrannyAnimStore::JobNameProvider g_jobNameProvider;

// The mesh's index list; false (the list still sized to the count) when an
// index names a vertex the mesh does not have.
bool CopyIndices(platform::SkinnedModelRuntime& runtime, GrannyMeshRecord& record) {
    // A negative count is treated as zero. A mesh without indices passes as valid and keeps an
    // empty list.
    const int32_t indexCount = std::max(runtime.GetMeshIndexCount(record.mesh), 0);
    if (indexCount == 0) return true;
    record.indices.assign(static_cast<size_t>(indexCount), 0);
    runtime.CopyMeshIndices(record.mesh, platform::kSkinnedIndexBytes, record.indices.data());
    // With 24 vertices, index 23 passes and 24 fails. When the mesh has no vertices, any index at
    // all makes the list invalid.
    return std::all_of(record.indices.begin(), record.indices.end(),
                       [&](uint16_t index) { return index < record.vertexCount; });
}

// Fills a record whose mesh pointer is already set. A rigid mesh never gets a deformer and does
// not raise the deform size; a skinned mesh does both, and its vertices are not copied here.
void PrepareMesh(platform::SkinnedModelRuntime& runtime, GrannyMeshRecord& record,
                 const platform::SkinnedSkeleton* skeleton, bool copyRigidVertices,
                 GrannyInstanceLimits& limits) {
    record.binding = runtime.NewMeshBinding(record.mesh, skeleton, skeleton);
    // Has to be set before CopyIndices runs, since that checks each index against this count.
    record.vertexCount = std::max(runtime.GetMeshVertexCount(record.mesh), 0);
    record.indicesValid = CopyIndices(runtime, record);
    if (runtime.MeshIsRigid(record.mesh)) {
        if (copyRigidVertices) {
            record.rigidVertices.resize(static_cast<size_t>(record.vertexCount));
            if (record.vertexCount > 0)
                runtime.CopyMeshVerticesPNT332(record.mesh, record.rigidVertices.data());
        }
        return;
    }
    limits.largestDeformSize = std::max(limits.largestDeformSize, record.vertexCount * kVertexBytes);
    record.deformer = runtime.NewMeshDeformer(runtime.GetMeshVertexType(record.mesh),
                                              platform::kSkinnedDeformPositionNormal);
    if (record.deformer == nullptr) {
        // The record is kept with a null deformer, so the rest of the model still loads;
        // FreeGrannyInstance tests for that null.
        ErrorMsg("Granny didn't find a matching deformer for the vertex format used by mesh",
                 platform::MB_OK);
    }
}

}  // namespace

// These members are defaulted here, not in the header, because the header only forward-declares
// CTexture and destroying a unique_ptr needs the complete type.
GrannyTextureRecord::GrannyTextureRecord() = default;
GrannyTextureRecord::~GrannyTextureRecord() = default;
GrannyTextureRecord::GrannyTextureRecord(GrannyTextureRecord&&) noexcept = default;
GrannyTextureRecord& GrannyTextureRecord::operator=(GrannyTextureRecord&&) noexcept = default;

// Never returns null: with no model, or when instantiation fails, the caller gets a record whose
// instance is null. The limits are only ever raised, so one limits object can gather the maximum
// over several calls.
std::unique_ptr<GrannyInstanceRecord> CreateGrannyInstance(const platform::SkinnedModel* model,
                                                           bool copyRigidVertices,
                                                           GrannyInstanceLimits& limits) {
    auto record = std::make_unique<GrannyInstanceRecord>();
    if (model == nullptr) return record;
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();

    const int32_t boneCount = model->skeleton != nullptr ? std::max(model->skeleton->boneCount, 0) : 0;
    limits.largestBoneCount = std::max(limits.largestBoneCount, boneCount);
    record->instance = runtime.InstantiateModel(model);
    // Made before the instance is tested, so a record without an instance can still hold a world
    // pose. That is why FreeGrannyInstance checks the two separately.
    record->worldPose = runtime.NewWorldPose(boneCount);
    record->boneCount = boneCount;
    if (record->instance == nullptr) return record;

    const platform::SkinnedSkeleton* skeleton = runtime.GetSourceSkeleton(record->instance);
    for (const platform::SkinnedMesh* mesh : model->meshBindings) {
        // Null bindings get no record, so positions can shift: bindings A, null, B give two
        // records, with B at position 1.
        if (mesh == nullptr) continue;
        // This reference is valid only until the next emplace_back, which may move the vector's
        // storage.
        GrannyMeshRecord& meshRecord = record->meshes.emplace_back();
        meshRecord.mesh = mesh;
        PrepareMesh(runtime, meshRecord, skeleton, copyRigidVertices, limits);
    }
    return record;
}

// The mesh pointers are not freed, as they belong to the model passed in at creation. Everything
// released is cleared, so a second call on the same record does nothing.
void FreeGrannyInstance(GrannyInstanceRecord& record) {
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    for (GrannyMeshRecord& mesh : record.meshes) {
        if (mesh.binding != nullptr) runtime.FreeMeshBinding(mesh.binding);
        if (mesh.deformer != nullptr) runtime.FreeMeshDeformer(mesh.deformer);
    }
    record.meshes.clear();
    if (record.instance != nullptr) runtime.FreeModelInstance(record.instance);
    if (record.worldPose != nullptr) runtime.FreeWorldPose(record.worldPose);
    record.instance = nullptr;
    record.worldPose = nullptr;
    record.boneCount = 0;
}

CGrannyAnimStore& CGrannyAnimStore::GetInstance() {
    if (g_animStore == nullptr) g_animStore = new CGrannyAnimStore;
    return *g_animStore;
}

// References obtained earlier from GetInstance dangle after this. The job name provider is kept
// outside the store and survives.
void CGrannyAnimStore::DestroyInstance() {
    delete g_animStore;
    g_animStore = nullptr;
}

void CGrannyAnimStore::SetJobNameProvider(JobNameProvider provider) {
    g_jobNameProvider = std::move(provider);
}

// The instance record goes before the current file, because its meshes point into that file's
// model. The table pointers need no release of their own: they point into the files freed last.
CGrannyAnimStore::~CGrannyAnimStore() {
    FreeInstance();
    if (m_localPose != nullptr) platform::GetSkinnedModelRuntime().FreeLocalPose(m_localPose);
    if (m_file != nullptr) platform::GetSkinnedModelRuntime().FreeFile(m_file);
    for (platform::SkinnedFile* file : m_animationFiles) platform::GetSkinnedModelRuntime().FreeFile(file);
}

void CGrannyAnimStore::Init() {}

const platform::SkinnedAnimation* CGrannyAnimStore::GetStoredAnimation(int32_t modelNumber,
                                                                       int32_t animationIndex) const {
    if (modelNumber < 0 || modelNumber >= kModelNumbers || animationIndex < 0 ||
        animationIndex >= kAnimationIndices) {
        return nullptr;
    }
    return m_animations[modelNumber][animationIndex];
}

// Expects both numbers to be in range already, as the tables are indexed unchecked. Model number 3
// with index 2 gives model\3dmob_bone\3_attack.gr2. For index 0 the provider's name is used as
// given, with no extension added.
std::string CGrannyAnimStore::BuildPath(int32_t modelNumber, int32_t animationIndex) {
    if (animationIndex != 0) {
        std::string path;
        return FormatString(path, "model\\3dmob_bone\\%d_%s.gr2", modelNumber,
                            kAnimationNames[animationIndex]);
    }
    const std::string jobName =
        g_jobNameProvider ? g_jobNameProvider(kJobIds[modelNumber], -1) : std::string();
    if (jobName.empty()) return {};
    return "model\\3dmob\\" + jobName;
}

const platform::SkinnedAnimation* CGrannyAnimStore::GetAnimation(int32_t modelNumber,
                                                                 int32_t animationIndex) {
    // A hit returns before m_path is cleared, so GetPath then still gives the path of an earlier
    // request.
    if (const platform::SkinnedAnimation* stored = GetStoredAnimation(modelNumber, animationIndex))
        return stored;
    m_path.clear();
    // Negative numbers are refused as well: they would index before the table.
    if (modelNumber < 0 || modelNumber >= kModelNumbers || animationIndex < 0 ||
        animationIndex >= kAnimationIndices) {
        return nullptr;
    }
    m_path = BuildPath(modelNumber, animationIndex);
    // Testing first matters because LoadFile clears the counts of the current file before it tries
    // to read; a missing file is turned away here with those untouched.
    if (m_path.empty() || !CFile::IsExist(m_path, false)) return nullptr;
    // The result is not needed: after a failed load the slot is still null, which the caller
    // receives as none. For model number 1 the path is built but the slot stays empty.
    if (modelNumber != kModelWithoutFiles) LoadFile(m_path, modelNumber, animationIndex);
    return m_animations[modelNumber][animationIndex];
}

platform::SkinnedFile* CGrannyAnimStore::ReadFile(const std::string& path) {
    CFile file;
    if (!file.Open(path, CFile::kModeRead)) return nullptr;
    const uint32_t size = file.GetSize();
    // The image belongs to the open CFile, so the runtime has to read it before Close.
    const uint8_t* image = file.Advance(size);
    platform::SkinnedFile* result =
        image != nullptr ? platform::GetSkinnedModelRuntime().ReadEntireFileFromMemory(size, image) : nullptr;
    file.Close();
    return result;
}

void CGrannyAnimStore::FreeLoadSections(platform::SkinnedFile* file) {
    for (const int32_t section : kGrannyAnimStoreLoadSections)
        platform::GetSkinnedModelRuntime().FreeFileSection(file, section);
}

// The version and range checks come before any change, so failing them leaves the store as it was.
// Once the counts are reset, a later failure leaves them describing the failed attempt.
bool CGrannyAnimStore::LoadFile(const std::string& path, int32_t modelNumber, int32_t animationIndex) {
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    if (!runtime.VersionsMatch(kGrannyAnimStoreRuntimeMajor, kGrannyAnimStoreRuntimeMinor, kGrannyAnimStoreRuntimeCustomization, kGrannyAnimStoreRuntimeBuild)) {
        ErrorMsg("doesn't match the .h file used during compilation", platform::MB_OK);
        return false;
    }
    if (modelNumber < 0 || modelNumber >= kModelNumbers || animationIndex < 0 ||
        animationIndex >= kAnimationIndices) {
        return false;
    }
    m_modelCount = 0;
    m_limits.largestBoneCount = 0;
    m_textureCount = 0;
    m_deformFlag = 0;

    platform::SkinnedFile* file = ReadFile(path);
    if (file == nullptr) return false;
    const platform::SkinnedFileInfo* info = runtime.GetFileInfo(file);
    m_fileName = path;
    if (info == nullptr) {
        ErrorMsg("Unable to access file data .gr2", platform::MB_OK);
        FreeLoadSections(file);
        // Nothing refers to a file without data: it is not kept.
        runtime.FreeFile(file);
        m_fieldValue = kFieldValue;
        return false;
    }

    m_textureCount = static_cast<int32_t>(info->textures.size());
    m_modelCount = static_cast<int32_t>(info->models.size());
    // From here m_file owns the file. The failure return below therefore must not free it; the
    // next load or the destructor does.
    ReplaceInstance(file, *info);

    // This copy only tells whether there is an animation to fetch. Its own pointer is not stored,
    // because the copy is freed by the next load and the table entry would dangle. A file without
    // animations still loads successfully and leaves the slot unchanged.
    if (!info->animations.empty()) {
        // m_fileName is cut in place: model\3dmob_bone\3_attack.gr2 becomes
        // model\3dmob_bone\3_attack, and LoadAnimation adds .gr2 again to open it.
        m_animations[modelNumber][animationIndex] = LoadAnimation(m_instance.get(), m_fileName, "");
        if (m_animations[modelNumber][animationIndex] == nullptr) return false;
    }
    if (m_localPose != nullptr) runtime.FreeLocalPose(m_localPose);
    // Sized after ReplaceInstance, which has just raised the bone count from zero to that of the
    // new model.
    m_localPose = runtime.NewLocalPose(m_limits.largestBoneCount);
    if (m_limits.largestDeformSize != 0) m_deformFlag = kGrannyAnimStoreDeformFlag;
    FreeLoadSections(file);
    m_fieldValue = kFieldValue;
    return true;
}

void CGrannyAnimStore::ReplaceInstance(platform::SkinnedFile* file, const platform::SkinnedFileInfo& info) {
    FreeInstance();
    // The previous current file only backed the instance record just freed.
    if (m_file != nullptr) platform::GetSkinnedModelRuntime().FreeFile(m_file);
    m_file = file;
    const platform::SkinnedModel* model = info.models.empty() ? nullptr : info.models.front();
    // A file without models gives a record with no instance, which LoadAnimation refuses, so such
    // a file fails to load if it contains animations.
    m_instance = CreateGrannyInstance(model, false, m_limits);
}

const platform::SkinnedAnimation* CGrannyAnimStore::LoadAnimation(const GrannyInstanceRecord* record,
                                                                  std::string& name,
                                                                  const std::string& suffix) {
    // The cut is at the first dot of the whole path, so a dot in a folder name would drop
    // everything after it.
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    std::string path;
    FormatString(path, "%s%s.gr2", name.c_str(), suffix.c_str());

    CFile file;
    if (!file.Open(path, CFile::kModeRead)) {
        ErrorMsg("Cannot find File : " + path, platform::MB_OK);
        return nullptr;
    }
    platform::SkinnedModelRuntime& runtime = platform::GetSkinnedModelRuntime();
    const uint32_t size = file.GetSize();
    const uint8_t* image = file.Advance(size);
    platform::SkinnedFile* animationFile =
        image != nullptr ? runtime.ReadEntireFileFromMemory(size, image) : nullptr;
    file.Close();
    if (animationFile == nullptr) return nullptr;

    const platform::SkinnedFileInfo* info = runtime.GetFileInfo(animationFile);
    if (info != nullptr && record != nullptr && record->instance != nullptr && info->animations.size() == 1) {
        // The animation lives in this copy of the file, which the store keeps.
        m_animationFiles.push_back(animationFile);
        return info->animations.front();
    }
    if (info != nullptr) ErrorMsg("This sample only supports single-animation files", platform::MB_OK);
    // No animation is taken from this copy: nothing refers to it.
    runtime.FreeFile(animationFile);
    return nullptr;
}

// Resetting the pointer alone would not be enough: the record has no destructor that releases its
// runtime objects. Safe to repeat, as a missing record returns at once.
void CGrannyAnimStore::FreeInstance() {
    if (m_instance == nullptr) return;
    FreeGrannyInstance(*m_instance);
    m_instance.reset();
}
