#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/ClientStateRecords.h"
#include "ui/UIFrameWnd.h"

class UICheckBox;
class UIScrollBar;

// Chooses which chat line kinds one chat tab or one detached chat window
// shows: a scrolling list of the line kinds, each with an on/off picture, and
// an "all on" check box. The window is bound to one entry of the client
// state's tab list or detached list, and every click writes straight into
// that entry.
class UIBattleMsgOptionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 132;
    static constexpr int32_t kKindCount = CHAT_TAB_INFO::kOptionCount;

    // Message 6 ids: bind (from a tab or a detached window), close, all on.
    static constexpr int32_t kBindId = 178;
    static constexpr int32_t kCloseId = 186;
    static constexpr int32_t kAllOnId = 198;
    // The fourth argument of a bind message.
    static constexpr int32_t kBindOpen = 0;
    static constexpr int32_t kBindRemoved = 1;
    static constexpr int32_t kBindRefresh = 2;

    static constexpr int32_t kRowHeight = 20;
    static constexpr int32_t kNoRow = -1;

    UIBattleMsgOptionWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // Sets the scroll bar's range from the number of labels and clamps the
    // first visible row.
    virtual void UpdateScrollRange();

    // The label index of the row under (x, y), or kNoRow.
    int32_t RowAt(int32_t x, int32_t y) const;
    // The bound entry of the client state, or null when it does not exist.
    CHAT_TAB_INFO* BoundEntry() const;

    std::array<std::string, kKindCount> m_labels;
    std::string m_title;
    int32_t m_boundIndex = -1;
    bool m_boundToTabs = true;
    std::array<uint8_t, kKindCount> m_flags{};
    int32_t m_allOn = 0;
    int32_t m_hoveredRow = kNoRow;
    int32_t m_firstRow = 0;
    int32_t m_visibleRows = 0;
    bool m_scrollable = false;
    UIScrollBar* m_scrollBar = nullptr;  // child
    UICheckBox* m_allOnBox = nullptr;    // child

private:
    // Kind 14's label is never listed.
    bool IsListed(int32_t label) const;
    void SetHoveredRow(int32_t row);
    void RecomputeAllOn();
    void Bind(int32_t index, bool toTabs);
    void SetAllFlags(int32_t on);
    intptr_t Scroll(int32_t message, intptr_t step);
};
