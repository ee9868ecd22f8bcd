#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ui/UIFrameWnd.h"
#include "ui/windows/basic/UIMenuIcon.h"

// The bar of menu icons under the basic information window. Folded it
// shows only its menu button; unfolded, a background and a grid of icons
// that open and close the main game windows. An icon carries a "new" mark
// (its variant bitmap) while something new waits in its window. The bar
// cannot be dragged; its folded state is shared by every bar of the run.
class UIMenuIconWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 307;
    // Control ids.
    static constexpr int32_t kMenuButtonId = 495;
    static constexpr int32_t kMarkCommand = 271;
    // Message 60 folds or unfolds the bar.
    static constexpr int32_t kMsgToggle = 60;

    UIMenuIconWnd();

    void Move(int32_t x, int32_t y) override;
    bool IsMouseTransparent() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    UIWindow* HitTest(int32_t x, int32_t y) override;

    // Whether the bars are unfolded (one setting for the whole run).
    static bool IsMenuOpen() { return s_menuOpen; }
    static void SetMenuOpen(bool open) { s_menuOpen = open; }

    // Where the icon made as the c-th one stands (its new variant is 6 pixels higher).
    static int32_t IconX(int32_t c) { return (c % 5) * 42 + 9; }
    static int32_t IconY(int32_t c) { return (c / 5) * 43 + 23; }

    bool HasMark(int32_t entryId) const;

    std::map<int32_t, UIMenuIcon*> m_icons;     // children
    std::map<int32_t, UIMenuIcon*> m_newIcons;  // children
    std::vector<int32_t> m_newMarks;
    UIBitmapButton* m_menuButton = nullptr;     // child
    UIBitmapButton* m_menuNewButton = nullptr;  // child
    UIBitmapButton* m_closeButton = nullptr;    // child

private:
    void OnCommand(int32_t id, intptr_t a2, intptr_t a3);
    void SetMark(int32_t entryId, bool set);
    void RunEntry(int32_t id);
    // Toggles a window; clears the entry's mark when that opened it.
    void ToggleAndClearMark(int32_t windowId, int32_t entryId);
    UIMenuIcon* MakeIcon(const char* key, bool newVariant, int32_t x, int32_t y, int32_t id);
    UIBitmapButton* MakeMenuButton(const char* normal, const char* over, const char* press, int32_t y, int32_t id);

    static inline bool s_menuOpen = false;
};
