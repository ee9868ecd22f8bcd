/*
 * Loads a skinned-model file image into one owned state, hands out public records and opaque
 * handles that point into it, and turns animation time into deformed vertices. Playback runs in a
 * fixed order: an instance gets a clock and controls, the controls are sampled into a local pose,
 * the local pose is built into world and composite matrices, and a mesh binding with those
 * composites drives the vertex deformer. Bones are matched between tracks, meshes and skeletons by
 * name, and the matches are stored as indices or pointers before any sampling or deforming. The
 * records, instances and controls keep bare pointers into the file state, so the file must outlive
 * their use.
 */
#include "platform/SkinnedModelFileRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/SkinnedModelFile.h"

namespace platform {

namespace {

// Records handed out in the file info, each with the file data behind it. The
// runtime turns the public record pointers it made back into these.

struct TextureRecord : SkinnedTexture {
    // Points into FileState::data, which owns the pixels; the record holds no copy of them.
    const SkinnedFileTexture* source = nullptr;
    // Worked out once at load, so it still answers after the pixel section has been freed.
    bool hasAlpha = false;
};

// The texture index of the file is resolved to a record pointer here; null means the material has
// no diffuse texture.
struct MaterialRecord : SkinnedMaterial {
    const TextureRecord* diffuse = nullptr;
};

// Keeps one inverse rest matrix per bone, in the bone order of the file, so that building a pose
// needs no matrix inversion.
struct SkeletonRecord : SkinnedSkeleton {
    const SkinnedFileSkeleton* source = nullptr;
    std::vector<SkinnedMatrix4> inverseRestWorld;
};

struct MeshRecord : SkinnedMesh {
    const SkinnedFileMesh* source = nullptr;
};

// Holds the skeleton by its record type too, which spares the runtime a cast from the public
// pointer.
struct ModelRecord : SkinnedModel {
    const SkeletonRecord* skeletonRecord = nullptr;
};

struct AnimationRecord : SkinnedAnimation {
    const SkinnedFileAnimation* source = nullptr;
};

// Owns everything a loaded file hands out. The records sit in deques because emplace_back on a
// deque leaves references to existing elements valid, whereas a growing vector would move them and
// break the pointers in `info` and in other records. The vectors in `data` must likewise keep
// their size once records point at their elements.
struct FileState {
    SkinnedModelFile data;
    std::deque<TextureRecord> textures;
    std::deque<MaterialRecord> materials;
    std::deque<SkeletonRecord> skeletons;
    std::deque<MeshRecord> meshes;
    std::deque<ModelRecord> models;
    std::deque<AnimationRecord> animations;
    // Lists pointers to the records in the deques above, in file order, so an index in the file is
    // also an index here.
    SkinnedFileInfo info;
};

struct InstanceState;

// One playing animation on one instance. It stores no current position: the time within the
// animation is derived from the instance clock and startTime whenever it is needed.
struct ControlState {
    // The owner of this control, not owned back; FreeControl uses it to find the list to remove
    // the control from.
    InstanceState* instance = nullptr;
    const AnimationRecord* animation = nullptr;
    float startTime = 0.0f;
    // Full passes to play before the control counts as completed; 0 or below never completes.
    int32_t loopCount = 1;
    bool active = true;
    // The track that moves each skeleton bone, or null.
    std::vector<const SkinnedFileTrack*> trackOfBone;
};

// Owns its controls through unique_ptr, so a control keeps its address while the list grows or
// shrinks, and the handle given to the caller stays good until that control is removed.
struct InstanceState {
    const ModelRecord* model = nullptr;
    float clock = 0.0f;
    std::vector<std::unique_ptr<ControlState>> controls;  // in the order they were played
};

// One transform per bone, relative to the parent bone. SampleModelAnimations fills it and
// BuildWorldPose reads it.
struct LocalPoseState {
    std::vector<SkinnedTransform> bones;
};

// `world` places each bone in posed space, and `composite` takes a rest-space vertex straight to
// its posed place. Both have the same length, and children read `world` of their parent while the
// pose is built.
struct WorldPoseState {
    std::vector<SkinnedMatrix4> world;
    std::vector<SkinnedMatrix4> composite;
};

// Entry i is the skeleton bone that mesh bone i follows. A vertex stores mesh bone numbers, so
// this table stands between a vertex and the composite matrices.
struct BindingState {
    std::vector<int32_t> toBone;
};

struct DeformerState {
    int32_t deformationType = kSkinnedDeformPositionNormal;
};

// Vertex types are tags: the mesh kind is all a deformer needs to know.
struct VertexTypeTag {
    SkinnedMeshKind kind;
};
// The addresses of these two constants are the vertex type handles, so a type is recognised by
// comparing pointers.
const VertexTypeTag kRigidVertexType{SkinnedMeshKind::Rigid};
const VertexTypeTag kWeightedVertexType{SkinnedMeshKind::Skinned};

// The public handle types are opaque, and a handle is simply the address of the state behind it.
// Nothing is recorded about the type, so each handle must be turned back with the same State it
// was made from.
template <typename Handle, typename State>
Handle* ToHandle(State* state) {
    return reinterpret_cast<Handle*>(state);
}

template <typename State, typename Handle>
State* FromHandle(Handle* handle) {
    return reinterpret_cast<State*>(handle);
}

// Keeps const on the way back, so read-only entry points cannot change the state by accident. It
// also serves to turn constant data into a const handle.
template <typename State, typename Handle>
const State* FromHandle(const Handle* handle) {
    return reinterpret_cast<const State*>(handle);
}

// --- Matrix arithmetic (row vectors: a point p maps to p x m) ---

SkinnedMatrix4 Identity() {
    SkinnedMatrix4 result{};
    for (int i = 0; i < 4; ++i) result.m[i][i] = 1.0f;
    return result;
}

// With row vectors the left matrix acts first: p x (a x b) equals (p x a) x b. Swapping the
// arguments would apply a bone's parent before the bone itself.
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

// Unit quaternion of `q`; the identity rotation for a zero one.
void NormalisedQuaternion(const float* q, float* out) {
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // Dividing by a zero, infinite or NaN length would spread NaN through every matrix built from
    // this rotation.
    if (length == 0.0f || !std::isfinite(length)) {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = 1.0f;
        return;
    }
    for (int i = 0; i < 4; ++i) out[i] = q[i] / length;
}

// Scale, then rotation, then translation.
SkinnedMatrix4 MatrixFromTransform(const SkinnedTransform& transform) {
    float q[4];
    NormalisedQuaternion(transform.rotation, q);
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    // Laid out for row vectors, so row 0 is where the x axis goes. A quarter turn about z has z =
    // w = 0.7071, which makes row 0 equal to (0, 1, 0): x turns into y.
    const float rotation[3][3] = {
        {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
        {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
        {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)},
    };
    SkinnedMatrix4 result = Identity();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Scaling whole rows applies the scale before the rotation. With scale (2, 1, 1) and
            // the quarter turn about z, the point (1, 0, 0) ends at (0, 2, 0).
            result.m[row][column] = transform.scale[row] * rotation[row][column];
        }
        // The translation lives in the bottom row, as row vectors need; it is neither scaled nor
        // rotated by this transform.
        result.m[3][row] = transform.position[row];
    }
    return result;
}

// Inverse of an affine matrix (last column 0, 0, 0, 1); the identity when it
// has none.
SkinnedMatrix4 InverseAffine(const SkinnedMatrix4& matrix) {
    const float(*a)[4] = matrix.m;
    // Cofactors of the first row of the upper 3x3 part. They give the determinant and, divided by
    // it, the first column of the inverse.
    const float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const float determinant = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    if (determinant == 0.0f || !std::isfinite(determinant)) return Identity();
    const float inverse = 1.0f / determinant;
    SkinnedMatrix4 result = Identity();
    result.m[0][0] = c00 * inverse;
    result.m[1][0] = c01 * inverse;
    result.m[2][0] = c02 * inverse;
    result.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inverse;
    result.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inverse;
    result.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inverse;
    result.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inverse;
    result.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inverse;
    result.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inverse;
    // The inverse has to undo the translation after moving it through the inverted 3x3 part, hence
    // -t x inverse. For a uniform scale of 2 and a translation of 4 along x, the inverse scales by
    // 0.5 and translates by -2: the point 1 goes to 6 and back to 6 x 0.5 - 2 = 1.
    for (int column = 0; column < 3; ++column) {
        float sum = 0.0f;
        for (int k = 0; k < 3; ++k) sum += a[3][k] * result.m[k][column];
        result.m[3][column] = -sum;
    }
    return result;
}

// --- Building the records of a file ---

std::vector<SkinnedMatrix4> InverseRestWorlds(const SkinnedFileSkeleton& skeleton) {
    // Relies on parents coming before their children in the file, so the parent's matrix is
    // finished when a child needs it.
    std::vector<SkinnedMatrix4> world(skeleton.bones.size());
    for (size_t i = 0; i < skeleton.bones.size(); ++i) {
        const SkinnedFileBone& bone = skeleton.bones[i];
        const SkinnedMatrix4 local = MatrixFromTransform(bone.rest);
        world[i] = bone.parent < 0 ? local : Multiply(local, world[static_cast<size_t>(bone.parent)]);
    }
    // Inverting has to wait for a second pass, because the loop above multiplies children by the
    // plain world matrix of their parent.
    for (SkinnedMatrix4& matrix : world) matrix = InverseAffine(matrix);
    return world;
}

// Looks at the fourth byte of each pixel, its alpha, and stops at the first one below 255. An
// empty image counts as opaque.
bool AnyTransparentPixel(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return true;
    }
    return false;
}

// Runs before AddMeshes: materials take pointers to texture records by index, and meshes then take
// pointers to material records the same way. The indices are used unchecked here, resting on the
// layout rules that reading the file enforces.
void AddTextures(FileState& state) {
    for (const SkinnedFileTexture& source : state.data.textures) {
        TextureRecord& record = state.textures.emplace_back();
        record.fileName = source.fileName;
        record.textureType = kSkinnedColourMapTexture;
        record.width = static_cast<int32_t>(source.width);
        record.height = static_cast<int32_t>(source.height);
        record.imageCount = 1;
        record.source = &source;
        record.hasAlpha = AnyTransparentPixel(source.rgba);
        state.info.textures.push_back(&record);
    }
    for (const SkinnedFileMaterial& source : state.data.materials) {
        MaterialRecord& record = state.materials.emplace_back();
        record.name = source.name;
        if (source.diffuseTexture >= 0)
            record.diffuse = &state.textures[static_cast<size_t>(source.diffuseTexture)];
        state.info.materials.push_back(&record);
    }
}

// Needs the material records in place. A triangle group keeps its material as an index into this
// mesh's own bindings, not into the materials of the file.
void AddMeshes(FileState& state) {
    for (const SkinnedFileMesh& source : state.data.meshes) {
        MeshRecord& record = state.meshes.emplace_back();
        record.name = source.name;
        record.source = &source;
        for (int32_t material : source.materials) {
            record.materialBindings.push_back(&state.materials[static_cast<size_t>(material)]);
        }
        for (const SkinnedFileTriangleGroup& group : source.groups) {
            record.triangleGroups.push_back({group.material, static_cast<int32_t>(group.firstIndex),
                                             static_cast<int32_t>(group.indexCount)});
        }
        state.info.meshes.push_back(&record);
    }
}

// Models come after skeletons, and after the meshes added earlier, because they store pointers to
// both kinds of record.
void AddSkeletonsModelsAnimations(FileState& state) {
    for (const SkinnedFileSkeleton& source : state.data.skeletons) {
        SkeletonRecord& record = state.skeletons.emplace_back();
        record.name = source.name;
        record.boneCount = static_cast<int32_t>(source.bones.size());
        record.source = &source;
        record.inverseRestWorld = InverseRestWorlds(source);
        state.info.skeletons.push_back(&record);
    }
    for (const SkinnedFileModel& source : state.data.models) {
        ModelRecord& record = state.models.emplace_back();
        record.name = source.name;
        record.skeletonRecord = &state.skeletons[static_cast<size_t>(source.skeleton)];
        // The public field and skeletonRecord point at the same object, so a caller can pass this
        // skeleton to BuildWorldPose, which casts it back.
        record.skeleton = record.skeletonRecord;
        for (int32_t mesh : source.meshes)
            record.meshBindings.push_back(&state.meshes[static_cast<size_t>(mesh)]);
        state.info.models.push_back(&record);
    }
    for (const SkinnedFileAnimation& source : state.data.animations) {
        AnimationRecord& record = state.animations.emplace_back();
        record.name = source.name;
        record.duration = source.duration;
        record.source = &source;
        state.info.animations.push_back(&record);
    }
}

// --- Sampling ---

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Position and scale are blended linearly. Rotation is blended component by component and then
// brought back to unit length, which follows the right arc, though not at an exactly even turning
// speed.
SkinnedTransform Interpolate(const SkinnedTransform& a, const SkinnedTransform& b, float t) {
    SkinnedTransform result;
    for (int i = 0; i < 3; ++i) {
        result.position[i] = Lerp(a.position[i], b.position[i], t);
        result.scale[i] = Lerp(a.scale[i], b.scale[i], t);
    }
    float from[4];
    float to[4];
    NormalisedQuaternion(a.rotation, from);
    NormalisedQuaternion(b.rotation, to);
    const float dot = from[0] * to[0] + from[1] * to[1] + from[2] * to[2] + from[3] * to[3];
    // q and -q are the same rotation. Between (0, 0, 0, 1) and (0, 0, 0, -1) an unflipped blend
    // would pass through zero halfway; with the sign it stays at (0, 0, 0, 1).
    const float sign = dot < 0.0f ? -1.0f : 1.0f;  // along the shorter arc
    float blended[4];
    for (int i = 0; i < 4; ++i) blended[i] = Lerp(from[i], sign * to[i], t);
    NormalisedQuaternion(blended, result.rotation);
    return result;
}

// Needs at least one key and times that never decrease, both rules of the file layout. Times
// before the first key or from the last key onwards hold that end key instead of extrapolating.
SkinnedTransform SampleTrack(const SkinnedFileTrack& track, float time) {
    const std::vector<SkinnedFileKey>& keys = track.keys;
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const SkinnedFileKey& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().transform;
    if (after == keys.end()) return keys.back().transform;
    const SkinnedFileKey& previous = *(after - 1);
    // The divisor is above zero even when keys share a time, since `after` is strictly later than
    // `time` and `previous` is not. With keys at 0, 1, 1 and 2 and time 1.5, the neighbours are
    // the second key at 1 and the key at 2, so the fraction is 0.5.
    const float fraction = (time - previous.time) / (after->time - previous.time);
    return Interpolate(previous.transform, after->transform, fraction);
}

// Clamped at zero, so a control whose start time still lies ahead stays at the start of its
// animation. A clock of 1 with a start time of 3 gives 0, not -2.
float ElapsedTime(const ControlState& control) {
    return std::max(0.0f, control.instance->clock - control.startTime);
}

// A loop count of 0 (or below) loops for ever.
bool IsCompleted(const ControlState& control) {
    if (control.loopCount <= 0) return false;
    return ElapsedTime(control) >= static_cast<float>(control.loopCount) * control.animation->duration;
}

// Gives the time to sample tracks at, from 0 to the duration. With a duration of 2 and 3 loops, 5
// elapsed seconds give 1, and from 6 seconds on the result stays at 2.
float AnimationTime(const ControlState& control) {
    const float duration = control.animation->duration;
    // Also keeps fmod from being called with a zero divisor, which would return NaN.
    if (duration <= 0.0f) return 0.0f;
    // Tested before the wrap, because fmod would turn the exact end of the last loop into 0 and
    // snap the pose back to its first frame.
    if (IsCompleted(control)) return duration;
    return std::fmod(ElapsedTime(control), duration);
}

// Exact, case-sensitive search that returns the first match, or -1 for none. It is linear, so
// callers do it when playing or binding and keep the result rather than searching per frame.
int32_t FindBone(const SkinnedFileSkeleton& skeleton, const std::string& name) {
    for (size_t i = 0; i < skeleton.bones.size(); ++i) {
        if (skeleton.bones[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

// The bones [first, first + count) that lie inside `size` as an end index.
int32_t RangeEnd(int32_t first, int32_t count, size_t size) {
    // Added in 64 bits because first + count may exceed int32. A negative count acts as 0. With
    // size 4, first 2 and count 5 give 4; first 6 also gives 4, so a loop starting at 6 does not
    // run.
    const int64_t end = std::min<int64_t>(int64_t{first} + std::max(count, 0), static_cast<int64_t>(size));
    return static_cast<int32_t>(end);
}

// Adds the weighted result to `sum` instead of overwriting it, so one call per influence builds
// the blend. The caller has to start from zeros.
void TransformPoint(const float* p, const SkinnedMatrix4& m, float weight, float* sum) {
    for (int column = 0; column < 3; ++column) {
        sum[column] +=
            weight * (p[0] * m.m[0][column] + p[1] * m.m[1][column] + p[2] * m.m[2][column] + m.m[3][column]);
    }
}

// Leaves out the translation row, since moving a bone must not change which way a normal points.
void TransformDirection(const float* d, const SkinnedMatrix4& m, float weight, float* sum) {
    for (int column = 0; column < 3; ++column) {
        sum[column] += weight * (d[0] * m.m[0][column] + d[1] * m.m[1][column] + d[2] * m.m[2][column]);
    }
}

void Normalise(float* v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero: opposing influences can cancel a normal out, and dividing by its
    // length would give NaN.
    if (length == 0.0f) return;
    for (int i = 0; i < 3; ++i) v[i] /= length;
}

}  // namespace

// An exact match on all four numbers; a newer build is refused just like an older one.
bool SkinnedModelFileRuntime::VersionsMatch(int32_t major, int32_t minor, int32_t customization,
                                            int32_t build) {
    return major == kSkinnedRuntimeVersion.major && minor == kSkinnedRuntimeVersion.minor &&
           customization == kSkinnedRuntimeVersion.customization && build == kSkinnedRuntimeVersion.build;
}

// Returns null for a null or rejected image, and the reason text is dropped. The result owns its
// data, so the caller may release the image afterwards. The handle must be given to FreeFile.
SkinnedFile* SkinnedModelFileRuntime::ReadEntireFileFromMemory(size_t size, const void* image) {
    if (image == nullptr) return nullptr;
    std::string error;
    std::optional<SkinnedModelFile> data =
        SkinnedModelFile::Read(static_cast<const uint8_t*>(image), size, error);
    if (!data) return nullptr;
    auto state = std::make_unique<FileState>();
    // The data must reach its final place before any record is built, because the records keep
    // pointers to its elements.
    state->data = std::move(*data);
    AddTextures(*state);
    AddMeshes(*state);
    AddSkeletonsModelsAnimations(*state);
    // Ownership passes to the caller only here; until this point the unique_ptr would free a
    // partly built state.
    return ToHandle<SkinnedFile>(state.release());
}

const SkinnedFileInfo* SkinnedModelFileRuntime::GetFileInfo(SkinnedFile* file) {
    if (file == nullptr) return nullptr;
    return &FromHandle<FileState>(file)->info;
}

// Drops the pixels once they have been copied elsewhere, while names, sizes and the alpha flag
// remain. Other sections are ignored.
void SkinnedModelFileRuntime::FreeFileSection(SkinnedFile* file, int32_t section) {
    if (file == nullptr || section != kSkinnedTexturePixelSection) return;
    for (SkinnedFileTexture& texture : FromHandle<FileState>(file)->data.textures) {
        // Swapping with an empty vector gives the memory back, whereas clear() would keep the
        // capacity.
        std::vector<uint8_t>().swap(texture.rgba);
    }
}

// Ends the life of the file info, all records and the mesh vertex handles at once. Instances,
// controls and poses are separate allocations and have their own free calls.
void SkinnedModelFileRuntime::FreeFile(SkinnedFile* file) { delete FromHandle<FileState>(file); }

bool SkinnedModelFileRuntime::TextureHasAlpha(const SkinnedTexture* texture) {
    return texture != nullptr && static_cast<const TextureRecord*>(texture)->hasAlpha;
}

// Copies the single image at full size, top row first, without scaling or conversion. The size
// asked for must equal the texture's size, and the target must have room for `height` rows spaced
// `stride` bytes apart.
bool SkinnedModelFileRuntime::CopyTextureImageRgba8888(const SkinnedTexture* texture, int32_t image,
                                                       int32_t mipLevel, int32_t width, int32_t height,
                                                       int32_t stride, uint8_t* pixels) {
    if (texture == nullptr || pixels == nullptr || image != 0 || mipLevel != 0) return false;
    const SkinnedFileTexture& source = *static_cast<const TextureRecord*>(texture)->source;
    if (source.rgba.empty()) return false;  // its section was freed
    if (width != texture->width || height != texture->height || stride < width * 4) return false;
    const size_t rowBytes = size_t{source.width} * 4;
    for (size_t row = 0; row < source.height; ++row) {
        // Source rows are packed and target rows may be padded. At width 3 and stride 16, row 1
        // starts at byte 16, takes 12 bytes and leaves the 4 after them untouched.
        std::memcpy(pixels + row * static_cast<size_t>(stride), source.rgba.data() + row * rowBytes,
                    rowBytes);
    }
    return true;
}

// Null can mean a null material, another texture type or a material without a texture; callers
// cannot tell these apart.
const SkinnedTexture* SkinnedModelFileRuntime::GetMaterialTextureByType(const SkinnedMaterial* material,
                                                                        int32_t textureType) {
    if (material == nullptr || textureType != kSkinnedDiffuseColourTexture) return nullptr;
    return static_cast<const MaterialRecord*>(material)->diffuse;
}

int32_t SkinnedModelFileRuntime::GetMeshIndexCount(const SkinnedMesh* mesh) {
    if (mesh == nullptr) return 0;
    return static_cast<int32_t>(static_cast<const MeshRecord*>(mesh)->source->indices.size());
}

// Writes 16-bit indices with no size check on the target, so size it from GetMeshIndexCount first.
// Any other index width leaves the target unchanged.
void SkinnedModelFileRuntime::CopyMeshIndices(const SkinnedMesh* mesh, int32_t bytesPerIndex, void* indices) {
    if (mesh == nullptr || indices == nullptr || bytesPerIndex != kSkinnedIndexBytes) return;
    const std::vector<uint16_t>& source = static_cast<const MeshRecord*>(mesh)->source->indices;
    std::memcpy(indices, source.data(), source.size() * sizeof(uint16_t));
}

int32_t SkinnedModelFileRuntime::GetMeshVertexCount(const SkinnedMesh* mesh) {
    if (mesh == nullptr) return 0;
    return static_cast<int32_t>(static_cast<const MeshRecord*>(mesh)->source->vertices.size());
}

bool SkinnedModelFileRuntime::MeshIsRigid(const SkinnedMesh* mesh) {
    return mesh != nullptr && static_cast<const MeshRecord*>(mesh)->source->kind == SkinnedMeshKind::Rigid;
}

// Gives the undeformed vertices in the model's rest space, without bone indices and weights. The
// target needs room for GetMeshVertexCount vertices.
void SkinnedModelFileRuntime::CopyMeshVerticesPNT332(const SkinnedMesh* mesh, SkinnedVertex* vertices) {
    if (mesh == nullptr || vertices == nullptr) return;
    const std::vector<SkinnedFileVertex>& source = static_cast<const MeshRecord*>(mesh)->source->vertices;
    for (size_t i = 0; i < source.size(); ++i) {
        std::memcpy(vertices[i].position, source[i].position, sizeof vertices[i].position);
        std::memcpy(vertices[i].normal, source[i].normal, sizeof vertices[i].normal);
        std::memcpy(vertices[i].uv, source[i].uv, sizeof vertices[i].uv);
    }
}

// The returned handle is a shared constant that is not freed. NewMeshDeformer compares its address
// to tell the mesh kinds apart.
const SkinnedVertexType* SkinnedModelFileRuntime::GetMeshVertexType(const SkinnedMesh* mesh) {
    if (mesh == nullptr) return nullptr;
    const bool rigid = MeshIsRigid(mesh);
    return FromHandle<SkinnedVertexType>(rigid ? &kRigidVertexType : &kWeightedVertexType);
}

// The handle is the file mesh itself, which lets DeformVertices reach the kind, bone indices and
// weights as well as the positions.
const SkinnedMeshVertices* SkinnedModelFileRuntime::GetMeshVertices(const SkinnedMesh* mesh) {
    if (mesh == nullptr) return nullptr;
    return FromHandle<SkinnedMeshVertices>(static_cast<const MeshRecord*>(mesh)->source);
}

// Starts with the clock at 0 and no controls, so sampling gives the rest pose until an animation
// is played.
SkinnedModelInstance* SkinnedModelFileRuntime::InstantiateModel(const SkinnedModel* model) {
    if (model == nullptr) return nullptr;
    auto* instance = new InstanceState;
    instance->model = static_cast<const ModelRecord*>(model);
    return ToHandle<SkinnedModelInstance>(instance);
}

// Frees the instance's remaining controls with it, so their handles must not be used or passed to
// FreeControl afterwards.
void SkinnedModelFileRuntime::FreeModelInstance(SkinnedModelInstance* instance) {
    delete FromHandle<InstanceState>(instance);
}

const SkinnedSkeleton* SkinnedModelFileRuntime::GetSourceSkeleton(SkinnedModelInstance* instance) {
    if (instance == nullptr) return nullptr;
    return FromHandle<InstanceState>(instance)->model->skeletonRecord;
}

// Tracks are matched to bones here, once, so sampling only has to index a table. The instance owns
// the control, and the returned handle is good until the control is freed, is removed as completed
// or goes with its instance.
SkinnedControl* SkinnedModelFileRuntime::PlayControlledAnimation(float startTime,
                                                                 const SkinnedAnimation* animation,
                                                                 SkinnedModelInstance* instance) {
    if (animation == nullptr || instance == nullptr) return nullptr;
    InstanceState* state = FromHandle<InstanceState>(instance);
    const SkinnedFileSkeleton& skeleton = *state->model->skeletonRecord->source;
    auto control = std::make_unique<ControlState>();
    control->instance = state;
    control->animation = static_cast<const AnimationRecord*>(animation);
    control->startTime = startTime;
    control->trackOfBone.assign(skeleton.bones.size(), nullptr);
    bool anyBone = false;
    for (const SkinnedFileTrack& track : control->animation->source->tracks) {
        const int32_t bone = FindBone(skeleton, track.boneName);
        // A track for a bone this skeleton lacks is skipped, so one animation can serve skeletons
        // that differ in some bones. If two tracks name the same bone, the later one wins.
        if (bone < 0) continue;
        control->trackOfBone[static_cast<size_t>(bone)] = &track;
        anyBone = true;
    }
    if (!anyBone) return nullptr;  // the animation moves none of this skeleton's bones
    state->controls.push_back(std::move(control));
    return ToHandle<SkinnedControl>(state->controls.back().get());
}

// An inactive control keeps its place in the list and the clock keeps counting for it. Switched on
// again, it continues at the time the clock dictates, not where it stopped.
void SkinnedModelFileRuntime::SetControlActive(SkinnedControl* control, bool active) {
    if (control != nullptr) FromHandle<ControlState>(control)->active = active;
}

// Takes effect at the next sampling. For a duration of 2 at 5 elapsed seconds, going from 1 loop
// to 0 moves the sample time from the held 2 to 1.
void SkinnedModelFileRuntime::SetControlLoopCount(SkinnedControl* control, int32_t loopCount) {
    if (control != nullptr) FromHandle<ControlState>(control)->loopCount = loopCount;
}

void SkinnedModelFileRuntime::FreeControl(SkinnedControl* control) {
    if (control == nullptr) return;
    ControlState* state = FromHandle<ControlState>(control);
    std::vector<std::unique_ptr<ControlState>>& controls = state->instance->controls;
    // Erasing the unique_ptr destroys the control, so the handle is dead from here on. Comparing
    // addresses removes just this one and keeps the play order of the rest.
    std::erase_if(controls,
                  [state](const std::unique_ptr<ControlState>& owned) { return owned.get() == state; });
}

// Sets the time outright rather than advancing it. No pose changes until SampleModelAnimations is
// called again.
void SkinnedModelFileRuntime::SetModelClock(SkinnedModelInstance* instance, float seconds) {
    if (instance != nullptr) FromHandle<InstanceState>(instance)->clock = seconds;
}

// Removes finished controls whether active or not, and their handles die with them. Bones they
// were holding at the last frame fall back to an earlier control or to the rest pose at the next
// sampling.
void SkinnedModelFileRuntime::FreeCompletedModelControls(SkinnedModelInstance* instance) {
    if (instance == nullptr) return;
    std::erase_if(FromHandle<InstanceState>(instance)->controls,
                  [](const std::unique_ptr<ControlState>& control) { return IsCompleted(*control); });
}

SkinnedLocalPose* SkinnedModelFileRuntime::NewLocalPose(int32_t boneCount) {
    auto* pose = new LocalPoseState;
    pose->bones.resize(static_cast<size_t>(std::max(boneCount, 0)));
    return ToHandle<SkinnedLocalPose>(pose);
}

void SkinnedModelFileRuntime::FreeLocalPose(SkinnedLocalPose* pose) {
    delete FromHandle<LocalPoseState>(pose);
}

// Starts from identity matrices, so a bone that has not been built yet leaves its vertices where
// they are in rest space.
SkinnedWorldPose* SkinnedModelFileRuntime::NewWorldPose(int32_t boneCount) {
    auto* pose = new WorldPoseState;
    const size_t count = static_cast<size_t>(std::max(boneCount, 0));
    pose->world.assign(count, Identity());
    pose->composite.assign(count, Identity());
    return ToHandle<SkinnedWorldPose>(pose);
}

void SkinnedModelFileRuntime::FreeWorldPose(SkinnedWorldPose* pose) {
    delete FromHandle<WorldPoseState>(pose);
}

// Writes only bones in the requested range that exist in both the pose and the skeleton; other
// entries keep their old values.
void SkinnedModelFileRuntime::SampleModelAnimations(SkinnedModelInstance* instance, int32_t firstBone,
                                                    int32_t boneCount, SkinnedLocalPose* localPose) {
    if (instance == nullptr || localPose == nullptr || firstBone < 0) return;
    const InstanceState& state = *FromHandle<InstanceState>(instance);
    const SkinnedFileSkeleton& skeleton = *state.model->skeletonRecord->source;
    std::vector<SkinnedTransform>& bones = FromHandle<LocalPoseState>(localPose)->bones;
    const int32_t end = RangeEnd(firstBone, boneCount, std::min(bones.size(), skeleton.bones.size()));
    for (int32_t bone = firstBone; bone < end; ++bone) {
        const size_t index = static_cast<size_t>(bone);
        // Starting from the rest transform gives bones without an active track a defined pose, and
        // clears what the last sampling left.
        bones[index] = skeleton.bones[index].rest;
        // Controls replace one another rather than blend: the last played active control with a
        // track for this bone sets its whole transform. If A moves the spine and arm and B, played
        // later, moves only the arm, the spine follows A and the arm follows B.
        for (const std::unique_ptr<ControlState>& control : state.controls) {
            const SkinnedFileTrack* track = control->trackOfBone[index];
            if (control->active && track != nullptr)
                bones[index] = SampleTrack(*track, AnimationTime(*control));
        }
    }
}

// Turns parent-relative transforms into matrices in ascending bone order. A range that starts
// above 0 uses parent matrices already in the pose, so the lower bones must have been built for
// the same frame first.
void SkinnedModelFileRuntime::BuildWorldPose(const SkinnedSkeleton* skeleton, int32_t firstBone,
                                             int32_t boneCount, const SkinnedLocalPose* localPose,
                                             const SkinnedMatrix4* offset, SkinnedWorldPose* worldPose) {
    if (skeleton == nullptr || localPose == nullptr || worldPose == nullptr || firstBone < 0) return;
    const SkeletonRecord& record = *static_cast<const SkeletonRecord*>(skeleton);
    const std::vector<SkinnedTransform>& local = FromHandle<LocalPoseState>(localPose)->bones;
    WorldPoseState& world = *FromHandle<WorldPoseState>(worldPose);
    const size_t size = std::min({local.size(), world.world.size(), record.source->bones.size()});
    // The offset is applied to root bones alone; the others inherit it through their parents, so
    // applying it to each bone would count it repeatedly.
    const SkinnedMatrix4 root = offset != nullptr ? *offset : Identity();
    const int32_t end = RangeEnd(firstBone, boneCount, size);
    for (int32_t bone = firstBone; bone < end; ++bone) {
        const size_t index = static_cast<size_t>(bone);
        const int32_t parent = record.source->bones[index].parent;  // always an earlier bone
        const SkinnedMatrix4& parentWorld = parent < 0 ? root : world.world[static_cast<size_t>(parent)];
        world.world[index] = Multiply(MatrixFromTransform(local[index]), parentWorld);
        // First takes a rest-space vertex into the bone's own space, then out to its posed place.
        // A bone resting at x = 2 and posed at x = 5 gets a composite shift of -2 + 5 = 3, so a
        // vertex at 2.5 lands at 5.5.
        world.composite[index] = Multiply(record.inverseRestWorld[index], world.world[index]);
    }
}

// The pointer leads into the pose and is indexed by skeleton bone. It stays valid until the pose
// is freed, and later BuildWorldPose calls change the matrices behind it.
const SkinnedMatrix4* SkinnedModelFileRuntime::GetWorldPoseComposite4x4Array(const SkinnedWorldPose* pose) {
    if (pose == nullptr) return nullptr;
    return FromHandle<WorldPoseState>(pose)->composite.data();
}

const SkinnedMatrix4* SkinnedModelFileRuntime::GetWorldPoseComposite4x4(const SkinnedWorldPose* pose,
                                                                        int32_t bone) {
    if (pose == nullptr) return nullptr;
    const std::vector<SkinnedMatrix4>& composite = FromHandle<WorldPoseState>(pose)->composite;
    if (bone < 0 || static_cast<size_t>(bone) >= composite.size()) return nullptr;
    return &composite[static_cast<size_t>(bone)];
}

SkinnedMeshBinding* SkinnedModelFileRuntime::NewMeshBinding(const SkinnedMesh* mesh,
                                                            const SkinnedSkeleton* /*fromSkeleton*/,
                                                            const SkinnedSkeleton* toSkeleton) {
    // Mesh bones are bound by name, so the skeleton the mesh was made on does
    // not matter.
    if (mesh == nullptr || toSkeleton == nullptr) return nullptr;
    const SkinnedFileSkeleton& skeleton = *static_cast<const SkeletonRecord*>(toSkeleton)->source;
    auto binding = std::make_unique<BindingState>();
    // The order of boneNames must be kept, since vertices refer to mesh bones by their position in
    // this list.
    for (const std::string& name : static_cast<const MeshRecord*>(mesh)->source->boneNames) {
        const int32_t bone = FindBone(skeleton, name);
        // One unmatched name fails the whole binding, because skipping it would shift the later
        // entries and attach vertices to the wrong bones.
        if (bone < 0) return nullptr;
        binding->toBone.push_back(bone);
    }
    return ToHandle<SkinnedMeshBinding>(binding.release());
}

void SkinnedModelFileRuntime::FreeMeshBinding(SkinnedMeshBinding* binding) {
    delete FromHandle<BindingState>(binding);
}

// This is the table to pass to DeformVertices as boneIndices; it belongs to the binding and ends
// with it.
const int32_t* SkinnedModelFileRuntime::GetMeshBindingToBoneIndices(const SkinnedMeshBinding* binding) {
    if (binding == nullptr) return nullptr;
    return FromHandle<BindingState>(binding)->toBone.data();
}

SkinnedMeshDeformer* SkinnedModelFileRuntime::NewMeshDeformer(const SkinnedVertexType* sourceType,
                                                              int32_t deformationType) {
    const auto* tag = FromHandle<VertexTypeTag>(sourceType);
    // Recognises the vertex type by address, so only the handle GetMeshVertexType returns for a
    // skinned mesh is accepted. A rigid mesh's type, or null, yields no deformer.
    if (tag != &kWeightedVertexType || deformationType != kSkinnedDeformPositionNormal) return nullptr;
    auto* deformer = new DeformerState;
    deformer->deformationType = deformationType;
    return ToHandle<SkinnedMeshDeformer>(deformer);
}

void SkinnedModelFileRuntime::FreeMeshDeformer(SkinnedMeshDeformer* deformer) {
    delete FromHandle<DeformerState>(deformer);
}

// Blends each vertex from rest space into its posed place. `boneIndices` needs an entry for each
// mesh bone, and `composites` must cover the skeleton bones those entries name. At most
// vertexCount vertices are written, fewer if the mesh has fewer, and the rest of `target` stays as
// it was.
void SkinnedModelFileRuntime::DeformVertices(const SkinnedMeshDeformer* deformer, const int32_t* boneIndices,
                                             const SkinnedMatrix4* composites, int32_t vertexCount,
                                             const SkinnedMeshVertices* source, SkinnedVertex* target) {
    if (deformer == nullptr || boneIndices == nullptr || composites == nullptr || source == nullptr ||
        target == nullptr || vertexCount <= 0) {
        return;
    }
    const SkinnedFileMesh& mesh = *FromHandle<SkinnedFileMesh>(source);
    const bool rigid = mesh.kind == SkinnedMeshKind::Rigid;
    const size_t count = std::min(static_cast<size_t>(vertexCount), mesh.vertices.size());
    for (size_t i = 0; i < count; ++i) {
        const SkinnedFileVertex& vertex = mesh.vertices[i];
        SkinnedVertex& out = target[i];
        float position[3] = {0.0f, 0.0f, 0.0f};
        float normal[3] = {0.0f, 0.0f, 0.0f};
        for (int influence = 0; influence < kSkinnedMaxInfluences; ++influence) {
            // A rigid mesh's vertices follow its one bone fully.
            const float weight = rigid ? (influence == 0 ? 1.0f : 0.0f) : vertex.weights[influence];
            if (weight == 0.0f) continue;
            // Two lookups: the vertex names a mesh bone, the binding turns it into a skeleton
            // bone, and that picks the matrix. If mesh bone 1 is bound to skeleton bone 7, a
            // vertex with bone 1 uses composites[7].
            const SkinnedMatrix4& matrix = composites[boneIndices[rigid ? 0 : vertex.bones[influence]]];
            // The weights are used as stored, without rescaling, so they should add up to 1.
            // Weights 0.75 and 0.25 on matrices that shift x by 4 and by 0 move the vertex by 3.
            TransformPoint(vertex.position, matrix, weight, position);
            TransformDirection(vertex.normal, matrix, weight, normal);
        }
        // Blending and bone scale change the length of the normal, so it is brought back to 1
        // after all influences are summed.
        Normalise(normal);
        std::memcpy(out.position, position, sizeof position);
        std::memcpy(out.normal, normal, sizeof normal);
        std::memcpy(out.uv, vertex.uv, sizeof out.uv);
    }
}

}  // namespace platform
