#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIListBox;

// The shared frame of the small lists in which the player picks one item the
// server offered (repair, weapon refine and make-target lists): a grey list
// box, OK (169) and Cancel (170), message 31 to add a row and message 123 to
// rebuild the rows from saved state. Row n of the list box is entry n of
// m_itemIds (and of m_itemIndexes where the list keeps indexes). Each list
// says what a row stores and which request OK and Cancel send.
class UIItemChoiceListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kListBoxId = 169;

    static constexpr int32_t kMsgSelectUp = 18;
    static constexpr int32_t kMsgSelectDown = 19;
    static constexpr int32_t kMsgAddRow = 31;
    static constexpr int32_t kMsgRestore = 123;

    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kHeight = 150;

    // The tags of the saved state: an empty opening block, one block of
    // `rowSize` bytes per row, an empty closing block.
    struct SaveTags {
        uint16_t open = 0;
        uint16_t close = 0;
        uint16_t row = 0;
        size_t rowSize = 0;
    };

    UIItemChoiceListWnd(int32_t windowId, int32_t titleMsgStr, SaveTags tags);
    ~UIItemChoiceListWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    UIListBox* m_listBox = nullptr;  // child
    std::vector<int32_t> m_itemIds;
    std::vector<int32_t> m_itemIndexes;

protected:
    // Stores one row from message 31's arguments.
    virtual void AddRow(intptr_t a1, intptr_t a2) = 0;
    // The request of OK on the chosen row; the list closes afterwards unless
    // this answers false.
    virtual bool ChooseRow(size_t row) = 0;
    // The request of Cancel.
    virtual void SendCancelRequest() = 0;
    // The request of OK on a list without rows.
    virtual void SendEmptyOkRequest() { SendCancelRequest(); }
    // The saved bytes of one row, and the row rebuilt from them (exactly
    // rowSize bytes).
    virtual std::vector<uint8_t> RowSaveData(size_t row) const = 0;
    virtual void RestoreRow(const uint8_t* payload) = 0;

    // Adds the display name of the identified item `itemId` as a list row.
    void AddItemNameRow(int32_t itemId);
    void Close();
    static void SendToMode(int32_t message, intptr_t a1, intptr_t a2 = 0);

private:
    void OnButtonClick(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);
    void OnOk(intptr_t replaySelection);
    void Restore(const uint8_t* bytes, size_t length);

    int32_t m_windowId;
    int32_t m_titleMsgStr;
    SaveTags m_saveTags;
};
