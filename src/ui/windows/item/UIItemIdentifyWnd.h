#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIScrollBar;
class WindowPlacement;

// A small dialog in which the player picks one entry of a list the server
// sent: rows of icon and name, four rows visible, a scroll bar, OK and
// Cancel. This class is the item-to-identify list (window 73); the card
// composition, pet egg, making and spell lists derive from it and change
// the title, the request and the kind of entries.
class UIItemIdentifyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 73;

    static constexpr int32_t kOkButtonId = 169;
    static constexpr int32_t kCancelButtonId = 170;

    // Window messages.
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgAppend = 31;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgRefresh = 60;
    static constexpr int32_t kMsgClear = 75;
    static constexpr int32_t kMsgRestore = 123;

    // The game-mode request of OK (inventory index) and Cancel (-1).
    static constexpr int32_t kModeMsgIdentify = 121;

    static constexpr int32_t kRowHeight = 32;
    static constexpr int32_t kListTop = 34;

    // The snapshot tags of window 73, and the list packet its content has
    // the shape of.
    static constexpr uint16_t kSnapshotBegin = 22300;
    static constexpr uint16_t kSnapshotList = 22303;
    static constexpr uint16_t kSnapshotEnd = 22301;
    static constexpr uint16_t kListPacketId = 375;

    UIItemIdentifyWnd();
    ~UIItemIdentifyWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // The n-th entry; `found` tells whether there is one.
    ITEM_RECORD GetItemAt(int32_t n, bool& found) const;
    // The selected entry; `found` is false without one.
    ITEM_RECORD GetSelectedItem(bool& found) const { return GetItemAt(m_selection, found); }
    // Fits the scroll bar's range to the entries and clamps the first row.
    void UpdateScrollBar();

    UIScrollBar* m_scrollBar = nullptr;  // child
    int32_t m_firstRow = 0;
    int32_t m_selection = -1;
    int32_t m_columns = 1;
    int32_t m_visibleRows = 4;
    bool m_scrollable = false;
    std::vector<ITEM_RECORD> m_entries;
    std::string m_title;

protected:
    // The shared messages: scrolling (7, 9, 10), refresh (60) and emptying
    // (75); false for any other message.
    bool HandleListMessage(int32_t message, intptr_t a1, intptr_t& answer);
    // Scrolls by `rows`; answers the rows actually moved.
    int32_t ScrollBy(int32_t rows);
    // Records a button message while a replay is recorded, and while one
    // plays takes the selection back from `replaySelection`.
    void RecordButton(intptr_t id, intptr_t value, intptr_t first, intptr_t second);
    // The title bar with the title, the panel and the button bar.
    void DrawFrame(bool baseButton);
    // The selection fill of row k when it shows list index `index`; answers
    // the row's y.
    int32_t DrawRowBack(int32_t k, int32_t index);
    // The entries in rows: icon and name of each shown item.
    void DrawItemRows();
    // The list index of the entry shown at (x, y); -1 for none.
    int32_t EntryAt(int32_t x, int32_t y) const;
    // The placement record (windows 73 and 74): kept, reset when invalid,
    // and the window moved to it.
    void AdoptPlacement(WindowPlacement* record);
    // The snapshot of a list as the list packet that filled it, between
    // `begin` and `end` under `listTag`.
    std::vector<uint8_t> ListSnapshot(uint16_t begin, uint16_t listTag, uint16_t end, uint16_t packetId) const;
    // Reads a list snapshot back: 75, 31 per index, 60. False when the first
    // block is not `begin`.
    bool RestoreListSnapshot(const uint8_t* bytes, size_t length, uint16_t begin, uint16_t listTag, uint16_t end);
    static void SendToMode(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0);

    WindowPlacement* m_placement = nullptr;  // not owned

private:
    void Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4);
};
