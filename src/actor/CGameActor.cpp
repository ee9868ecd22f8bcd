#include "actor/CGameActor.h"

#include "resource/CActRes.h"
#include "resource/CMotion.h"

CGameActor::CGameActor() = default;

CSprRes* CGameActor::GetLayerSpr(int32_t kind) const {
    if (kind < 0 || kind >= LAYER_COUNT) return nullptr;
    return m_layerSpr[static_cast<size_t>(kind)];
}

CActRes* CGameActor::GetLayerAct(int32_t kind) const {
    if (kind < 0 || kind >= LAYER_COUNT) return nullptr;
    return m_layerAct[static_cast<size_t>(kind)];
}

void CGameActor::SetLayer(int32_t kind, CSprRes* spr, CActRes* act) {
    if (kind < 0 || kind >= LAYER_COUNT) return;
    m_layerSpr[static_cast<size_t>(kind)] = spr;
    m_layerAct[static_cast<size_t>(kind)] = act;
}

int32_t CGameActor::GetDisplayJob() const { return m_job; }

int32_t CGameActor::GetBodyReplacement() const {
    if (m_bodyReplacement != -1) return m_bodyReplacement;
    for (int32_t value : m_otherBodyReplacements) {
        if (value != -1) return value;
    }
    return -1;
}

void CGameActor::DrawReplacedBody(const C3dMatrix& /*viewMatrix*/, int32_t /*zero*/,
                                  const C3dVector& /*viewPos*/, float screenX, float screenY,
                                  float /*layerScale*/, float /*spriteZoom*/, float /*invW*/) {
    SetScreenPos(screenX, screenY);
}

void CGameActor::DrawRobe(int32_t /*phase*/, const C3dMatrix& /*viewMatrix*/, int32_t* /*drawnCount*/,
                          const C3dVector& /*viewPos*/, float /*screenX*/, float /*screenY*/,
                          float /*layerScale*/, float /*spriteZoom*/, float /*invW*/) {}

void CGameActor::ApplySizeStates(float* /*scale*/) {}

const CMotion* CGameActor::PickLayerMotion(int32_t /*kind*/, const CActRes* act, int32_t* /*altAction*/,
                                           int32_t* /*altMotion*/, bool* useAlt) {
    if (useAlt != nullptr) *useAlt = false;
    if (act == nullptr) return nullptr;
    return &act->GetMotion(m_action, m_motion);
}

void CGameActor::ApplySwayOffset(int32_t kind, int32_t* x, int32_t* y, int32_t* headX, int32_t* headY) {
    if (kind != LAYER_HEAD) return;
    if (headX != nullptr) *headX = *x;
    if (headY != nullptr) *headY = *y;
}

void CGameActor::SetHeadgearDepth(int32_t /*kind*/, LayerQuad& quad, float depth1, float depth2) {
    quad.depth1 = depth1;
    quad.depth2 = depth2;
}

void CGameActor::SetLayerDepth(int32_t /*kind*/, LayerQuad& quad, float depth1, float depth2) {
    quad.depth1 = depth1;
    quad.depth2 = depth2;
}

void CGameActor::PrepareLayerQuad(LayerQuad& /*quad*/, const CSprClip& /*clip*/, int32_t /*kind*/,
                                  const uint32_t* /*palette*/, const CSprImage* /*image*/,
                                  uint32_t* /*renderMode*/, int32_t /*offsetX*/, int32_t /*offsetY*/) {}

void CGameActor::DrawLayerQuadTimed(const LayerQuad& quad, const uint32_t* palette, uint32_t renderMode,
                                    float /*screenX*/, float /*screenY*/) {
    DrawSpriteImageQuad(*this, quad, palette, renderMode);
}

void CGameActor::DrawStateOverlays(const LayerQuad& /*quad*/, const uint32_t* /*palette*/) {}

bool CGameActor::UsesMountHeadOffset(int32_t /*kind*/) const { return false; }

int32_t CGameActor::GetMountHeadOffsetY(const CMotion& headMotion) const {
    if (m_mountAct == nullptr) return 0;
    const CMotion& mountMotion = m_mountAct->GetMotion(m_action, m_motion);
    if (mountMotion.attachPoints.empty() || headMotion.attachPoints.empty()) return 0;
    const CAttachPoint& mountPoint = mountMotion.attachPoints.front();
    const CAttachPoint& headPoint = headMotion.attachPoints.front();
    if (mountPoint.attr != headPoint.attr) return 0;
    return mountPoint.y - headPoint.y;
}

intptr_t CGameActor::SendMsg(CGameObject* /*sender*/, int32_t /*message*/, intptr_t /*value1*/,
                             intptr_t /*value2*/, intptr_t /*value3*/, intptr_t /*value4*/) {
    return 0;
}

int32_t CGameActor::FindAttackFrame() const {
    if (m_actRes == nullptr) return 0;
    const std::vector<CMotion>& motions = m_actRes->GetAction(m_action);
    for (size_t i = 0; i < motions.size(); ++i) {
        const int32_t eventId = motions[i].eventId;
        if (eventId >= 0 && m_actRes->GetEventName(eventId) == "atk") return static_cast<int32_t>(i);
    }
    const int32_t count = m_actRes->GetMotionCount(m_action);
    return count <= 1 ? 0 : count - 2;
}
