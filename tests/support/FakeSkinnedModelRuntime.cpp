/*
 * Imitates a skinned-model runtime with translation-only bones, so tests can work out poses and
 * vertices by hand. A registered description becomes a file of linked records; a model from it is
 * instantiated, animations are played on the instance and sampled into a local pose, which is
 * built into a world pose whose matrices deform the mesh. Objects are handed out as opaque
 * handles, and a table of live addresses by kind turns a wrong or repeated free into a test
 * failure. Many calls are also written to a log that tests can count.
 */
#include "support/FakeSkinnedModelRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace testkit {

namespace {

using platform::SkinnedMatrix4;

// The records of a loaded file, each with the test's description beside it.
struct TextureData : platform::SkinnedTexture {
    bool hasAlpha = false;
    // Rows follow each other without padding, width * 4 bytes each. The length is checked when the
    // image is copied, not at load.
    std::vector<uint8_t> rgba;
};

// `diffuse` points at a texture owned by the same file, and is null when the description's index
// is out of range.
struct MaterialData : platform::SkinnedMaterial {
    const TextureData* diffuse = nullptr;
};

// Bones are listed with parents before children; world positions are computed in one forward pass
// that depends on it.
struct SkeletonData : platform::SkinnedSkeleton {
    std::vector<FakeSkinnedBoneDesc> bones;
};

// The same object also stands behind the vertex type and vertex handles that the runtime gives out
// for a mesh.
struct MeshData : platform::SkinnedMesh {
    FakeSkinnedMeshDesc desc;
};

// Motions refer to bones by name, so an animation can play on any skeleton that has those names; a
// motion without a matching bone has no effect.
struct AnimationData : platform::SkinnedAnimation {
    std::vector<FakeSkinnedMotionDesc> motions;
};

SkinnedMatrix4 Identity() {
    SkinnedMatrix4 matrix{};
    for (int i = 0; i < 4; ++i) matrix.m[i][i] = 1.0f;
    return matrix;
}

SkinnedMatrix4 Translation(float x, float y, float z) {
    SkinnedMatrix4 matrix = Identity();
    // The translation sits in the last row because vectors are rows multiplied from the left.
    matrix.m[3][0] = x;
    matrix.m[3][1] = y;
    matrix.m[3][2] = z;
    return matrix;
}

// a x b: a applied first (row vectors).
SkinnedMatrix4 Multiply(const SkinnedMatrix4& a, const SkinnedMatrix4& b) {
    SkinnedMatrix4 result{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][column];
            result.m[row][column] = sum;
        }
    }
    return result;
}

// With w = 1 the input is a point and takes the translation; with w = 0 it is a direction and does
// not. `out` must not overlap `in`, since out[0] is written before in[0] is read for the next
// column.
void Transform(const float in[3], float w, const SkinnedMatrix4& matrix, float out[3]) {
    for (int column = 0; column < 3; ++column) {
        out[column] = in[0] * matrix.m[0][column] + in[1] * matrix.m[1][column] +
                      in[2] * matrix.m[2][column] + w * matrix.m[3][column];
    }
}

// The rest translation of every bone of a skeleton in model space.
std::vector<std::array<float, 3>> RestWorld(const SkeletonData& skeleton) {
    std::vector<std::array<float, 3>> world(skeleton.bones.size());
    for (size_t i = 0; i < skeleton.bones.size(); ++i) {
        const FakeSkinnedBoneDesc& bone = skeleton.bones[i];
        // Parents come before their children; anything else counts as a root.
        std::array<float, 3> parent{};
        if (bone.parent >= 0 && static_cast<size_t>(bone.parent) < i)
            parent = world[static_cast<size_t>(bone.parent)];
        // Bones have no rotation, so adding up is enough: a root at (1, 0, 0) with a child at (0,
        // 2, 0) puts the child at (1, 2, 0).
        for (size_t axis = 0; axis < 3; ++axis) world[i][axis] = parent[axis] + bone.rest[axis];
    }
    return world;
}

// Record `index` of a list, or none outside it.
template <typename Record>
const Record* At(const std::vector<std::unique_ptr<Record>>& records, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
    return records[static_cast<size_t>(index)].get();
}

}  // namespace

// Owns every record of a loaded file, while `info` and the links between records are plain
// pointers to them. Holding each record by unique_ptr keeps its address fixed as the lists grow.
// Freeing the file ends all these pointers, including the model an instance still refers to, so
// instances must be freed before their file.
struct FakeSkinnedModelRuntime::File {
    bool withFileInfo = true;
    std::vector<std::unique_ptr<TextureData>> textures;
    std::vector<std::unique_ptr<MaterialData>> materials;
    std::vector<std::unique_ptr<SkeletonData>> skeletons;
    std::vector<std::unique_ptr<MeshData>> meshes;
    std::vector<std::unique_ptr<platform::SkinnedModel>> models;
    std::vector<std::unique_ptr<AnimationData>> animations;
    platform::SkinnedFileInfo info;
};

// The control list and each control's `instance` pointer describe the same link from both ends;
// PlayControlledAnimation sets both and FreeControlObject undoes them. `clock` is the time, in
// seconds, at which the animations are sampled.
struct FakeSkinnedModelRuntime::Instance {
    const platform::SkinnedModel* model = nullptr;
    float clock = 0.0f;
    std::vector<Control*> controls;
};

// Starts active and set to play once. A loop count of 0 or less means that the control is never
// treated as completed.
struct FakeSkinnedModelRuntime::Control {
    Instance* instance = nullptr;
    const AnimationData* animation = nullptr;
    float startTime = 0.0f;
    bool active = true;
    int32_t loopCount = 1;
};

// One translation per bone, relative to the bone's parent. They are zero until sampled, not the
// rest pose.
struct FakeSkinnedModelRuntime::LocalPose {
    std::vector<std::array<float, 3>> translations;
};

// `world` places a bone in model space; `composite` first takes away the bone's rest position, and
// is what vertices are multiplied by. Both have one entry per bone and keep their size for the
// life of the pose.
struct FakeSkinnedModelRuntime::WorldPose {
    std::vector<SkinnedMatrix4> world;
    std::vector<SkinnedMatrix4> composite;
};

// Entry n is the skeleton index of the mesh's nth bone name.
struct FakeSkinnedModelRuntime::Binding {
    std::vector<int32_t> boneIndices;
};

struct FakeSkinnedModelRuntime::Deformer {
    const MeshData* mesh = nullptr;
};

namespace {

// The handle is the object's own address under another type. The live table can therefore be
// searched with either pointer, and FromHandle must name the type that was put in.
template <typename Handle, typename Object>
Handle* ToHandle(Object* object) {
    return reinterpret_cast<Handle*>(object);
}

template <typename Object, typename Handle>
Object* FromHandle(Handle* handle) {
    return reinterpret_cast<Object*>(handle);
}

}  // namespace

FakeSkinnedModelRuntime::FakeSkinnedModelRuntime() = default;

FakeSkinnedModelRuntime::~FakeSkinnedModelRuntime() = default;

std::string FakeSkinnedModelRuntime::RegisterFile(const FakeSkinnedFileDesc& desc) {
    // The image is only a unique key that ReadEntireFileFromMemory looks up. Registering the same
    // description twice gives two different images.
    const std::string image = "FAKE-SKINNED-FILE-" + std::to_string(m_nextFileId++);
    // The description is copied, so later changes to the caller's object do not reach the file.
    m_registered[image] = desc;
    return image;
}

int32_t FakeSkinnedModelRuntime::LiveObjectCount() const {
    int32_t count = 0;
    // A result of zero means that everything handed out has been freed again, which makes this
    // usable as a leak check.
    for (const auto& [kind, objects] : m_live) count += static_cast<int32_t>(objects.size());
    return count;
}

int32_t FakeSkinnedModelRuntime::LiveCount(const std::string& kind) const {
    const auto found = m_live.find(kind);
    return found == m_live.end() ? 0 : static_cast<int32_t>(found->second.size());
}

int32_t FakeSkinnedModelRuntime::CountCalls(const std::string& name) const {
    return static_cast<int32_t>(std::count_if(m_calls.begin(), m_calls.end(), [&](const std::string& call) {
        // The opening bracket is part of the match, so counting "FreeFile" does not also count
        // "FreeFileSection(2)".
        return call.compare(0, name.size() + 1, name + "(") == 0;
    }));
}

bool FakeSkinnedModelRuntime::IsControlActive(const platform::SkinnedControl* control) const {
    // A control that is already freed gives false here without failing the test, so tests can ask
    // about it afterwards.
    const Control* found = FindControl(control);
    return found != nullptr && found->active;
}

int32_t FakeSkinnedModelRuntime::GetControlLoopCount(const platform::SkinnedControl* control) const {
    const Control* found = FindControl(control);
    return found != nullptr ? found->loopCount : -1;
}

// Each kind string must be the same in Track, IsLive and Untrack; a different spelling would
// report a valid object as unknown.
void FakeSkinnedModelRuntime::Track(const std::string& kind, const void* object) {
    m_live[kind].insert(object);
}

// Returns true only when the caller may delete the object. Null is accepted quietly. An unknown
// address fails the test and gives false, so a second free is reported instead of deleting twice;
// the pointer is compared but never followed.
bool FakeSkinnedModelRuntime::Untrack(const std::string& kind, const void* object) {
    if (object == nullptr) return false;
    if (m_live[kind].erase(object) == 0) {
        ADD_FAILURE() << "free of a " << kind << " the runtime did not hand out (or freed twice)";
        return false;
    }
    return true;
}

bool FakeSkinnedModelRuntime::IsLive(const std::string& kind, const void* object) const {
    const auto found = m_live.find(kind);
    const bool live = found != m_live.end() && found->second.count(object) != 0;
    // Null is never in the table, so it fails the test as well.
    if (!live) ADD_FAILURE() << "use of a " << kind << " that is not live";
    return live;
}

// Looks a control up without failing the test, unlike IsLive, and leaves it to the caller to
// decide what a miss means. The address is checked before the cast, so a stale pointer is not
// followed.
FakeSkinnedModelRuntime::Control* FakeSkinnedModelRuntime::FindControl(
    const platform::SkinnedControl* control) const {
    const auto found = m_live.find("control");
    if (found == m_live.end() || found->second.count(control) == 0) return nullptr;
    return FromHandle<Control>(const_cast<platform::SkinnedControl*>(control));
}

bool FakeSkinnedModelRuntime::VersionsMatch(int32_t major, int32_t minor, int32_t customization,
                                            int32_t build) {
    Record("VersionsMatch(" + std::to_string(major) + "," + std::to_string(minor) + "," +
           std::to_string(customization) + "," + std::to_string(build) + ")");
    // The answer is a setting of the fake; the numbers are only logged.
    return m_versionsMatch;
}

platform::SkinnedFile* FakeSkinnedModelRuntime::ReadEntireFileFromMemory(size_t size, const void* image) {
    const std::string bytes(static_cast<const char*>(image), size);
    Record("ReadEntireFileFromMemory(" + bytes + ")");
    const auto found = m_registered.find(bytes);
    // Bytes that were not registered act as an unreadable file: the call is logged, but nothing is
    // created or tracked.
    if (found == m_registered.end()) return nullptr;
    const FakeSkinnedFileDesc& desc = found->second;

    auto file = std::make_unique<File>();
    file->withFileInfo = desc.withFileInfo;
    // The order of these loops matters, because At finds records that are already in the file.
    // Textures come before materials, materials before meshes, and skeletons and meshes before
    // models; a loop moved ahead of its source would store null links.
    for (const FakeSkinnedTextureDesc& source : desc.textures) {
        auto texture = std::make_unique<TextureData>();
        texture->fileName = source.fileName;
        texture->textureType = source.textureType;
        texture->width = source.width;
        texture->height = source.height;
        texture->imageCount = source.imageCount;
        texture->hasAlpha = source.hasAlpha;
        texture->rgba = source.rgba;
        // The raw pointer is taken before the move, which leaves `texture` null.
        file->info.textures.push_back(texture.get());
        file->textures.push_back(std::move(texture));
    }
    for (const FakeSkinnedMaterialDesc& source : desc.materials) {
        auto material = std::make_unique<MaterialData>();
        material->name = source.name;
        material->diffuse = At(file->textures, source.diffuseTexture);
        file->info.materials.push_back(material.get());
        file->materials.push_back(std::move(material));
    }
    for (const FakeSkinnedSkeletonDesc& source : desc.skeletons) {
        auto skeleton = std::make_unique<SkeletonData>();
        skeleton->name = source.name;
        skeleton->boneCount = static_cast<int32_t>(source.bones.size());
        skeleton->bones = source.bones;
        file->info.skeletons.push_back(skeleton.get());
        file->skeletons.push_back(std::move(skeleton));
    }
    for (const FakeSkinnedMeshDesc& source : desc.meshes) {
        auto mesh = std::make_unique<MeshData>();
        mesh->name = source.name;
        mesh->desc = source;
        for (const int32_t material : source.materials) {
            // An index out of range becomes a null entry instead of being dropped, so the slots
            // keep their numbers: {0, 9} with one material gives that material, then null.
            mesh->materialBindings.push_back(At(file->materials, material));
        }
        mesh->triangleGroups = source.triangleGroups;
        file->info.meshes.push_back(mesh.get());
        file->meshes.push_back(std::move(mesh));
    }
    for (const FakeSkinnedModelDesc& source : desc.models) {
        auto model = std::make_unique<platform::SkinnedModel>();
        model->name = source.name;
        model->skeleton = At(file->skeletons, source.skeleton);
        for (const int32_t mesh : source.meshes) model->meshBindings.push_back(At(file->meshes, mesh));
        file->info.models.push_back(model.get());
        file->models.push_back(std::move(model));
    }
    for (const FakeSkinnedAnimationDesc& source : desc.animations) {
        auto animation = std::make_unique<AnimationData>();
        animation->name = source.name;
        animation->duration = source.duration;
        animation->motions = source.motions;
        file->info.animations.push_back(animation.get());
        file->animations.push_back(std::move(animation));
    }
    // Ownership passes to the caller's handle here, and FreeFile is what deletes it.
    File* raw = file.release();
    Track("file", raw);
    return ToHandle<platform::SkinnedFile>(raw);
}

const platform::SkinnedFileInfo* FakeSkinnedModelRuntime::GetFileInfo(platform::SkinnedFile* file) {
    if (!IsLive("file", file)) return nullptr;
    File* object = FromHandle<File>(file);
    // A live file described without file info gives null with no test failure, so callers can be
    // tested on that case.
    return object->withFileInfo ? &object->info : nullptr;
}

void FakeSkinnedModelRuntime::FreeFileSection(platform::SkinnedFile* file, int32_t section) {
    // Called only for its test failure on a dead file. No memory is released, so the records stay
    // readable after this.
    IsLive("file", file);
    Record("FreeFileSection(" + std::to_string(section) + ")");
}

void FakeSkinnedModelRuntime::FreeFile(platform::SkinnedFile* file) {
    // Logged before the check, so a free of null or of a dead file is counted too.
    Record("FreeFile()");
    if (Untrack("file", file)) delete FromHandle<File>(file);
}

bool FakeSkinnedModelRuntime::TextureHasAlpha(const platform::SkinnedTexture* texture) {
    // The cast does no check: the texture must be one that this runtime created.
    return texture != nullptr && static_cast<const TextureData*>(texture)->hasAlpha;
}

bool FakeSkinnedModelRuntime::CopyTextureImageRgba8888(const platform::SkinnedTexture* texture, int32_t image,
                                                       int32_t mipLevel, int32_t width, int32_t height,
                                                       int32_t stride, uint8_t* pixels) {
    // Only the first image at full size exists.
    if (texture == nullptr || image != 0 || mipLevel != 0) return false;
    const auto* data = static_cast<const TextureData*>(texture);
    // There is no scaling, so the size must match exactly, but rows may be padded. A 2 x 2 picture
    // with stride 12 writes its rows at bytes 0 and 12 and leaves bytes 8 to 11 alone.
    if (width != data->width || height != data->height || stride < width * 4) return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // A description may hold fewer pixels than its size claims; the copy is then refused before
    // anything is written.
    if (data->rgba.size() < rowBytes * static_cast<size_t>(height)) return false;
    for (int32_t row = 0; row < height; ++row) {
        std::memcpy(pixels + static_cast<size_t>(row) * static_cast<size_t>(stride),
                    data->rgba.data() + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    return true;
}

const platform::SkinnedTexture* FakeSkinnedModelRuntime::GetMaterialTextureByType(
    const platform::SkinnedMaterial* material, int32_t textureType) {
    if (material == nullptr || textureType != platform::kSkinnedDiffuseColourTexture) return nullptr;
    return static_cast<const MaterialData*>(material)->diffuse;
}

int32_t FakeSkinnedModelRuntime::GetMeshIndexCount(const platform::SkinnedMesh* mesh) {
    // Like the other mesh queries below, this needs a non-null mesh made by this runtime.
    return static_cast<int32_t>(static_cast<const MeshData*>(mesh)->desc.indices.size());
}

void FakeSkinnedModelRuntime::CopyMeshIndices(const platform::SkinnedMesh* mesh, int32_t bytesPerIndex,
                                              void* indices) {
    Record("CopyMeshIndices(" + std::to_string(bytesPerIndex) + ")");
    const std::vector<uint32_t>& source = static_cast<const MeshData*>(mesh)->desc.indices;
    auto* bytes = static_cast<uint8_t*>(indices);
    for (size_t i = 0; i < source.size(); ++i) {
        // Two-byte indices keep the low 16 bits, so 70000 would become 4464. Any other size writes
        // four bytes per index, and the buffer must have room for that.
        if (bytesPerIndex == 2) {
            const auto value = static_cast<uint16_t>(source[i]);
            std::memcpy(bytes + i * 2, &value, 2);
        } else {
            std::memcpy(bytes + i * 4, &source[i], 4);
        }
    }
}

int32_t FakeSkinnedModelRuntime::GetMeshVertexCount(const platform::SkinnedMesh* mesh) {
    return static_cast<int32_t>(static_cast<const MeshData*>(mesh)->desc.vertices.size());
}

bool FakeSkinnedModelRuntime::MeshIsRigid(const platform::SkinnedMesh* mesh) {
    return static_cast<const MeshData*>(mesh)->desc.rigid;
}

void FakeSkinnedModelRuntime::CopyMeshVerticesPNT332(const platform::SkinnedMesh* mesh,
                                                     platform::SkinnedVertex* vertices) {
    Record("CopyMeshVerticesPNT332(" + mesh->name + ")");
    const std::vector<FakeSkinnedVertexDesc>& source = static_cast<const MeshData*>(mesh)->desc.vertices;
    // Copies the undeformed vertices. The target must have room for GetMeshVertexCount entries.
    for (size_t i = 0; i < source.size(); ++i) {
        std::memcpy(vertices[i].position, source[i].position, sizeof vertices[i].position);
        std::memcpy(vertices[i].normal, source[i].normal, sizeof vertices[i].normal);
        std::memcpy(vertices[i].uv, source[i].uv, sizeof vertices[i].uv);
    }
}

const platform::SkinnedVertexType* FakeSkinnedModelRuntime::GetMeshVertexType(
    const platform::SkinnedMesh* mesh) {
    // The mesh itself serves as its vertex type, which lets NewMeshDeformer get back to the
    // description.
    return reinterpret_cast<const platform::SkinnedVertexType*>(mesh);
}

const platform::SkinnedMeshVertices* FakeSkinnedModelRuntime::GetMeshVertices(
    const platform::SkinnedMesh* mesh) {
    // The same device as for the vertex type: DeformVertices turns this pointer back into the
    // mesh.
    return reinterpret_cast<const platform::SkinnedMeshVertices*>(mesh);
}

platform::SkinnedModelInstance* FakeSkinnedModelRuntime::InstantiateModel(
    const platform::SkinnedModel* model) {
    Record("InstantiateModel(" + (model != nullptr ? model->name : std::string()) + ")");
    if (model == nullptr) return nullptr;
    auto* instance = new Instance;
    instance->model = model;
    Track("instance", instance);
    return ToHandle<platform::SkinnedModelInstance>(instance);
}

void FakeSkinnedModelRuntime::FreeModelInstance(platform::SkinnedModelInstance* instance) {
    // The instance leaves the live table first, but its memory must last until its controls are
    // gone.
    if (!Untrack("instance", instance)) return;
    Instance* object = FromHandle<Instance>(instance);
    // The controls still on the instance go with it.
    const std::vector<Control*> controls = object->controls;
    // The loop walks a copy because FreeControlObject erases from the instance's own list.
    for (Control* control : controls) FreeControlObject(control);
    // Deleted last, since FreeControlObject reaches the list through the control's instance
    // pointer.
    delete object;
}

const platform::SkinnedSkeleton* FakeSkinnedModelRuntime::GetSourceSkeleton(
    platform::SkinnedModelInstance* instance) {
    if (!IsLive("instance", instance)) return nullptr;
    // Null when the model was described without a valid skeleton index.
    return FromHandle<Instance>(instance)->model->skeleton;
}

platform::SkinnedControl* FakeSkinnedModelRuntime::PlayControlledAnimation(
    float startTime, const platform::SkinnedAnimation* animation, platform::SkinnedModelInstance* instance) {
    Record("PlayControlledAnimation(" + (animation != nullptr ? animation->name : std::string()) + ")");
    if (animation == nullptr || !IsLive("instance", instance)) return nullptr;
    Instance* object = FromHandle<Instance>(instance);
    auto* control = new Control;
    control->instance = object;
    control->animation = static_cast<const AnimationData*>(animation);
    control->startTime = startTime;
    // The control is entered both here and in the live table. It ends by FreeControl, by
    // completion, or together with its instance.
    object->controls.push_back(control);
    Track("control", control);
    return ToHandle<platform::SkinnedControl>(control);
}

void FakeSkinnedModelRuntime::SetControlActive(platform::SkinnedControl* control, bool active) {
    Record(std::string("SetControlActive(") + (active ? "true" : "false") + ")");
    // An unknown or freed control is ignored without a test failure, though the call is still
    // logged.
    if (Control* object = FindControl(control)) object->active = active;
}

void FakeSkinnedModelRuntime::SetControlLoopCount(platform::SkinnedControl* control, int32_t loopCount) {
    Record("SetControlLoopCount(" + std::to_string(loopCount) + ")");
    if (Control* object = FindControl(control)) object->loopCount = loopCount;
}

void FakeSkinnedModelRuntime::FreeControl(platform::SkinnedControl* control) {
    Record("FreeControl()");
    Control* object = FindControl(control);
    // Unlike the setters, a free of an unknown control fails the test.
    if (object == nullptr) {
        ADD_FAILURE() << "free of a control the runtime did not hand out (or freed twice)";
        return;
    }
    FreeControlObject(object);
}

// Shared by all three ways a control ends. It logs nothing, so counting "FreeControl" finds only
// the explicit calls. The control must be live, as its instance pointer is followed at once.
void FakeSkinnedModelRuntime::FreeControlObject(Control* control) {
    std::vector<Control*>& controls = control->instance->controls;
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
    Untrack("control", control);
    delete control;
}

void FakeSkinnedModelRuntime::SetModelClock(platform::SkinnedModelInstance* instance, float seconds) {
    // to_string writes six decimals, so half a second is logged as "SetModelClock(0.500000)".
    Record("SetModelClock(" + std::to_string(seconds) + ")");
    if (IsLive("instance", instance)) FromHandle<Instance>(instance)->clock = seconds;
}

void FakeSkinnedModelRuntime::FreeCompletedModelControls(platform::SkinnedModelInstance* instance) {
    Record("FreeCompletedModelControls()");
    if (!IsLive("instance", instance)) return;
    Instance* object = FromHandle<Instance>(instance);
    const std::vector<Control*> controls = object->controls;
    // Iterates over a copy for the same reason as in FreeModelInstance. Inactive controls are
    // looked at too.
    for (Control* control : controls) {
        // A control started at 1.0 with 2 loops of 0.5 seconds ends at 2.0, and a clock of exactly
        // 2.0 already frees it.
        const float end =
            control->startTime + static_cast<float>(control->loopCount) * control->animation->duration;
        if (control->loopCount > 0 && object->clock >= end) FreeControlObject(control);
    }
}

platform::SkinnedLocalPose* FakeSkinnedModelRuntime::NewLocalPose(int32_t boneCount) {
    Record("NewLocalPose(" + std::to_string(boneCount) + ")");
    auto* pose = new LocalPose;
    // A negative count gives an empty pose; cast directly, it would become a huge size.
    pose->translations.resize(static_cast<size_t>(std::max(boneCount, 0)));
    Track("local pose", pose);
    return ToHandle<platform::SkinnedLocalPose>(pose);
}

void FakeSkinnedModelRuntime::FreeLocalPose(platform::SkinnedLocalPose* pose) {
    if (Untrack("local pose", pose)) delete FromHandle<LocalPose>(pose);
}

platform::SkinnedWorldPose* FakeSkinnedModelRuntime::NewWorldPose(int32_t boneCount) {
    Record("NewWorldPose(" + std::to_string(boneCount) + ")");
    auto* pose = new WorldPose;
    // Identity matrices mean that a pose not yet built leaves vertices where they are.
    pose->world.assign(static_cast<size_t>(std::max(boneCount, 0)), Identity());
    pose->composite = pose->world;
    Track("world pose", pose);
    return ToHandle<platform::SkinnedWorldPose>(pose);
}

void FakeSkinnedModelRuntime::FreeWorldPose(platform::SkinnedWorldPose* pose) {
    if (Untrack("world pose", pose)) delete FromHandle<WorldPose>(pose);
}

// Writes the local translation of each bone in the range: its rest translation plus velocity times
// time for every motion of an active control that names it. Controls add up without weights, and
// bones outside the range keep their old values.
void FakeSkinnedModelRuntime::SampleModelAnimations(platform::SkinnedModelInstance* instance,
                                                    int32_t firstBone, int32_t boneCount,
                                                    platform::SkinnedLocalPose* localPose) {
    Record("SampleModelAnimations(" + std::to_string(firstBone) + "," + std::to_string(boneCount) + ")");
    if (!IsLive("instance", instance) || !IsLive("local pose", localPose)) return;
    const Instance* object = FromHandle<Instance>(instance);
    LocalPose* pose = FromHandle<LocalPose>(localPose);
    const auto* skeleton = static_cast<const SkeletonData*>(object->model->skeleton);
    const size_t end = static_cast<size_t>(firstBone) + static_cast<size_t>(boneCount);
    // The sign tests come first because a negative argument makes `end` meaningless. On failure
    // the pose is left unchanged.
    if (firstBone < 0 || boneCount < 0 || skeleton == nullptr || end > pose->translations.size() ||
        end > skeleton->bones.size()) {
        ADD_FAILURE() << "bones sampled beyond the local pose or the skeleton";
        return;
    }
    for (size_t bone = static_cast<size_t>(firstBone); bone < end; ++bone) {
        std::array<float, 3> translation{skeleton->bones[bone].rest[0], skeleton->bones[bone].rest[1],
                                         skeleton->bones[bone].rest[2]};
        for (const Control* control : object->controls) {
            if (!control->active) continue;
            const float duration = control->animation->duration;
            // A control whose start lies ahead of the clock is sampled at its time 0.
            float time = std::max(object->clock - control->startTime, 0.0f);
            // Wraps the time into one pass: clock 3.5, start 1 and duration 1 give 2.5, then 0.5.
            // The loop count plays no part, so a control past its end goes on cycling until it is
            // freed. A zero duration is skipped because fmod by zero gives NaN.
            if (duration > 0.0f) time = std::fmod(time, duration);
            for (const FakeSkinnedMotionDesc& motion : control->animation->motions) {
                if (motion.bone != skeleton->bones[bone].name) continue;
                for (size_t axis = 0; axis < 3; ++axis) translation[axis] += motion.velocity[axis] * time;
            }
        }
        pose->translations[bone] = translation;
    }
}

// Turns local translations into model-space matrices, going forward through the range so that a
// parent is finished before its children read it.
void FakeSkinnedModelRuntime::BuildWorldPose(const platform::SkinnedSkeleton* skeleton, int32_t firstBone,
                                             int32_t boneCount, const platform::SkinnedLocalPose* localPose,
                                             const SkinnedMatrix4* offset,
                                             platform::SkinnedWorldPose* worldPose) {
    Record("BuildWorldPose(" + std::to_string(firstBone) + "," + std::to_string(boneCount) + ")");
    const auto* local = reinterpret_cast<const LocalPose*>(localPose);
    if (skeleton == nullptr || !IsLive("local pose", local) || !IsLive("world pose", worldPose)) return;
    WorldPose* pose = FromHandle<WorldPose>(worldPose);
    const auto& bones = static_cast<const SkeletonData*>(skeleton)->bones;
    const size_t end = static_cast<size_t>(firstBone) + static_cast<size_t>(boneCount);
    if (firstBone < 0 || boneCount < 0 || end > bones.size() || end > local->translations.size() ||
        end > pose->world.size()) {
        ADD_FAILURE() << "bones built beyond the skeleton or a pose";
        return;
    }
    // Computed for the whole skeleton even for a partial range, because a bone's rest position
    // depends on parents that may lie outside it.
    const std::vector<std::array<float, 3>> rest = RestWorld(*static_cast<const SkeletonData*>(skeleton));
    // `offset` acts as the parent of every root bone, so it moves the whole model and is contained
    // in the composites as well.
    const SkinnedMatrix4 root = offset != nullptr ? *offset : Identity();
    for (size_t bone = static_cast<size_t>(firstBone); bone < end; ++bone) {
        const std::array<float, 3>& t = local->translations[bone];
        const int32_t parent = bones[bone].parent;
        // Uses the same rule for roots as RestWorld; the two must agree or the composites would be
        // wrong. A parent below firstBone is read as an earlier call left it, so partial ranges
        // must be built from the front.
        const SkinnedMatrix4& parentWorld = parent >= 0 && static_cast<size_t>(parent) < bone
                                                ? pose->world[static_cast<size_t>(parent)]
                                                : root;
        pose->world[bone] = Multiply(Translation(t[0], t[1], t[2]), parentWorld);
        // Undoes the rest position, then applies the current one. A bone resting at (1, 2, 0) and
        // now at (1, 5, 0) gets a composite that moves vertices by (0, 3, 0); a bone still at
        // rest, without an offset, gets the identity.
        pose->composite[bone] =
            Multiply(Translation(-rest[bone][0], -rest[bone][1], -rest[bone][2]), pose->world[bone]);
    }
}

const SkinnedMatrix4* FakeSkinnedModelRuntime::GetWorldPoseComposite4x4Array(
    const platform::SkinnedWorldPose* pose) {
    if (!IsLive("world pose", pose)) return nullptr;
    // Points into the pose: it is valid until FreeWorldPose, and a later BuildWorldPose changes
    // the matrices behind it.
    return reinterpret_cast<const WorldPose*>(pose)->composite.data();
}

const SkinnedMatrix4* FakeSkinnedModelRuntime::GetWorldPoseComposite4x4(
    const platform::SkinnedWorldPose* pose, int32_t bone) {
    if (!IsLive("world pose", pose)) return nullptr;
    const auto* object = reinterpret_cast<const WorldPose*>(pose);
    // The range is checked here because the caller names one bone; the array form above leaves
    // that to its user.
    if (bone < 0 || static_cast<size_t>(bone) >= object->composite.size()) {
        ADD_FAILURE() << "composite of bone " << bone << " beyond the world pose";
        return nullptr;
    }
    return &object->composite[static_cast<size_t>(bone)];
}

platform::SkinnedMeshBinding* FakeSkinnedModelRuntime::NewMeshBinding(
    const platform::SkinnedMesh* mesh, const platform::SkinnedSkeleton* fromSkeleton,
    const platform::SkinnedSkeleton* toSkeleton) {
    // The mesh must not be null, as its name goes into the log. `fromSkeleton` is logged but does
    // not affect the binding.
    Record("NewMeshBinding(" + mesh->name + "," + (fromSkeleton != nullptr ? fromSkeleton->name : "") + "," +
           (toSkeleton != nullptr ? toSkeleton->name : "") + ")");
    if (toSkeleton == nullptr) return nullptr;
    const auto& bones = static_cast<const SkeletonData*>(toSkeleton)->bones;
    auto binding = std::make_unique<Binding>();
    for (const std::string& name : static_cast<const MeshData*>(mesh)->desc.boneNames) {
        const auto found = std::find_if(bones.begin(), bones.end(),
                                        [&](const FakeSkinnedBoneDesc& bone) { return bone.name == name; });
        // One missing bone refuses the whole binding, and the unique_ptr discards the part built
        // so far.
        if (found == bones.end()) return nullptr;
        // Mesh bones {"arm", "root"} on a skeleton listing "root" then "arm" give {1, 0}.
        binding->boneIndices.push_back(static_cast<int32_t>(found - bones.begin()));
    }
    Binding* raw = binding.release();
    Track("binding", raw);
    return ToHandle<platform::SkinnedMeshBinding>(raw);
}

void FakeSkinnedModelRuntime::FreeMeshBinding(platform::SkinnedMeshBinding* binding) {
    if (Untrack("binding", binding)) delete FromHandle<Binding>(binding);
}

const int32_t* FakeSkinnedModelRuntime::GetMeshBindingToBoneIndices(
    const platform::SkinnedMeshBinding* binding) {
    if (!IsLive("binding", binding)) return nullptr;
    const auto* object = reinterpret_cast<const Binding*>(binding);
    // A mesh without bone names gives null explicitly, since data() of an empty vector need not be
    // null.
    return object->boneIndices.empty() ? nullptr : object->boneIndices.data();
}

platform::SkinnedMeshDeformer* FakeSkinnedModelRuntime::NewMeshDeformer(
    const platform::SkinnedVertexType* sourceType, int32_t deformationType) {
    Record("NewMeshDeformer(" + std::to_string(deformationType) + ")");
    const auto* mesh = reinterpret_cast<const MeshData*>(sourceType);
    // Tests can refuse every deformer through m_failDeformers, or those of one mesh through its
    // description.
    if (m_failDeformers || mesh == nullptr || !mesh->desc.deformable) return nullptr;
    auto* deformer = new Deformer;
    deformer->mesh = mesh;
    Track("deformer", deformer);
    return ToHandle<platform::SkinnedMeshDeformer>(deformer);
}

void FakeSkinnedModelRuntime::FreeMeshDeformer(platform::SkinnedMeshDeformer* deformer) {
    if (Untrack("deformer", deformer)) delete FromHandle<Deformer>(deformer);
}

// Moves each vertex by the composite of its single bone; there are no blend weights. The vertices
// come from the mesh behind `source`, and `target` must have room for vertexCount entries.
void FakeSkinnedModelRuntime::DeformVertices(const platform::SkinnedMeshDeformer* deformer,
                                             const int32_t* boneIndices, const SkinnedMatrix4* composites,
                                             int32_t vertexCount, const platform::SkinnedMeshVertices* source,
                                             platform::SkinnedVertex* target) {
    Record("DeformVertices(" + std::to_string(vertexCount) + ")");
    // Missing indices or matrices leave `target` untouched without failing the test.
    if (!IsLive("deformer", deformer) || boneIndices == nullptr || composites == nullptr) return;
    const auto* mesh = reinterpret_cast<const MeshData*>(source);
    const std::vector<FakeSkinnedVertexDesc>& vertices = mesh->desc.vertices;
    if (vertexCount < 0 || static_cast<size_t>(vertexCount) > vertices.size()) {
        ADD_FAILURE() << "deformation of more vertices than the mesh has";
        return;
    }
    for (size_t i = 0; i < static_cast<size_t>(vertexCount); ++i) {
        const FakeSkinnedVertexDesc& vertex = vertices[i];
        // Two lookups: vertex.bone counts within the mesh's bone names, and boneIndices maps it to
        // the skeleton. Bone 1 with indices {4, 7} uses composites[7], so the matrices must cover
        // every skeleton bone the binding names.
        const SkinnedMatrix4& composite = composites[boneIndices[vertex.bone]];
        Transform(vertex.position, 1.0f, composite, target[i].position);
        // Normals turn with the matrix but ignore its translation, and they are not brought back
        // to unit length.
        Transform(vertex.normal, 0.0f, composite, target[i].normal);
        std::memcpy(target[i].uv, vertex.uv, sizeof target[i].uv);
    }
}

}  // namespace testkit
