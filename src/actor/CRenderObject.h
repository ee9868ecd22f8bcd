#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CGameObject.h"
#include "actor/SpriteProjection.h"
#include "actor/SpriteQuads.h"
#include "3dlib/LayerDrawing.h"
#include "app/ClientStateRecords.h"

class CActRes;
class CRenderer;
class CSprRes;
struct CSprClip;
struct CSprImage;

// A game object drawn from a sprite: its world position, sprite and action
// resources, the current action, direction and frame with their timing, its
// colour, the flags of the visual effects and a scripted animation sequence.
// A new object shows the sprite of job 46 so that it can always be drawn.
class CRenderObject : public CGameObject {
public:
    // The draw flags (visual effect bits).
    static constexpr uint32_t kDrawAdditive = 0x1;
    static constexpr uint32_t kDrawBlueGlow = 0x2;
    static constexpr uint32_t kDrawOutline = 0x8;
    static constexpr uint32_t kDrawShrinkPulse = 0x10;
    static constexpr uint32_t kDrawSquash = 0x20;
    static constexpr uint32_t kDrawSpin = 0x40;
    static constexpr uint32_t kDrawHop = 0x80;
    static constexpr uint32_t kDrawWhiteFlash = 0x100;
    static constexpr uint32_t kDrawRings = 0x200;
    static constexpr uint32_t kDrawGrowPulse = 0x400;
    static constexpr uint32_t kDrawHalo = 0x800;
    static constexpr uint32_t kDrawAfterImages = 0x1000;
    static constexpr uint32_t kDrawJitter = 0x2000;
    static constexpr uint32_t kDrawBlueTint = 0x4000;
    static constexpr uint32_t kDrawRedTint = 0x40000;
    static constexpr uint32_t kDrawGreenGlow = 0x80000;
    static constexpr uint32_t kDrawRotated = 0x100000;
    // The pulses that scale the sprite, the overlays drawn over each clip and
    // the copies and changes of a clip's own quad: most sprites have none.
    static constexpr uint32_t kDrawPulses = kDrawShrinkPulse | kDrawGrowPulse;
    static constexpr uint32_t kDrawOverlays = kDrawWhiteFlash | kDrawBlueTint | kDrawRedTint;
    static constexpr uint32_t kDrawClipEffects = kDrawOutline | kDrawHalo | kDrawBlueGlow | kDrawGreenGlow |
                                                 kDrawAfterImages | kDrawRings | kDrawJitter | kDrawRotated;

    // fixedColor when no fixed colour is chosen.
    static constexpr uint32_t kNoFixedColor = 0xFFFF0000;
    // The job whose NPC sprite a new object shows.
    static constexpr int32_t kDefaultSpriteJob = 46;
    // Milliseconds of one animation time unit.
    static constexpr float kAnimationUnitMs = 24.0f;
    // The state whose frames come from the fixed act file kFixedStateActName.
    static constexpr int32_t kFixedActState = 45;
    static const char* const kFixedStateActName;

    CRenderObject();
    ~CRenderObject() override;

    // A render object that is not an actor asks to be removed at once.
    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    int32_t GetDirIndex(float angle) override;
    // Called after drawing when the object is pickable; nothing here.
    virtual void RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY);
    // RegisterPickRect, without the call for an object whose class keeps the
    // version above that does nothing.
    void ReportPickRect(const LayerDrawParam& bounds, float screenX, float screenY) {
        if (m_registersPickRect) RegisterPickRect(bounds, screenX, screenY);
    }
    // Keeps the screen position of the object's origin, truncated toward zero.
    virtual void SetScreenPos(float screenX, float screenY);
    // Starts an action: its frame delay becomes the motion speed, the frame
    // restarts at 0 in the given play mode and any sequence stops.
    virtual void SetAction(int32_t action, int32_t ignored, int32_t playMode);
    // Chooses the action of the current direction and the frame for now.
    virtual void CalcFrame();
    // ---- Sprite object drawing (CRenderObjectDrawing.cpp) ----
    // While visible: the shadow at the object's zoom, then the sprite.
    // Inline, so that a subclass that calls it by name goes straight to the
    // draws.
    void Render(const C3dMatrix& viewMatrix) override {
        if (m_visible == 0) return;
        // Most objects carry no shadow: the call is skipped for them here.
        if (m_hasShadow != 0) DrawShadow(viewMatrix, m_zoom);
        DrawSprite(viewMatrix, false);
    }
    // Draws every clip of the current motion with its draw effects and
    // leaves the pick rectangle (or the screen position) behind. With
    // `eventCostumeAllowed` and the event-costume switch on, the costume
    // monster of the day is drawn in place of the object's own sprite.
    void DrawSprite(const C3dMatrix& viewMatrix, bool eventCostumeAllowed);
    // Draws the shadow on the ground under the object, `scale` times its size.
    void DrawShadow(const C3dMatrix& viewMatrix, float scale);
    // Draws a mercenary of `job` from its body, head, weapon, weapon glow and
    // accessory layers.
    void DrawMercenarySprite(const C3dMatrix& viewMatrix, int32_t job);
    // Only projects the position and stores the screen position, for an
    // object not drawn this frame whose windows follow it.
    void UpdateScreenPos(const C3dMatrix& viewMatrix);
    // ---- end of sprite object drawing ----

    // Plays the ".wav" events of the frames passed since the last call, at
    // the object's offset from the player. Inline: most steps of most
    // objects find the frame unchanged.
    void PlayFrameSounds() {
        if (m_curFrame == m_soundFrame && m_soundAction == m_baseAction) return;
        PlayPassedFrameSounds();
    }

    // Replaces the held resource by the named one (null when the name does
    // not resolve); the object holds one use of each resource.
    void SetSprRes(const char* name);
    void SetActRes(const char* name);
    CSprRes* GetSprRes() const { return m_sprRes; }
    CActRes* GetActRes() const { return m_actRes; }
    // The act resource's file name, or null without one.
    const char* GetActName() const;

    // Each argument other than -1 replaces its byte of the colour.
    void SetARGB(int32_t a, int32_t r, int32_t g, int32_t b);
    // Adds each delta to its byte of the colour, clamped to 0..255; nothing
    // while the colour is locked.
    void AddARGB(int32_t da, int32_t dr, int32_t dg, int32_t db);
    uint8_t GetAlpha() const { return static_cast<uint8_t>(m_color >> 24); }
    uint8_t GetRed() const { return static_cast<uint8_t>(m_color >> 16); }
    uint8_t GetGreen() const { return static_cast<uint8_t>(m_color >> 8); }
    uint8_t GetBlue() const { return static_cast<uint8_t>(m_color); }

    // Turns the object toward (x, z); unchanged when that is its own place.
    void SetDirFromPos(float x, float z);
    float GetDistanceTo(float x, float z) const;
    float GetDistance3D(float x, float y, float z) const;
    // The position of the player (id of the player) or of the world actor
    // with that id, and true; without such an actor the player's position
    // mirrored through this object, and false.
    bool GetActorPosOrMirror(int32_t id, C3dVector& outPos) const;

    int32_t GetScreenX() const { return m_screenX; }
    int32_t GetScreenY() const { return m_screenY; }

    // ---- Fields, in the order the drawing and the actor code know them ----
    C3dVector m_pos;
    std::string m_paletteName;
    int32_t m_baseAction = 0;  // action number x 8
    int32_t m_curAction = 0;   // m_baseAction + screen direction 0..7
    int32_t m_curFrame = 0;
    int32_t m_soundAction = 0;  // the base action whose frame sounds were last played
    int32_t m_soundFrame = 0;   // the last frame whose sounds were played
    int32_t m_paletteNo = 0;    // non-zero: draw with m_paletteName
    float m_rotation = 0.0f;    // facing, 0 <= degrees < 360
    float m_zoom = 1.0f;
    float m_shadowFactor = 1.0f;  // 0 draws no shadow
    float m_motionSpeed = 1.0f;   // time units per frame
    float m_screenScale = 1.0f;   // projection scale of the last draw
    float m_holdCycles = 1.0f;    // cycles after which a play-once motion is finished
    float m_nextSpeedFactor = 1.0f;
    float m_attackSpeedFactor = 1.0f;
    int32_t m_playMode = 0;  // 0 loop, 1 play once and hold, others keep the frame
    int32_t m_state = 0;
    int32_t m_prevState = 0;
    int32_t m_xShift = 0;
    int32_t m_rotationOffset = 0;
    int32_t m_depthBias = 0;
    uint32_t m_fixedColor = kNoFixedColor;
    uint32_t m_lastHitTime = 0;
    uint32_t m_actionStartTime = 0;  // time base of the frame computation
    uint32_t m_savedColor = 0;       // ARGB; 0 = nothing saved
    uint32_t m_overrideColor = 0;    // ARGB
    uint32_t m_color = 0xFFFFFFFF;   // ARGB multiplied into every clip
    uint8_t m_lyingDepth = 0;
    uint8_t m_motionFinished = 0;
    uint8_t m_holdFrame = 0;
    uint8_t m_useFixedColor = 0;
    uint8_t m_visible = 1;
    uint8_t m_shown = 1;
    uint8_t m_screenLayer = 0;
    uint8_t m_colorLocked = 0;
    uint8_t m_hasShadow = 0;
    uint8_t m_pickable = 0;
    int32_t m_isCharacter = 0;
    int32_t m_screenX = 0;
    int32_t m_screenY = 0;
    uint8_t m_groundLit = 1;

    // The animation sequence: a step sequence shows up to five (action,
    // frame) steps; a range sequence runs the frames of one action.
    uint8_t m_seqAction = 0;
    uint8_t m_seqFrame = 0;
    std::array<uint8_t, 5> m_seqStepActions{};
    std::array<uint8_t, 5> m_seqStepFrames{};
    uint8_t m_seqLast = 0;  // last frame (range) or last step index (steps)
    uint8_t m_seqTicksPerFrame = 10;
    uint8_t m_seqEndAction = 0;
    uint8_t m_seqEndFrame = 0;
    uint8_t m_seqIndex = 0;  // step index (steps) or loop start frame (range)
    int32_t m_seqRange = 0;
    int32_t m_seqLoop = 0;
    int32_t m_seqTimed = 0;
    int32_t m_seqDone = 0;
    int32_t m_seqSteps = 0;
    uint32_t m_seqTick = 0;
    uint32_t m_seqEndTime = 0;  // 0 none

    uint32_t m_drawFlags = 0;
    uint8_t m_drawnFlag = 0;
    uint8_t m_outlinePhase = 0;
    uint8_t m_ringPhase = 0;
    uint8_t m_shrinkPulse = 0;
    uint8_t m_growPulse = 0;
    uint8_t m_glowAlpha = 0;
    int16_t m_effectStep = 0;
    uint8_t m_secondEffectStep = 0;  // second draw-effect step; the second footprint kind needs it above 7
    uint8_t m_riseStep = 0;          // step of a character rising into view (draw flag 0x20000)
    float m_sinkOffset = 0.0f;       // screen pixels a sinking character (effect-state bit 15) is lowered by
    uint8_t m_tintLevel = 0;
    int16_t m_bobAngle = 0;
    uint8_t m_bobHeight = 0;
    uint8_t m_teamNo = 0;
    int16_t m_fontType = 0;
    CSprRes* m_sprRes = nullptr;  // one use held
    CActRes* m_actRes = nullptr;  // one use held
    int32_t m_spriteJob = 0;
    int32_t m_id = 0;
    uint8_t m_posedFlag = 0;
    CInstantVar m_instantVar;
    int32_t m_renderFlags = 0;  // render-list bits added to every quad

protected:
    // Cleared by the constructor of a final class that keeps CRenderObject's
    // RegisterPickRect, so that its draws skip a call that does nothing.
    bool m_registersPickRect = true;

private:
    // Takes a use of the NPC sprite and action of kDefaultSpriteJob.
    void TakeDefaultSprite();
    // The shadow's clip (the first of its action's first motion) and sprite,
    // looked up when the object draws its first shadow and again only after
    // the resource cache unloaded something (they may be gone then); null
    // when the files are missing.
    void LookUpShadow();
    const CSprClip* m_shadowClip = nullptr;
    CSprRes* m_shadowSpr = nullptr;
    bool m_shadowLookedUp = false;
    uint64_t m_shadowUnloadCount = 0;  // the cache's unload count at the look-up

    // True when the clips of the current action of `act`, drawn from `spr`
    // at (screenX, screenY) at the screen scale `scale`, are sure to lie off
    // the screen: then DrawSprite skips the clips. Only asked for a screen
    // point off the screen; the action's reach is measured again when the
    // resources, the action or the cache's unload count (a resource may have
    // been freed and another made at its address) change.
    // The answer for a point off the screen is kept with the kept projection
    // (see KeptProjection) and asked again only when the reach or the size
    // (scale times zoom) differ from those it was found with.
    bool ClipsSurelyOffScreen(const CActRes& act, const CSprRes& spr, float screenX, float screenY, float scale);
    ClipReach m_clipReach;
    const CActRes* m_reachAct = nullptr;
    const CSprRes* m_reachSpr = nullptr;
    int32_t m_reachAction = 0;
    uint64_t m_reachUnloadCount = 0;  // the cache's unload count when the reach was measured

    // The projection of m_pos through a view's matrix and its screen scale
    // (CRenderer::ScaleToScreen of its rhw), with the inputs that decide
    // them: the point's bits, the matrix by its number
    // (CView::GetViewMatrixNumber, never given twice), and the renderer with
    // its screen size, from which alone its projection's scales and centre
    // are worked out. A number of 0 names no matrix: nothing is kept.
    struct KeptProjection {
        uint64_t viewMatrixNumber = 0;
        const CRenderer* renderer = nullptr;
        C3dVector pos;
        int32_t screenWidth = 0;
        int32_t screenHeight = 0;
        sprite_drawing::Projection projection;
        float scale = 0.0f;
        // ClipsSurelyOffScreen's answer for this projection's point, off the
        // screen, at size `offScreenSize`; none while `offScreenKept` is
        // false, which a new projection makes it.
        bool offScreenKept = false;
        bool offScreen = false;
        float offScreenSize = 0.0f;
    };
    // m_pos projected through `viewMatrix` by `renderer`: the kept answer when
    // the matrix is the live view's and nothing it came from has changed;
    // else worked out, and kept for the live view's matrix.
    const KeptProjection& ProjectPos(const CRenderer& renderer, const C3dMatrix& viewMatrix);
    KeptProjection m_keptProjection;

    // CalcFrame with a step or a range sequence.
    void StepSequence(int32_t direction, uint32_t now);
    void StepRangeSequence(int32_t direction, uint32_t now);
    void CalcPlainFrame(const CActRes& act, float t);
    // PlayFrameSounds once the frame or the action has moved on.
    void PlayPassedFrameSounds();
    void PlayEventSound(const CActRes& act, int32_t frame) const;
};

// Calls `visit` with each frame whose sound plays when an action's frame
// moves on from `soundFrame` (already played) to `curFrame`: the frames
// between them, or after a wrap the frames up to `lastFrame` and then 0 to
// `curFrame`.
template <typename Visit>
void ForEachSoundFramePassed(int32_t soundFrame, int32_t curFrame, int32_t lastFrame, Visit&& visit) {
    if (curFrame > soundFrame) {
        for (int32_t frame = soundFrame + 1; frame <= curFrame; ++frame) visit(frame);
    } else if (curFrame < soundFrame) {
        for (int32_t frame = std::min(soundFrame, lastFrame) + 1; frame <= lastFrame; ++frame) visit(frame);
        for (int32_t frame = 0; frame <= curFrame; ++frame) visit(frame);
    }
}

// The time the objects stamp: the platform clock's milliseconds, or 0 while
// no clock is installed (objects made outside a run).
uint32_t GetObjectTime();
