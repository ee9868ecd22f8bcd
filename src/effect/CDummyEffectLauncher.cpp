#include "effect/CDummyEffectLauncher.h"

#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"

intptr_t CDummyEffectLauncher::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                                       intptr_t value3, intptr_t value4) {
    if (message != kMsgLaunch)
        return CAbleToMakeEffect::SendMsg(sender, message, value1, value2, value3, value4);
    const auto* point = reinterpret_cast<const C3dVector*>(value1);
    if (point == nullptr) return 0;
    Launch(*point, static_cast<int32_t>(value2), static_cast<int32_t>(value3), static_cast<int32_t>(value4));
    return 0;
}

void CDummyEffectLauncher::Launch(const C3dVector& point, int32_t effectId, int32_t life, int32_t extra) {
    m_pos = point;
    m_visible = 0;
    m_actionStartTime = GetObjectTime();
    // Every launcher ends after its life, also one whose effect the effect
    // manager runs on its own.
    m_life = life != 0 ? life : kDefaultLife;
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (manager != nullptr && manager->LaunchEffect(CEffectMgr::kNoOwner, effectId, m_pos.x, m_pos.y, m_pos.z,
                                                    0, -1, 0) != nullptr) {
        return;
    }
    CMorEffect* effect = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    if (effect != nullptr && life == kLifeWithValue) {
        // The effect reads three floats from the pointer (its parameter
        // vector): the value comes first, the rest stays 0.
        const float vector[3] = {static_cast<float>(extra), 0.0f, 0.0f};
        effect->SendMsg(this, kMsgEffectValue, reinterpret_cast<intptr_t>(vector), 0, 0, 0);
    }
}

bool CDummyEffectLauncher::OnProcess() {
    const float t = static_cast<float>(GetObjectTime() - m_actionStartTime) / kTickMs;
    return t <= static_cast<float>(m_life);
}
