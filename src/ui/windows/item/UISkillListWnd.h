#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "data/CSkillInfo.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIResizer;
class UIScrollBar;
class WindowPlacement;

// The skill list of the player's companions: window 114 for the homunculus
// (kind 0) and window 126 for the mercenary (kind 1). One skill per row with
// icon, name, level and SP cost; a raise button sends one raise request at
// once (no planning), arrows set the cast level, a press drags a skill, a
// double click or the use button uses it, and a right click offers the
// skill's description. Message 23 rebuilds the list from the client state.
class UISkillListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kHomunWindowId = 114;
    static constexpr int32_t kMercenaryWindowId = 126;
    static constexpr int32_t kHomunKind = 0;
    static constexpr int32_t kMercenaryKind = 1;
    // The colour-chip column of a hovered skill row in the skill lists: an
    // unlearned skill, a passive one (no SP cost), or any other.
    static int32_t HoverChipColumn(const CSkillInfo& skill);

    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgResize = 14;
    static constexpr int32_t kMsgRefresh = 23;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgMenuChoice = 48;
    static constexpr int32_t kMsgShowMenu = 49;
    static constexpr int32_t kMsgUseSkill = 58;
    static constexpr int32_t kUseId = 169;
    static constexpr int32_t kFirstRaiseId = 224;
    static constexpr int32_t kFirstLevelDownId = 238;
    static constexpr int32_t kFirstLevelUpId = 245;
    static constexpr int32_t kRowButtonCount = 7;
    // A changed list lets raises go only to the skill raised last for this long.
    static constexpr uint32_t kRecentChangeMs = 1000;

    explicit UISkillListWnd(int32_t kind);
    ~UISkillListWnd() override;

    bool WantsFullRedraw() override { return true; }
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t WindowId() const { return m_kind == kHomunKind ? kHomunWindowId : kMercenaryWindowId; }
    // The list position of the row under a point; -1 for none.
    int32_t IndexAt(int32_t x, int32_t y) const;
    // The entry under a point of the icon column; the blank record elsewhere.
    CSkillInfo SkillAtPoint(int32_t x, int32_t y) const;
    CSkillInfo GetSkillByIndex(int32_t position) const;
    CSkillInfo GetRowSkill(int32_t row) const { return GetSkillByIndex(m_firstRow + row); }
    void UpdateScroll();
    void Layout();

    // Shared by both windows for the whole run.
    static int32_t s_recentChange;
    static uint8_t s_lastSkillCount;
    static uint32_t s_lastChangeTime;
    static int32_t s_lastRaisedSkill;

    UIResizer* m_resizeGrip = nullptr;  // children
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_useButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UIBitmapButton*, kRowButtonCount> m_raiseButtons{};
    std::array<UIBitmapButton*, kRowButtonCount> m_levelDownButtons{};
    std::array<UIBitmapButton*, kRowButtonCount> m_levelUpButtons{};
    int32_t m_hoverIndex = -1;
    int32_t m_firstRow = 0;
    int32_t m_columns = 1;
    int32_t m_visibleRows = 0;
    int32_t m_scrollActive = 0;
    std::list<CSkillInfo> m_skills;
    WindowPlacement* m_placement = nullptr;  // not owned
    std::vector<std::pair<std::string, int32_t>> m_menuItems;
    int32_t m_kind = kHomunKind;

private:
    void OnCommand(int32_t id);
    void Refresh();
    void Raise(int32_t id);
    void ChangeCastLevel(int32_t id);
    void ResizeTo(int32_t width, int32_t height);
    void OnPlacement(WindowPlacement* placement);
    intptr_t ScrollBy(int32_t delta);
    void ShowMenu();
    void OnMenuChoice(int32_t index);
    void UseSkill(const CSkillInfo* skill);
    // Clears the recent-change mark once its second is over.
    void ExpireRecentChange();

    // The companion's values by kind.
    const std::list<CSkillInfo>& CompanionSkills() const;
    int32_t CompanionPoints() const;
    int32_t CompanionCastLevel(int32_t skillId) const;
    void SetCompanionCastLevel(int32_t skillId, int32_t level);

    void DrawRow(const CSkillInfo& skill, int32_t position, int32_t row);
};
