/*
 * Parses second-format model files, whose minors 1 to 3 differ in their face records, in where
 * texture names are stored and in texture animation. Load checks magic and version and picks a
 * LoadMinor function, a chain of readers whose order is the file layout because they share one
 * moving cursor. V2ReadCount first proves that the counted records can fit, and ReadMesh relies on
 * that when it dereferences its reads untested. Failure travels back as false and Load reports it.
 * What was read stays in the model and Load clears no list, so another load needs a Reset first.
 */
#include "resource/C3dModelResV2.h"

#include <algorithm>
#include <cstring>

#include "3dlib/CTextureCache.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "resource/CFile.h"

namespace {

constexpr const char* kV2NotAModelText = "모델파일이 아닙니다. 형식을 다시한번 확인해주세요.";
constexpr const char* kModelV2UnsupportedText = "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다";
constexpr const char* kV2DamagedFileText = "C3dModelRes::Damaged File : ";

constexpr size_t kModelV2MagicLength = 4;
constexpr size_t kStringLengthSize = 4;
constexpr size_t kModelV2VertexSize = 12;
constexpr size_t kModelV2TexVertexSize = 12;
constexpr size_t kFixedFaceSize = 24;
// Six 16-bit indices (12), the texture slot (2), padding (2) and the two-sided flag (4).
constexpr size_t kFaceHeadSize = 20;
constexpr size_t kFaceLengthSize = 4;
constexpr size_t kSmoothingGroupSize = 4;
// Size, position and rotation (36), eight corners (96), two matrices of 48 bytes each (96) and the
// flag (4).
constexpr size_t kVolumeBoxSize = 232;
// The smallest texture-animation entry: a slot number and a channel count.
constexpr size_t kTexAnimEntryMinSize = 8;
constexpr int kNodeMatrixFloats = 12;

// A count of elements of at least `elementSize` bytes each; nothing when it
// is missing, negative or larger than the data left could hold.
std::optional<size_t> V2ReadCount(platform::ByteReader& reader, size_t elementSize) {
    const std::optional<int32_t> count = reader.I32();
    if (!count || *count < 0) return std::nullopt;
    const auto value = static_cast<size_t>(*count);
    // Dividing avoids a product that could overflow; elementSize must therefore not be 0. With 100
    // bytes left and 24-byte elements the limit is 4, so a count of 5 is refused.
    if (value > reader.Remaining() / elementSize) return std::nullopt;
    return value;
}

// The text of `length` bytes up to its first NUL.
std::optional<std::string> ReadText(platform::ByteReader& reader, size_t length) {
    const uint8_t* bytes = reader.Bytes(length);
    if (bytes == nullptr) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(bytes);
    // The cursor has moved past all `length` bytes even when the text ends sooner, so the next
    // read starts at the right place.
    return std::string(text, strnlen(text, length));
}

// An int32 length and that many bytes, kept up to the first NUL.
std::optional<std::string> ReadString(platform::ByteReader& reader) {
    // The length is checked like a count of one-byte elements, which also turns down a negative
    // one.
    const std::optional<size_t> length = V2ReadCount(reader, 1);
    if (!length) return std::nullopt;
    return ReadText(reader, *length);
}

std::optional<C3dVector> ReadVector(platform::ByteReader& reader) {
    const std::optional<float> x = reader.F32();
    const std::optional<float> y = reader.F32();
    const std::optional<float> z = reader.F32();
    // Testing z is enough: the three reads are equally long and follow one another, so z can only
    // be there when x and y were.
    if (!z) return std::nullopt;
    return C3dVector(*x, *y, *z);
}

bool ReadMatrix(platform::ByteReader& reader, C3dMatrix& matrix) {
    // Twelve floats, row by row with three to a row, 48 bytes in all.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const std::optional<float> value = reader.F32();
            if (!value) return false;
            matrix.m[row][column] = *value;
        }
    }
    return true;
}

// The 20-byte head every face form starts with: indices, texture slot,
// padding and the two-sided flag.
bool ReadFaceHead(platform::ByteReader& reader, C3dFace& face) {
    for (uint16_t& index : face.vertex) {
        const std::optional<uint16_t> value = reader.U16();
        if (!value) return false;
        index = *value;
    }
    for (uint16_t& index : face.texVertex) {
        const std::optional<uint16_t> value = reader.U16();
        if (!value) return false;
        index = *value;
    }
    const std::optional<uint16_t> slot = reader.U16();
    if (!slot || !reader.Skip(2)) return false;
    const std::optional<int32_t> twoSided = reader.I32();
    if (!twoSided) return false;
    face.textureSlot = *slot;
    face.twoSided = *twoSided;
    return true;
}

// The 24-byte face of minor 1: the head and one smoothing group.
bool ReadFixedFace(platform::ByteReader& reader, C3dFace& face) {
    if (!ReadFaceHead(reader, face)) return false;
    const std::optional<int32_t> group = reader.I32();
    if (!group) return false;
    face.smoothingGroups.push_back(*group);
    return true;
}

// The face of minors 2 and 3: a length of at least 20, the head and
// (length - 20) / 4 smoothing groups; bytes left over after the last whole
// group are skipped.
bool ReadSizedFace(platform::ByteReader& reader, C3dFace& face) {
    const std::optional<int32_t> length = reader.I32();
    // The length counts the head but not its own four bytes; below 20 the subtraction further down
    // would wrap round.
    if (!length || *length < static_cast<int32_t>(kFaceHeadSize)) return false;
    const auto size = static_cast<size_t>(*length);
    // The whole record must be present before its parts are read, which is what allows the group
    // loop to dereference its reads untested.
    if (size > reader.Remaining() || !ReadFaceHead(reader, face)) return false;
    // A length of 30 leaves 10 bytes after the head: two groups are read and the last 2 bytes are
    // skipped.
    const size_t groupBytes = size - kFaceHeadSize;
    for (size_t i = 0; i < groupBytes / kSmoothingGroupSize; ++i)
        face.smoothingGroups.push_back(*reader.I32());
    return reader.Skip(groupBytes % kSmoothingGroupSize);
}

// True when every index of the face names an existing vertex, texture
// vertex and node texture slot.
bool FaceFits(const C3dFace& face, const C3dMesh& mesh, size_t textureSlots) {
    // Needs the mesh's vertices and texture vertices to be complete. A node without texture slots
    // rejects every face, since no slot number is below 0.
    for (uint16_t index : face.vertex) {
        if (index >= mesh.m_vertices.size()) return false;
    }
    for (uint16_t index : face.texVertex) {
        if (index >= mesh.m_texVertices.size()) return false;
    }
    return face.textureSlot < textureSlots;
}

bool ReadVolumeBox(platform::ByteReader& reader, C3dVolumeBox& box) {
    const std::optional<C3dVector> size = ReadVector(reader);
    // Each vector is read only if the one before it was found, so a present rotation proves all
    // three.
    const std::optional<C3dVector> position = size ? ReadVector(reader) : std::nullopt;
    const std::optional<C3dVector> rotation = position ? ReadVector(reader) : std::nullopt;
    if (!rotation) return false;
    box.size = *size;
    box.position = *position;
    box.rotation = *rotation;
    // Corners and matrices are taken from the file as stored; nothing here derives them from size,
    // position and rotation.
    for (C3dVector& corner : box.corners) {
        const std::optional<C3dVector> point = ReadVector(reader);
        if (!point) return false;
        corner = *point;
    }
    if (!ReadMatrix(reader, box.matrix) || !ReadMatrix(reader, box.secondMatrix)) return false;
    const std::optional<int32_t> flag = reader.I32();
    if (!flag) return false;
    box.flag = *flag;
    return true;
}

// The model-wide texture names of minors 1 and 2.
bool ReadTextureNames(platform::ByteReader& reader, std::vector<std::string>& names) {
    // Each name takes at least its 4-byte length, which gives the lower bound for the check.
    const std::optional<size_t> count = V2ReadCount(reader, kStringLengthSize);
    if (!count) return false;
    for (size_t i = 0; i < *count; ++i) {
        std::optional<std::string> name = ReadString(reader);
        if (!name) return false;
        names.push_back(std::move(*name));
    }
    return true;
}

}  // namespace

std::unique_ptr<CRes> C3dModelResV2::Clone() { return std::make_unique<C3dModelResV2>(); }

bool C3dModelResV2::Load(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return false;
    const uint32_t size = file.GetSize();
    const uint8_t* image = file.Advance(size);
    // Without an image the reader gets length 0, the magic cannot be read and the file is refused
    // as not being a model.
    platform::ByteReader reader(image, image != nullptr ? size : 0);

    const uint8_t* magic = reader.Bytes(kModelV2MagicLength);
    if (magic == nullptr || std::memcmp(magic, "VRSM", kModelV2MagicLength) != 0) {
        ErrorMsg(kV2NotAModelText, platform::MB_OK);
        return false;
    }
    const std::optional<uint8_t> major = reader.U8();
    const std::optional<uint8_t> minor = reader.U8();
    // The major byte comes first, so testing the minor covers both.
    if (!minor) {
        ErrorMsg(kV2DamagedFileText + name, platform::MB_OK);
        return false;
    }
    // Kept even when the version check below rejects the file.
    m_majorVersion = *major;
    // The world builds a second-format instance only for major 2; any other
    // major would have it walk these nodes as first-format ones.
    if (*major != kMajorVersion || *minor < kOldestMinorVersion || *minor > kNewestMinorVersion) {
        ErrorMsg(kModelV2UnsupportedText, platform::MB_OK);
        return false;
    }

    // Starts as false, so a minor that passes the range check but has no branch here is reported
    // as damaged. A new minor needs both the wider range and its own loader.
    bool read = false;
    if (*minor == 1) read = LoadMinor1(reader);
    if (*minor == 2) read = LoadMinor2(reader);
    if (*minor == 3) read = LoadMinor3(reader);
    if (!read) {
        ErrorMsg(kV2DamagedFileText + name, platform::MB_OK);
        return false;
    }
    m_fileName = name;
    return true;
}

bool C3dModelResV2::LoadMinor1(platform::ByteReader& reader) {
    std::vector<std::string> textureNames;
    // The && chain stops at the first reader that fails, so none goes on from a cursor in the
    // wrong place. The texture names are needed only while the nodes are read and are dropped
    // afterwards.
    return ReadHeader(reader) && ReadTextureNames(reader, textureNames) && ReadRootNames(reader) &&
           ReadNodes(reader, 1, textureNames) && ReadVolumeBoxes(reader);
}

bool C3dModelResV2::LoadMinor2(platform::ByteReader& reader) {
    std::vector<std::string> textureNames;
    // The sections are those of minor 1; the number passed to ReadNodes is what selects the faces
    // with a length and a list of groups.
    return ReadHeader(reader) && ReadTextureNames(reader, textureNames) && ReadRootNames(reader) &&
           ReadNodes(reader, 2, textureNames) && ReadVolumeBoxes(reader);
}

// Minor 3 has no model-wide texture list: its nodes name their textures.
bool C3dModelResV2::LoadMinor3(platform::ByteReader& reader) {
    // The empty list is never indexed, because ReadNodeTextures reads names directly for minor 3.
    return ReadHeader(reader) && ReadRootNames(reader) && ReadNodes(reader, 3, {}) && ReadVolumeBoxes(reader);
}

bool C3dModelResV2::ReadHeader(platform::ByteReader& reader) {
    const std::optional<int32_t> animLength = reader.I32();
    const std::optional<int32_t> shadeType = reader.I32();
    const std::optional<uint8_t> alpha = reader.U8();
    const std::optional<float> framesPerSecond = reader.F32();
    // The last field stands for all four: if four bytes were left for it, the earlier fields, none
    // of them longer, were there too. Nothing is stored from a header cut short.
    if (!framesPerSecond) return false;
    m_animLength = *animLength;
    m_shadeType = *shadeType;
    m_alpha = *alpha;
    m_framesPerSecond = *framesPerSecond;
    return true;
}

bool C3dModelResV2::ReadRootNames(platform::ByteReader& reader) {
    const std::optional<size_t> count = V2ReadCount(reader, kStringLengthSize);
    if (!count) return false;
    for (size_t i = 0; i < *count; ++i) {
        std::optional<std::string> name = ReadString(reader);
        if (!name) return false;
        m_rootNames.push_back(std::move(*name));
    }
    return true;
}

bool C3dModelResV2::ReadNodes(platform::ByteReader& reader, uint8_t minor,
                              const std::vector<std::string>& textureNames) {
    // A node record holds far more than one byte, so the count is at least
    // bounded by the data left.
    const std::optional<size_t> count = V2ReadCount(reader, 1);
    if (!count) return false;
    for (size_t i = 0; i < *count; ++i) {
        auto node = std::make_unique<C3dNodeResV2>();
        node->m_owner = this;
        // The mesh must exist before ReadNode, which fills it in place, and before AddNode, which
        // enters its address in the mesh map.
        node->m_mesh = std::make_unique<C3dMesh>();
        // The result is held back because the node is moved into the model before it is tested.
        // Name and mesh are filled first, since AddNode files the mesh under the name.
        const bool read = ReadNode(reader, minor, textureNames, *node);
        // A node read in part is kept like the others so that Reset frees
        // the texture uses it holds.
        AddNode(std::move(node));
        if (!read) return false;
    }
    // Reached only when all nodes were read; after a failure they stay unlinked.
    LinkNodes();
    return true;
}

bool C3dModelResV2::ReadNode(platform::ByteReader& reader, uint8_t minor,
                             const std::vector<std::string>& textureNames, C3dNodeResV2& node) {
    std::optional<std::string> name = ReadString(reader);
    if (!name) return false;
    node.m_name = std::move(*name);
    const std::optional<int32_t> parentLength = reader.I32();
    if (!parentLength) return false;
    // A length of 0 or less means a root node and no text follows. ReadString would not do here,
    // as it treats a negative length as damage.
    if (*parentLength > 0) {
        std::optional<std::string> parent = ReadText(reader, static_cast<size_t>(*parentLength));
        if (!parent) return false;
        node.m_parentName = std::move(*parent);
    }
    if (!ReadNodeTextures(reader, minor, textureNames, node)) return false;
    // Unlike in the first format, the matrix stays with the node and the vertices are kept as the
    // file gives them.
    if (!ReadMatrix(reader, node.m_matrix)) return false;
    if (!ReadMesh(reader, minor, node, *node.m_mesh)) return false;
    // The tracks lie in the file as scale, rotation, position; swapping the calls would read one
    // track's bytes as another's.
    if (!ReadVecKeys(reader, node.m_scaleKeys) || !ReadRotKeys(reader, node.m_rotKeys) ||
        !ReadVecKeys(reader, node.m_posKeys)) {
        return false;
    }
    // Minors 1 and 2 end their node record here; only minor 3 goes on with texture animation.
    return minor != 3 || ReadTexAnims(reader, node);
}

bool C3dModelResV2::ReadNodeTextures(platform::ByteReader& reader, uint8_t minor,
                                     const std::vector<std::string>& textureNames, C3dNodeResV2& node) {
    // Four bytes is the least an entry takes in either form: an index, or the length in front of a
    // name.
    const std::optional<size_t> count = V2ReadCount(reader, 4);
    if (!count) return false;
    for (size_t i = 0; i < *count; ++i) {
        std::string textureName;
        if (minor == 3) {
            std::optional<std::string> read = ReadString(reader);
            if (!read) return false;
            textureName = std::move(*read);
        } else {
            const std::optional<int32_t> index = reader.I32();
            if (!index || *index < 0 || static_cast<size_t>(*index) >= textureNames.size()) return false;
            textureName = textureNames[static_cast<size_t>(*index)];
        }
        // Every entry adds a slot, even for a null texture, so the slot count that FaceFits checks
        // equals the count in the file.
        node.AddTexture(CTextureCache::GetInstance().GetTexture(textureName.c_str(), false, false));
    }
    return true;
}

bool C3dModelResV2::ReadMesh(platform::ByteReader& reader, uint8_t minor, const C3dNodeResV2& node,
                             C3dMesh& mesh) {
    const std::optional<size_t> vertexCount = V2ReadCount(reader, kModelV2VertexSize);
    if (!vertexCount) return false;
    mesh.m_vertices.reserve(*vertexCount);
    // The count check has proved that 12 bytes per vertex are left, so the read cannot come back
    // empty. A larger record would need kModelV2VertexSize changed with it.
    for (size_t i = 0; i < *vertexCount; ++i) mesh.m_vertices.push_back(*ReadVector(reader));

    const std::optional<size_t> texVertexCount = V2ReadCount(reader, kModelV2TexVertexSize);
    if (!texVertexCount) return false;
    mesh.m_texVertices.reserve(*texVertexCount);
    for (size_t i = 0; i < *texVertexCount; ++i) {
        C3dTexVertex texVertex;
        // Colour, u and v are read in file order as separate statements; together they are the 12
        // bytes per element that the count was checked for.
        texVertex.colour = *reader.U32();
        texVertex.u = *reader.F32();
        texVertex.v = *reader.F32();
        mesh.m_texVertices.push_back(texVertex);
    }

    // Both forms need at least 24 bytes: the head and one group in minor 1, a length field and a
    // bare head in minors 2 and 3.
    const size_t faceSize = minor == 1 ? kFixedFaceSize : kFaceLengthSize + kFaceHeadSize;
    const std::optional<size_t> faceCount = V2ReadCount(reader, faceSize);
    if (!faceCount) return false;
    mesh.m_faces.reserve(*faceCount);
    for (size_t i = 0; i < *faceCount; ++i) {
        C3dFace face;
        const bool read = minor == 1 ? ReadFixedFace(reader, face) : ReadSizedFace(reader, face);
        // The check runs before the face is stored, so the sorting and the normals below work only
        // on faces whose indices fit.
        if (!read || !FaceFits(face, mesh, node.m_textures.size())) return false;
        mesh.m_faces.push_back(std::move(face));
    }
    // Brings the faces of one texture slot together; faces with equal slots may change their order
    // among themselves.
    std::sort(mesh.m_faces.begin(), mesh.m_faces.end(),
              [](const C3dFace& a, const C3dFace& b) { return a.textureSlot < b.textureSlot; });
    mesh.ComputeNormals();
    return true;
}

// Per entry a texture slot and its channels; the finished channels replace
// whatever the node held for that slot.
bool C3dModelResV2::ReadTexAnims(platform::ByteReader& reader, C3dNodeResV2& node) {
    const std::optional<size_t> count = V2ReadCount(reader, kTexAnimEntryMinSize);
    if (!count) return false;
    for (size_t i = 0; i < *count; ++i) {
        const std::optional<int32_t> slot = reader.I32();
        if (!slot) return false;
        C3dTexAnimTrack track;
        if (!ReadTexAnimTrack(reader, track)) return false;
        // The track is built apart and moved in when complete, so a failed read leaves the slot's
        // former entry untouched. Of two entries for one slot the later one stays.
        node.m_texAnims[*slot] = std::move(track);
    }
    return true;
}

bool C3dModelResV2::ReadVolumeBoxes(platform::ByteReader& reader) {
    // A file that ends where the box count would start holds no boxes.
    if (reader.AtEnd()) return true;
    const std::optional<size_t> count = V2ReadCount(reader, kVolumeBoxSize);
    if (!count) return false;
    for (size_t i = 0; i < *count; ++i) {
        auto box = std::make_unique<C3dVolumeBox>();
        // A box that fails halfway is destroyed on return, while the boxes before it remain in the
        // model.
        if (!ReadVolumeBox(reader, *box)) return false;
        m_volumeBoxes.push_back(std::move(box));
    }
    return true;
}
