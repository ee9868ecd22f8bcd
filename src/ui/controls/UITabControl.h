#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class UIEditCtrl2;

// A strip of tabs drawn with lines and fills along one side of the owner's
// content. Each tab is as long as its caption (plus a margin); neighbouring
// tabs share one pixel. A press selects a tab and tells the parent (22);
// dragging reports 117; a double click on a renamable horizontal strip
// renames the current tab in place.
class UITabControl : public UIWindow {
public:
    static constexpr int32_t kVerticalLeft = 0;
    static constexpr int32_t kHorizontalTop = 1;
    static constexpr int32_t kVerticalRight = 2;
    static constexpr int32_t kHorizontalBottom = 3;

    static constexpr int32_t kMsgEnter = 0;
    static constexpr int32_t kMsgTabSelected = 22;
    static constexpr int32_t kMsgCaptionChanged = 116;  // also sent at the start of every draw
    static constexpr int32_t kMsgTabDragged = 117;
    static constexpr int32_t kMsgRenameTooLong = 1577;

    // The settings of Create; colours are 0x00BBGGRR, 0 takes the default.
    struct Style {
        int32_t orientation = kHorizontalTop;
        int32_t thickness = 0;
        int32_t margin = 0;
        int32_t equalExtents = 0;
        uint8_t noFill = 0;
        uint8_t renamable = 0;
        uint32_t selectedFillColour = 0;
        uint32_t fillColour = 0;
        uint32_t selectedBorderColour = 0;
        uint32_t borderColour = 0;
        uint32_t selectedTextColour = 0;
        uint32_t textColour = 0;
    };

    UITabControl();
    ~UITabControl() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    // Takes Enter (0) only; everything else answers 0.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void Create(const Style& style);
    void AddTab(const char* caption);
    void RemoveTab(int32_t index);
    void ClearTabs();
    void SelectTab(int32_t index);
    int32_t GetTabCount() const { return static_cast<int32_t>(m_captions.size()); }
    // The tab under a point of the control, or -1.
    int32_t GetTabAt(int32_t x, int32_t y) const;
    // Where tab n starts along the strip; 0 for n <= 0.
    int32_t GetTabOffset(int32_t n) const;
    void SetNewMark(int32_t index, bool on);
    void EndRename();
    void UpdateExtents();
    void FitSize();

    bool IsHorizontal() const {
        return m_orientation == kHorizontalTop || m_orientation == kHorizontalBottom;
    }

    int32_t m_selectedTab = -1;
    int32_t m_orientation = kHorizontalTop;
    int32_t m_thickness = 0;
    int32_t m_margin = 0;
    int32_t m_equalExtents = 0;
    uint32_t m_selectedFillColour = 0xFFFFFF;
    uint32_t m_fillColour = 0xFFFFFF;
    uint32_t m_selectedBorderColour = 0xC3C3C3;
    uint32_t m_borderColour = 0xC3C3C3;
    uint32_t m_selectedTextColour = 0;
    uint32_t m_textColour = 0;
    uint8_t m_renamable = 0;
    uint8_t m_noFill = 0;
    int32_t m_dragX = 0;
    int32_t m_dragY = 0;
    std::vector<std::string> m_captions;
    std::vector<int32_t> m_tabFillColours;  // -1: the strip's fill colour
    std::vector<int32_t> m_extents;
    UIEditCtrl2* m_renameEdit = nullptr;  // a child
    int32_t m_fontHeight = 12;
    std::vector<bool> m_newMarks;

private:
    struct TabBox {
        int32_t x;
        int32_t y;
        int32_t w;
        int32_t h;
    };
    int32_t CaptionExtent(const std::string& caption);
    // The tab a press at p along the strip hits, or -1.
    int32_t TabAtOffset(int32_t p) const;
    void DrawTab(int32_t index);
    void DrawFill(const TabBox& box, uint32_t colour);
    void DrawOutline(const TabBox& box, uint32_t colour);
    void DrawCaption(int32_t index, bool current);
    void TellParentSelected();
    void HideRenameEdit();
    void FinishRename(intptr_t a1);
    bool IsRenameEditVisible() const;
};
