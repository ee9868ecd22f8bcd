/*
 * Reads, checks and writes a binary file of textures, materials, skeletons, meshes, models and
 * animations. Read runs Parser over the bytes, which proves only that the layout fits, and then
 * Check, which proves that indexes, ranges and times make sense; the caller gets a file only when
 * both pass. Write puts out the same fields in the same order through the Write helpers. The
 * format is thus spelled out in Parser, in the writers and in the minimum sizes, and a change to
 * one needs the others changed too.
 */
#include "platform/SkinnedModelFile.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/ByteStream.h"

namespace platform {

namespace {

// Smallest number of bytes each record kind takes, so that a count can be
// checked against the bytes left before anything is reserved.
constexpr size_t kMinTextureBytes = 1 + 4 + 4;
// The zero byte that ends an empty name, and the texture index.
constexpr size_t kMinMaterialBytes = 1 + 4;
constexpr size_t kMinSkeletonBytes = 1 + 4;
// Ten floats: three for position, four for rotation and three for scale.
constexpr size_t kBoneTransformBytes = 10 * 4;
// An empty name, the parent index and the rest transform: 45 bytes.
constexpr size_t kMinBoneBytes = 1 + 4 + kBoneTransformBytes;
constexpr size_t kMinMeshBytes = 1 + 1 + 6 * 4;
constexpr size_t kGroupBytes = 3 * 4;
constexpr size_t kRigidVertexBytes = 8 * 4;
// 52 bytes, against 32 for a rigid vertex. This has to equal what Vertices reads, because the bone
// bytes there are read without a failure test of their own.
constexpr size_t kSkinnedVertexBytes = kRigidVertexBytes + 4 + 4 * 4;
constexpr size_t kMinModelBytes = 1 + 4 + 4;
constexpr size_t kMinAnimationBytes = 1 + 4 + 4;
constexpr size_t kMinTrackBytes = 1 + 4;
// A key has a fixed size: its time and one transform, 44 bytes.
constexpr size_t kKeyBytes = 4 + kBoneTransformBytes;

// Reads the file field by field; the first failure stops it with a message.
class Parser {
public:
    Parser(const uint8_t* bytes, size_t size) : m_reader(bytes, size) {}

    bool Parse(SkinnedModelFile& file);
    const std::string& Error() const { return m_error; }

private:
    // Keeps the first message, which is the most exact one. When a texture's name is cut off, Text
    // reports it and the broader message from Texture is dropped. The result is false in every
    // case, so callers can return it directly.
    bool Fail(const std::string& message) {
        if (m_error.empty()) m_error = message;
        return false;
    }
    bool Text(std::string& out);
    bool Int(int32_t& out);
    bool Count(size_t minBytesEach, size_t& out);
    bool Float(float& out);
    bool Floats(float* out, int count);
    bool Transform(SkinnedTransform& out);

    bool Texture(SkinnedFileTexture& texture);
    bool Skeleton(SkinnedFileSkeleton& skeleton);
    bool Mesh(SkinnedFileMesh& mesh);
    bool Vertices(SkinnedFileMesh& mesh);
    bool Model(SkinnedFileModel& model);
    bool Animation(SkinnedFileAnimation& animation);

    ByteReader m_reader;
    std::string m_error;
};

bool Parser::Text(std::string& out) {
    const std::optional<std::string_view> text = m_reader.Text();
    if (!text) return Fail("the file ends inside a name");
    out.assign(*text);
    return true;
}

bool Parser::Int(int32_t& out) {
    const std::optional<int32_t> value = m_reader.I32();
    if (!value) return Fail("the file ends early");
    out = *value;
    return true;
}

// Dividing the bytes left, instead of multiplying the count, cannot overflow. With 100 bytes left
// and 45 for each bone, at most 2 bones are accepted. Callers resize by the result, so this test
// also keeps a damaged count from asking for huge amounts of memory. minBytesEach must not be 0.
bool Parser::Count(size_t minBytesEach, size_t& out) {
    const std::optional<uint32_t> count = m_reader.U32();
    if (!count) return Fail("the file ends early");
    if (*count > m_reader.Remaining() / minBytesEach) return Fail("a count is larger than the data left");
    out = *count;
    return true;
}

// Takes any bit pattern, NaN included; Check later tests the durations and key times.
bool Parser::Float(float& out) {
    const std::optional<float> value = m_reader.F32();
    if (!value) return Fail("the file ends early");
    out = *value;
    return true;
}

bool Parser::Floats(float* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (!Float(out[i])) return false;
    }
    return true;
}

// The order must be that of WriteTransform.
bool Parser::Transform(SkinnedTransform& out) {
    return Floats(out.position, 3) && Floats(out.rotation, 4) && Floats(out.scale, 3);
}

bool Parser::Texture(SkinnedFileTexture& texture) {
    // Each read happens only if the one before it worked, so the single test of height below
    // covers the name and the width too.
    const std::optional<uint32_t> width = Text(texture.fileName) ? m_reader.U32() : std::nullopt;
    const std::optional<uint32_t> height = width ? m_reader.U32() : std::nullopt;
    if (!height) return Fail("the file ends inside a texture");
    // Tested before the pixel length is worked out, so a damaged size cannot ask for an absurd
    // number of bytes.
    if (*width == 0 || *height == 0 || *width > kSkinnedMaxTextureSide || *height > kSkinnedMaxTextureSide) {
        return Fail("texture \"" + texture.fileName + "\" has a bad size");
    }
    texture.width = *width;
    texture.height = *height;
    // Widened to size_t before multiplying, so the product is not cut to 32 bits where size_t is
    // larger. A 64 by 32 texture takes 8192 bytes.
    const size_t length = size_t{*width} * *height * 4;
    const uint8_t* pixels = m_reader.Bytes(length);
    if (pixels == nullptr)
        return Fail("the file ends inside the pixels of texture \"" + texture.fileName + "\"");
    texture.rgba.assign(pixels, pixels + length);
    return true;
}

bool Parser::Skeleton(SkinnedFileSkeleton& skeleton) {
    size_t boneCount = 0;
    if (!Text(skeleton.name) || !Count(kMinBoneBytes, boneCount)) return false;
    skeleton.bones.resize(boneCount);
    for (SkinnedFileBone& bone : skeleton.bones) {
        // The parent is taken as it stands; CheckSkeleton decides later whether it is valid.
        if (!Text(bone.name) || !Int(bone.parent) || !Transform(bone.rest)) return false;
    }
    return true;
}

// mesh.kind must be set already, as it decides the size of a vertex. Vertices of a rigid mesh keep
// the default bones and weights, since the file holds none for them.
bool Parser::Vertices(SkinnedFileMesh& mesh) {
    const bool skinned = mesh.kind == SkinnedMeshKind::Skinned;
    size_t count = 0;
    if (!Count(skinned ? kSkinnedVertexBytes : kRigidVertexBytes, count)) return false;
    if (count > kSkinnedMaxMeshVertices) return Fail("mesh \"" + mesh.name + "\" has too many vertices");
    mesh.vertices.resize(count);
    for (SkinnedFileVertex& vertex : mesh.vertices) {
        if (!Floats(vertex.position, 3) || !Floats(vertex.normal, 3) || !Floats(vertex.uv, 2)) return false;
        if (!skinned) continue;
        for (uint8_t& bone : vertex.bones) bone = m_reader.U8().value_or(0);  // covered by the count check
        if (!Floats(vertex.weights, kSkinnedMaxInfluences)) return false;
    }
    return true;
}

bool Parser::Mesh(SkinnedFileMesh& mesh) {
    const std::optional<uint8_t> kind = Text(mesh.name) ? m_reader.U8() : std::nullopt;
    if (!kind) return Fail("the file ends inside a mesh");
    // Tested on the raw byte, before the cast could make a kind that no enumerator names. It
    // relies on Skinned being the highest value.
    if (*kind > static_cast<uint8_t>(SkinnedMeshKind::Skinned))
        return Fail("mesh \"" + mesh.name + "\" has an unknown kind");
    mesh.kind = static_cast<SkinnedMeshKind>(*kind);

    size_t count = 0;
    // A name takes at least its ending zero byte, hence 1.
    if (!Count(1, count)) return false;
    mesh.boneNames.resize(count);
    for (std::string& name : mesh.boneNames) {
        if (!Text(name)) return false;
    }
    if (!Count(4, count)) return false;
    mesh.materials.resize(count);
    for (int32_t& material : mesh.materials) {
        if (!Int(material)) return false;
    }
    if (!Count(kGroupBytes, count)) return false;
    mesh.groups.resize(count);
    for (SkinnedFileTriangleGroup& group : mesh.groups) {
        group.material = m_reader.I32().value_or(-1);  // covered by the count check
        group.firstIndex = m_reader.U32().value_or(0);
        group.indexCount = m_reader.U32().value_or(0);
    }
    if (!Count(2, count)) return false;
    mesh.indices.resize(count);
    for (uint16_t& index : mesh.indices) index = m_reader.U16().value_or(0);  // covered by the count check
    // The vertices come last in a mesh, so indexes are read before the vertex count is known;
    // CheckMesh compares the two.
    return Vertices(mesh);
}

bool Parser::Model(SkinnedFileModel& model) {
    size_t count = 0;
    if (!Text(model.name) || !Int(model.skeleton) || !Count(4, count)) return false;
    model.meshes.resize(count);
    for (int32_t& mesh : model.meshes) {
        if (!Int(mesh)) return false;
    }
    return true;
}

// The counts are nested, and each key count is checked against the bytes left at that point. A
// track without keys passes here and is refused by CheckAnimation.
bool Parser::Animation(SkinnedFileAnimation& animation) {
    size_t trackCount = 0;
    if (!Text(animation.name) || !Float(animation.duration) || !Count(kMinTrackBytes, trackCount))
        return false;
    animation.tracks.resize(trackCount);
    for (SkinnedFileTrack& track : animation.tracks) {
        size_t keyCount = 0;
        if (!Text(track.boneName) || !Count(kKeyBytes, keyCount)) return false;
        track.keys.resize(keyCount);
        for (SkinnedFileKey& key : track.keys) {
            if (!Float(key.time) || !Transform(key.transform)) return false;
        }
    }
    return true;
}

// On failure the file is left partly filled, and Read throws it away. The sections must be read in
// the order Write puts them out, as nothing in the data marks where one starts.
bool Parser::Parse(SkinnedModelFile& file) {
    if (!m_reader.Matches(kSkinnedModelFileMagic, sizeof kSkinnedModelFileMagic)) {
        return Fail("not a skinned-model file");
    }
    const std::optional<uint32_t> version = m_reader.U32();
    if (!version) return Fail("the file ends early");
    // Only the exact version is accepted, so a changed layout needs a new number to keep files of
    // the old one from being misread.
    if (*version != kSkinnedModelFileVersion)
        return Fail("unsupported file version " + std::to_string(*version));

    size_t count = 0;
    if (!Count(kMinTextureBytes, count)) return false;
    file.textures.resize(count);
    for (SkinnedFileTexture& texture : file.textures) {
        if (!Texture(texture)) return false;
    }
    if (!Count(kMinMaterialBytes, count)) return false;
    file.materials.resize(count);
    for (SkinnedFileMaterial& material : file.materials) {
        if (!Text(material.name) || !Int(material.diffuseTexture)) return false;
    }
    if (!Count(kMinSkeletonBytes, count)) return false;
    file.skeletons.resize(count);
    for (SkinnedFileSkeleton& skeleton : file.skeletons) {
        if (!Skeleton(skeleton)) return false;
    }
    if (!Count(kMinMeshBytes, count)) return false;
    file.meshes.resize(count);
    for (SkinnedFileMesh& mesh : file.meshes) {
        if (!Mesh(mesh)) return false;
    }
    if (!Count(kMinModelBytes, count)) return false;
    file.models.resize(count);
    for (SkinnedFileModel& model : file.models) {
        if (!Model(model)) return false;
    }
    if (!Count(kMinAnimationBytes, count)) return false;
    file.animations.resize(count);
    for (SkinnedFileAnimation& animation : file.animations) {
        if (!Animation(animation)) return false;
    }
    // Bytes left over mean that the layout was not understood, so the file is refused even though
    // every section was read.
    if (!m_reader.AtEnd()) return Fail("unexpected data after the animations");
    return true;
}

// For a size of 3 the indexes 0 to 2 pass, while -1 and 3 do not; for a size of 0 nothing passes.
bool IndexIn(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

std::string CheckSkeleton(const SkinnedFileSkeleton& skeleton) {
    for (size_t i = 0; i < skeleton.bones.size(); ++i) {
        const SkinnedFileBone& bone = skeleton.bones[i];
        // The limit is the bone's own position, not the number of bones: bone 2 may have parent 0,
        // 1 or -1 for none. This rules out loops, and one pass from front to back meets each
        // parent before its children. Bone 0 is therefore a root.
        if (bone.parent != -1 && !IndexIn(bone.parent, i)) {
            return "bone \"" + bone.name + "\" of skeleton \"" + skeleton.name +
                   "\" has a parent that is not an earlier bone";
        }
        for (float scale : bone.rest.scale) {
            // A transform with a scale of 0 on an axis flattens it and has no inverse.
            if (scale == 0.0f) return "bone \"" + bone.name + "\" has a scale of 0";
        }
    }
    return {};
}

std::string CheckMesh(const SkinnedFileMesh& mesh, size_t materialCount) {
    const std::string where = "mesh \"" + mesh.name + "\": ";
    if (mesh.kind == SkinnedMeshKind::Rigid && mesh.boneNames.size() != 1) {
        return where + "a rigid mesh follows exactly one bone";
    }
    if (mesh.vertices.size() > kSkinnedMaxMeshVertices) return where + "too many vertices";
    for (int32_t material : mesh.materials) {
        if (!IndexIn(material, materialCount)) return where + "material index out of range";
    }
    for (const SkinnedFileTriangleGroup& group : mesh.groups) {
        if (!IndexIn(group.material, mesh.materials.size()))
            return where + "triangle group material out of range";
        // Compared by subtraction because firstIndex + indexCount could wrap in 32 bits. The first
        // test keeps the subtraction from going below zero. With 30 indexes, a group from 27 may
        // hold 3 but not 4.
        if (group.firstIndex > mesh.indices.size() ||
            group.indexCount > mesh.indices.size() - group.firstIndex) {
            return where + "triangle group runs past the index list";
        }
    }
    // Every index is tested, including those that no group uses.
    for (uint16_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) return where + "vertex index out of range";
    }
    // Rigid vertices carry no bone numbers from the file, so there is nothing more to test.
    if (mesh.kind == SkinnedMeshKind::Rigid) return {};
    for (const SkinnedFileVertex& vertex : mesh.vertices) {
        // The weights are not looked at, so a slot with weight 0 needs a valid bone number too. A
        // skinned mesh with vertices must therefore name at least one bone.
        for (uint8_t bone : vertex.bones) {
            if (bone >= mesh.boneNames.size()) return where + "vertex bone index out of range";
        }
    }
    return {};
}

std::string CheckAnimation(const SkinnedFileAnimation& animation) {
    const std::string where = "animation \"" + animation.name + "\": ";
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well; isfinite then catches infinity.
    if (!(animation.duration >= 0.0f) || !std::isfinite(animation.duration)) return where + "bad duration";
    for (const SkinnedFileTrack& track : animation.tracks) {
        if (track.keys.empty()) return where + "track of bone \"" + track.boneName + "\" has no keys";
        float previous = 0.0f;
        for (const SkinnedFileKey& key : track.keys) {
            // Starting from 0 refuses negative times, and the negation refuses NaN. Equal times
            // are allowed: with a duration of 1, the keys 0, 0.5, 0.5, 1 pass, but 0, 0.5, 0.4 do
            // not.
            if (!(key.time >= previous) || key.time > animation.duration) {
                return where + "keys of bone \"" + track.boneName +
                       "\" are not in time order inside the duration";
            }
            previous = key.time;
        }
    }
    return {};
}

// The zero byte marks the end, so a name cannot contain one itself. Even an empty name takes this
// one byte, which the minimum sizes count on.
void WriteText(ByteWriter& writer, const std::string& text) {
    for (char c : text) writer.U8(static_cast<uint8_t>(c));
    writer.U8(0);
}

void WriteFloat(ByteWriter& writer, float value) {
    uint32_t bits = 0;
    // Copies the bits unchanged, so a value read back is exactly the one written.
    std::memcpy(&bits, &value, sizeof bits);
    writer.U32(bits);
}

void WriteFloats(ByteWriter& writer, const float* values, int count) {
    for (int i = 0; i < count; ++i) WriteFloat(writer, values[i]);
}

void WriteInt(ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }

// A count takes 4 bytes in the file whatever the width of size_t.
void WriteCount(ByteWriter& writer, size_t count) { writer.U32(static_cast<uint32_t>(count)); }

void WriteTransform(ByteWriter& writer, const SkinnedTransform& transform) {
    WriteFloats(writer, transform.position, 3);
    WriteFloats(writer, transform.rotation, 4);
    WriteFloats(writer, transform.scale, 3);
}

// Mirrors Parser::Mesh and Parser::Vertices field by field.
void WriteMesh(ByteWriter& writer, const SkinnedFileMesh& mesh) {
    WriteText(writer, mesh.name);
    writer.U8(static_cast<uint8_t>(mesh.kind));
    WriteCount(writer, mesh.boneNames.size());
    for (const std::string& name : mesh.boneNames) WriteText(writer, name);
    WriteCount(writer, mesh.materials.size());
    for (int32_t material : mesh.materials) WriteInt(writer, material);
    WriteCount(writer, mesh.groups.size());
    for (const SkinnedFileTriangleGroup& group : mesh.groups) {
        WriteInt(writer, group.material);
        writer.U32(group.firstIndex);
        writer.U32(group.indexCount);
    }
    WriteCount(writer, mesh.indices.size());
    for (uint16_t index : mesh.indices) writer.U16(index);
    WriteCount(writer, mesh.vertices.size());
    for (const SkinnedFileVertex& vertex : mesh.vertices) {
        WriteFloats(writer, vertex.position, 3);
        WriteFloats(writer, vertex.normal, 3);
        WriteFloats(writer, vertex.uv, 2);
        // A rigid vertex ends after its uv, which makes the 32 bytes that Vertices expects for
        // that kind.
        if (mesh.kind != SkinnedMeshKind::Skinned) continue;
        for (uint8_t bone : vertex.bones) writer.U8(bone);
        WriteFloats(writer, vertex.weights, kSkinnedMaxInfluences);
    }
}

void WriteAnimation(ByteWriter& writer, const SkinnedFileAnimation& animation) {
    WriteText(writer, animation.name);
    WriteFloat(writer, animation.duration);
    WriteCount(writer, animation.tracks.size());
    for (const SkinnedFileTrack& track : animation.tracks) {
        WriteText(writer, track.boneName);
        WriteCount(writer, track.keys.size());
        for (const SkinnedFileKey& key : track.keys) {
            WriteFloat(writer, key.time);
            WriteTransform(writer, key.transform);
        }
    }
}

}  // namespace

// Gives nothing and sets error to the first problem found; on success error is emptied, so text
// from an earlier call does not linger.
std::optional<SkinnedModelFile> SkinnedModelFile::Read(const uint8_t* bytes, size_t size,
                                                       std::string& error) {
    SkinnedModelFile file;
    Parser parser(bytes, size);
    if (!parser.Parse(file)) {
        error = parser.Error();
        return std::nullopt;
    }
    error = file.Check();
    if (!error.empty()) return std::nullopt;
    return file;
}

// Returns the first problem, or an empty string when there is none. It repeats the size limits
// that Parser tests, so they hold for a file put together in memory as well. The tables are
// checked before the models that point into them.
std::string SkinnedModelFile::Check() const {
    for (const SkinnedFileTexture& texture : textures) {
        if (texture.width == 0 || texture.height == 0 || texture.width > kSkinnedMaxTextureSide ||
            texture.height > kSkinnedMaxTextureSide ||
            texture.rgba.size() != size_t{texture.width} * texture.height * 4) {
            return "texture \"" + texture.fileName + "\" has a bad size";
        }
    }
    for (const SkinnedFileMaterial& material : materials) {
        // -1 stands for no texture; other negative numbers are refused.
        if (material.diffuseTexture != -1 && !IndexIn(material.diffuseTexture, textures.size())) {
            return "material \"" + material.name + "\" names a texture that does not exist";
        }
    }
    for (const SkinnedFileSkeleton& skeleton : skeletons) {
        std::string error = CheckSkeleton(skeleton);
        if (!error.empty()) return error;
    }
    for (const SkinnedFileMesh& mesh : meshes) {
        std::string error = CheckMesh(mesh, materials.size());
        if (!error.empty()) return error;
    }
    for (const SkinnedFileModel& model : models) {
        // Unlike a material's texture, the skeleton is not optional: -1 is refused, so a file with
        // models needs at least one skeleton. An empty mesh list is accepted.
        if (!IndexIn(model.skeleton, skeletons.size()))
            return "model \"" + model.name + "\" has a bad skeleton index";
        for (int32_t mesh : model.meshes) {
            if (!IndexIn(mesh, meshes.size())) return "model \"" + model.name + "\" has a bad mesh index";
        }
    }
    for (const SkinnedFileAnimation& animation : animations) {
        std::string error = CheckAnimation(animation);
        if (!error.empty()) return error;
    }
    return {};
}

// Does not call Check, so run that first on a file built in memory: Read refuses data that breaks
// its rules.
std::vector<uint8_t> SkinnedModelFile::Write() const {
    ByteWriter writer;
    for (char c : kSkinnedModelFileMagic) writer.U8(static_cast<uint8_t>(c));
    writer.U32(kSkinnedModelFileVersion);
    WriteCount(writer, textures.size());
    for (const SkinnedFileTexture& texture : textures) {
        WriteText(writer, texture.fileName);
        writer.U32(texture.width);
        writer.U32(texture.height);
        // No length is written, because the reader works it out from width and height. The pixel
        // data must have exactly that size, which Check tests, or all later fields would be read
        // from the wrong place.
        writer.Append(texture.rgba);
    }
    WriteCount(writer, materials.size());
    for (const SkinnedFileMaterial& material : materials) {
        WriteText(writer, material.name);
        WriteInt(writer, material.diffuseTexture);
    }
    WriteCount(writer, skeletons.size());
    for (const SkinnedFileSkeleton& skeleton : skeletons) {
        WriteText(writer, skeleton.name);
        WriteCount(writer, skeleton.bones.size());
        for (const SkinnedFileBone& bone : skeleton.bones) {
            WriteText(writer, bone.name);
            WriteInt(writer, bone.parent);
            WriteTransform(writer, bone.rest);
        }
    }
    WriteCount(writer, meshes.size());
    // Models and animations follow the meshes; an empty section still writes its count of 0, which
    // Parse expects.
    for (const SkinnedFileMesh& mesh : meshes) WriteMesh(writer, mesh);
    WriteCount(writer, models.size());
    for (const SkinnedFileModel& model : models) {
        WriteText(writer, model.name);
        WriteInt(writer, model.skeleton);
        WriteCount(writer, model.meshes.size());
        for (int32_t mesh : model.meshes) WriteInt(writer, mesh);
    }
    WriteCount(writer, animations.size());
    for (const SkinnedFileAnimation& animation : animations) WriteAnimation(writer, animation);
    return std::move(writer.Bytes());
}

}  // namespace platform
