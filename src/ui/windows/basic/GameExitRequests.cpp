/*
 * Passes exit and quit requests to the game mode as messages, and drops them without any notice
 * when no game mode is running.
 */
#include "ui/windows/basic/GameExitRequests.h"

#include "app/CMode.h"
#include "app/CModeHost.h"

namespace {

constexpr int32_t kGameMsgExit = 25;
constexpr int32_t kGameMsgQuit = 88;

void SendExitRequest(int32_t message, intptr_t a1) {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, 0, 0, 0);
}

}  // namespace

void RequestGameExit(int32_t kind) { SendExitRequest(kGameMsgExit, kind); }

void RequestQuit() { SendExitRequest(kGameMsgQuit, 0); }
