#pragma once

#include <array>
#include <cstdint>

class UIBitmapButton;
class UIFrameWnd;
class UIWindow;
class WindowPlacement;

// The parts the homunculus and mercenary information windows share: their
// buttons, the common half of their drawing and the removal of the unit.
namespace companioninfo {

// Game-mode messages of the companion windows.
inline constexpr int32_t kModeMsgHomun = 184;
inline constexpr int32_t kModeMsgHomunRename = 185;
inline constexpr int32_t kModeMsgMercenary = 186;
inline constexpr int32_t kCommandFeed = 1;
inline constexpr int32_t kCommandRemove = 2;

// A button from the bitmaps base + ".bmp", "_a.bmp" and "_b.bmp", sized to
// them, placed at (x, y) of `parent` and added to it.
UIBitmapButton* AddButton(UIWindow& parent, const char* base, int32_t x, int32_t y, int32_t id);

// Keeps the window's size in its placement record (none: nothing).
void SaveSize(WindowPlacement* placement, const UIWindow& window);

// The background bitmap both windows draw first.
void DrawBackground(UIFrameWnd& window);
// What both windows draw over it: the title, the status column
// (seven values and the speed from the motion value), the name and level
// labels and the level.
struct CommonValues {
    const char* title = "";
    std::array<int32_t, 7> status{};
    int32_t motion = 0;
    int32_t level = 0;
};
void DrawCommon(UIFrameWnd& window, const CommonValues& values);
// The speed shown for a motion value.
int32_t SpeedOfMotion(int32_t motion);

// The current mode's message entry; nothing without a current mode.
void SendGameModeMsg(int32_t message, intptr_t a1);

// Asks with a Yes/No box (message `question`); on Yes sends `modeMessage`
// with the remove command and closes the information and skill windows.
// True when the unit is to be removed.
bool ConfirmRemoval(int32_t question, int32_t modeMessage, int32_t infoWnd, int32_t skillWnd);

// Closes the window of `id` when it is open, else opens it.
void ToggleWindow(int32_t id);

}  // namespace companioninfo
