/*
 * Shows one particle as a flat square that follows the effect's position until the duration runs
 * out. Init takes the particle from the pool, Process moves it and rebuilds its matrix, and Render
 * draws it.
 */
#include "effect/CSquareRangeEffect.h"

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"

namespace {

constexpr int32_t kSquareRangeRenderFlags = 5;
constexpr const char* kSquareRangeTexture = "effect\\SquareRange.tga";
constexpr float kSquareRangeSize = 7.0f;
// Half the square's width per unit of size.
constexpr float kSquareRangeHalfWidthFactor = 2.5f;
constexpr int32_t kSquareRangeShade = 92;
constexpr int32_t kSquareRangeDestBlend = 6;
constexpr int32_t kSquareRangeLieFlat = 90;

}  // namespace

CSquareRangeEffect::CSquareRangeEffect() : CEffect(-1) {}

CSquareRangeEffect::~CSquareRangeEffect() { CSquareRangeEffect::Release(); }

void CSquareRangeEffect::Init() {
    m_squareSize = kSquareRangeSize;
    CParticle* square = GetParticle(m_pos.x, m_pos.y, m_pos.z, kSquareRangeRenderFlags);
    if (square == nullptr) return;
    square->alpha = 255;
    square->SetColor(255, 255, 255);
    square->SetTexture(kSquareRangeTexture);
    // The scale is half the width: 7 x 2.5 = 17.5, so the square spans 35 units.
    square->scale = m_squareSize * kSquareRangeHalfWidthFactor;
    m_duration = kLifeFrames;
    square->SetColor(kSquareRangeShade, kSquareRangeShade, kSquareRangeShade);
    square->destBlend = kSquareRangeDestBlend;
    m_markers.push_back(square);
}

void CSquareRangeEffect::Process() {
    for (CParticle* square : m_markers) {
        square->pos = m_pos;
        // The matrix starts afresh each frame, so the quarter turn about x that lays the upright
        // quad on the ground does not add up.
        square->matrix.MakeScale(square->scale, square->scale, 1.0f);
        square->matrix.AppendRotateX(DegToRad(kSquareRangeLieFlat));
        ++square->age;
    }
}

void CSquareRangeEffect::Render() {
    for (CParticle* square : m_markers) square->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CSquareRangeEffect::Release() { ReleaseParticles(m_markers); }

bool CSquareRangeEffect::IsAlive() { return !IsExpired(); }
