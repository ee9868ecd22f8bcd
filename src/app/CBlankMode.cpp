/*
 * Pumps window messages on every update, even without a renderer, and flips only when DrawScene
 * returns true.
 */
#include "app/CBlankMode.h"

#include "3dlib/CRenderer.h"
#include "app/MainWindow.h"

int CBlankMode::Run() { return RunFrameLoop(false); }

void CBlankMode::OnUpdate() {
    PumpWindowMessages();
    if (g_renderer == nullptr) return;
    g_renderer->ClearScreen(true);
    if (g_renderer->DrawScene()) g_renderer->Flip(false);
}
