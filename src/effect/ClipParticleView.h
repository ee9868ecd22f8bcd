#pragma once

#include "3dlib/C3dMath.h"
#include "world/CView.h"
#include "mode/CGameMode.h"

// The view matrix that clip particles are drawn with: the camera of the game
// mode's world view; null outside a map (no game mode or no view).
inline const C3dMatrix* ClipParticleViewMatrix() {
    if (g_liveGameMode == nullptr || g_liveGameMode->m_view == nullptr) return nullptr;
    return &g_liveGameMode->m_view->GetViewMatrix();
}
