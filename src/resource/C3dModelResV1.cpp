/*
 * Parses a first-format model file into nodes, a root name and volume boxes, and registers the
 * prototype for this type with the resource cache. Load takes the file as one memory image, checks
 * signature and version, then lets ReadHeader and ReadBody walk it. The readers share one
 * ByteReader that moves forward, so their call order is the file layout and cannot be changed. A
 * reader that fails returns false up the chain to Load, which shows the message box. Load appends
 * to the model's lists and clears none of them, so loading the same model again needs a Reset
 * first.
 */
#include "resource/C3dModelResV1.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "3dlib/CTextureCache.h"
#include "framework/ErrorMsg.h"
#include "platform/ByteStream.h"
#include "platform/MessageBoxes.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"

namespace {

// Four characters without a closing NUL, so sizeof gives exactly the number of bytes to compare.
constexpr char kModelSignature[4] = {'V', 'R', 'S', 'M'};
constexpr size_t kReservedBytes = 16;
// The smallest node record: two names, a slot count, the offset matrix, the
// placement and four empty counts.
constexpr size_t kMinNodeRecordSize = 2 * C3dModelResV1::kNameLength + 4 + 48 + 40 + 4 * 4;
// The colour given to texture vertices of files that store none.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
// Volume boxes with flag 0 are widened by this much along x and z.
constexpr float kBoxEnlargement = 3.0f;

constexpr const char* kNotAModelText = "모델파일이 아닙니다. 형식을 다시한번 확인해주세요.";
constexpr const char* kModelUnsupportedVersionText = "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다";
constexpr const char* kModelDamagedFileText = "C3dModelRes::Damaged File : ";

// The cache gets the address of this object, so it has static storage. It stays empty itself:
// Clone builds a fresh model instead of copying this one.
C3dModelResV1 g_modelV1Prototype;

// A fixed 40-byte name field, as text up to its first NUL.
std::optional<std::string> ModelV1ReadName(platform::ByteReader& reader) {
    const uint8_t* bytes = reader.Bytes(C3dModelResV1::kNameLength);
    if (bytes == nullptr) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(bytes);
    // A name that fills all 40 bytes has no NUL; strnlen then stops at the field's end and the
    // whole field becomes the text.
    return std::string(text, strnlen(text, C3dModelResV1::kNameLength));
}

bool ReadVector(platform::ByteReader& reader, C3dVector& vector) {
    const std::optional<float> x = reader.F32();
    const std::optional<float> y = reader.F32();
    const std::optional<float> z = reader.F32();
    if (!x || !y || !z) return false;
    vector = C3dVector(*x, *y, *z);
    return true;
}

// A count that must be non-negative and whose records of `recordSize` bytes
// must fit in what is left of the file, so nothing is allocated for a count
// the file cannot hold.
std::optional<int32_t> ModelV1ReadCount(platform::ByteReader& reader, size_t recordSize) {
    const std::optional<int32_t> count = reader.I32();
    if (!count || *count < 0) return std::nullopt;
    // The product is formed in 64 bits so that a huge count cannot wrap round and pass. Three
    // records of 12 bytes need 36 bytes, so with 35 left the count is refused.
    if (static_cast<uint64_t>(*count) * recordSize > reader.Remaining()) return std::nullopt;
    return count;
}

bool ReadOffsetMatrix(platform::ByteReader& reader, C3dMatrix& matrix) {
    for (float(&row)[3] : matrix.m) {
        for (float& element : row) {
            const std::optional<float> value = reader.F32();
            if (!value) return false;
            element = *value;
        }
    }
    return true;
}

// Vertices, moved by the node's offset matrix (which is not kept).
bool ReadVertices(platform::ByteReader& reader, const C3dMatrix& offset, C3dMesh& mesh) {
    const std::optional<int32_t> count = ModelV1ReadCount(reader, 12);
    if (!count) return false;
    // The size was checked against the data left, so a damaged count cannot ask for more vertices
    // than the file could store.
    mesh.m_vertices.resize(static_cast<size_t>(*count));
    for (C3dVector& vertex : mesh.m_vertices) {
        if (!ReadVector(reader, vertex)) return false;
        // The offset is applied once, here, so whoever uses the mesh must not apply it again.
        vertex = offset.TransformPoint(vertex);
    }
    return true;
}

// Minor 1 stores only u and v; later files a colour first.
bool ReadTexVertices(platform::ByteReader& reader, uint8_t minor, C3dMesh& mesh) {
    // The test is for exactly 1, so minor 0 is also read with the 12-byte coloured record.
    const bool withColour = minor != 1;
    const std::optional<int32_t> count = ModelV1ReadCount(reader, withColour ? 12 : 8);
    if (!count) return false;
    mesh.m_texVertices.resize(static_cast<size_t>(*count));
    for (C3dTexVertex& texVertex : mesh.m_texVertices) {
        const std::optional<uint32_t> colour =
            withColour ? reader.U32() : std::optional<uint32_t>(kOpaqueWhite);
        const std::optional<float> u = reader.F32();
        const std::optional<float> v = reader.F32();
        if (!colour || !u || !v) return false;
        texVertex = C3dTexVertex{*colour, *u, *v};
    }
    return true;
}

// One face; its indices must lie inside the mesh and the node's slots.
bool ReadFace(platform::ByteReader& reader, uint8_t minor, const C3dMesh& mesh, size_t slotCount,
              C3dFace& face) {
    for (uint16_t& index : face.vertex) {
        const std::optional<uint16_t> value = reader.U16();
        // The mesh's vertices and texture vertices must be complete before any face is read,
        // because their sizes are the limits here. With 8 vertices, index 7 passes and 8 fails.
        if (!value || *value >= mesh.m_vertices.size()) return false;
        index = *value;
    }
    for (uint16_t& index : face.texVertex) {
        const std::optional<uint16_t> value = reader.U16();
        if (!value || *value >= mesh.m_texVertices.size()) return false;
        index = *value;
    }
    const std::optional<uint16_t> slot = reader.U16();
    // The two skipped bytes pad the record: six indices (12), slot (2), padding (2) and two-sided
    // flag (4) make the 20 bytes of a minor 1 face.
    if (!slot || *slot >= slotCount || !reader.Skip(2)) return false;
    face.textureSlot = *slot;
    const std::optional<int32_t> twoSided = reader.I32();
    if (!twoSided) return false;
    face.twoSided = *twoSided;
    // Minor 1 faces carry no smoothing group and take group 0.
    const std::optional<int32_t> group = minor == 1 ? std::optional<int32_t>(0) : reader.I32();
    if (!group) return false;
    // The mesh holds a list of groups per face; this format always supplies exactly one.
    face.smoothingGroups.assign(1, *group);
    return true;
}

bool ReadFaces(platform::ByteReader& reader, uint8_t minor, size_t slotCount, C3dMesh& mesh) {
    const std::optional<int32_t> count = ModelV1ReadCount(reader, minor == 1 ? 20 : 24);
    if (!count) return false;
    mesh.m_faces.resize(static_cast<size_t>(*count));
    for (C3dFace& face : mesh.m_faces) {
        if (!ReadFace(reader, minor, mesh, slotCount, face)) return false;
    }
    // Faces drawn with one texture come together; equal slots keep no set order.
    std::sort(mesh.m_faces.begin(), mesh.m_faces.end(),
              [](const C3dFace& a, const C3dFace& b) { return a.textureSlot < b.textureSlot; });
    return true;
}

// The node's texture slots: each an index into the model's texture names.
bool ReadTextureSlots(platform::ByteReader& reader, const std::vector<std::string>& textureNames,
                      C3dNodeRes& node) {
    const std::optional<int32_t> count = ModelV1ReadCount(reader, 4);
    if (!count) return false;
    for (int32_t slot = 0; slot < *count; ++slot) {
        const std::optional<int32_t> index = reader.I32();
        if (!index || *index < 0 || static_cast<size_t>(*index) >= textureNames.size()) return false;
        const std::string& name = textureNames[static_cast<size_t>(*index)];
        // A null texture still takes up a slot, which keeps the slot numbers used by the faces in
        // step with the file.
        node.AddTexture(CTextureCache::GetInstance().GetTexture(name.c_str(), false, false));
    }
    return true;
}

bool ReadPlacement(platform::ByteReader& reader, C3dNodeResV1& node) {
    if (!ReadVector(reader, node.m_position)) return false;
    // The file stores the angle before the axis.
    const std::optional<float> angle = reader.F32();
    if (!angle) return false;
    node.m_rotationAngle = *angle;
    // Position, angle, axis and scale come to 12 + 4 + 12 + 12 = 40 bytes, the placement part of
    // the smallest node record.
    return ReadVector(reader, node.m_rotationAxis) && ReadVector(reader, node.m_scale);
}

// One volume box: 40 bytes with its flag, 36 bytes without (minor 2).
bool ReadVolumeBox(platform::ByteReader& reader, bool withFlag, C3dVolumeBox& box) {
    if (!ReadVector(reader, box.size) || !ReadVector(reader, box.position) ||
        !ReadVector(reader, box.rotation)) {
        return false;
    }
    // Such a box keeps the default flag 0 and its stored size; the widening below applies only
    // when a 0 was read from the file.
    if (!withFlag) return true;
    const std::optional<int32_t> flag = reader.I32();
    if (!flag) return false;
    box.flag = *flag;
    // A box of size (10, 5, 10) with flag 0 becomes (13, 5, 13); the height is left alone.
    if (box.flag == 0) {
        box.size.x += kBoxEnlargement;
        box.size.z += kBoxEnlargement;
    }
    return true;
}

}  // namespace

std::unique_ptr<CRes> C3dModelResV1::Clone() { return std::make_unique<C3dModelResV1>(); }

bool C3dModelResV1::Load(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return false;
    const uint32_t size = file.GetSize();
    const uint8_t* image = file.Advance(size);
    // Without an image the reader gets length 0, so the signature test fails and the user sees the
    // not-a-model message.
    platform::ByteReader reader(image, image != nullptr ? size : 0);

    if (!reader.Matches(kModelSignature, sizeof kModelSignature)) {
        ErrorMsg(kNotAModelText, platform::MB_OK);
        return false;
    }
    const std::optional<uint8_t> major = reader.U8();
    // Stored before the version check, so a rejected file still leaves its major number in the
    // model.
    if (major) m_majorVersion = *major;
    const std::optional<uint8_t> minor = reader.U8();
    // The minor byte follows the major, so having a minor means the major was read too and can be
    // dereferenced below.
    if (!minor) return ReportDamaged(name);
    if (*major != kMajorVersion || *minor > kNewestMinorVersion) {
        ErrorMsg(kModelUnsupportedVersionText, platform::MB_OK);
        return false;
    }
    if (!ReadHeader(reader, *minor) || !ReadBody(reader, *minor)) return ReportDamaged(name);
    // Set only after a complete read; after a failure the model keeps its former file name.
    m_fileName = name;
    return true;
}

bool C3dModelResV1::ReadHeader(platform::ByteReader& reader, uint8_t minor) {
    const std::optional<int32_t> animLength = reader.I32();
    const std::optional<int32_t> shadeType = reader.I32();
    if (!animLength || !shadeType) return false;
    m_animLength = *animLength;
    m_shadeType = *shadeType;
    // Files before minor 4 have no alpha byte and count as fully opaque. The value must be settled
    // here because ReadNode copies it into each node.
    m_alpha = 255;
    if (minor >= 4) {
        const std::optional<uint8_t> alpha = reader.U8();
        if (!alpha) return false;
        m_alpha = *alpha;
    }
    return reader.Skip(kReservedBytes);
}

bool C3dModelResV1::ReadBody(platform::ByteReader& reader, uint8_t minor) {
    std::vector<std::string> textureNames;
    if (!ReadTextureNames(reader, textureNames)) return false;
    const std::optional<std::string> mainNodeName = ModelV1ReadName(reader);
    if (!mainNodeName) return false;

    // The smallest record is 80 + 4 + 48 + 40 + 16 = 188 bytes, so 1000 bytes left allow at most 5
    // nodes.
    const std::optional<int32_t> nodeCount = ModelV1ReadCount(reader, kMinNodeRecordSize);
    if (!nodeCount) return false;
    for (int32_t index = 0; index < *nodeCount; ++index) {
        if (!ReadNode(reader, minor, textureNames)) return false;
    }
    LinkNodes();
    // The name is taken as it stands, without a check that a node bears it; FindNode gives null
    // for a name no node has.
    m_rootNames.push_back(*mainNodeName);
    return ReadVolumeBoxes(reader, minor);
}

bool C3dModelResV1::ReadTextureNames(platform::ByteReader& reader, std::vector<std::string>& textureNames) {
    const std::optional<int32_t> count = ModelV1ReadCount(reader, kNameLength);
    if (!count) return false;
    for (int32_t index = 0; index < *count; ++index) {
        const std::optional<std::string> textureName = ModelV1ReadName(reader);
        if (!textureName) return false;
        textureNames.push_back(*textureName);
        // The search is case-sensitive and matches anywhere in the name. The name also stays in
        // textureNames, as nodes refer to textures by position in that list.
        if (textureName->find(".bik") != std::string::npos) m_videoTextures.push_back(*textureName);
    }
    return true;
}

bool C3dModelResV1::ReadNode(platform::ByteReader& reader, uint8_t minor,
                             const std::vector<std::string>& textureNames) {
    auto node = std::make_unique<C3dNodeResV1>();
    node->m_owner = this;
    node->m_alpha = m_alpha;
    const std::optional<std::string> nodeName = ModelV1ReadName(reader);
    const std::optional<std::string> parentName = ModelV1ReadName(reader);
    if (!nodeName || !parentName) return false;
    node->m_name = *nodeName;
    node->m_parentName = *parentName;
    // Has to precede the faces, whose slot numbers are checked against the number of slots added
    // here. If a later step fails, the node's destructor gives the texture uses back.
    if (!ReadTextureSlots(reader, textureNames, *node)) return false;

    C3dMatrix offset;
    if (!ReadOffsetMatrix(reader, offset) || !ReadPlacement(reader, *node)) return false;

    node->m_mesh = std::make_unique<C3dMesh>();
    C3dMesh& mesh = *node->m_mesh;
    if (!ReadVertices(reader, offset, mesh) || !ReadTexVertices(reader, minor, mesh) ||
        !ReadFaces(reader, minor, node->m_textures.size(), mesh)) {
        return false;
    }
    // Runs once the faces are in, when their indices are known to lie inside the mesh.
    mesh.ComputeNormals();
    if (!ReadRotKeys(reader, node->m_rotKeys)) return false;
    // Only a completely read node reaches the model; one that fails earlier is destroyed on
    // return.
    AddNode(std::move(node));
    return true;
}

bool C3dModelResV1::ReadVolumeBoxes(platform::ByteReader& reader, uint8_t minor) {
    // A file that ends where the box count would start holds no boxes.
    if (reader.AtEnd()) return true;
    // Files before minor 2 give the count but no boxes.
    if (minor < 2) return reader.I32().has_value();
    const std::optional<int32_t> count = ModelV1ReadCount(reader, minor >= 3 ? 40 : 36);
    if (!count) return false;
    for (int32_t index = 0; index < *count; ++index) {
        auto box = std::make_unique<C3dVolumeBox>();
        if (!ReadVolumeBox(reader, minor >= 3, *box)) return false;
        m_volumeBoxes.push_back(std::move(box));
    }
    return true;
}

bool C3dModelResV1::ReportDamaged(const std::string& name) {
    ErrorMsg(kModelDamagedFileText + name, platform::MB_OK);
    return false;
}

void RegisterModelResV1Type(CResourceCache& cache) {
    cache.RegisterType("rsm", "model\\", &g_modelV1Prototype);
}
