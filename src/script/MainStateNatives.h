#pragma once

#include <span>
#include <string>
#include <vector>

#include "script/CLuaBridge.h"

// The natives of the main script state, in the order CLuaBridge::Init
// registers them. They fill client-side tables while the data scripts load,
// move data files between folders of the client folder and answer texts and
// settings. A wrong or missing argument raises Lua's argument error. They
// reach the client state, the modes and the windows only through their named globals.
std::span<const LuaNativeFunction> MainStateNatives();

