#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class BasicInfoPlacement;
class UIBarGraphPlayer;
class UIINT64BarGraph;
class UIStaticText;

// The always-present panel of the player's own character: name, job,
// levels, experience, HP and SP, money and weight, folded to two lines
// (55 pixels high) or expanded over its background with gauges (134). The
// button bar (window 182) and the menu icon bar (window 307) hang under it
// and follow it. Its button ids open and close the other main windows.
class UIBasicInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 0;
    static constexpr int32_t kFoldedHeight = 55;
    static constexpr int32_t kExpandedHeight = 134;
    static constexpr int32_t kButtonBarWnd = 182;
    static constexpr int32_t kMenuIconWnd = 307;
    // Button ids of message 6 (shared with the button bar and the menu icons).
    static constexpr int32_t kStatusButton = 177;
    static constexpr int32_t kOptionButton = 178;
    static constexpr int32_t kItemButton = 179;
    static constexpr int32_t kEquipButton = 180;
    static constexpr int32_t kSkillButton = 181;
    static constexpr int32_t kPartyButton = 184;
    static constexpr int32_t kChatRoomButton = 199;
    static constexpr int32_t kMapButton = 204;
    static constexpr int32_t kCloseAllButton = 207;
    static constexpr int32_t kCartButton = 232;
    static constexpr int32_t kQuestButton = 346;
    static constexpr int32_t kGuildButton = 358;

    UIBasicInfoWnd();

    bool WantsFullRedraw() override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    // The experience bars take the client state's experience values.
    void RefreshExperienceBars();
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Lays the window out for the folded or the expanded height; any other
    // height only moves the menu icon bar under the window.
    void ApplyLayout(int32_t height);

    // The experience in percent as the folded line shows it: one decimal,
    // cut toward zero; 100 at the job's maximum base level. A next-level
    // experience of 0 or less counts as the experience + 1.
    static double ExperiencePercent(int64_t experience, int64_t nextLevel, bool atMaxLevel);
    // Whether a value is drawn red: below 25 % of the maximum.
    static bool IsLowGauge(int32_t value, int32_t maximum);
    // Whether the weight is drawn red: weight x 100 / maximum (a maximum
    // below 2 counts as 1) reaches the overweight percent.
    static bool IsOverWeight(int32_t weight, int32_t maximum, int32_t overWeightPercent);

    bool IsExpanded() const { return m_height == kExpandedHeight; }

    UIStaticText* m_nameText = nullptr;     // child
    UIBarGraphPlayer* m_hpGauge = nullptr;  // child
    UIBarGraphPlayer* m_spGauge = nullptr;  // child
    UIINT64BarGraph* m_baseExpBar = nullptr;  // child
    UIINT64BarGraph* m_jobExpBar = nullptr;   // child

private:
    void OnCommand(int32_t id);
    void AdoptPlacement(BasicInfoPlacement* record);
    void ToggleFold();
    void OpenChatRoomMaking();
    void CloseMainWindows();
    void ToggleCartItems();
    // Moves the button bar and the menu icon bar under the window.
    void MoveHangingWindows();
    // Moves `hanging` (nothing for null) to the window's screen position plus (0, height).
    void MoveUnderWindow(UIWindow* hanging);
    void PlaceNameText(int32_t width, int32_t x, int32_t y);
    void DrawFolded();
    void DrawExpanded();
    // The HP or SP part of the folded line at x; answers the x after it.
    int32_t DrawGaugeText(int32_t x, const char* label, int32_t value, int32_t maximum, bool withDot);

    // The window manager's record of this window; not owned.
    BasicInfoPlacement* m_placement = nullptr;
    bool m_showButtonBar = false;
};
