#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/windows/basic/UIChooseSellBuyWnd.h"

class WindowPlacement;
struct TaggedBlockView;

// The trade request (window id 32): "(name)" and the request text, with a
// second line that gives the requester's code and level when the request
// carried them. Yes (169, the Enter button) accepts and no (170) refuses,
// each through the current mode's message 50 (3 or 4) after the dialog
// closed itself. Its place is kept in the window manager's
// "EXCHANGEACCEPTWNDINFO" record.
//
// It is also the base of the dialogs that answer other requests of players
// and confirmations of the server; they share its buttons, its text viewer
// and its snapshot.
class UIExchangeAcceptWnd : public UIChooseSellBuyWnd {
public:
    static constexpr int32_t kWindowId = 32;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgShowRequest = 50;
    static constexpr int32_t kRequestTextMsg = 93;
    static constexpr int32_t kCharsPerLine = 38;
    static constexpr int32_t kModeMsgTradeAnswer = 50;
    static constexpr int32_t kAnswerAccept = 3;
    static constexpr int32_t kAnswerRefuse = 4;
    static constexpr uint16_t kSnapshotOpen = 21650;
    static constexpr uint16_t kSnapshotName = 21652;
    static constexpr uint16_t kSnapshotClose = 21651;

    UIExchangeAcceptWnd();
    ~UIExchangeAcceptWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // The second line of a trade request: "PN : " and the requester's number
    // in letters, then "     Lv." (service type 12: "     Nv.") and the level;
    // service type 6 keeps only the level part. Empty when the number is not
    // above 0 or the level lies outside 1 to 99.
    static std::string MakeRequesterLine(int32_t number, int32_t level, int32_t serviceType);
    // A number written in letters, one per decimal place from the hundred
    // millions down, leading zeros dropped; a place whose value is above 9
    // (numbers from 1,000,000,000) writes no letter.
    static std::string MakeNumberLetters(int32_t number);

    WindowPlacement* m_placement = nullptr;  // the manager's record; not owned
    // The name the dialog shows, kept for its snapshot.
    std::string m_requesterName;

protected:
    // The dialog's snapshot: an opening record, `valueTag` with `value` (none
    // when valueTag is 0), a closing record.
    static std::vector<uint8_t> MakeSnapshot(uint16_t openTag, uint16_t valueTag, const std::string& value,
                                             uint16_t closeTag);
    // Walks a snapshot that starts with `openTag` up to `closeTag`, handing
    // each other record to `onValue`. Nothing happens when the first record
    // is not `openTag`.
    static void WalkSnapshot(const uint8_t* bytes, size_t length, uint16_t openTag, uint16_t closeTag,
                             const std::function<void(const TaggedBlockView&)>& onValue);
    // Keeps `name` for the snapshot, clears the viewer and shows `text`.
    void ShowRequest(const std::string& name, const std::string& text);
    // Refills the dialog from a snapshot of a name: each name record is sent
    // back to the dialog as `fillMessage` (0 for the id, the name).
    void RestoreNamedRequest(intptr_t bytes, intptr_t length, uint16_t openTag, uint16_t closeTag,
                             int32_t fillMessage);
    // Records a button click for replays and answers it: OK or Cancel, or 0
    // for any other id.
    int32_t TakeAnswerClick(intptr_t id, intptr_t a2, intptr_t a3, intptr_t a4);

private:
    void UsePlacement(WindowPlacement* record);
    void ShowTradeRequest(const char* name, int32_t number, int32_t level);
    void Restore(const uint8_t* bytes, size_t length);
};
