/*
 * Lets code outside the mode reach the running game mode through g_liveGameMode. While that
 * pointer is null, both calls do nothing and return 0, so a 0 can also mean that no mode was
 * there.
 */
#include "world/LiveGameModeLink.h"

#include "mode/CGameMode.h"

intptr_t SendLiveGameModeMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                             intptr_t value4) {
    if (g_liveGameMode == nullptr) return 0;
    return g_liveGameMode->SendMsg(message, value1, value2, value3, value4);
}

uint64_t MakeLiveDummyEffectLauncher(float x, float y, float z, int32_t effectId, int32_t life,
                                     int32_t extra) {
    if (g_liveGameMode == nullptr) return 0;
    return g_liveGameMode->MakeDummyEffectLauncher(x, y, z, effectId, life, extra);
}
