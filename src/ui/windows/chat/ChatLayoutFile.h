#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/ClientStateRecords.h"

// The saved layout of the chat tabs and the detached chat windows: a Lua file
// that start-up runs (in the saved-settings sandbox) to rebuild the two lists
// of the client state through SetSubChatWndList and SetSubChatWndOption.

inline constexpr const char* kChatLayoutFilePath = "SaveData\\ChatWndInfo_U.lua";

// The text of the layout file: the "CanDragWnd" line, then one
// "ChatSubWnd_<n>" table per tab (numbered from 1) and per detached window
// (numbered on after the tabs), every line ended by CR LF. Names are written
// so that Lua reads back exactly their bytes: a tab name between long
// brackets and a detached name between double quotes when that is safe,
// otherwise between double quotes with its unsafe bytes as decimal escapes.
std::string FormatChatLayout(uint8_t canDragWnd, const std::map<int32_t, CHAT_TAB_INFO>& tabs,
                             const std::map<int32_t, CHAT_TAB_INFO>& detached);

// Writes the client state's tab and detached lists to the layout file, all or
// nothing. False when the file could not be written.
bool SaveChatWndInfo();
