#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UITagTextViewer;
class WindowPlacement;

// The NPC conversation (window id 16): what an NPC says, line after line, in
// a scrolling tagged-text viewer, with the buttons the packet handlers ask
// for ("next" while the NPC has more to say, "close" at the end). A button
// click hands the pending message with the NPC id to the current mode.
//
// Callers may add buttons of their own by base name (message 85) and set the
// message a click hands on (message 80): the login mode shows its agreement
// text this way.
class UISayDialogWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 16;
    // The id of the "next" and "close" buttons, and the Enter id of "close".
    static constexpr int32_t kNextButtonId = 203;
    static constexpr int32_t kCloseEnterId = 186;

    // Messages it takes beyond the frame window's.
    static constexpr int32_t kMsgLineUp = 18;
    static constexpr int32_t kMsgLineDown = 19;
    static constexpr int32_t kMsgShowNext = 25;
    static constexpr int32_t kMsgAddText = 26;
    static constexpr int32_t kMsgRemoveButton = 32;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgShowClose = 63;
    static constexpr int32_t kMsgClear = 75;
    static constexpr int32_t kMsgSetPending = 80;
    static constexpr int32_t kMsgAddButton = 85;
    static constexpr int32_t kMsgDropButton = 86;
    static constexpr int32_t kMsgRestore = 123;

    // The mode messages of the two standard buttons.
    static constexpr int32_t kModeMsgNext = 22;
    static constexpr int32_t kModeMsgClose = 89;

    // Save data tags.
    static constexpr uint16_t kTagStart = 22500;
    static constexpr uint16_t kTagEnd = 22501;
    static constexpr uint16_t kTagLine = 22503;
    static constexpr uint16_t kTagClearPending = 22504;

    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kHeight = 180;

    UISayDialogWnd();
    ~UISayDialogWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnProcess() override;
    void Resize(int32_t w, int32_t h) override;
    void SaveInfo() override;
    std::vector<uint8_t> GetSaveData() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UITagTextViewer* m_textViewer = nullptr;  // child
    // Buttons added by message 85, oldest first (children).
    std::vector<UIBitmapButton*> m_buttons;
    int32_t m_pendingMessage = 0;
    int32_t m_npcId = 0;
    WindowPlacement* m_placement = nullptr;  // not owned
    int32_t m_clearPending = 0;

private:
    void OnButtonClick(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);
    void OnNextClick();
    void AddText(const char* text, int32_t npcId);
    void ShowButton(int32_t defaultButton, int32_t pendingMessage, const char* baseName);
    void AddButton(int32_t id, const char* baseName);
    void DropButton(int32_t id);
    void UsePlacement(WindowPlacement* record);
    void Restore(const uint8_t* bytes, size_t length);
    // Hands (pending message, NPC id, button id, 0, 0) to the current mode.
    void TellMode(int32_t buttonId);

    // Buttons taken off the window: a click may still be running through
    // them, so they go at the next frame.
    std::vector<UIBitmapButton*> m_droppedButtons;
};
