#pragma once

#include "3dlib/C3dMath.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"

// The view matrix that clip particles are drawn with: the camera of the game
// mode's world view; null outside a map (no game mode or no view).
inline const C3dMatrix* ClipParticleViewMatrix() {
    const CView* view = EffectLiveView();
    return view != nullptr ? &view->GetViewMatrix() : nullptr;
}
