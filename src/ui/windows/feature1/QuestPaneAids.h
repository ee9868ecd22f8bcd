#pragma once

#include <cstdint>
#include <string>

class UIScrollWnd;
class UIWindow;

// What the two panes of the quest detail window share.
namespace questpane {

inline constexpr int32_t kDetailWnd = 322;
inline constexpr uint32_t kPaneKey = 0xFFFF00FF;
inline constexpr int32_t kNpcWidth = 75;
inline constexpr int32_t kNpcHeight = 145;

// Message 6 from a child with the close id closes the detail window; true
// when it did.
bool ClosesDetailWindow(int32_t message, intptr_t id);
// Scrolls the pane by 15 pixels against the wheel when it can scroll.
void WheelPane(UIScrollWnd& pane, int32_t delta, int32_t pixels);
// The NPC picture of a quest, with its navigation target when it has one,
// or null for an empty sprite name. The caller places it.
UIWindow* MakeNpcPicture(const std::string& spriteName, const std::string& target, int32_t x, int32_t y);

}  // namespace questpane
