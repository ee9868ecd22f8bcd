/*
 * Parses a vertex-animated model from a file image into a list of nodes. Load checks the version,
 * ReadHeader fixes the frame count that sizes the vertex data of each node, and ReadNode runs the
 * section readers in file order. They share one ByteReader, so each must consume exactly its own
 * section for the next to start in the right place. Counts are checked against the bytes left
 * before memory is sized from them, which lets the reads that follow dereference their results
 * untested. Parent links are made last, once the whole node list exists.
 */
#include "resource/C3dAnimModelRes.h"

#include <cstring>
#include <optional>

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "resource/CFile.h"

namespace {

constexpr const char* kCorruptText = "data corrupt";
constexpr const char* kUnsupportedText = "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다";

constexpr size_t kMagicLength = 4;
constexpr size_t kReservedLength = 16;
// Sizes of the stored records, not of the structs in memory. The bound checks divide by them, so
// they must equal what the untested reads consume: a face takes 6 + 6 + 2 + 2 + 4 + 4 = 24 bytes.
constexpr size_t kVertexSize = 12;
constexpr size_t kTexVertexSize = 12;
constexpr size_t kFaceSize = 24;

// A count of elements of `elementSize` bytes each, repeated `repeats`
// times; nothing when it is missing, negative or larger than the data left.
std::optional<size_t> ReadCount(platform::ByteReader& reader, size_t elementSize, size_t repeats = 1) {
    const std::optional<int32_t> count = reader.I32();
    if (!count || *count < 0) return std::nullopt;
    const auto value = static_cast<size_t>(*count);
    // Dividing avoids the overflow that count * elementSize * repeats could have. With 100 bytes
    // left, 12-byte elements and 3 repeats, 100 / 12 / 3 gives 2, so a count of 3 is refused. With
    // 0 repeats there is nothing to read and the count is not bounded.
    if (repeats > 0 && value > reader.Remaining() / elementSize / repeats) return std::nullopt;
    return value;
}

// A 40-byte name field, kept up to its first NUL.
std::optional<std::string> ReadName(platform::ByteReader& reader) {
    const uint8_t* bytes = reader.Bytes(C3dAnimModelRes::kNameLength);
    if (bytes == nullptr) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(bytes);
    // strnlen stops at 40, so a field filled without a NUL gives a 40-character name rather than a
    // read past the field. The reader has moved on by 40 bytes either way.
    return std::string(text, strnlen(text, C3dAnimModelRes::kNameLength));
}

// `count` texture vertices; the caller has checked that the bytes are there.
std::vector<C3dTexVertex> ReadTexVertices(platform::ByteReader& reader, size_t count) {
    std::vector<C3dTexVertex> texVertices(count);
    for (C3dTexVertex& texVertex : texVertices) {
        texVertex.colour = *reader.U32();
        texVertex.u = *reader.F32();
        texVertex.v = *reader.F32();
    }
    return texVertices;
}

// Compares with the counts stored in the node, not with the frame vectors, which may be empty. A
// node without texture vertices refuses its first face, since even index 0 is not below 0.
bool FaceFits(const C3dAnimFace& face, const C3dAnimNode& node) {
    for (uint16_t index : face.vertex) {
        if (index >= node.m_vertexCount) return false;
    }
    for (uint16_t index : face.texVertex) {
        if (index >= node.m_texVertexCount) return false;
    }
    return true;
}

// The word frames a node record at both ends. If a wrong count shifts the reader, the closing word
// is taken from the wrong place and the mismatch shows here. Missing bytes count as a mismatch
// too.
bool ReadSanityWord(platform::ByteReader& reader) {
    const std::optional<uint32_t> word = reader.U32();
    return word && *word == C3dAnimModelRes::kSanityWord;
}

}  // namespace

// Undoes the steps of ReadTextures in reverse for each list entry: Release answers AddRef, then
// ReleaseTexture answers GetTexture.
C3dAnimNode::~C3dAnimNode() {
    for (CTexture* texture : m_textures) {
        if (texture == nullptr) continue;
        texture->Release();
        CTextureCache::GetInstance().ReleaseTexture(texture);
    }
}

// Gives an empty model with default header values; nothing of this one is copied.
std::unique_ptr<CRes> C3dAnimModelRes::Clone() { return std::make_unique<C3dAnimModelRes>(); }

bool C3dAnimModelRes::Load(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return false;
    const uint32_t size = file.GetSize();
    const uint8_t* image = file.Advance(size);
    // A null image becomes a reader of zero bytes, so the load ends as corrupt data at the first
    // Skip.
    platform::ByteReader reader(image, image != nullptr ? size : 0);

    // The magic is not checked.
    if (!reader.Skip(kMagicLength)) {
        ErrorMsg(kCorruptText, platform::MB_OK);
        return false;
    }
    const std::optional<uint8_t> major = reader.U8();
    const std::optional<uint8_t> minor = reader.U8();
    // Testing the second byte is enough: when the major version is missing, no byte is left for
    // the minor one either.
    if (!minor) {
        ErrorMsg(kCorruptText, platform::MB_OK);
        return false;
    }
    // Versions 1.0 to 1.3 pass; 1.4 or 2.0 is reported as unsupported.
    if (*major != kMajorVersion || *minor > kNewestMinorVersion) {
        ErrorMsg(kUnsupportedText, platform::MB_OK);
        return false;
    }
    if (!ReadHeader(reader, *minor)) {
        ErrorMsg(kCorruptText, platform::MB_OK);
        return false;
    }

    std::vector<std::string> textureNames;
    // This bound covers the whole name table, so ReadName in the loop below cannot come back
    // empty.
    const std::optional<size_t> textureCount = ReadCount(reader, kNameLength);
    if (!textureCount) {
        ErrorMsg(kCorruptText, platform::MB_OK);
        return false;
    }
    for (size_t i = 0; i < *textureCount; ++i) {
        textureNames.push_back(*ReadName(reader));
        // Loaded now, used by the nodes below.
        CTextureCache::GetInstance().GetTexture(textureNames.back().c_str(), false, false);
    }

    const std::optional<std::string> mainNode = ReadName(reader);
    // Every node record holds at least its two sanity words.
    const std::optional<size_t> nodeCount = mainNode ? ReadCount(reader, 8) : std::nullopt;
    // Also empty when the main node name is cut short, because the count is read only after that
    // name.
    if (!nodeCount) {
        ErrorMsg(kCorruptText, platform::MB_OK);
        return false;
    }
    for (size_t i = 0; i < *nodeCount; ++i) {
        auto node = std::make_unique<C3dAnimNode>();
        node->m_owner = this;
        const bool read = ReadNode(reader, textureNames, *node);
        // A node read in part is kept so that Reset gives back its texture uses.
        m_nodes.push_back(std::move(node));
        if (!read) {
            ErrorMsg(kCorruptText, platform::MB_OK);
            return false;
        }
    }

    LinkNodes();
    // Added only on success, so a failed load leaves the root names as they were.
    m_rootNames.push_back(*mainNode);
    return true;
}

// Minor 0 and 1 store neither the floats nor the extra int32, and those members then keep their
// earlier values. Minor 2 adds the four floats, minor 3 the floats and the int32 after them.
bool C3dAnimModelRes::ReadHeader(platform::ByteReader& reader, uint8_t minor) {
    if (minor >= 2) {
        const std::optional<float> value = reader.F32();
        if (!value) return false;
        m_headerFloat = *value;
        for (float& headerFloat : m_headerFloats) {
            const std::optional<float> read = reader.F32();
            if (!read) return false;
            headerFloat = *read;
        }
    }
    if (minor == 3) {
        const std::optional<int32_t> value = reader.I32();
        if (!value) return false;
        m_thirdHeaderValue = *value;
    }
    const std::optional<int32_t> headerValue = reader.I32();
    const std::optional<int32_t> frameCount = reader.I32();
    const std::optional<int32_t> secondHeaderValue = reader.I32();
    // The three int32 are read in a row, so a present last one vouches for the two before it.
    if (!secondHeaderValue || *frameCount < 0 || !reader.Skip(kReservedLength)) return false;
    // Every node keeps one frame record per frame. In a model with any vertex,
    // each frame stores at least one vertex of 12 bytes, so a count the rest of
    // the file cannot hold is damage rather than a reason to make millions of
    // empty frames.
    if (static_cast<size_t>(*frameCount) > reader.Remaining() / kVertexSize) return false;
    // Stored only after the checks, because ReadNode sizes the frame list of each node from
    // m_frameCount.
    m_headerValue = *headerValue;
    m_frameCount = *frameCount;
    m_secondHeaderValue = *secondHeaderValue;
    return true;
}

bool C3dAnimModelRes::ReadNode(platform::ByteReader& reader, const std::vector<std::string>& textureNames,
                               C3dAnimNode& node) {
    // Must come before the section readers: they loop over m_frames, and its length multiplies the
    // bytes their counts stand for.
    node.m_frames.resize(static_cast<size_t>(m_frameCount));
    if (!ReadSanityWord(reader)) return false;
    const std::optional<std::string> name = ReadName(reader);
    const std::optional<std::string> parent = name ? ReadName(reader) : std::nullopt;
    if (!parent) return false;
    node.m_name = *name;
    node.m_parentName = *parent;
    // The chain keeps the file order and stops at the first failure. ReadFaces needs the counts
    // set by the two vertex readers before it.
    return ReadTextures(reader, textureNames, node) && ReadVertexFrames(reader, node) &&
           ReadTexVertexFrames(reader, node) && ReadFaces(reader, node) && ReadSanityWord(reader);
}

bool C3dAnimModelRes::ReadTextures(platform::ByteReader& reader, const std::vector<std::string>& textureNames,
                                   C3dAnimNode& node) {
    const std::optional<size_t> count = ReadCount(reader, 4);
    if (!count) return false;
    for (size_t i = 0; i < *count; ++i) {
        const std::optional<int32_t> index = reader.I32();
        // Indices are zero-based into the name table read by Load: with 3 names, 0 to 2 are
        // accepted.
        if (!index || *index < 0 || static_cast<size_t>(*index) >= textureNames.size()) return false;
        const std::string& textureName = textureNames[static_cast<size_t>(*index)];
        CTexture* texture = CTextureCache::GetInstance().GetTexture(textureName.c_str(), false, false);
        // One use is taken per list entry, even when a texture is listed twice, since the node's
        // destructor gives back one per entry.
        texture->AddRef();
        node.m_textures.push_back(texture);
        // Updated inside the loop so that it matches the list even when a later index fails and
        // the node is kept in part.
        node.m_textureCount = static_cast<int32_t>(node.m_textures.size());
    }
    return true;
}

bool C3dAnimModelRes::ReadVertexFrames(platform::ByteReader& reader, C3dAnimNode& node) {
    // Each frame stores the same number of vertices, so the frame count is the repeat factor: 50
    // vertices over 10 frames need 50 * 12 * 10 = 6000 bytes.
    const std::optional<size_t> count = ReadCount(reader, kVertexSize, node.m_frames.size());
    if (!count) return false;
    node.m_vertexCount = static_cast<int32_t>(*count);
    for (C3dAnimFrame& frame : node.m_frames) {
        frame.vertices.resize(*count);
        for (C3dVector& vertex : frame.vertices) {
            vertex.x = *reader.F32();
            vertex.y = *reader.F32();
            vertex.z = *reader.F32();
        }
    }
    return true;
}

// Shared texture vertices are stored once and go to the first frame; the
// others are stored per frame.
bool C3dAnimModelRes::ReadTexVertexFrames(platform::ByteReader& reader, C3dAnimNode& node) {
    const std::optional<int32_t> count = reader.I32();
    const std::optional<int32_t> shared = reader.I32();
    if (!shared || *count < 0) return false;
    const auto texVertexCount = static_cast<size_t>(*count);
    node.m_texVertexCount = *count;
    node.m_sharedTexVertices = *shared;
    if (*shared != 0) {
        // An empty shared list is valid even for a model without frames, so this test precedes the
        // one for a first frame.
        if (texVertexCount == 0) return true;
        // Without a first frame there is nowhere to keep them.
        if (node.m_frames.empty()) return false;
        if (texVertexCount > reader.Remaining() / kTexVertexSize) return false;
        node.m_frames.front().texVertices = ReadTexVertices(reader, texVertexCount);
        return true;
    }
    // The test for no frames also guards the division. In that case the count is kept in the node
    // but no texture vertices are read.
    if (!node.m_frames.empty() &&
        texVertexCount > reader.Remaining() / kTexVertexSize / node.m_frames.size()) {
        return false;
    }
    for (C3dAnimFrame& frame : node.m_frames) frame.texVertices = ReadTexVertices(reader, texVertexCount);
    return true;
}

bool C3dAnimModelRes::ReadFaces(platform::ByteReader& reader, C3dAnimNode& node) {
    const std::optional<size_t> count = ReadCount(reader, kFaceSize);
    if (!count) return false;
    node.m_faceCount = static_cast<int32_t>(*count);
    node.m_faceColours.assign(*count, {});
    node.m_faces.resize(*count);
    for (C3dAnimFace& face : node.m_faces) {
        for (uint16_t& index : face.vertex) index = *reader.U16();
        for (uint16_t& index : face.texVertex) index = *reader.U16();
        face.textureSlot = *reader.U16();
        face.padding = *reader.U16();
        face.twoSided = *reader.I32();
        face.smoothingGroup = *reader.I32();
        // Stops at the first bad face. m_faceCount already holds the full count by then, and the
        // faces not yet read keep their default values.
        if (!FaceFits(face, node)) return false;
    }
    return true;
}

// Needs the complete list, because a node may name a parent stored after it. The raw pointers hold
// because m_nodes owns the nodes through unique_ptr, so growing the list does not move them.
void C3dAnimModelRes::LinkNodes() {
    for (const std::unique_ptr<C3dAnimNode>& node : m_nodes) {
        if (node->m_parentName.empty()) continue;
        for (const std::unique_ptr<C3dAnimNode>& candidate : m_nodes) {
            if (candidate->m_name != node->m_parentName) continue;
            node->m_parent = candidate.get();
            candidate->m_children.push_back(node.get());
            // With duplicate names the first node in file order becomes the parent, and the child
            // is listed only once.
            break;
        }
    }
}

// Nodes point at each other, but their destructor touches only m_textures, so the order in which
// they are destroyed does not matter.
void C3dAnimModelRes::Reset() { m_nodes.clear(); }
