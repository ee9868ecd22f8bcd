/*
 * Places static models in the scene: position, rotation in degrees and scale become a world
 * matrix, culling bounds follow from it, and a tree of instance nodes is posed, lit and drawn with
 * it. Placement changes and new frames only raise m_dirty; ApplyLight and Render of both model
 * formats rebuild the matrix and its inverse when they find it set. Create makes the nodes first,
 * poses them at frame 0 and measures the bounds last. The first format counts whole frames for a
 * single root node, the second counts milliseconds for a list of roots.
 */
#include "3dlib/C3dActor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "3dlib/C3dNode.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/C3dModelRes.h"
#include "resource/C3dModelResV1.h"
#include "resource/C3dModelResV2.h"

namespace {

// Start of the minimum and maximum searches: the minimum begins at +100000 and the maximum at
// -100000, so the first point replaces both. This holds for coordinates within that range; with no
// points at all the bounds stay inverted.
constexpr float kBoundsStart = 100000.0f;

// The millisecond tick the animation clocks read.
uint32_t CurrentTick() { return platform::GetClock().TimeGetTime(); }

// Corner k of the box [minimum, maximum]: bit 0 picks the maximum x, bit 1
// the maximum y, bit 2 the maximum z.
C3dVector BoxCorner(const C3dVector& minimum, const C3dVector& maximum, int32_t k) {
    // For example k = 5 (binary 101) gives maximum x, minimum y, maximum z. Corners that share an
    // edge therefore differ in exactly one bit, which DrawBounds relies on.
    return {(k & 1) != 0 ? maximum.x : minimum.x, (k & 2) != 0 ? maximum.y : minimum.y,
            (k & 4) != 0 ? maximum.z : minimum.z};
}

// Row `row` of the linear part divided by its length.
C3dVector UnitRow(const C3dMatrix& matrix, int32_t row) {
    const C3dVector axis{matrix.m[row][0], matrix.m[row][1], matrix.m[row][2]};
    const float length = SqrtF(axis.Dot(axis));
    // A row of length 0, as a scale of 0 produces, comes back undivided. The negated test also
    // catches NaN.
    if (!(length > 0.0f)) return axis;
    return {axis.x / length, axis.y / length, axis.z / length};
}

}  // namespace

// ---- C3dActor

C3dActor::C3dActor() = default;

C3dActor::~C3dActor() = default;

void C3dActor::Create(C3dModelRes& /*model*/) {}

float C3dActor::ToRadians(float degrees) { return degrees / 180.0f * kPi; }

// The order of the steps matters: scaling before rotating stretches the model along its own axes,
// and translating last keeps m_position from being scaled or turned. FinishBounds repeats the same
// y, x, z rotation order for the box axes, so change both together.
C3dMatrix C3dActor::BuildMatrix(const C3dMatrix& start) const {
    C3dMatrix matrix = start;
    matrix.AppendScale(m_scale.x, m_scale.y, m_scale.z);
    matrix.AppendRotateY(ToRadians(m_rotation.y));
    matrix.AppendRotateX(ToRadians(m_rotation.x));
    matrix.AppendRotateZ(ToRadians(m_rotation.z));
    matrix.AppendTranslate(m_position);
    return matrix;
}

void C3dActor::UpdateMatrix() {
    C3dMatrix start;
    // The offset goes in first, so it is in model units and is scaled and rotated along with the
    // model.
    start.MakeTranslate(m_offset.x, m_offset.y, m_offset.z);
    m_matrix = BuildMatrix(start);
    m_inverseMatrix.MakeInverse(m_matrix);
    m_dirty = 0;
}

void C3dActor::UpdateBounds() {}

void C3dActor::ApplyLight(const C3dVector& /*lightDir*/, const C3dVector& /*diffuse*/,
                          const C3dVector& /*ambient*/) {}

void C3dActor::SetFrame(double /*frame*/) {}

void C3dActor::Animate() {}

void C3dActor::Render(const C3dMatrix& /*view*/, bool /*cull*/) {}

C3dNode* C3dActor::FindNode(const std::string& /*name*/) { return nullptr; }

// Only ever sets the hit; FadeStep clears it. The box is the one from the last FinishBounds, so a
// moved actor needs UpdateBounds before the ray sees its new place.
void C3dActor::TestSightRay(const C3dRay& ray) {
    if (m_seeThrough == 1 && RayHitsBox(ray, m_box)) m_sightHit = 1;
}

// With the factor 100 in C3dActorV1::Animate, a speed of 0.3 is stored as 0.1 and advances 10
// frames per step.
void C3dActor::SetAnimSpeed(float speed) {
    m_animSpeed = speed;
    if (speed != 0.0f) m_animSpeed = speed / 3.0f;
}

// The copies belong to this actor, because PlaceVolumeBox writes matrices and corners into them.
// Call this before UpdateBounds, which places just the boxes present at that time; a second call
// appends the boxes again.
void C3dActor::CopyVolumeBoxes(const std::vector<std::unique_ptr<C3dVolumeBox>>& boxes) {
    for (const std::unique_ptr<C3dVolumeBox>& box : boxes) {
        m_volumeBoxes.push_back(std::make_unique<C3dVolumeBox>(*box));
    }
}

void C3dActor::DrawBounds(const C3dMatrix& view) const {
    CRenderer* renderer = g_renderer;
    if (renderer == nullptr) return;
    // Indices follow BoxCorner. The first two strips trace the four edges of the minimum z face
    // and the next two those of the maximum z face, doubling back where needed. The last two carry
    // the edges joining both faces and cross over in their middle segment, 4 to 1 and 6 to 3.
    static constexpr int32_t kStrips[6][4] = {{0, 1, 0, 2}, {1, 3, 2, 3}, {4, 5, 4, 6},
                                              {5, 7, 6, 7}, {0, 4, 1, 5}, {2, 6, 3, 7}};
    TLVERTEX projected[8];
    for (int32_t k = 0; k < 8; ++k) {
        renderer->ProjectVertex(m_corners[static_cast<size_t>(k)], view, projected[k]);
        projected[k].diffuse = 0xFFFFFFFF;
    }
    CTexture* texture = CTextureCache::GetInstance().GetDefaultTexture();
    for (const auto& strip : kStrips) {
        TLVERTEX* vertices = renderer->AllocVertices(4);
        for (int32_t i = 0; i < 4; ++i) {
            // The prim keeps just a pointer, so the corners are copied out of the local array,
            // which ends with this call.
            vertices[i] = projected[strip[i]];
        }
        RPRIM* prim = renderer->AllocVertexPrim();
        prim->vertices = vertices;
        prim->vertexCount = 4;
        prim->texture = texture;
        prim->indices = nullptr;
        prim->indexCount = 0;
        prim->firstPass = 1;
        prim->primType = platform::PrimitiveType::LineStrip;
        renderer->AddPrim(prim, 0);
    }
}

// Moves the matrix only: the box, corners and axis-aligned bounds keep the old placement until
// UpdateBounds runs. The same goes for SetRotation and SetScale.
void C3dActor::SetPosition(const C3dVector& position) {
    m_position = position;
    m_dirty = 1;
}

void C3dActor::SetRotation(const C3dVector& degrees) {
    m_rotation = degrees;
    m_dirty = 1;
}

void C3dActor::SetScale(const C3dVector& scale) {
    m_scale = scale;
    m_dirty = 1;
}

// Takes the bounds in model space and needs m_matrix to be current already. All eight corners are
// transformed because after a rotation the two extreme ones no longer span the box: a box from -1
// to 1 turned 45 degrees about y reaches about -1.414 to 1.414 in x.
void C3dActor::FinishBounds(const C3dVector& minimum, const C3dVector& maximum) {
    m_lowerBound = {kBoundsStart, kBoundsStart, kBoundsStart};
    m_upperBound = {-kBoundsStart, -kBoundsStart, -kBoundsStart};
    for (int32_t k = 0; k < 8; ++k) {
        const C3dVector corner = m_matrix.TransformPoint(BoxCorner(minimum, maximum, k));
        m_corners[static_cast<size_t>(k)] = corner;
        m_lowerBound = {std::min(m_lowerBound.x, corner.x), std::min(m_lowerBound.y, corner.y),
                        std::min(m_lowerBound.z, corner.z)};
        m_upperBound = {std::max(m_upperBound.x, corner.x), std::max(m_upperBound.y, corner.y),
                        std::max(m_upperBound.z, corner.z)};
    }
    // An affine transform keeps midpoints, so halfway between two opposite transformed corners is
    // the transformed centre.
    const C3dVector low = m_matrix.TransformPoint(minimum);
    const C3dVector high = m_matrix.TransformPoint(maximum);
    m_box.centre = (low + high) * 0.5f;
    // Half lengths must not be negative, and a mirrored scale would make them so: a width of 4
    // scaled by -1.5 gives 3.
    m_box.e0 = std::fabs((maximum.x - minimum.x) * m_scale.x) * 0.5f;
    m_box.e1 = std::fabs((maximum.y - minimum.y) * m_scale.y) * 0.5f;
    m_box.e2 = std::fabs((maximum.z - minimum.z) * m_scale.z) * 0.5f;
    C3dMatrix rotation;
    // Scale and rotation without translation: the rows are the box's directions in the world.
    // UnitRow takes the scale out again, since e0 to e2 already contain it.
    rotation.MakeScale(m_scale.x, m_scale.y, m_scale.z);
    rotation.AppendRotateY(ToRadians(m_rotation.y));
    rotation.AppendRotateX(ToRadians(m_rotation.x));
    rotation.AppendRotateZ(ToRadians(m_rotation.z));
    m_box.a0 = UnitRow(rotation, 0);
    m_box.a1 = UnitRow(rotation, 1);
    m_box.a2 = UnitRow(rotation, 2);
    for (const std::unique_ptr<C3dVolumeBox>& box : m_volumeBoxes) {
        PlaceVolumeBox(*box);
    }
    // C3dActorV1::UpdateBounds remakes m_matrix alone, so the flag makes the next ApplyLight or
    // Render bring m_inverseMatrix in line.
    m_dirty = 1;
}

void C3dActor::PlaceVolumeBox(C3dVolumeBox& box) const {
    // The box turns about x, y, then z, unlike the actor's own y, x, z. This matrix leads from the
    // box to the model; the product with m_matrix further down leads on to the world.
    box.matrix.MakeRotateX(ToRadians(box.rotation.x));
    box.matrix.AppendRotateY(ToRadians(box.rotation.y));
    box.matrix.AppendRotateZ(ToRadians(box.rotation.z));
    box.matrix.AppendTranslate(box.position);
    box.secondMatrix.MakeInverse(box.matrix);
    C3dMatrix combined;
    combined.MakeProduct(box.matrix, m_matrix);
    // (-,-,-), (+,-,-), (+,+,-), (-,+,-), then the same four with +z.
    static constexpr float kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                           {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (size_t k = 0; k < 8; ++k) {
        // The size counts from the centre to each side: a size.x of 2 spans -2 to 2.
        const C3dVector local{box.size.x * kSigns[k][0], box.size.y * kSigns[k][1],
                              box.size.z * kSigns[k][2]};
        box.corners[k] = combined.TransformPoint(local);
    }
}

// One hit is held until the fade reaches its floor: alpha drops by 5 per call from 255 to 90,
// which takes 33 calls, and the next call clears the hit. Without a new hit alpha then climbs back
// by 5 per call; with a hit renewed before each call it rests at 90.
void C3dActor::FadeStep() {
    if (m_seeThrough != 1) return;
    if (m_sightHit == 1) {
        if (m_alpha < 91) {
            m_sightHit = 0;
        } else {
            m_alpha = static_cast<uint8_t>(m_alpha - 5);
        }
    } else if (m_alpha != 255) {
        // The sum is an int, so 253 + 5 is capped at 255 instead of wrapping to 2.
        m_alpha = static_cast<uint8_t>(std::min(255, m_alpha + 5));
    }
}

// Two negative components cancel out: (-1, 1, 1) is mirrored, (-1, -1, 1) is merely a half turn.
bool C3dActor::IsMirrored() const {
    bool mirrored = (m_scale.x < 0.0f) != (m_scale.y < 0.0f);
    if (m_scale.z < 0.0f) mirrored = !mirrored;
    return mirrored;
}

// ---- C3dActorV1

C3dActorV1::C3dActorV1() = default;

C3dActorV1::~C3dActorV1() = default;

void C3dActorV1::Create(C3dModelRes& model) {
    m_shadeType = model.GetShadeType();
    const auto* first = dynamic_cast<C3dModelResV1*>(&model);
    // A model of another format gets length 0.
    m_animLength = first != nullptr ? first->GetAnimLength() : 0;
    m_rootNode = std::make_unique<C3dNodeV1>(this, nullptr);
    // The first node of the model becomes the root; a model without nodes leaves an empty root.
    if (!model.GetNodes().empty()) m_rootNode->Create(*model.GetNodes().front());
    SetFrame(0.0);
    UpdateBounds();
}

void C3dActorV1::UpdateBounds() {
    C3dVector minimum{kBoundsStart, kBoundsStart, kBoundsStart};
    C3dVector maximum{-kBoundsStart, -kBoundsStart, -kBoundsStart};
    if (m_rootNode != nullptr) m_rootNode->CollectBounds(minimum, maximum, C3dMatrix::Identity());
    // Centre the model horizontally and put its foot (largest y) on the placement point.
    m_offset = {-(maximum.x + minimum.x) / 2.0f, -maximum.y, -(maximum.z + minimum.z) / 2.0f};
    // The matrix has to follow the new offset. With x from 2 to 6 and a largest y of 10 the offset
    // is -4 in x and -10 in y, so the middle of the foot lands on the origin before scaling.
    C3dMatrix start;
    start.MakeTranslate(m_offset.x, m_offset.y, m_offset.z);
    m_matrix = BuildMatrix(start);
    FinishBounds(minimum, maximum);
}

void C3dActorV1::ApplyLight(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient) {
    if (m_dirty != 0) UpdateMatrix();
    if (m_rootNode != nullptr) m_rootNode->ApplyLight(m_matrix, lightDir, diffuse, ambient, m_shadeType);
}

void C3dActorV1::SetFrame(double frame) {
    if (m_rootNode != nullptr) m_rootNode->Animate(frame);
    m_dirty = 1;
}

void C3dActorV1::Animate() {
    if (m_animMode != kPlayOnce && m_animMode != kLoop) return;
    const uint32_t tick = CurrentTick();
    // A second call within the same millisecond must not advance the animation again.
    if (tick == m_lastTick) return;
    // The step does not depend on how much time has passed. The result is cut to whole frames: 7 +
    // 2.5 becomes 9.
    const float next = m_animSpeed * 100.0f + static_cast<float>(m_currentFrame);
    // A step beyond the integer range counts as reaching the end.
    m_currentFrame =
        next > -2147483648.0f && next < 2147483648.0f ? static_cast<int32_t>(next) : m_animLength;
    if (m_currentFrame >= m_animLength) {
        // A loop drops the overshoot: at length 30, frame 28 plus 5 restarts at 0, not 3.
        // Play-once stays on the last frame, 29.
        m_currentFrame = m_animMode == kLoop ? 0 : m_animLength - 1;
    }
    SetFrame(static_cast<double>(m_currentFrame));
    m_lastTick = tick;
}

void C3dActorV1::Render(const C3dMatrix& view, bool cull) {
    if (m_dirty != 0) UpdateMatrix();
    C3dMatrix toCamera;
    toCamera.MakeProduct(m_matrix, view);
    if (m_rootNode != nullptr) m_rootNode->Render(toCamera, IsMirrored(), cull);
    FadeStep();
}

C3dNode* C3dActorV1::FindNode(const std::string& name) {
    return m_rootNode != nullptr ? m_rootNode->FindByName(name) : nullptr;
}

// ---- C3dActorV2

C3dActorV2::C3dActorV2() : m_startTick(CurrentTick()) {}

C3dActorV2::~C3dActorV2() = default;

void C3dActorV2::Create(C3dModelRes& model) {
    m_shadeType = model.GetShadeType();
    const auto* second = dynamic_cast<C3dModelResV2*>(&model);
    m_frameRate = second != nullptr ? second->GetFramesPerSecond() : 0.0f;
    const int32_t frameCount = second != nullptr ? second->GetAnimLength() : 0;
    // Length in milliseconds: 60 frames at 30 per second give 2000. The 64-bit product keeps a
    // large frame count from overflowing.
    m_duration = static_cast<double>(static_cast<float>(static_cast<int64_t>(frameCount) * 1000) *
                                     (1.0f / m_frameRate));
    model.ForEachRootName([this, &model](const std::string& name) { AddRootNode(model, name); });
    SetFrame(0.0);
    UpdateBounds();
}

void C3dActorV2::AddRootNode(C3dModelRes& model, const std::string& name) {
    const C3dNodeRes* resource = model.FindNode(name);
    // A root name without its node is skipped.
    if (resource == nullptr) return;
    auto node = std::make_unique<C3dNodeV2>(this, nullptr);
    node->Create(*resource);
    m_rootNodes.push_back(std::move(node));
}

void C3dActorV2::UpdateMatrix() {
    C3dMatrix start;
    // m_offset plays no part here, so the model's own origin lands on m_position. IsMirrored looks
    // at m_scale alone and does not count this flip.
    start.m[1][1] = -1.0f;  // second-format models are mirrored in y
    m_matrix = BuildMatrix(start);
    m_inverseMatrix.MakeInverse(m_matrix);
    m_dirty = 0;
}

void C3dActorV2::UpdateBounds() {
    C3dVector minimum{kBoundsStart, kBoundsStart, kBoundsStart};
    C3dVector maximum{-kBoundsStart, -kBoundsStart, -kBoundsStart};
    for (const std::unique_ptr<C3dNodeV2>& node : m_rootNodes) {
        node->CollectBounds(minimum, maximum, C3dMatrix::Identity());
    }
    UpdateMatrix();
    FinishBounds(minimum, maximum);
}

void C3dActorV2::ApplyLight(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient) {
    if (m_dirty != 0) UpdateMatrix();
    for (const std::unique_ptr<C3dNodeV2>& node : m_rootNodes) {
        node->ApplyLight(m_matrix, lightDir, diffuse, ambient, m_shadeType);
    }
}

void C3dActorV2::SetFrame(double frame) {
    // Milliseconds become a fractional frame number: 500 ms at 30 frames per second is frame 15.
    const auto f = static_cast<float>(static_cast<double>(m_frameRate) * frame / 1000.0);
    for (const std::unique_ptr<C3dNodeV2>& node : m_rootNodes) {
        node->Animate(f);
    }
    m_dirty = 1;
}

void C3dActorV2::Animate() {
    if (m_animMode != kPlayOnce && m_animMode != kLoop) return;
    const uint32_t tick = CurrentTick();
    // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const uint32_t elapsed = tick - m_startTick;
    const float scaled = static_cast<float>(elapsed) * m_animSpeed;
    uint32_t ms = 0;
    // Converting a float outside the range of uint32_t is undefined, so values from 2^32 up are
    // capped, and negative ones or NaN leave ms at 0.
    if (scaled >= 4294967296.0f) {
        ms = UINT32_MAX;
    } else if (scaled > 0.0f) {
        ms = static_cast<uint32_t>(scaled);
    }
    if (static_cast<double>(ms) >= m_duration) {
        if (m_animMode == kLoop) {
            // The loop starts over from this tick and drops the overshoot. Play-once holds one
            // millisecond before the end, 1999 for a duration of 2000.
            m_startTick = tick;
            ms = 0;
        } else {
            const double last = m_duration - 1.0;
            ms = last > 0.0 ? static_cast<uint32_t>(last) : 0u;
        }
    }
    SetFrame(static_cast<double>(ms));
}

void C3dActorV2::Render(const C3dMatrix& view, bool cull) {
    if (m_dirty != 0) UpdateMatrix();
    C3dMatrix toCamera;
    toCamera.MakeProduct(m_matrix, view);
    const bool mirrored = IsMirrored();
    for (const std::unique_ptr<C3dNodeV2>& node : m_rootNodes) {
        node->Render(toCamera, mirrored, cull);
        FadeStep();
    }
}

C3dNode* C3dActorV2::FindNode(const std::string& name) {
    // When several roots contain the name, the first in the order of the model's root names wins.
    for (const std::unique_ptr<C3dNodeV2>& node : m_rootNodes) {
        C3dNode* found = node->FindByName(name);
        if (found != nullptr) return found;
    }
    return nullptr;
}

// Stored undivided, because Animate multiplies real milliseconds by it. It scales the whole time
// since the start tick: 1000 ms in, going from speed 1 to 2 jumps from 1000 to 2000.
void C3dActorV2::SetAnimSpeed(float speed) { m_animSpeed = speed; }
