/*
 * Keeps one unowned pointer to the current scene and answers null for its world and camera while
 * unset.
 */
#include "world/LiveScene.h"

namespace {

LiveScene* g_liveScene = nullptr;

}  // namespace

void SetLiveScene(LiveScene* scene) { g_liveScene = scene; }

LiveScene* GetLiveScene() { return g_liveScene; }

CWorld* LiveWorld() { return g_liveScene != nullptr ? g_liveScene->GetSceneWorld() : nullptr; }

CView* LiveView() { return g_liveScene != nullptr ? g_liveScene->GetSceneView() : nullptr; }
