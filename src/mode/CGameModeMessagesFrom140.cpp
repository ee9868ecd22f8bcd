#include "mode/CGameMode.h"

bool CGameMode::HandleMessageFrom140(int32_t /*message*/, intptr_t /*value1*/, intptr_t /*value2*/,
                                     intptr_t /*value3*/, intptr_t /*value4*/, intptr_t& /*answer*/) {
    return false;
}
