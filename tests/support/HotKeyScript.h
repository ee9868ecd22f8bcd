#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/CClientState.h"
#include "script/CLuaBridge.h"

namespace testkit {

// Gives the client state a new script state (the client state owns it and
// closes it when it is reset) that has run `chunk`, typically a definition
// of "GetBehaviorOfHotKey2".
inline void InstallHotKeyScript(const std::string& chunk) {
    auto* bridge = new CLuaBridge();
    bridge->Init();
    EXPECT_EQ(luaL_dostring(bridge->GetState(), chunk.c_str()), 0) << chunk;
    CClientState& state = GetClientState();
    if (state.m_luaState != nullptr) {
        state.m_luaState->Close();
        delete state.m_luaState;
    }
    state.m_luaState = bridge;
}

}  // namespace testkit
