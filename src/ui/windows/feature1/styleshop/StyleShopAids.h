#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Colours the shop's windows clear to: opaque white, and the transparent key.
inline constexpr uint32_t kStyleShopWhite = 0xFFFFFFFF;
inline constexpr uint32_t kStyleShopTransparent = 0xFFFF00FF;
// The size of an item picture's path.
inline constexpr size_t kStyleShopItemPathSize = 128;

class UIBitmapButton;
class UIStylingShopWnd;
class UIWindow;

// Gives `button` the three pictures of states 0, 1 and 2, creates it at the
// size of its largest picture, moves it to (x, y), sets the id and adds it
// to `parent`. Answers the button.
UIBitmapButton* AddStyleShopButton(UIWindow& parent, UIBitmapButton* button, const std::string& normal,
                                   const std::string& hover, const std::string& pressed, int32_t id,
                                   int32_t x, int32_t y);
// Gives the button one picture for all three states.
void SetStyleShopButtonFaces(UIBitmapButton& button, const std::string& normal, const std::string& hover,
                             const std::string& pressed);

// The open styling shop window, or null.
UIStylingShopWnd* OpenStylingShop();

// A modal box with the message-table text `msgId` (kind 0 an OK box,
// kStyleShopYesNo a yes/no box); answers the id of the answer.
inline constexpr int32_t kStyleShopYesNo = 2;
int32_t StyleShopModalBox(int32_t msgId, int32_t kind);
