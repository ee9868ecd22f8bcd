#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/UIFrameWnd.h"

class CCharacterRender;
class CEffect;
struct RPRIM;

// Window 293: one fixed character, composed with depth by a
// CCharacterRender in its own viewport, and one effect, over an opaque black
// ground. It draws from its primitive list every frame. Nothing in the game
// opens it; the window factory makes it by its id.
class UIRenderTargetWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 293;
    // The character and the effect it shows.
    static constexpr int32_t kJob = 4073;
    static constexpr int32_t kSex = 1;
    static constexpr int32_t kHairStyle = 1;
    static constexpr int32_t kAction = 4;
    static constexpr int32_t kBottomHeadgear = 1267;
    static constexpr int32_t kTopHeadgear = 495;
    static constexpr int32_t kMiddleHeadgear = 873;
    static constexpr int32_t kRobe = 17;
    static constexpr int32_t kEffectId = 1090;
    static constexpr uint32_t kGroundColour = 0xFF000000;

    UIRenderTargetWnd();
    ~UIRenderTargetWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;

    // The draw callback of the window's effects: keeps the primitive for the
    // next draw while window 293 is open, else drops it.
    static void CollectEffectPrim(RPRIM* prim, uint32_t flags);

    CCharacterRender* GetRender() const { return m_render.get(); }
    const std::vector<CEffect*>& GetEffects() const { return m_effects; }
    const std::vector<RPRIM*>& GetCollectedPrims() const { return m_collected; }

private:
    std::unique_ptr<CCharacterRender> m_render;
    // Launched by the window, owned by the effect manager.
    std::vector<CEffect*> m_effects;
    // Handed over by the effects since the last draw; the renderer's.
    std::vector<RPRIM*> m_collected;
    // The character's primitives of the current draw, kept to reuse the storage.
    std::vector<RPRIM*> m_characterPrims;
};
