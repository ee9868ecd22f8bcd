/*
 * Builds the per-instance node tree from a model resource, poses it for a frame, lights it and
 * turns its mesh faces into screen triangles for the renderer. Create copies the key data and
 * sizes the face arrays, Animate derives the local matrix, ApplyLight stores corner colours and
 * texture coordinates, and Render projects and queues what those steps left behind. Matrices are
 * passed down the tree, each node multiplying its local matrix by its parent's. Lighting uses the
 * pose of the moment it runs and is not redone by Animate or Render. The light ground, the
 * switches, the scene light and the scratch arrays are shared by all nodes.
 */
#include "3dlib/C3dNode.h"

#include <algorithm>
#include <cmath>

#include "3dlib/C3dActor.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/LayerDrawing.h"
#include "3dlib/SceneLight.h"
#include "resource/C3dModelResV1.h"
#include "resource/C3dModelResV2.h"

bool BakedLightSwitch = true;
int32_t ClipRectSwitch = 0;

namespace {

// Borrowed pointer: nothing here deletes the ground, so whoever sets it must set null again before
// the ground is destroyed, or the next ApplyLight reads a dead object.
C3dGround15* s_modelLightGround = nullptr;

// The projected mesh vertices of the node being drawn, one array per node
// kind (main thread only).
std::vector<TLVERTEX>& ScratchV1() {
    // Kept between calls so that drawing doesn't allocate for each node. The contents hold only
    // until the next node of this kind is drawn.
    static std::vector<TLVERTEX> scratch;
    return scratch;
}

std::vector<TLVERTEX>& ScratchV2() {
    static std::vector<TLVERTEX> scratch;
    return scratch;
}

// A colour value truncated to a byte and held inside 0..255.
uint32_t ToByte(float value) {
    // Written as a negated test so that NaN also gives 0; converting NaN to an integer would be
    // undefined. A value of 254.9 becomes 254, since the cast truncates.
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    return static_cast<uint32_t>(value);
}

// Does not mask its arguments, so each must already be in 0..255 or it spills into the next
// channel. For example, 255, 16, 32, 48 gives 0xFF102030.
uint32_t MakeArgb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// Shift 24 picks alpha, 16 red, 8 green and 0 blue, matching MakeArgb.
uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFFu; }

// Rotates (u, v) about the texture centre, scales and offsets it by the state.
void ApplyTexAnim(const C3dTexAnimState& state, float& u, float& v) {
    // Both centred values are taken before u is overwritten, because v needs the old u as well.
    // With rotation 0, scaleU 2 and offsetU 0.1, u = 0.75 becomes 2 * 0.25 + 0.5 + 0.1 = 1.1.
    // Results can leave 0..1, which is why DrawMesh sets the wrap flag on animated slots.
    const float cu = u - 0.5f;
    const float cv = v - 0.5f;
    const float c = CosF(state.rotation);
    const float s = SinF(state.rotation);
    u = state.scaleU * (c * cu - s * cv) + 0.5f + state.offsetU;
    v = state.scaleV * (s * cu + c * cv) + 0.5f + state.offsetV;
}

}  // namespace

C3dGround15* GetModelLightGround() { return s_modelLightGround; }

void SetModelLightGround(C3dGround15* ground) { s_modelLightGround = ground; }

// ---- C3dNode

C3dNode::C3dNode(C3dActor* owner, C3dNode* parent) : m_owner(owner), m_parent(parent) {}

// The children are owned and go with the node. The mesh and the textures are borrowed, so the
// model resource must outlive its instances.
C3dNode::~C3dNode() = default;

void C3dNode::Create(const C3dNodeRes& /*resource*/) {}

void C3dNode::Animate(double /*frame*/) {}

void C3dNode::Render(const C3dMatrix& /*parent*/, bool /*mirrored*/, bool /*cull*/) {}

C3dNode* C3dNode::FindByName(const std::string& name) {
    if (m_name == name) return this;
    for (const std::unique_ptr<C3dNode>& child : m_children) {
        C3dNode* found = child->FindByName(name);
        if (found != nullptr) return found;
    }
    return nullptr;
}

// Only widens the box, so the caller must start with a minimum above and a maximum below any
// expected point. The result follows the current local matrices, so it describes the last animated
// pose, and the owner's position is not added.
void C3dNode::CollectBounds(C3dVector& minimum, C3dVector& maximum, const C3dMatrix& parent) const {
    C3dMatrix combined;
    // The node's own matrix comes first and the parent's second; the order matters, and every walk
    // down the tree here uses the same one.
    combined.MakeProduct(m_localMatrix, parent);
    if (m_mesh != nullptr) {
        for (const C3dVector& vertex : m_mesh->m_vertices) {
            const C3dVector p = combined.TransformPoint(vertex);
            if (p.x < minimum.x) minimum.x = p.x;
            if (p.y < minimum.y) minimum.y = p.y;
            if (p.z < minimum.z) minimum.z = p.z;
            if (p.x > maximum.x) maximum.x = p.x;
            if (p.y > maximum.y) maximum.y = p.y;
            if (p.z > maximum.z) maximum.z = p.z;
        }
    }
    for (const std::unique_ptr<C3dNode>& child : m_children) {
        child->CollectBounds(minimum, maximum, combined);
    }
}

// Needs the face arrays sized by Create and a pose set by Animate. The stored colours stay in use
// until the next call, so a change of light or pose shows only after lighting again.
void C3dNode::ApplyLight(const C3dMatrix& parent, const C3dVector& lightDir, const C3dVector& diffuse,
                         const C3dVector& ambient, int32_t shadeType) {
    C3dMatrix combined;
    combined.MakeProduct(m_localMatrix, parent);
    const int32_t faceCount = m_mesh != nullptr ? m_mesh->GetFaceCount() : 0;
    for (int32_t i = 0; i < faceCount; ++i) {
        const C3dFace& face = m_mesh->m_faces[static_cast<size_t>(i)];
        // A skipped face keeps its earlier data; DrawMesh skips the same faces, so that data is
        // not drawn.
        if (!HasValidVertices(face)) continue;
        C3dFaceData& data = m_faceData[static_cast<size_t>(i)];
        data.colours = LightFace(i, combined, lightDir, diffuse, ambient, shadeType);
        CTexture* texture = TextureOfSlot(face.textureSlot);
        float su = 1.0f;
        float sv = 1.0f;
        if (texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
            // The image may fill only part of its texture, so model coordinates are shrunk to the
            // used part. With 100 of 128 texels used, su is 0.78125 and u = 1 lands on the image's
            // edge instead of in the padding.
            su = static_cast<float>(texture->GetUsedWidth()) / static_cast<float>(texture->GetWidth());
            sv = static_cast<float>(texture->GetUsedHeight()) / static_cast<float>(texture->GetHeight());
        }
        for (size_t k = 0; k < 3; ++k) {
            if (m_mesh->m_texVertices.empty()) {
                // A mesh without texture vertices gets the far corner of the used area at all
                // three corners, so the whole face takes a single texture coordinate.
                data.uv[k] = {su, sv};
            } else if (face.texVertex[k] < m_mesh->m_texVertices.size()) {
                const C3dTexVertex& tv = m_mesh->m_texVertices[face.texVertex[k]];
                data.uv[k] = {tv.u * su, tv.v * sv};
            } else {
                data.uv[k] = {0.0f, 0.0f};
            }
        }
    }
    // Must follow the face loop, because the bake adds the ground light to the colours just stored
    // there.
    BakeGroundLight(combined, GetModelLightGround());
    for (const std::unique_ptr<C3dNode>& child : m_children) {
        child->ApplyLight(combined, lightDir, diffuse, ambient, shadeType);
    }
}

std::array<uint32_t, 3> C3dNode::LightFace(int32_t faceIndex, const C3dMatrix& matrix,
                                           const C3dVector& lightDir, const C3dVector& diffuse,
                                           const C3dVector& ambient, int32_t shadeType) const {
    const uint32_t alpha = ToByte(m_alphaFactor * 255.0f);
    const uint32_t white = MakeArgb(alpha, 255, 255, 255);
    if (shadeType != 1 && shadeType != 2) {
        // Flat white for shade type 0 and for any type the format does not define.
        return {white, white, white};
    }
    // From here on the shade type is 1 or 2: type 1 reads one normal for the whole face, type 2 a
    // separate normal per corner at 3 * face + corner. The size checks cover a mesh whose
    // ComputeNormals has not run.
    const C3dFace& face = m_mesh->m_faces[static_cast<size_t>(faceIndex)];
    std::array<uint32_t, 3> colours{};
    for (size_t k = 0; k < 3; ++k) {
        C3dVector normal;
        if (shadeType == 1) {
            if (static_cast<size_t>(faceIndex) < m_mesh->m_faceNormals.size()) {
                normal = m_mesh->m_faceNormals[static_cast<size_t>(faceIndex)];
            }
        } else {
            const size_t corner = static_cast<size_t>(faceIndex) * 3 + k;
            if (corner < m_mesh->m_cornerNormals.size()) normal = m_mesh->m_cornerNormals[corner];
        }
        const C3dVector n = matrix.TransformNormal(normal).Normalized();
        // Light counts only where the normal points along lightDir; faces turned away fall back to
        // the ambient part. With l = 0.5, diffuse 0.8 and ambient 0.3 a channel is 0.7, stored as
        // 178 at full scale or 89 at the half scale below.
        const float l = std::max(0.0f, n.Dot(lightDir));
        const float red = std::min(1.0f, diffuse.x * l + ambient.x);
        const float green = std::min(1.0f, diffuse.y * l + ambient.y);
        const float blue = std::min(1.0f, diffuse.z * l + ambient.z);
        uint32_t texColour = 0;
        if (face.texVertex[k] < m_mesh->m_texVertices.size()) {
            texColour = m_mesh->m_texVertices[face.texVertex[k]].colour;
        }
        // A texture vertex with a colour word is drawn at half brightness.
        const float scale = texColour == 0 ? 255.0f : 128.0f;
        colours[k] = MakeArgb(alpha, ToByte(red * scale), ToByte(green * scale), ToByte(blue * scale));
    }
    return colours;
}

void C3dNode::BakeGroundLight(const C3dMatrix& matrix, const C3dGround15* ground) {
    if (ground == nullptr || m_mesh == nullptr) return;
    // The matrix handed down does not contain the owner's position, so it is added to find the
    // ground point under the corner. Without an owner the default vector is used.
    const C3dVector position = m_owner != nullptr ? m_owner->m_position : C3dVector{};
    for (int32_t i = 0; i < m_mesh->GetFaceCount(); ++i) {
        const C3dFace& face = m_mesh->m_faces[static_cast<size_t>(i)];
        if (!HasValidVertices(face)) continue;
        const C3dFaceData& data = m_faceData[static_cast<size_t>(i)];
        for (size_t k = 0; k < 3; ++k) {
            const C3dVector p = matrix.TransformPoint(m_mesh->m_vertices[face.vertex[k]]) + position;
            // Preset to white: if the ground call leaves the array untouched, the corner ends at
            // 255 in each channel.
            uint8_t light[3] = {255, 255, 255};
            ground->GetTileLightColor(p.x, p.z, light);
            const uint32_t colour = data.colours[k];
            int32_t* out = &m_groundLight[static_cast<size_t>(i) * 9 + k * 3];
            // The sum is held at 255, so light 100 plus a lit red of 180 is stored as 255, not
            // 280. It is recomputed from the lit colour each time, so repeated bakes don't add up.
            out[0] = std::min<int32_t>(255, light[0] + static_cast<int32_t>(Channel(colour, 16)));
            out[1] = std::min<int32_t>(255, light[1] + static_cast<int32_t>(Channel(colour, 8)));
            out[2] = std::min<int32_t>(255, light[2] + static_cast<int32_t>(Channel(colour, 0)));
        }
    }
}

void C3dNode::SetHighlight() {
    m_highlight = 1;
    for (const std::unique_ptr<C3dNode>& child : m_children) {
        child->SetHighlight();
    }
}

// Must run after m_mesh is set, because lighting and drawing index both arrays by face without a
// check. Ground light for a corner starts at face * 9 + corner * 3, so face 2, corner 1 begins at
// 21.
void C3dNode::SizeFaceArrays() {
    const size_t faceCount = m_mesh != nullptr ? static_cast<size_t>(m_mesh->GetFaceCount()) : 0;
    m_faceData.resize(faceCount);
    m_groundLight.resize(faceCount * 9, 0);
}

bool C3dNode::HasValidVertices(const C3dFace& face) const {
    const size_t count = m_mesh->m_vertices.size();
    return face.vertex[0] < count && face.vertex[1] < count && face.vertex[2] < count;
}

CTexture* C3dNode::TextureOfSlot(int32_t slot) const {
    if (m_textures.empty()) return nullptr;
    // Slots past the end wrap round: slot 5 with three textures uses texture 2. Animation states
    // are looked up by the unwrapped slot, so slots 2 and 5 can share a texture yet move
    // differently.
    return m_textures[static_cast<size_t>(slot) % m_textures.size()];
}

bool C3dNode::IsFrontFacing(const TLVERTEX& p0, const TLVERTEX& p1, const TLVERTEX& p2) const {
    // Compares the two halves of the triangle's cross product, so its sign gives the winding. For
    // (0,0), (0,10), (10,0) it is 100 > 0, true; swapping the last two points gives false. A
    // triangle of zero area is never front facing.
    return (p1.y - p0.y) * (p2.x - p0.x) > (p2.y - p0.y) * (p1.x - p0.x);
}

bool C3dNode::IsTwoSided(const C3dFace& face) const { return face.twoSided != 0; }

const C3dTexAnimState* C3dNode::FindTexAnimState(int32_t /*slot*/) const { return nullptr; }

// The first matching state wins: scene tint, then highlight, then baked ground light, then the
// plain lit colour. Apart from the highlight, the alpha byte is the owner's, not the one stored by
// LightFace.
uint32_t C3dNode::DrawnColour(int32_t faceIndex, int32_t corner) const {
    const uint32_t colour = m_faceData[static_cast<size_t>(faceIndex)].colours[static_cast<size_t>(corner)];
    const uint32_t alpha = m_owner != nullptr ? m_owner->m_alpha : 255u;
    const std::array<float, 3>& m = g_sceneLight.m_lightColor;
    if (SceneTintFlag != 0) {
        const std::array<float, 3>& tint = g_sceneLight.m_ambient;
        return MakeArgb(alpha, ToByte(static_cast<float>(Channel(colour, 16)) * tint[0]),
                        ToByte(static_cast<float>(Channel(colour, 8)) * tint[1]),
                        ToByte(static_cast<float>(Channel(colour, 0)) * tint[2]));
    }
    if (m_highlight != 0) {
        // Replaces alpha with 0x80, about half, and leaves the lit colour unscaled by the scene
        // light.
        return (colour & 0x00FFFFFFu) | 0x80000000u;
    }
    if (BakedLightSwitch) {
        // Relies on an earlier ApplyLight with a ground set. The zeros that SizeFaceArrays fills
        // in would be drawn as black.
        const int32_t* light =
            &m_groundLight[static_cast<size_t>(faceIndex) * 9 + static_cast<size_t>(corner) * 3];
        return MakeArgb(alpha, ToByte(static_cast<float>(light[0]) * m[0]),
                        ToByte(static_cast<float>(light[1]) * m[1]),
                        ToByte(static_cast<float>(light[2]) * m[2]));
    }
    return MakeArgb(alpha, ToByte(static_cast<float>(Channel(colour, 16)) * m[0]),
                    ToByte(static_cast<float>(Channel(colour, 8)) * m[1]),
                    ToByte(static_cast<float>(Channel(colour, 0)) * m[2]));
}

void C3dNode::DrawMesh(const C3dMatrix& matrix, bool mirrored, bool cull, std::vector<TLVERTEX>& scratch) {
    CRenderer* renderer = g_renderer;
    if (renderer == nullptr || m_mesh == nullptr || m_mesh->GetFaceCount() == 0 || m_textures.empty()) return;
    const size_t vertexCount = m_mesh->m_vertices.size();
    // The array only grows, so it may hold stale vertices past vertexCount; the index check on
    // each face keeps them from being read.
    if (scratch.size() < vertexCount) scratch.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        renderer->ProjectVertex(m_mesh->m_vertices[i], matrix, scratch[i]);
    }
    const int32_t faceCount = m_mesh->GetFaceCount();
    // Room for the worst case, every face drawn. Skipped faces write nothing, so the drawn
    // vertices stay packed and the tail goes unused.
    TLVERTEX* output = renderer->AllocVertices(faceCount * 3);
    const float width = static_cast<float>(renderer->GetWidth());
    const float height = static_cast<float>(renderer->GetHeight());
    int32_t written = 0;
    int32_t face = 0;
    // Each pass handles one run of equal slots and takes at least one face, so the loop ends.
    // Slots 0,0,1,1,1,2 give up to three primitives. An unsorted mesh would still be drawn, only
    // in more primitives.
    while (face < faceCount) {
        const int32_t slot = m_mesh->m_faces[static_cast<size_t>(face)].textureSlot;
        const C3dTexAnimState* texAnim = FindTexAnimState(slot);
        const int32_t runStart = written;
        for (; face < faceCount && m_mesh->m_faces[static_cast<size_t>(face)].textureSlot == slot; ++face) {
            const C3dFace& record = m_mesh->m_faces[static_cast<size_t>(face)];
            if (!HasValidVertices(record)) continue;
            const TLVERTEX& p0 = scratch[record.vertex[0]];
            const TLVERTEX& p1 = scratch[record.vertex[1]];
            const TLVERTEX& p2 = scratch[record.vertex[2]];
            if (cull) {
                const float minX = std::min({p0.x, p1.x, p2.x});
                const float maxX = std::max({p0.x, p1.x, p2.x});
                const float minY = std::min({p0.y, p1.y, p2.y});
                const float maxY = std::max({p0.y, p1.y, p2.y});
                // Drops a face whose bounding rectangle lies wholly off screen. At width 800 a
                // face spanning x 800 to 900 goes, while one reaching just to x = 0 from the left
                // stays.
                if (minX >= width || maxX < 0.0f || minY >= height || maxY < 0.0f) continue;
                if (ClipRectSwitch != 0 &&
                    (minX <= renderer->GetGuardLeft() || minY <= renderer->GetGuardTop() ||
                     maxX >= renderer->GetGuardRight() || maxY >= renderer->GetGuardBottom())) {
                    continue;
                }
            }
            // This test applies even when cull is false. Mirroring reverses the winding on screen,
            // so a mirrored model keeps the faces that test as back facing.
            if (!IsTwoSided(record) && IsFrontFacing(p0, p1, p2) == mirrored) continue;
            const TLVERTEX* corners[3] = {&p0, &p1, &p2};
            const C3dFaceData& data = m_faceData[static_cast<size_t>(face)];
            for (int32_t k = 0; k < 3; ++k) {
                TLVERTEX& out = output[written++];
                // The projected vertex is copied because faces that share it can differ in colour
                // and texture coordinates; writing into the scratch entry would spoil it for the
                // next face.
                out = *corners[k];
                out.tu = data.uv[static_cast<size_t>(k)][0];
                out.tv = data.uv[static_cast<size_t>(k)][1];
                if (texAnim != nullptr) ApplyTexAnim(*texAnim, out.tu, out.tv);
                out.diffuse = DrawnColour(face, k);
            }
        }
        // A run whose faces were all skipped must not produce an empty primitive.
        if (written == runStart) continue;
        CTexture* texture = TextureOfSlot(slot);
        RPRIM* prim = renderer->AllocVertexPrim();
        // Points into the shared output block. With slot 0 giving two faces, the next run starts
        // at vertex 6.
        prim->vertices = output + runStart;
        prim->vertexCount = written - runStart;
        prim->texture = texture;
        prim->indices = nullptr;
        prim->indexCount = 0;
        prim->firstPass = 1;
        prim->primType = platform::PrimitiveType::TriangleList;
        uint32_t flags = texAnim != nullptr ? RPF_WRAP : 0u;
        const uint8_t ownerAlpha = m_owner != nullptr ? m_owner->m_alpha : 255;
        // A see-through owner or a texture whose 4444 texels can hold partial alpha marks the run
        // as sorted.
        if (ownerAlpha < 255 || (texture != nullptr && texture->GetPixelKind() == PIXELKIND_4444)) {
            flags |= RPF_SORTED;
        }
        renderer->AddPrim(prim, flags);
    }
}

// ---- C3dNodeV1

C3dNodeV1::C3dNodeV1(C3dActor* owner, C3dNode* parent) : C3dNode(owner, parent) {}

void C3dNodeV1::Create(const C3dNodeRes& resource) {
    // A resource of the other format leaves the node empty: no mesh, keys or children, and
    // DrawMesh then returns early.
    const auto* source = dynamic_cast<const C3dNodeResV1*>(&resource);
    if (source == nullptr) return;
    m_name = source->m_name;
    m_mesh = source->m_mesh.get();
    m_textures = source->m_textures;
    m_alphaFactor = static_cast<float>(source->m_alpha) / 255.0f;
    // A single key at frame 0 carries the resource's fixed scale. Rotation and position get the
    // same kind of fallback key below, so Animate has at least one key in each track.
    if (m_scaleKeys.empty()) {
        AddScaleKey(m_scaleKeys, 0, source->m_scale.x, source->m_scale.y, source->m_scale.z, 1.0f, 0.0f, 0.0f,
                    0.0f);
    }
    m_rotKeys = source->m_rotKeys;
    if (m_rotKeys.empty()) {
        const C3dVector& axis = source->m_rotationAxis;
        AddRotKeyAxisAngle(m_rotKeys, 0, axis.x, axis.y, axis.z, source->m_rotationAngle);
    }
    m_posKeys = source->m_posKeys;
    if (m_posKeys.empty()) {
        AddPosKey(m_posKeys, 0, source->m_position.x, source->m_position.y, source->m_position.z);
    }
    for (const C3dNodeRes* child : source->m_children) {
        auto node = std::make_unique<C3dNodeV1>(m_owner, this);
        // The raw pointer is taken first because the move empties node. Create appends children,
        // so running it twice on a node would duplicate the subtree.
        C3dNodeV1* created = node.get();
        m_children.push_back(std::move(node));
        created->Create(*child);
    }
    SizeFaceArrays();
}

void C3dNodeV1::Animate(double frame) {
    // The fraction is dropped, so frames 7.0 and 7.9 give the same pose.
    const auto n = static_cast<int32_t>(frame);
    C3dMatrix translation;
    C3dMatrix rotation;
    C3dMatrix scale;
    EvalPosV1(m_posKeys, n, translation);
    EvalRotV1(m_rotKeys, n, rotation);
    EvalScaleV1(m_scaleKeys, n, scale);
    C3dMatrix scaleRotation;
    // The order is scale, rotation, translation. Scaling after the translation would also stretch
    // the node's distance from its parent.
    scaleRotation.MakeProduct(scale, rotation);
    m_localMatrix.MakeProduct(scaleRotation, translation);
    for (const std::unique_ptr<C3dNode>& child : m_children) {
        child->Animate(frame);
    }
}

void C3dNodeV1::Render(const C3dMatrix& parent, bool mirrored, bool cull) {
    C3dMatrix combined;
    combined.MakeProduct(m_localMatrix, parent);
    DrawMesh(combined, mirrored, cull, ScratchV1());
    // Cleared after drawing, so a highlight lasts for one Render and SetHighlight must be called
    // again for the next. Each child clears its own flag in its own Render.
    m_highlight = 0;
    for (const std::unique_ptr<C3dNode>& child : m_children) {
        child->Render(combined, mirrored, cull);
    }
}

// ---- C3dNodeV2

C3dNodeV2::C3dNodeV2(C3dActor* owner, C3dNode* parent) : C3dNode(owner, parent) {}

void C3dNodeV2::Create(const C3dNodeRes& resource) {
    const auto* source = dynamic_cast<const C3dNodeResV2*>(&resource);
    if (source == nullptr) return;
    m_name = source->m_name;
    m_mesh = source->m_mesh.get();
    // Has to be set before the children are created, since each child reads its parent's resource
    // matrix to work out its base matrix.
    m_resourceMatrix = source->m_matrix;
    const auto* parent = dynamic_cast<const C3dNodeV2*>(m_parent);
    if (parent != nullptr) {
        C3dMatrix parentInverse;
        parentInverse.MakeInverse(parent->m_resourceMatrix);
        // Takes the parent's placement out of the node's, so that base times parent resource
        // matrix gives the node's resource matrix again. With pure translations, a node at x = 15
        // under a parent at x = 10 gets a base offset of 5.
        m_baseMatrix.MakeProduct(m_resourceMatrix, parentInverse);
    } else {
        m_baseMatrix = m_resourceMatrix;
    }
    m_scaleKeys = source->m_scaleKeys;
    m_rotKeys = source->m_rotKeys;
    m_posKeys = source->m_posKeys;
    m_texAnims = source->m_texAnims;
    for (const C3dNodeRes* child : source->m_children) {
        auto node = std::make_unique<C3dNodeV2>(m_owner, this);
        node->Create(*child);
        m_children.push_back(std::move(node));
    }
    m_alphaFactor = static_cast<float>(source->m_alpha) / 255.0f;
    m_textures.insert(m_textures.end(), source->m_textures.begin(), source->m_textures.end());
    SizeFaceArrays();
}

void C3dNodeV2::Animate(double frame) {
    const auto t = static_cast<float>(frame);
    // The three evaluations work on this one matrix in turn, so it is reset first to carry nothing
    // over from the previous frame, and their order matters.
    m_localMatrix.MakeIdentity();
    EvalScaleV2(m_scaleKeys, t, m_localMatrix);
    EvalRotV2(m_rotKeys, t, m_baseMatrix, m_localMatrix);
    EvalPosV2(m_posKeys, t, m_baseMatrix, m_localMatrix);
    // Rebuilt on each call, which invalidates pointers returned earlier by FindTexAnimState;
    // DrawMesh holds one only while it draws.
    m_texAnimStates.clear();
    for (const auto& [slot, track] : m_texAnims) {
        C3dTexAnimState state;
        EvalTexAnim(track, t, state);
        m_texAnimStates[slot] = state;
    }
    for (const std::unique_ptr<C3dNode>& child : m_children) {
        child->Animate(frame);
    }
}

void C3dNodeV2::Render(const C3dMatrix& parent, bool mirrored, bool cull) {
    C3dMatrix combined;
    combined.MakeProduct(m_localMatrix, parent);
    DrawMesh(combined, mirrored, cull, ScratchV2());
    m_highlight = 0;
    for (const std::unique_ptr<C3dNode>& child : m_children) {
        child->Render(combined, mirrored, cull);
    }
}

void C3dNodeV2::TransformTexCoord(int32_t slot, float& u, float& v) const {
    const C3dTexAnimState* state = FindTexAnimState(slot);
    if (state != nullptr) ApplyTexAnim(*state, u, v);
}

bool C3dNodeV2::IsFrontFacing(const TLVERTEX& p0, const TLVERTEX& p1, const TLVERTEX& p2) const {
    // The two sides are swapped against the base version: (0,0), (10,0), (0,10) faces the viewer
    // here and not in the first format.
    return (p2.y - p0.y) * (p1.x - p0.x) > (p1.y - p0.y) * (p2.x - p0.x);
}

// Only the value 1 counts. A flag of 2 is one-sided here but two-sided in the first format.
bool C3dNodeV2::IsTwoSided(const C3dFace& face) const { return face.twoSided == 1; }

const C3dTexAnimState* C3dNodeV2::FindTexAnimState(int32_t slot) const {
    const auto found = m_texAnimStates.find(slot);
    return found != m_texAnimStates.end() ? &found->second : nullptr;
}
