#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CParticle.h"

class CActRes;
class CSprRes;

// A particle that plays one action of a 2D sprite: a quad per layer of the
// current frame, facing the camera.
class CSpriteParticle : public CParticle {
public:
    // What happens after the last frame.
    static constexpr int32_t kEndLoop = 0;
    static constexpr int32_t kEndFinish = 1;  // life becomes -1 and nothing more is drawn
    static constexpr int32_t kEndHold = 2;
    static constexpr int32_t kEndFrozen = 3;  // the frame never advances
    // Later layers sort this much further in front per layer.
    static constexpr float kLayerDepthStep = 0.00001f;

    CSpriteParticle(float x, float y, float z, int32_t initialRenderFlags);
    ~CSpriteParticle() override;

    // CParticle::Reset and the animation fields; the sprite's and the
    // action's uses are given back.
    void Reset();
    // Gives back the uses of the sprite and the action and forgets both.
    void ReleaseResources();
    // Release the previous resource and take a use of the named one (null when it cannot be loaded).
    void SetSprite(const char* name);
    void SetAction(const char* name);
    // Advances the frame by the delay and end mode and draws the frame's layers.
    void Render();

    C3dVector userVec;
    float userF = 0.0f;
    // Frames per animation frame (truncated); 0 advances every call.
    float frameDelay = 0.0f;
    float freeF = 0.0f;
    CSprRes* sprite = nullptr;
    CActRes* action = nullptr;
    int32_t actionIndex = 0;
    int32_t frame = 0;
    int32_t endMode = kEndLoop;

private:
    // False when the particle finished and must not be drawn.
    bool AdvanceFrame();
    void RenderLayer(int32_t layer, const C3dMatrix& particleMatrix, float screenScale, float rhw);
};
