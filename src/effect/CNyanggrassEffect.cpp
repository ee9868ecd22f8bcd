/*
 * Lays out a square grid of looping clips once and then only advances and draws them. Init takes
 * the grid size from the launch parameter and the centre from the effect position, so both must be
 * set before it runs. The clips come from a pool and go back to it in Release.
 */
#include "effect/CNyanggrassEffect.h"

#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kNyanggrassRenderFlags = 1;

}  // namespace

CNyanggrassEffect::CNyanggrassEffect() : CEffect(-1) {}

CNyanggrassEffect::~CNyanggrassEffect() { CNyanggrassEffect::Release(); }

int32_t CNyanggrassEffect::GridSizeOfLevel(int32_t level) {
    switch (level) {
        case 1:
        case 2:
            return 5;
        case 3:
        case 4:
            return 7;
        case 5:
            return 9;
        default:
            return 0;
    }
}

void CNyanggrassEffect::Init() {
    m_gridSize = GridSizeOfLevel(m_param);
    // The sizes are odd, so one clip sits on the centre: size 5 gives half 2 and offsets from -10
    // to 10.
    const int32_t half = m_gridSize / 2;
    for (int32_t row = 0; row < m_gridSize; ++row) {
        for (int32_t column = 0; column < m_gridSize; ++column) {
            CEZ2STRParticle* clip = GetEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, kNyanggrassRenderFlags);
            if (clip == nullptr) continue;
            clip->effectId = m_effectId;
            clip->index = 0;
            clip->subIndex = 0;
            clip->type = 1;
            clip->loopForever = 1;
            clip->pos = C3dVector(m_pos.x + static_cast<float>(column - half) * kCellSpacing, m_pos.y,
                                  m_pos.z + static_cast<float>(row - half) * kCellSpacing);
            CParticle::SetUnitQuad(clip->corners);
            clip->SetClip(kClipName);
            m_clips.push_back(clip);
        }
    }
}

// Leaves the clip positions alone, so the field does not follow later changes of the effect
// position.
void CNyanggrassEffect::Process() {
    for (CEZ2STRParticle* clip : m_clips) {
        clip->AdvanceFrame(0.0f, 0.0f, 0.0f);
        ++clip->age;
    }
}

void CNyanggrassEffect::Render() {
    if (LiveView() == nullptr) return;
    const C3dMatrix view = LiveView()->GetViewMatrix();
    for (CEZ2STRParticle* clip : m_clips) clip->Render(view);
}

void CNyanggrassEffect::Release() {
    for (CEZ2STRParticle* clip : m_clips) ReleaseParticle(clip);
    // Drops the pointers just given back, so the destructor's Release finds nothing to repeat.
    m_clips.clear();
}
