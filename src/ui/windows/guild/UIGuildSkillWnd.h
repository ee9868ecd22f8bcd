#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/CSkillInfo.h"
#include "ui/MenuEntry.h"
#include "ui/windows/guild/GuildTabRows.h"
#include "ui/windows/guild/UIGuildWnd.h"

class UIBitmapButton;

// Tab 3 of the guild window (window 63): the guild's skills that have a
// level or can be raised, with icon, name, level and SP cost. The guild
// master raises skills with the guild's skill points; any member drags an
// active skill to a shortcut, uses it, or opens its description.
class UIGuildSkillWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 63;
    static constexpr int32_t kTabIndex = 3;
    static constexpr int32_t kRaiseButtonCount = 7;
    // Button ids.
    static constexpr int32_t kUseId = 169;
    static constexpr int32_t kFirstRaiseId = 224;
    // Messages of its own.
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgRefill = 23;
    static constexpr int32_t kMsgMenuChoice = 48;
    static constexpr int32_t kMsgShowMenu = 49;
    static constexpr int32_t kMsgUseSkill = 58;  // a1: the CSkillInfo
    // Layout: rows of 34 pixels from y 41; the list starts at x 40.
    static constexpr int32_t kListTop = 41;
    static constexpr int32_t kRowPitch = 34;
    static constexpr int32_t kListLeft = 40;

    UIGuildSkillWnd();
    ~UIGuildSkillWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    int32_t GetTabIndex() override { return kTabIndex; }

    // The list index of the skill under a point, or -1.
    int32_t RowAt(int32_t x, int32_t y) const;
    // A copy of the listed skill at an index; the blank record when there is none.
    CSkillInfo GetSkill(int32_t index) const;
    // A copy of the skill shown in a visible row.
    CSkillInfo GetVisibleSkill(int32_t row) const;
    void UpdateScrollRange();
    void UpdateButtons();

    int32_t VisibleRows() const { return m_rows.PageRows(); }
    int32_t FirstVisibleRow() const { return m_rows.FirstRow(); }
    int32_t ScrollMaximum() const { return m_rows.Maximum(); }

    std::vector<CSkillInfo> m_skills;
    int32_t m_selected = -1;
    std::array<UIBitmapButton*, kRaiseButtonCount> m_raiseButtons{};  // children
    UIBitmapButton* m_useButton = nullptr;                            // a child
    UIBitmapButton* m_closeButton = nullptr;                          // a child
    std::vector<MenuEntry> m_menu;

private:
    void Refill();
    void OnCommand(int32_t id);
    void Raise(int32_t row);
    void UseSkill(const CSkillInfo* skill);
    intptr_t ScrollBy(int32_t delta);
    void ShowMenu();
    void OnMenuChoice(int32_t index);
    void SetSelected(int32_t index);
    void StartSkillDrag(const CSkillInfo& skill);
    void DrawRow(int32_t row, const CSkillInfo& skill, bool selected);

    GuildTabRows m_rows{0};
};
