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

// A call of a native that belongs to another subsystem.
struct StandInNativeCall {
    std::string name;
    int argumentCount = 0;
};

// Stand-in: the map windows' list natives and the entry-queue manager's
// AddEntryQueue are registered under their names and only record their calls
// here, in order; their subsystems provide the bodies.
std::vector<StandInNativeCall>& StandInNativeCalls();
