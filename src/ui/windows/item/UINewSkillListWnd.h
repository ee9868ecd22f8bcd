#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/CSkillInfo.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;
class UITabControl;
class WindowPlacement;

// The player's skill window (window id 37). It shows the skills of the job
// skill tree on up to three job tabs plus the extra tab (skills the server
// sent outside the tree), either as a 7-column tree grid or as a simple list
// one skill per row ("Simplicity_SkillList"). The player plans skill-point
// raises and applies them, sets cast levels with arrow buttons, drags a
// skill to a shortcut bar, double-clicks it to use it, and sees its
// description and prerequisites on hover. The window keeps its own copies of
// the bundle's tab lists; message 23 drops a pending plan and copies them again.
class UINewSkillListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 37;
    static constexpr int32_t kWidth = 560;
    static constexpr int32_t kHeight = 400;
    static constexpr int32_t kSimpleWidth = 280;

    // Messages.
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgResize = 14;
    static constexpr int32_t kMsgTabSelected = 22;
    static constexpr int32_t kMsgRefresh = 23;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgUseSkill = 58;
    static constexpr int32_t kMsgJobChanged = 60;
    static constexpr int32_t kMsgExtraSkillsChanged = 161;
    // Control ids.
    static constexpr int32_t kModeSwitchId = 187;
    static constexpr int32_t kDescribeCheckId = 198;
    static constexpr int32_t kNextTabId = 201;
    static constexpr int32_t kFirstRaiseId = 224;
    static constexpr int32_t kApplyId = 256;
    static constexpr int32_t kResetId = 348;
    static constexpr int32_t kLevelUpFirstId = 42;
    // Game mode messages.
    static constexpr int32_t kModeMsgRaiseSkill = 67;
    static constexpr int32_t kModeMsgUseSkill = 113;
    // The drag source kind of this window's skills.
    static constexpr int32_t kDragSource = 8;
    static constexpr int32_t kSkillDescribeWnd = 46;

    static constexpr int32_t kRaiseButtonCount = 10;
    static constexpr int32_t kArrowButtonCount = 42;
    static constexpr int32_t kGridColumns = 7;
    static constexpr int32_t kGridRows = 6;

    UINewSkillListWnd();
    ~UINewSkillListWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    // Repaints the figure when its step or its look moved on since it was drawn.
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The key under which "JobSkillTab_GetTabName" names a job's tabs.
    static int32_t TabKeyOfJob(int32_t job);

    // ---- Queries (also read by the tests) ----
    bool IsSimpleList() const;
    int32_t TabCount() const;
    bool IsExtraTab(int32_t tab) const { return tab == TabCount() - 1; }
    // The extra list for the last tab; else the bundle's list of tab i
    // (fromBundle) or the window's copy of it.
    const CSkillInfoList& GetTabList(int32_t tab, bool fromBundle) const;
    bool IsInSkillArea(int32_t x, int32_t y) const;
    // The list position (simple list) or cell index (tree grid) under a point; -1 for none.
    int32_t CellAt(int32_t x, int32_t y) const;
    // A copy of the skill at a list position or cell index of the current
    // tab; the blank record when there is none.
    CSkillInfo GetSkillAt(int32_t index, bool fromBundle) const;
    // The level the plan gives a skill; 0 when it has none.
    int32_t GetPlannedLevel(int32_t skillId) const;
    // The needed level of a prerequisite for the requirement display; "" for the hovered skill itself.
    std::string RequiredLevelText(const CSkillInfo& skill) const;
    // ---- end of the queries ----

    // ---- Plan ----
    void ResetPlan();
    // True when the plan changed.
    bool PlanRaise(int32_t skillId);
    void ApplyPlan();
    // ---- end of the plan ----

    void BuildTabs();
    void BuildRequirementList();
    void UpdateScroll();
    void Layout();

    UITabControl* m_tabCtrl = nullptr;  // children
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UIBitmapButton*, kRaiseButtonCount> m_raiseButtons{};
    std::array<UIBitmapButton*, kArrowButtonCount> m_levelDownButtons{};
    std::array<UIBitmapButton*, kArrowButtonCount> m_levelUpButtons{};
    UIBitmapButton* m_applyButton = nullptr;
    UIBitmapButton* m_resetButton = nullptr;
    UICheckBox* m_describeCheck = nullptr;
    UIResizer* m_resizeGrip = nullptr;
    WindowPlacement* m_placement = nullptr;  // not owned; the manager's layout keeps it

    int32_t m_hoverIndex = -1;
    int32_t m_currentTab = 0;
    int32_t m_firstRow = 0;
    int32_t m_columns = 1;
    int32_t m_visibleRows = 1;
    int32_t m_topMargin = 20;
    int32_t m_bottomMargin = 32;
    int32_t m_pointsLeft = 0;
    uint8_t m_scrollActive = 0;
    uint8_t m_fullRedraw = 1;
    uint8_t m_planPending = 0;
    uint32_t m_animStart = 0;
    std::array<CSkillInfoList, 3> m_tabLists;
    // (skill id, level) pairs.
    std::vector<std::pair<int32_t, int32_t>> m_requirements;
    std::vector<std::pair<int32_t, int32_t>> m_plan;
    uint8_t m_pinned = 0;
    int32_t m_pinnedIndex = -1;

private:
    // What the figure showed when it was last drawn: the look it was drawn
    // from and, per layer (body, head), the step shown and the motion count
    // the step was worked out with (0: the layer does not move).
    struct FigureShown {
        CharacterLook look;
        std::array<int32_t, 2> steps{};
        std::array<int32_t, 2> motions{};

        bool operator==(const FigureShown&) const = default;
    };
    FigureShown m_figureShown;

    void OnCommand(int32_t id);
    void OnPlacement(WindowPlacement* placement);
    void ResizeTo(int32_t width, int32_t height);
    void SwitchLayout();
    void RaiseFromList(int32_t id);
    void AskApply();
    void ChangeCastLevel(int32_t id);
    void SelectTab(int32_t tab);
    intptr_t ScrollBy(int32_t delta);
    void MarkExtraTabNew();
    void ResetTabColours();
    void UseSkill(const CSkillInfo* skill);
    void ShowDescription(int32_t x, int32_t y);
    void HideDescription();
    bool HasRequirement(int32_t skillId) const;
    void LayoutListButtons();
    void LayoutGridArrows();

    // ---- Drawing (UINewSkillListWndDrawing.cpp) ----
    int32_t TabStripWidth() const;
    void DrawFrame();
    void DrawPointsLine();
    void DrawGrid();
    void DrawGridSkill(const CSkillInfo& skill, int32_t cell);
    void DrawGridLevels(const CSkillInfo& skill, int32_t cell, int32_t x0, int32_t y, uint32_t grey);
    void DrawList();
    void DrawListRow(const CSkillInfo& skill, int32_t position, int32_t row);
    // The player's small figure (body, then head) in motion `frame` of the
    // figure's action, below the tree grid.
    void DrawCharacter();
    void DrawCharacterLayer(int32_t layer, const std::string& actName, const std::string& sprName,
                            const std::string& paletteName, const std::string& bodyActName);
    // The figure's step at `now` for a layer of `motions` motions, counted
    // from m_animStart (it can run past the last step; the drawing starts over then).
    int32_t FigureStep(uint32_t now, int32_t motions) const;
    // True when drawing the figure now would show something else than it does.
    bool FigureMovedOn() const;
    // Draws the skill's icon (or the fall-back icon) tinted by `tint` (-1
    // plain); false when neither loads.
    bool DrawSkillIcon(const CSkillInfo& skill, int32_t x, int32_t y, int32_t tint);
    // The cast level shown for a skill: its stored cast level, or its level
    // when that is 0 or less or above the level.
    static int32_t ShownCastLevel(const CSkillInfo& skill);
    // ---- end of the drawing ----
};
