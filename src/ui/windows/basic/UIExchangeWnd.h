#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
struct DragRecord;

// The trade window (window id 31): the player's offer on the left, the
// partner's on the right, ten item rows and an amount of money each. Items
// come in by drags from the inventory (a stack asks the count window first),
// money through the entry field, which is checked as it is typed. "ok" locks
// the offer, "exchange" confirms once both offers are locked, "cancel" ends
// the trade; every request goes to the current mode (51 add, 52 lock, 53
// cancel, 54 confirm). The packet handlers tell it the locks (51 own, 52
// partner) and the client state refreshes its lists (23); they also close it.
class UIExchangeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 31;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kTradeId = 215;
    static constexpr int32_t kScreenshotBoxId = 198;
    // Offers the entry's amount without locking; no control carries it.
    static constexpr int32_t kOfferMoneyId = 211;
    // Messages it takes.
    static constexpr int32_t kMsgWheel = 7;
    static constexpr int32_t kMsgReload = 23;
    static constexpr int32_t kMsgOfferDragged = 38;
    static constexpr int32_t kMsgSetPartner = 50;
    static constexpr int32_t kMsgOwnLocked = 51;
    static constexpr int32_t kMsgPartnerLocked = 52;
    static constexpr int32_t kMsgRestore = 123;
    // Requests to the current mode.
    static constexpr int32_t kModeMsgEndDrag = 18;
    static constexpr int32_t kModeMsgAddItem = 51;
    static constexpr int32_t kModeMsgLock = 52;
    static constexpr int32_t kModeMsgCancel = 53;
    static constexpr int32_t kModeMsgConfirm = 54;
    static constexpr int32_t kModeMsgScreenshot = 68;
    // The layout.
    static constexpr int32_t kRowCount = 10;
    static constexpr int32_t kRowHeight = 30;
    static constexpr int32_t kHalfWidth = 280;
    static constexpr int32_t kHiddenOffset = 120;
    static constexpr int32_t kOkX = 3;
    static constexpr int32_t kTradeX = 260;
    static constexpr int32_t kCancelX = 510;
    static constexpr int32_t kEntryMaxLength = 13;
    static constexpr int64_t kMoneyCap = 1'000'000'000;
    // Snapshot tags.
    static constexpr uint16_t kSnapshotOpen = 20600;
    static constexpr uint16_t kSnapshotClose = 20601;
    static constexpr uint16_t kSnapshotName = 20602;
    static constexpr uint16_t kSnapshotNumber = 20603;
    static constexpr uint16_t kSnapshotLevel = 20604;
    static constexpr uint16_t kSnapshotOwnLocked = 20605;
    static constexpr uint16_t kSnapshotPartnerLocked = 20606;
    static constexpr uint16_t kSnapshotOkSent = 20607;
    static constexpr uint16_t kSnapshotTradeSent = 20608;
    static constexpr uint16_t kSnapshotCancelSent = 20609;

    UIExchangeWnd();
    ~UIExchangeWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // The entry under a point of the window (every entry counts, also those
    // that are not drawn); an empty record outside the rows or past the list.
    ITEM_RECORD GetItemAtPoint(int32_t x, int32_t y) const;
    // Puts the buttons where the flags want them; a hidden button lies 120
    // pixels below its row, outside the window.
    void LayoutButtons();
    // Once the player's offer is locked: the money entry goes away and the
    // chat input takes the keyboard again.
    void RemoveMoneyEntry();
    // The partner line of the title: the name, then the level and the
    // character code when the request carried a number.
    std::string MakePartnerLine() const;

    UIBitmapButton* m_okButton = nullptr;      // a child
    UIBitmapButton* m_tradeButton = nullptr;   // a child
    UIBitmapButton* m_cancelButton = nullptr;  // a child
    UIEditCtrl* m_moneyEntry = nullptr;        // a child; null once removed
    int32_t m_ownLocked = 0;
    int32_t m_partnerLocked = 0;
    int32_t m_okSent = 0;
    int32_t m_tradeSent = 0;
    int32_t m_cancelSent = 0;
    std::vector<ITEM_RECORD> m_ownItems;
    std::vector<ITEM_RECORD> m_partnerItems;
    std::string m_partnerName;
    int32_t m_partnerNumber = 0;
    int16_t m_partnerLevel = 0;
    int16_t m_rowHeight = kRowHeight;
    UICheckBox* m_screenshotBox = nullptr;  // a child
    uint8_t m_takeScreenshot = 0;
    int32_t m_lastEntryLength = 0;
    std::string m_lastEntryText;

private:
    void ReloadItems();
    void OnClick(int32_t id, int32_t value);
    void OfferEntryAndLock();
    void OfferEntryWithoutCheck();
    void Confirm();
    void OfferDraggedItem();
    void CheckMoneyEntry();
    // Shows the "digits only" box and puts the last accepted text back.
    void RefuseEntryText();
    // Sends the mode the player's offered amount plus `added`, kept within
    // what the player holds and what an offer can carry.
    void OfferMoney(int64_t added);
    void DrawItemRows(const std::vector<ITEM_RECORD>& items, int32_t iconX, int32_t nameX);
    void DrawAmount(int32_t amount, int32_t rightX);
    void Restore(const uint8_t* bytes, size_t length);
};
