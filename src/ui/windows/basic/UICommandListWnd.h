#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIScrollBar;
class UITab;

// The chat commands in two columns on two tabs (window 112): the on/off
// commands with a lamp of their state, and the quick commands. A click runs
// the command as if it had been typed; pointing at one shows its help text.
class UICommandListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 112;
    static constexpr int32_t kColumns = 2;
    static constexpr int32_t kRowHeight = 20;
    static constexpr int32_t kTitleHeight = 17;
    // The command whose on/off state its help text is asked with.
    static constexpr int32_t kStateHelpCommand = 105;
    // The current mode runs the command of this id (message 42).
    static constexpr int32_t kModeMsgRunCommand = 42;
    static constexpr int32_t kGraphicSettingWnd = 305;
    static constexpr int32_t kMsgRefresh = 60;

    // One command of a tab: its name, id and on/off state (tab 0 only).
    struct Entry {
        std::string name;
        int32_t commandId = 0;
        int32_t state = 0;
    };

    UICommandListWnd();
    ~UICommandListWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // Fits the scroll bar's range to the current tab and clamps the first row.
    virtual void UpdateScrollRange();

    // The entry index at a point of the window; -1 for none.
    int32_t GetEntryAt(int32_t x, int32_t y) const;
    // The commands of the current tab.
    std::vector<Entry> CurrentEntries() const;
    int32_t CurrentTab() const;

    UITab* m_tab = nullptr;              // child
    UIScrollBar* m_scrollBar = nullptr;  // child
    int32_t m_hoveredEntry = -1;
    int32_t m_columns = kColumns;
    int32_t m_visibleRows = 0;
    bool m_scrollEnabled = false;
    int32_t m_firstRow = 0;

private:
    // Messages 7, 9 and 10: moves the first row by `rows`; answers the change.
    intptr_t ScrollRows(int32_t rows);
    // Stores the hovered entry, redrawing when it changed.
    void SetHovered(int32_t entry);
    void DrawEdges();
    void DrawEntries();
};
