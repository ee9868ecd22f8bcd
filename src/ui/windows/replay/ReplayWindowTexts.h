#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "script/CheckedFormat.h"

class UIBitmapButton;

// The bitmap folder of the replay windows.
inline constexpr const char* kReplayInterfaceFolder = "유저인터페이스\\replay_interface\\";

// Message-table text `messageId` formatted with `args` as printf would, cut
// to the 99 bytes the replay windows' text buffers hold (whole characters
// only); the format itself when it does not fit the arguments.
std::string FormatReplayText(int32_t messageId, std::initializer_list<FormatArg> args);

// Gives a replay-window button its faces, base name + "a.bmp" for the
// normal and hover states and base name + "b.bmp" for the pressed state
// (from the replay bitmap folder), and sizes it to its largest bitmap.
void SetReplayButtonFaces(UIBitmapButton& button, const char* baseName);
