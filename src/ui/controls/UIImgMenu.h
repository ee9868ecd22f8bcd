#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

// A strip of image entries, horizontal or vertical, set up through its
// messages: the base bitmap is the background and "<base>_<n>.bmp" shows
// entry n (from 1) highlighted. Hovering highlights the entry under the
// pointer; a click on an enabled entry reports it to the target window
// (message 48) and closes the menu's owner window.
class UIImgMenu : public UIWindow {
public:
    static constexpr int32_t kMsgSetup = 34;          // a1 orientation, a2 count, a3 base name (const char*)
    static constexpr int32_t kMsgSetTarget = 83;      // a1 target window id
    static constexpr int32_t kMsgSetOwnId = 102;      // a1 the id reported with a click
    static constexpr int32_t kMsgShiftEntry = 105;    // a1 entry from 1, a2 set (not 0) or clear
    static constexpr int32_t kMsgDisableEntry = 106;  // a1 entry from 1, a2 set (not 0) or clear
    static constexpr int32_t kMsgEntryChosen = 48;    // to the target: entry index, own id
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;
    static constexpr int32_t kEdge = 3;
    static constexpr int32_t kClosedWindow = 122;

    UIImgMenu();
    ~UIImgMenu() override;

    void OnDraw() override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The entry under (x, y), or -1: none at 0 or within 3 pixels of the far edges.
    int32_t EntryAt(int32_t x, int32_t y) const;

    int32_t m_orientation = kHorizontal;
    int32_t m_targetId = 0;
    int32_t m_ownId = 0;
    int32_t m_hoverEntry = -1;
    std::string m_baseName;
    // One flag per entry.
    std::vector<bool> m_entryShifted;
    std::vector<bool> m_entryDisabled;

private:
    int32_t EntryCount() const { return static_cast<int32_t>(m_entryDisabled.size()); }
    void SetUp(int32_t orientation, int32_t count, const char* baseName);
};
