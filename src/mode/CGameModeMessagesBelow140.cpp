#include "mode/CGameMode.h"

bool CGameMode::HandleMessageBelow140(int32_t message, intptr_t /*value1*/, intptr_t /*value2*/,
                                      intptr_t /*value3*/, intptr_t /*value4*/, intptr_t& answer) {
    switch (message) {
    case kMsgGetWorldName:
        answer = reinterpret_cast<intptr_t>(GetWorldName().c_str());
        return true;
    default:
        return false;
    }
}
