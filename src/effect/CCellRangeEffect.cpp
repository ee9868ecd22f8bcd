/*
 * Lays a square grid of camera-facing quads over the ground around the effect. Init creates the
 * markers once from the owner's range and stores in each its column and row, not a position.
 * Process turns these into world positions every frame, so the grid follows the effect, the cell
 * size and the ground height. Render may replace the look just before drawing, depending on the
 * effect id.
 */
#include "effect/CCellRangeEffect.h"

#include <algorithm>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/CSkill.h"
#include "effect/EffectLookups.h"
#include "resource/C3dAttr.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kCellRangeRenderFlags = 5;
constexpr const char* kCellRangeInitTexture = "effect\\torch_violet08.bmp";
constexpr float kCellRangeInitSize = 8.0f;
// The look of effect 1007, applied before every draw.
constexpr const char* kCellRangeLookTexture = "effect\\makibishi.bmp";
constexpr float kCellRangeLookSize = 2.5f;
constexpr int32_t kCellRangeLookDestBlend = 6;
constexpr int32_t kCellRangeFlip = 180;

float CellRangeCameraPitchRadians() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude() / 180.0f * kPi;
}

const C3dAttr* CellRangeGround() {
    const CWorld* world = LiveWorld();
    return world != nullptr ? world->GetAttr() : nullptr;
}

}  // namespace

CCellRangeEffect::CCellRangeEffect() : CEffect(-1) {}

CCellRangeEffect::~CCellRangeEffect() { CCellRangeEffect::Release(); }

int32_t CCellRangeEffect::RangeOfOwner(const CGameObject* owner) {
    const auto* unit = dynamic_cast<const CSkill*>(owner);
    if (unit == nullptr) return 0;
    // Only the upper end is limited: a range of 50 becomes 20, while a negative one passes through
    // and makes Init lay nothing.
    return std::min(unit->m_range, kMaxRange);
}

void CCellRangeEffect::Init() {
    const CGameObject* owner = FindActorOrSkill(m_ownerId);
    if (owner == nullptr) return;
    const int32_t range = RangeOfOwner(owner);
    if (range < 0) return;
    // A range of 1 runs from -1 to 1 both ways and gives 9 markers; a range of 0 gives the single
    // marker at the centre.
    for (int32_t row = -range; row <= range; ++row) {
        for (int32_t column = -range; column <= range; ++column) {
            CParticle* marker = GetParticle(m_pos.x, m_pos.y, m_pos.z, kCellRangeRenderFlags);
            // A marker that can't be had leaves a gap; the others keep their cells because each
            // carries its own column and row.
            if (marker == nullptr) continue;
            marker->effectId = m_effectId;
            marker->index = column;
            marker->subIndex = row;
            marker->type = 1;
            marker->alpha = 255;
            marker->SetColor(255, 255, 255);
            marker->SetTexture(kCellRangeInitTexture);
            marker->scale = kCellRangeInitSize;
            m_markers.push_back(marker);
        }
    }
}

void CCellRangeEffect::Process() {
    for (CParticle* marker : m_markers) PlaceMarker(*marker);
}

void CCellRangeEffect::PlaceMarker(CParticle& marker) const {
    // Column 2 with a cell size of 5 lies 10 units from the effect on x.
    const float x = static_cast<float>(marker.index) * m_cellSize + m_pos.x;
    const float z = static_cast<float>(marker.subIndex) * m_cellSize + m_pos.z;
    // Without a ground the marker keeps the effect's height.
    const C3dAttr* ground = CellRangeGround();
    // Heights grow downwards, so subtracting the lift raises the marker.
    const float y = ground != nullptr ? ground->GetHeight(x, z) - kMarkerLift : m_pos.y;
    marker.pos = C3dVector(x, y, z);
    marker.matrix.MakeScale(marker.scale, marker.scale, 1.0f);
    marker.matrix.AppendRotateX(CellRangeCameraPitchRadians());
    marker.matrix.AppendRotateX(DegToRad(kCellRangeFlip));
    ++marker.age;
}

void CCellRangeEffect::Render() {
    for (CParticle* marker : m_markers) {
        if (m_effectId == kEffectId) {
            // PlaceMarker builds the matrix from this scale, so the size set here enters it at the
            // next Process. Markers of other effect ids keep the size and texture from Init.
            marker->scale = kCellRangeLookSize;
            marker->destBlend = kCellRangeLookDestBlend;
            marker->SetTexture(kCellRangeLookTexture);
        }
        marker->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    }
}

void CCellRangeEffect::Release() { ReleaseParticles(m_markers); }
