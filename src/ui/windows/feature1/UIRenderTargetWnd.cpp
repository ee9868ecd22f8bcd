/*
 * Gathers one fixed character and one effect into the window's quad list. OnCreate sets up both
 * sources; the effect hands its primitives to a static callback, which queues them on the window,
 * and OnDraw appends the character's quads first and the queued ones after them. OnProcess
 * invalidates the window each time so that it keeps being redrawn.
 */
#include "ui/windows/feature1/UIRenderTargetWnd.h"

#include "3dlib/RenderPrim.h"
#include "actor/CCharacterRender.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

// Only quads can be composed into the window's picture: a quad record's
// vertices are its own four.
bool IsQuadPrim(const RPRIM* prim) {
    // The cast serves only to compare addresses. OnDraw downcasts whatever was collected to
    // RPRIM_QUAD without a check, so a primitive that fails this test must not reach m_collected.
    return prim->vertexCount == 4 && prim->indexCount == 0 &&
           prim->vertices == reinterpret_cast<const RPRIM_QUAD*>(prim)->quad;
}

}  // namespace

UIRenderTargetWnd::UIRenderTargetWnd() : UIFrameWnd(1) {}

UIRenderTargetWnd::~UIRenderTargetWnd() {
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) {
        for (CEffect* effect : m_effects) effects->RemoveEffect(effect);
    }
}

void UIRenderTargetWnd::OnCreate(int32_t w, int32_t h) {
    m_render = std::make_unique<CCharacterRender>(w, h);
    CCharacterRender& render = *m_render;
    render.m_job = kJob;
    render.m_sex = kSex;
    render.m_head = kHairStyle;
    render.m_bodyPalette = 0;
    render.m_headPalette = 0;
    render.m_action = kAction;
    render.m_motion = 0;
    render.m_headgearBottom = kBottomHeadgear;
    render.m_headgearTop = kTopHeadgear;
    render.m_headgearMid = kMiddleHeadgear;
    render.SetRobeItem(kRobe);

    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return;
    CEffect* effect = effects->LaunchEffect(CEffectMgr::kNoOwner, kEffectId, 0.0f, 0.0f, 0.0f, 0, -1, false);
    if (effect == nullptr) return;
    effect->SetDrawCallback(&UIRenderTargetWnd::CollectEffectPrim);
    m_effects.push_back(effect);
}

void UIRenderTargetWnd::OnProcess() { Invalidate(); }

void UIRenderTargetWnd::CollectEffectPrim(RPRIM* prim, uint32_t /*flags*/) {
    // The callback receives no window pointer, so it finds its window by id; the cast yields null
    // when none is found or it has another type.
    auto* window = dynamic_cast<UIRenderTargetWnd*>(g_windowMgr.GetWindow(kWindowId));
    if (window == nullptr || prim == nullptr || !IsQuadPrim(prim)) return;
    window->m_collected.push_back(prim);
}

void UIRenderTargetWnd::OnDraw() {
    SetColorQuad(m_width, m_height, kGroundColour);
    if (m_render != nullptr) {
        m_render->RenderInViewport(m_characterPrims);
        // The character's primitives are all quads from the renderer's pool.
        for (RPRIM* prim : m_characterPrims) m_quads.push_back(static_cast<RPRIM_QUAD*>(prim));
    }
    for (RPRIM* prim : m_collected) m_quads.push_back(static_cast<RPRIM_QUAD*>(prim));
    // Emptied after use, so the next draw takes only primitives handed over after this one.
    m_collected.clear();
}
