#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UITextViewer;

// The shop choice (window id 25), shown when the player talks to a shop
// NPC: buy (209, the Enter button), sell (208) or cancel (170). Buy and sell
// ask the current mode for the NPC's lists (messages 38 and 37 with the NPC
// id) and hide the dialog, which stays registered until the conversation
// ends; cancel ends the conversation (message 40) and closes it. Escape
// answers nothing.
//
// It is also the base of the request accept dialogs: a 280 x 120 message-box
// background with a text viewer for the question.
class UIChooseSellBuyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 25;
    static constexpr int32_t kBuyId = 209;
    static constexpr int32_t kSellId = 208;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kMsgSetNpc = 28;
    static constexpr int32_t kMsgRestore = 123;
    static constexpr int32_t kQuestionMsg = 92;
    // Requests to the current mode.
    static constexpr int32_t kModeMsgSell = 37;
    static constexpr int32_t kModeMsgBuy = 38;
    static constexpr int32_t kModeMsgEndNpcDeal = 40;
    // Snapshot tags.
    static constexpr uint16_t kSnapshotOpen = 20850;
    static constexpr uint16_t kSnapshotClose = 20851;
    // The viewer's text, cut into pieces of 38 bytes without tags.
    static constexpr int32_t kPlainTextWidthCode = 138;
    // The longest name a snapshot's value record refills (a 260-byte buffer
    // with its terminating zero).
    static constexpr size_t kSnapshotNameMax = 259;

    UIChooseSellBuyWnd();
    ~UIChooseSellBuyWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // The NPC id of the shop choice, or the id a request carried.
    int32_t m_targetId = 0;
    UITextViewer* m_textViewer = nullptr;  // a child

protected:
    // Makes the question's viewer at (10, 22), (w - 20) x (h - 55), and adds
    // `text` to it.
    void MakeTextViewer(int32_t w, int32_t h, const char* text);
    // Replaces the viewer's text.
    void ShowText(const std::string& text, int32_t widthCode);
    // Adds a line below the viewer's text.
    void AddTextLine(const std::string& text, int32_t widthCode);
    // Sends a request to the current mode.
    static void SendToMode(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0);

private:
    void OnClick(int32_t id);
    void Restore(const uint8_t* bytes, size_t length);
};
