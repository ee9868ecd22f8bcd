/*
 * Shared working parts of actor copies: a copy takes a character's look once, then is changed by
 * messages and faded until a step function returns false. The colour word joins these parts:
 * messages 0 and 1 change its top byte, the alpha, and choose the step, while the fade functions
 * subtract that step and test for the end. Drawing works from the copy's own fields and never
 * looks up the source.
 */
#include "actor/CHalluCopy.h"

#include <bit>

#include "actor/ActorInternals.h"
#include "actor/CPc.h"
#include "actor/FuncRenderBodyLayer.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "resource/CActRes.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace hallu_copy {

namespace {

constexpr int32_t kTintAlpha = 180;
constexpr int32_t kSeatedState = 6;
constexpr int32_t kOperatorServiceType = 4;
constexpr int32_t kIllusionLayerFlag = 1;
constexpr int32_t kIllusionEffect = 793;
constexpr int32_t kIllusionEffectFrame = 110;
constexpr int32_t kOpaqueFrames = 105;

}  // namespace

CopySource::CopySource(const CGameActor& source) : m_id(source.m_id), m_serial(source.GetSerial()) {}

CGameActor* CopySource::Find() const {
    if (LiveWorld() == nullptr) return nullptr;
    CGameActor* actor = LiveWorld()->GetActorOrPlayer(static_cast<uint32_t>(m_id));
    // The id alone could belong to a later actor, so the serial decides. A default CopySource
    // holds serial 0, which the generator never gives out.
    return actor != nullptr && actor->GetSerial() == m_serial ? actor : nullptr;
}

void FollowShrinkPulse(CRenderObject& copy, const CopySource& source) {
    const CGameActor* actor = source.Find();
    if (actor == nullptr || (actor->m_drawFlags & CRenderObject::kDrawShrinkPulse) == 0) return;
    copy.m_drawFlags = CRenderObject::kDrawShrinkPulse;
    copy.m_shrinkPulse = 45;
}

bool FadeStep(CRenderObject& copy, uint32_t alphaStep) {
    // Comparing the whole word works because the alpha is its top byte and the steps have their
    // low 24 bits clear. Alpha 255 with the default step survives 15 calls, down to 15, and the
    // sixteenth returns false.
    if (copy.m_color < alphaStep) return false;
    copy.m_color -= alphaStep;
    return true;
}

bool IllusionTimerStep(CAbleToMakeEffect& copy, int32_t& frameCount, uint32_t alphaStep) {
    ++frameCount;
    if (copy.m_color < alphaStep) return false;
    if (frameCount == kIllusionEffectFrame) copy.LaunchEffect(kIllusionEffect, 0.0f, 0.0f, 0.0f, 0.0f);
    // The first fade falls on frame 108, the first multiple of 4 past 105. From alpha 255 at 16
    // per step, the fifteenth fade comes on frame 164 and the copy ends on frame 165.
    if (frameCount > kOpaqueFrames && frameCount % 4 == 0) copy.m_color -= alphaStep;
    return true;
}

bool HandleCopyMessage(CRenderObject& copy, int32_t message, intptr_t value1, intptr_t value2,
                       intptr_t value3, float& msgValue, uint32_t& alphaStep, const CopyMessageTint& tint) {
    switch (message) {
        case 0:
            if (tint.fixed) {
                copy.SetARGB(kTintAlpha, tint.red, tint.green, tint.blue);
            } else {
                copy.SetARGB(kTintAlpha, static_cast<int32_t>(value1), static_cast<int32_t>(value2),
                             static_cast<int32_t>(value3));
            }
            alphaStep = kTintAlphaStep;
            return true;
        case 1: {
            // The AND can only lower the alpha: 180 masked with 0x7F gives 52. The step keeps just
            // the low byte of value2.
            const uint32_t alpha = (copy.m_color >> 24) & static_cast<uint32_t>(value1 & 0xFF);
            copy.m_color = (copy.m_color & 0x00FFFFFFu) | (alpha << 24);
            alphaStep = static_cast<uint32_t>(value2) << 24;
            return true;
        }
        case 2:
            // The float travels as its bit pattern, so 0x3F800000 arrives as 1.0; a plain
            // conversion would give a huge number.
            msgValue = std::bit_cast<float>(static_cast<uint32_t>(value1));
            return true;
        case 3:
            copy.m_holdFrame = 1;
            return true;
        default:
            return false;
    }
}

bool IsHiddenByEffectState(uint32_t effectState) {
    return (effectState & ((1u << 1) | (1u << 2) | (1u << 6))) != 0;
}

void CopyCharacter(CPc& copy, CPc& source) {
    copy.m_visible = 1;
    copy.m_hasShadow = 0;
    copy.m_actionStartTime = GetObjectTime();
    copy.SetSex(source.m_sex);
    copy.SetJob(source.GetDisplayJob());
    copy.SetRiding(source.m_riding);
    copy.SetDisguiseJob(source.GetLookOverride());

    copy.m_pos = source.m_pos;
    copy.m_screenScale = source.m_screenScale;
    copy.m_xShift = source.m_xShift;
    copy.m_zoom = source.m_zoom;
    copy.m_baseAction = source.m_baseAction;
    copy.m_curAction = source.m_curAction;
    copy.m_curFrame = source.m_curFrame;
    if (const CActRes* act = source.GetActRes(); act != nullptr) copy.SetActRes(act->GetName().c_str());

    copy.m_screenLayer = source.m_screenLayer;
    copy.m_depthBias = source.m_depthBias;
    copy.m_lyingDepth = source.m_lyingDepth;
    copy.m_useFixedColor = source.m_useFixedColor;
    copy.m_rotationOffset = source.m_rotationOffset;
    // Held at 0 until the layer acts and sprites are loaded; the source's palette number follows
    // at the end.
    copy.m_paletteNo = 0;
    copy.m_headPalette = source.m_headPalette;
    copy.m_effectState = source.m_effectState;
    copy.m_headPaletteName = source.m_headPaletteName;

    copy.LoadLayerActs(source.GetLayerActNames());
    copy.LoadLayerSprs(source.GetLayerSprNames());

    copy.m_imfName = source.m_imfName;
    copy.m_guildId = source.GetGuildId();
    copy.SetId(source.m_id);
    copy.m_paletteNo = source.m_paletteNo;
    copy.m_paletteName = source.m_paletteName;
}

void RenderCharacterCopy(CPc& copy, const C3dMatrix& viewMatrix, int32_t afterImageFlag) {
    if (IsHiddenByEffectState(copy.m_effectState)) return;
    if (copy.m_visible == 0) {
        copy.UpdateScreenPos(viewMatrix);
        return;
    }
    const CClientState& state = GetClientState();
    // The copy carries its source's id, so the admin test works on it directly; a copy whose id
    // equals m_aid is still drawn.
    if (state.m_serviceType == kOperatorServiceType && IsAdminAid(copy.m_id) && copy.m_id != state.m_aid)
        return;
    // The shadow comes before the m_shown test, so it is requested even when the body is not
    // drawn.
    if (copy.m_state != kDeadState && copy.m_state != kSeatedState) copy.DrawShadow(viewMatrix, copy.m_zoom);
    if (copy.m_shown == 0) {
        copy.UpdateScreenPos(viewMatrix);
        return;
    }
    if (copy.IsSecondOutfitCharacter()) {
        copy.DrawSingleBody(viewMatrix);
        return;
    }
    if (copy.m_altRender != 0) {
        copy.DrawSprite(viewMatrix, false);
        return;
    }
    FuncRenderBodyLayer layers(&copy);
    layers.DrawLayers(viewMatrix, kIllusionLayerFlag, static_cast<int8_t>(afterImageFlag));
}

}  // namespace hallu_copy
