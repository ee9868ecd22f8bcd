/*
 * Turns a line-based text description into a SkinnedModelFile, or into an error message for the
 * first thing wrong. ParseSkinnedModelText runs a TextParser, which splits each line into words
 * and passes them to the method chosen by the first word. Those methods append to one shared
 * m_file, and lines for bones, mesh details and keys attach to the skeleton, mesh or animation
 * added last, so line order carries meaning. References to textures, materials, skeletons, meshes
 * and parent bones become indices at once, so the thing referred to must be defined further up.
 * Checks that need the whole text run after the last line.
 */
#include "platform/SkinnedModelText.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <vector>

namespace platform {

namespace {

using Words = std::vector<std::string_view>;

// The words are views into the caller's text, so they must be copied before being kept. A '#'
// starts a comment even in the middle of a word, so names can hold neither '#' nor blanks.
// Counting '\r' as a blank lets text with CRLF line ends parse the same way.
Words SplitWords(std::string_view line) {
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    Words words;
    size_t position = 0;
    while (position < line.size()) {
        const size_t start = line.find_first_not_of(" \t\r", position);
        if (start == std::string_view::npos) break;
        size_t end = line.find_first_of(" \t\r", start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        position = end;
    }
    return words;
}

// Succeeds only if the whole word is used up: "1.5" passes, "1.5x" does not. std::from_chars takes
// no leading '+' but does accept "nan" and "inf", so callers with a range to keep must test for it
// themselves.
bool ParseFloat(std::string_view word, float& out) {
    const char* end = word.data() + word.size();
    const std::from_chars_result result = std::from_chars(word.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// A minus sign, trailing characters or a value beyond 32 bits, such as 4294967296, makes this
// fail.
bool ParseUnsigned(std::string_view word, uint32_t& out) {
    const char* end = word.data() + word.size();
    const std::from_chars_result result = std::from_chars(word.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns the description into file data line by line; the first error stops it.
class TextParser {
public:
    bool Parse(std::string_view text);
    SkinnedModelFile& File() { return m_file; }
    const std::string& Error() const { return m_error; }

private:
    // Returns false in all cases, so an item method can record the error and stop with a single
    // return statement. The message carries the value m_line has at the time of the call.
    bool Fail(const std::string& message) {
        m_error = "line " + std::to_string(m_line) + ": " + message;
        return false;
    }
    bool Item(const Words& words);
    bool ExpectWords(const Words& words, size_t count);
    bool Floats(const Words& words, size_t first, float* out, size_t count);
    bool Transform(const Words& words, size_t first, SkinnedTransform& out);
    bool NewName(std::map<std::string, int32_t, std::less<>>& names, std::string_view name, size_t index,
                 const char* kind);
    bool Lookup(const std::map<std::string, int32_t, std::less<>>& names, std::string_view name,
                const char* kind, int32_t& out);
    SkinnedFileMesh* CurrentMesh();

    bool Texture(const Words& words);
    bool Material(const Words& words);
    bool Skeleton(const Words& words);
    bool Bone(const Words& words);
    bool Mesh(const Words& words);
    bool MeshBone(const Words& words);
    bool MeshMaterial(const Words& words);
    bool Group(const Words& words);
    bool Vertex(const Words& words);
    bool Triangle(const Words& words);
    bool Model(const Words& words);
    bool Animation(const Words& words);
    bool Key(const Words& words);
    bool CheckRigidMeshes();

    SkinnedModelFile m_file;
    std::string m_error;
    int m_line = 0;
    // Each of these maps leads from a name to the index of its entry in the matching m_file
    // vector. std::less<> lets a string_view be looked up without building a std::string first.
    std::map<std::string, int32_t, std::less<>> m_textures;
    std::map<std::string, int32_t, std::less<>> m_materials;
    std::map<std::string, int32_t, std::less<>> m_skeletons;
    std::map<std::string, int32_t, std::less<>> m_meshes;
    std::map<std::string, int32_t, std::less<>> m_models;
    std::map<std::string, int32_t, std::less<>> m_animations;
    // Runs parallel to m_file.skeletons, one map for each, so two skeletons may use the same bone
    // name.
    std::vector<std::map<std::string, int32_t, std::less<>>> m_bonesOfSkeleton;
    // Line number of each mesh, parallel to m_file.meshes, for errors found only after the last
    // line.
    std::vector<int> m_meshLines;
};

// The count includes the item word itself, which the message leaves out: a texture line expects 5
// words and is reported as taking 4 values.
bool TextParser::ExpectWords(const Words& words, size_t count) {
    if (words.size() == count) return true;
    return Fail("\"" + std::string(words[0]) + "\" takes " + std::to_string(count - 1) + " values, not " +
                std::to_string(words.size() - 1));
}

// Does not check that enough words exist; callers verify the word count first.
bool TextParser::Floats(const Words& words, size_t first, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!ParseFloat(words[first + i], out[i]))
            return Fail("\"" + std::string(words[first + i]) + "\" is not a number");
    }
    return true;
}

// Reads ten numbers in the order position (3), rotation (4), scale (3). With first = 3 they are
// words 3 to 12, hence the 13 words that bone and key lines need.
bool TextParser::Transform(const Words& words, size_t first, SkinnedTransform& out) {
    return Floats(words, first, out.position, 3) && Floats(words, first + 3, out.rotation, 4) &&
           Floats(words, first + 7, out.scale, 3);
}

// The index is the size of the target vector before the new entry is pushed, so this must run
// before the push_back. A name registered here stays in the map if the rest of the line turns out
// bad, which does no harm because the parse ends there.
bool TextParser::NewName(std::map<std::string, int32_t, std::less<>>& names, std::string_view name,
                         size_t index, const char* kind) {
    if (!names.emplace(std::string(name), static_cast<int32_t>(index)).second) {
        return Fail(std::string(kind) + " \"" + std::string(name) + "\" is defined twice");
    }
    return true;
}

// Leaves out untouched on failure. Only names already registered are found, so forward references
// are refused.
bool TextParser::Lookup(const std::map<std::string, int32_t, std::less<>>& names, std::string_view name,
                        const char* kind, int32_t& out) {
    const auto found = names.find(name);
    if (found == names.end()) return Fail("no " + std::string(kind) + " named \"" + std::string(name) + "\"");
    out = found->second;
    return true;
}

// Records the error itself when there is no mesh yet, so callers just return false on null. The
// pointer holds until the next mesh is added, since that may move the vector's elements.
SkinnedFileMesh* TextParser::CurrentMesh() {
    if (m_file.meshes.empty()) {
        Fail("this item belongs to a mesh: put a \"mesh\" line first");
        return nullptr;
    }
    return &m_file.meshes.back();
}

bool TextParser::Texture(const Words& words) {
    if (!ExpectWords(words, 5) || !NewName(m_textures, words[1], m_file.textures.size(), "texture"))
        return false;
    SkinnedFileTexture texture;
    texture.fileName = std::string(words[1]);
    // Both sides are bounded before they are multiplied for the byte count below.
    if (!ParseUnsigned(words[2], texture.width) || !ParseUnsigned(words[3], texture.height) ||
        texture.width == 0 || texture.height == 0 || texture.width > kSkinnedMaxTextureSide ||
        texture.height > kSkinnedMaxTextureSide) {
        return Fail("texture size must be 1.." + std::to_string(kSkinnedMaxTextureSide) + " by 1.." +
                    std::to_string(kSkinnedMaxTextureSide));
    }
    const std::string_view hex = words[4];
    // Four bytes a pixel and two hex digits a byte: a 2 x 1 texture has 8 bytes and needs 16
    // digits. Widening to size_t first keeps the product out of 32-bit arithmetic.
    const size_t byteCount = size_t{texture.width} * texture.height * 4;
    if (hex.size() != byteCount * 2) {
        return Fail("texture needs " + std::to_string(byteCount * 2) + " hex digits, not " +
                    std::to_string(hex.size()));
    }
    texture.rgba.resize(byteCount);
    for (size_t i = 0; i < byteCount; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return Fail("texture pixels hold a character that is not a hex digit");
        // The first digit is the high half: "1f" gives 1 x 16 + 15 = 31.
        texture.rgba[i] = static_cast<uint8_t>(high * 16 + low);
    }
    m_file.textures.push_back(std::move(texture));
    return true;
}

bool TextParser::Material(const Words& words) {
    if (!ExpectWords(words, 3) || !NewName(m_materials, words[1], m_file.materials.size(), "material"))
        return false;
    SkinnedFileMaterial material;
    material.name = std::string(words[1]);
    // A "-" means no texture and leaves diffuseTexture at its initial value.
    if (words[2] != "-" && !Lookup(m_textures, words[2], "texture", material.diffuseTexture)) return false;
    m_file.materials.push_back(std::move(material));
    return true;
}

bool TextParser::Skeleton(const Words& words) {
    if (!ExpectWords(words, 2) || !NewName(m_skeletons, words[1], m_file.skeletons.size(), "skeleton"))
        return false;
    m_file.skeletons.push_back({std::string(words[1]), {}});
    // Must be added together with the skeleton, because Bone uses the last element of both vectors
    // as a pair.
    m_bonesOfSkeleton.emplace_back();
    return true;
}

bool TextParser::Bone(const Words& words) {
    if (m_file.skeletons.empty())
        return Fail("\"bone\" belongs to a skeleton: put a \"skeleton\" line first");
    if (!ExpectWords(words, 13)) return false;
    SkinnedFileSkeleton& skeleton = m_file.skeletons.back();
    std::map<std::string, int32_t, std::less<>>& bones = m_bonesOfSkeleton.back();
    SkinnedFileBone bone;
    bone.name = std::string(words[1]);
    // The parent is looked up before this bone's own name is registered, so a bone cannot be its
    // own parent and a parent's index is always lower than its child's. That also rules out
    // cycles.
    if (words[2] != "-" && !Lookup(bones, words[2], "earlier bone", bone.parent)) return false;
    if (!Transform(words, 3, bone.rest)) return false;
    // Building composite matrices takes the inverse of the rest world matrix, and a scale of 0 on
    // any axis would leave it without one.
    for (float scale : bone.rest.scale) {
        if (scale == 0.0f) return Fail("a bone's scale must not be 0");
    }
    if (!NewName(bones, words[1], skeleton.bones.size(), "bone")) return false;
    skeleton.bones.push_back(std::move(bone));
    return true;
}

bool TextParser::Mesh(const Words& words) {
    if (!ExpectWords(words, 3) || !NewName(m_meshes, words[1], m_file.meshes.size(), "mesh")) return false;
    SkinnedFileMesh mesh;
    mesh.name = std::string(words[1]);
    if (words[2] == "rigid") {
        mesh.kind = SkinnedMeshKind::Rigid;
    } else if (words[2] == "skinned") {
        mesh.kind = SkinnedMeshKind::Skinned;
    } else {
        return Fail("a mesh is \"rigid\" or \"skinned\"");
    }
    m_file.meshes.push_back(std::move(mesh));
    m_meshLines.push_back(m_line);
    return true;
}

// The order of these lines fixes the bone slots that vertices refer to. Names are not compared
// with any skeleton here, as a mesh is not tied to one until a model or binding joins them.
bool TextParser::MeshBone(const Words& words) {
    SkinnedFileMesh* mesh = CurrentMesh();
    if (mesh == nullptr || !ExpectWords(words, 2)) return false;
    for (const std::string& name : mesh->boneNames) {
        if (name == words[1]) return Fail("bone \"" + name + "\" is already a bone of this mesh");
    }
    if (mesh->kind == SkinnedMeshKind::Rigid && !mesh->boneNames.empty()) {
        return Fail("a rigid mesh follows exactly one bone");
    }
    // Vertex stores a slot as a uint8_t, so 255 is the highest that fits.
    if (mesh->boneNames.size() >= 256) return Fail("a mesh has at most 256 bones");
    mesh->boneNames.emplace_back(words[1]);
    return true;
}

bool TextParser::MeshMaterial(const Words& words) {
    SkinnedFileMesh* mesh = CurrentMesh();
    int32_t material = 0;
    if (mesh == nullptr || !ExpectWords(words, 2) || !Lookup(m_materials, words[1], "material", material)) {
        return false;
    }
    mesh->materials.push_back(material);
    return true;
}

// A group stores the material's slot within the mesh, not its index in the file. If the mesh lists
// file materials 4 and 7, a group naming material 7 gets slot 1.
bool TextParser::Group(const Words& words) {
    SkinnedFileMesh* mesh = CurrentMesh();
    int32_t material = 0;
    if (mesh == nullptr || !ExpectWords(words, 4) || !Lookup(m_materials, words[1], "material", material)) {
        return false;
    }
    SkinnedFileTriangleGroup group;
    group.material = -1;
    // The loop runs on after a match, so a material listed twice resolves to its last slot.
    for (size_t slot = 0; slot < mesh->materials.size(); ++slot) {
        if (mesh->materials[slot] == material) group.material = static_cast<int32_t>(slot);
    }
    if (group.material < 0)
        return Fail("material \"" + std::string(words[1]) + "\" is not a meshmaterial of this mesh");
    // The range is not compared with the mesh's indices at this point, so a group line may stand
    // before the triangles it covers.
    if (!ParseUnsigned(words[2], group.firstIndex) || !ParseUnsigned(words[3], group.indexCount)) {
        return Fail("a group's first index and index count are whole numbers of 0 or more");
    }
    mesh->groups.push_back(group);
    return true;
}

bool TextParser::Vertex(const Words& words) {
    SkinnedFileMesh* mesh = CurrentMesh();
    if (mesh == nullptr) return false;
    const bool skinned = mesh->kind == SkinnedMeshKind::Skinned;
    // The test for fewer than 9 words keeps the unsigned subtraction from wrapping round. Thirteen
    // words give (13 - 9) / 2 = 2 influences.
    const size_t influences = words.size() < 9 ? 0 : (words.size() - 9) / 2;
    // The division above would hide a bone without a weight: 12 words also give 1 influence. The
    // odd word count is what rules that out. The upper bound keeps the writes to bones and weights
    // within kSkinnedMaxInfluences.
    const bool shapeOk =
        skinned ? words.size() >= 11 && words.size() % 2 == 1 && influences <= kSkinnedMaxInfluences
                : words.size() == 9;
    if (!shapeOk) {
        return Fail(skinned ? "a skinned vertex has 8 numbers and 1 to 4 pairs of bone and weight"
                            : "a rigid vertex has 8 numbers");
    }
    // Triangle narrows vertex indices to uint16_t, which reaches 65535, so the cap protects that
    // cast.
    if (mesh->vertices.size() >= kSkinnedMaxMeshVertices) return Fail("a mesh has at most 65536 vertices");
    SkinnedFileVertex vertex;
    if (!Floats(words, 1, vertex.position, 3) || !Floats(words, 4, vertex.normal, 3) ||
        !Floats(words, 7, vertex.uv, 2)) {
        return false;
    }
    // Bone names are matched against the meshbone lines read so far, so those must come before the
    // vertices that use them. Weights are stored as written, without scaling them to a sum here.
    for (size_t i = 0; i < influences; ++i) {
        const std::string_view bone = words[9 + 2 * i];
        size_t slot = 0;
        while (slot < mesh->boneNames.size() && mesh->boneNames[slot] != bone) ++slot;
        if (slot == mesh->boneNames.size())
            return Fail("\"" + std::string(bone) + "\" is not a meshbone of this mesh");
        vertex.bones[i] = static_cast<uint8_t>(slot);
        if (!Floats(words, 10 + 2 * i, &vertex.weights[i], 1)) return false;
    }
    mesh->vertices.push_back(vertex);
    return true;
}

bool TextParser::Triangle(const Words& words) {
    SkinnedFileMesh* mesh = CurrentMesh();
    if (mesh == nullptr || !ExpectWords(words, 4)) return false;
    // An index must point to a vertex already read for this mesh: after three vertex lines, 0 to 2
    // are accepted and 3 is refused.
    for (size_t i = 1; i < 4; ++i) {
        uint32_t index = 0;
        if (!ParseUnsigned(words[i], index) || index >= mesh->vertices.size()) {
            return Fail("\"" + std::string(words[i]) + "\" is not the index of a vertex given before");
        }
        mesh->indices.push_back(static_cast<uint16_t>(index));
    }
    return true;
}

// The words from the fourth on are meshes, in the order given. There may be none, which leaves a
// model with just its skeleton.
bool TextParser::Model(const Words& words) {
    if (words.size() < 3) return Fail("\"model\" takes a name, a skeleton and meshes");
    if (!NewName(m_models, words[1], m_file.models.size(), "model")) return false;
    SkinnedFileModel model;
    model.name = std::string(words[1]);
    if (!Lookup(m_skeletons, words[2], "skeleton", model.skeleton)) return false;
    for (size_t i = 3; i < words.size(); ++i) {
        int32_t mesh = 0;
        if (!Lookup(m_meshes, words[i], "mesh", mesh)) return false;
        model.meshes.push_back(mesh);
    }
    m_file.models.push_back(std::move(model));
    return true;
}

bool TextParser::Animation(const Words& words) {
    if (!ExpectWords(words, 3) || !NewName(m_animations, words[1], m_file.animations.size(), "animation")) {
        return false;
    }
    SkinnedFileAnimation animation;
    animation.name = std::string(words[1]);
    if (!Floats(words, 2, &animation.duration, 1)) return false;
    // Written as a negated comparison so that NaN, for which every ordered comparison is false, is
    // refused too.
    if (!(animation.duration >= 0.0f)) return Fail("an animation's duration is 0 or more seconds");
    m_file.animations.push_back(std::move(animation));
    return true;
}

// Keys are gathered into one track per bone, created by the first key that names the bone. Lines
// of different bones may therefore be interleaved, as time order is required only within a track.
// The bone name is not looked up in a skeleton.
bool TextParser::Key(const Words& words) {
    if (m_file.animations.empty())
        return Fail("\"key\" belongs to an animation: put an \"animation\" line first");
    if (!ExpectWords(words, 13)) return false;
    SkinnedFileAnimation& animation = m_file.animations.back();
    SkinnedFileKey key;
    if (!Floats(words, 2, &key.time, 1) || !Transform(words, 3, key.transform)) return false;
    if (!(key.time >= 0.0f) || key.time > animation.duration)
        return Fail("a key's time lies outside the animation");
    SkinnedFileTrack* track = nullptr;
    for (SkinnedFileTrack& candidate : animation.tracks) {
        if (candidate.boneName == words[1]) track = &candidate;
    }
    if (track == nullptr) {
        track = &animation.tracks.emplace_back();
        track->boneName = std::string(words[1]);
    }
    // Two keys of a bone may share the same time; only a step backwards is refused.
    if (!track->keys.empty() && key.time < track->keys.back().time) {
        return Fail("keys of bone \"" + track->boneName + "\" must come in time order");
    }
    track->keys.push_back(key);
    return true;
}

// Relies on Parse passing at least one word, since blank and comment-only lines never get here.
bool TextParser::Item(const Words& words) {
    const std::string_view kind = words[0];
    if (kind == "texture") return Texture(words);
    if (kind == "material") return Material(words);
    if (kind == "skeleton") return Skeleton(words);
    if (kind == "bone") return Bone(words);
    if (kind == "mesh") return Mesh(words);
    if (kind == "meshbone") return MeshBone(words);
    if (kind == "meshmaterial") return MeshMaterial(words);
    if (kind == "group") return Group(words);
    if (kind == "vertex") return Vertex(words);
    if (kind == "triangle") return Triangle(words);
    if (kind == "model") return Model(words);
    if (kind == "animation") return Animation(words);
    if (kind == "key") return Key(words);
    return Fail("unknown item \"" + std::string(kind) + "\"");
}

// A missing bone can only be noticed once all lines are read, because meshbone lines follow their
// mesh line. MeshBone already refuses a second one, so what is caught here is a rigid mesh with
// none.
bool TextParser::CheckRigidMeshes() {
    for (size_t i = 0; i < m_file.meshes.size(); ++i) {
        const SkinnedFileMesh& mesh = m_file.meshes[i];
        if (mesh.kind == SkinnedMeshKind::Rigid && mesh.boneNames.size() != 1) {
            // Points the error at the mesh's own line instead of the end of the text.
            m_line = m_meshLines[i];
            return Fail("rigid mesh \"" + mesh.name + "\" needs one \"meshbone\" line");
        }
    }
    return true;
}

bool TextParser::Parse(std::string_view text) {
    size_t position = 0;
    // With <=, text that ends in a newline yields one more, empty line, which is skipped. Without
    // a final newline, end becomes text.size() and position moves one past it, which ends the
    // loop.
    while (position <= text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        ++m_line;
        const Words words = SplitWords(text.substr(position, end - position));
        if (!words.empty() && !Item(words)) return false;
        position = end + 1;
    }
    if (!CheckRigidMeshes()) return false;
    // This message is stored without going through Fail, so no line number is put in front of it.
    // An empty string means the check passed.
    m_error = m_file.Check();
    return m_error.empty();
}

}  // namespace

// Sets error only on failure and otherwise leaves it as it was. The result holds copies of the
// names and pixels, so the text may go away afterwards.
std::optional<SkinnedModelFile> ParseSkinnedModelText(std::string_view text, std::string& error) {
    TextParser parser;
    if (!parser.Parse(text)) {
        error = parser.Error();
        return std::nullopt;
    }
    // File() returns a reference to a member, so without std::move the whole file data would be
    // copied.
    return std::move(parser.File());
}

}  // namespace platform
