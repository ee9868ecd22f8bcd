#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class GuildPlacement;
class UIStaticText;

// The base of the seven guild tab windows (window ids 60 to 66). Only one tab
// window is open at a time; switching tabs closes it and makes the chosen one
// at the same place through the window manager. The base draws the common
// frame and the tab strip, switches tabs when the player's guild rights allow
// it, and keeps the window manager's one guild placement record up to date.
//
// Every tab's OnCreate calls MakeTabStrip first; its OnDraw, OnLBtnDown and
// SendMsg call the base's first (or pass on what they do not handle).
class UIGuildWnd : public UIFrameWnd {
public:
    // The tabs, their window ids and the guild window as a whole.
    static constexpr int32_t kTabCount = 7;
    static constexpr int32_t kStripTabCount = 6;  // tab 6 has no label and cannot be chosen
    static constexpr int32_t kTotalInfoTab = 6;
    static constexpr int32_t kGuildWindowId = 59;
    static constexpr int32_t kFirstTabWindowId = 60;
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 317;

    // Window messages.
    static constexpr int32_t kMsgPlacement = 34;  // a1: the GuildPlacement record
    static constexpr int32_t kMsgRefresh = 60;
    static constexpr int32_t kMsgSwitchTab = 69;  // a1: the tab index

    // The game mode message that asks the server for the player's guild rights.
    static constexpr int32_t kModeMsgAskRights = 105;

    // Strip geometry: label k stands at (3 + 66k, 22), 62 x 15; the strip
    // takes the rows 17 to 41.
    static constexpr int32_t kTabPitch = 66;
    static constexpr int32_t kStripTop = 17;
    static constexpr int32_t kStripBottom = 41;
    static constexpr int32_t kTitleBarBottom = 16;

    // The message-table text of the first strip label (340 + k for tab k).
    static constexpr int32_t kMsgFirstTabLabel = 340;
    // The close button's tooltip.
    static constexpr const char* kCloseToolTip = "Alt+G";

    UIGuildWnd();
    ~UIGuildWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override = 0;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The constant tab index of the tab class (0 to 6).
    virtual int32_t GetTabIndex() = 0;

    // The labels of tabs 0 to 5 and the close button; asks the server for the
    // guild rights while none have been received. Runs once per window.
    void MakeTabStrip();

    // The text up to the first "<NAMELESS>", or the whole text without one.
    static std::string StripNamelessTag(const std::string& text);

    // The rights bit that switching to a tab needs: 0 for none, -1 when the
    // tab can never be chosen from the strip.
    static int32_t RightNeededForTab(int32_t tab);
    // Whether the rights let the player switch to the tab. Rights not
    // received yet (-1) grant only the tabs that need none.
    static bool CanSwitchTo(int32_t tab, int32_t rightsMask);
    // The strip tab under the point x of the strip (x / 66).
    static int32_t TabAtStripX(int32_t x) { return x / kTabPitch; }

    GuildPlacement* GetPlacement() const { return m_placement; }

protected:
    // The text of a window message 34 (the record) and 69 (switch).
    void TakePlacement(GuildPlacement* record);
    void SwitchToTab(int32_t tab);
    // Sends a message to the current mode.
    static void SendToMode(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0);

    GuildPlacement* m_placement = nullptr;  // the window manager's record; not owned
    std::array<UIStaticText*, kStripTabCount> m_tabLabels{};  // children; null until MakeTabStrip
};
