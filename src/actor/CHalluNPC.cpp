/*
 * Two short-lived illusions that fill in their look in the constructor: one from a given actor,
 * the other as a plant with fixed values. Each frame OnProcess counts on and returns false when
 * the illusion is over, while messages adjust tint, alpha and frame, and unhandled ones go to
 * CNpc. The first ends when its alpha is below the fade step; the second ends on its frame count
 * alone, whatever its alpha.
 */
#include "actor/CHalluNPC.h"

#include "actor/ActorInternals.h"
#include "resource/CActRes.h"

namespace {

constexpr int32_t kSeatedState = 6;
constexpr int32_t kTintAlpha = 180;
constexpr int32_t kPlantStandAction = 4;

}  // namespace

// ---- CHalluNPC ----

CHalluNPC::CHalluNPC(CGameActor& source) {
    m_visible = 1;
    m_hasShadow = 0;
    m_actionStartTime = GetObjectTime();
    SetSex(source.m_sex);
    SetJob(source.GetDisplayJob());
    m_riding = source.m_riding;
    SetDisguiseJob(source.GetLookOverride());

    m_pos = source.m_pos;
    m_screenScale = source.m_screenScale;
    m_xShift = source.m_xShift;
    m_zoom = source.m_zoom;
    m_baseAction = source.m_baseAction;
    m_curAction = source.m_curAction;
    m_curFrame = source.m_curFrame;
    if (const CActRes* act = source.GetActRes(); act != nullptr) SetActRes(act->GetName().c_str());
    m_screenLayer = source.m_screenLayer;
    m_depthBias = source.m_depthBias;
    m_lyingDepth = source.m_lyingDepth;
    m_useFixedColor = source.m_useFixedColor;
    m_rotationOffset = source.m_rotationOffset;
    m_effectState = source.m_effectState;
    m_paletteNo = 0;
    SetJob(source.GetDisplayJob());
    SetSex(source.m_sex);
    m_guildId = source.m_guildId;
    // Unlike a character copy, which takes over its source's id, this one carries id 0.
    SetId(0);
    m_isIllusion = 1;
}

bool CHalluNPC::OnProcess() { return hallu_copy::IllusionTimerStep(*this, m_frameCount, m_alphaStep); }

intptr_t CHalluNPC::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                            intptr_t value3, intptr_t value4) {
    // The empty tint leaves fixed false, so message 0 colours the copy from value1 to value3.
    if (hallu_copy::HandleCopyMessage(*this, message, value1, value2, value3, m_msgValue, m_alphaStep, {})) {
        return 0;
    }
    return CNpc::SendMsg(sender, message, value1, value2, value3, value4);
}

void CHalluNPC::Render(const C3dMatrix& viewMatrix) {
    if (hallu_copy::IsHiddenByEffectState(m_effectState)) return;
    const int32_t job = GetDisplayJob();
    if (m_visible == 0) {
        UpdateScreenPos(viewMatrix);
        return;
    }
    if (IsHumanBodyJob(job)) {
        // A human body gets a shadow only while fully opaque: a tint to alpha 180 or the first
        // fade step drops it. Other jobs go by their state and ignore the alpha.
        if (GetAlpha() == 255) DrawShadow(viewMatrix, m_zoom);
        if (m_shown != 0) {
            DrawMercenarySprite(viewMatrix, job);
            return;
        }
    } else {
        if (m_state != kDeadState && m_state != kSeatedState) DrawShadow(viewMatrix, m_zoom);
        if (m_shown != 0) {
            DrawSprite(viewMatrix, IsMonsterJob(job));
            return;
        }
    }
    // Reached when m_shown is 0, so the screen position is still updated though no body is drawn.
    UpdateScreenPos(viewMatrix);
}

// ---- CHalluPlant ----

CHalluPlant::CHalluPlant() {
    m_visible = 1;
    m_hasShadow = 0;
    m_actionStartTime = GetObjectTime();
    SetSex(0);
    SetJob(kPlantJob);
    m_riding = 0;
    SetDisguiseJob(-1);
    // The plant starts at the origin; to stand anywhere else, its position must be set after
    // construction.
    m_pos = C3dVector{};
    m_screenScale = 1.0f;
    m_xShift = 0;
    m_zoom = 1.0f;
    m_baseAction = 0;
    m_curAction = kPlantStandAction;
    m_curFrame = 0;
    SetActRes("sprite\\몬스터\\blue_plant.act");
    m_screenLayer = 0;
    m_depthBias = 0;
    m_lyingDepth = 0;
    m_useFixedColor = 0;
    m_rotationOffset = 0;
    m_paletteNo = 0;
    m_effectState = 0;
    m_guildId = 0;
    SetId(0);
    m_isIllusion = 1;
}

bool CHalluPlant::OnProcess() {
    ++m_frameCount;
    // Counting from 0, kLifeFrames calls return true and the next one returns false.
    return m_frameCount <= kLifeFrames;
}

intptr_t CHalluPlant::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                              intptr_t value3, intptr_t value4) {
    switch (message) {
        case 0:
            SetARGB(kTintAlpha, static_cast<int32_t>(value1), static_cast<int32_t>(value2),
                    static_cast<int32_t>(value3));
            return 0;
        case 1: {
            // Alpha 180 masked with 0xF0 becomes 176. value2 is ignored here, since OnProcess
            // fades nothing.
            const uint32_t alpha = (m_color >> 24) & static_cast<uint32_t>(value1 & 0xFF);
            m_color = (m_color & 0x00FFFFFFu) | (alpha << 24);
            return 0;
        }
        case 3:
            m_holdFrame = 1;
            return 0;
        default:
            return CNpc::SendMsg(sender, message, value1, value2, value3, value4);
    }
}

// The sprite call is made every time, with no test of visibility or effect state and no shadow
// call.
void CHalluPlant::Render(const C3dMatrix& viewMatrix) { DrawSprite(viewMatrix, true); }
