#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class WindowPlacement;

// Three check boxes for the one-to-one whisper windows, beside the
// messenger's friend tab: open a window for every whisper, open one for
// whispers from friends, play a sound when one opens. A tick changes the
// client state's option at once; there is no confirm button.
class UIFriendOptionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 68;
    static constexpr int32_t kMsgPlacement = 34;
    // Every box reports with the check box's own id.
    static constexpr int32_t kBoxId = 198;
    static constexpr int32_t kBoxHeight = 12;
    static constexpr int32_t kBoxX = 6;
    // A box keeps this much room to the window's right edge.
    static constexpr int32_t kBoxRightMargin = 15;

    UIFriendOptionWnd();
    ~UIFriendOptionWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The client-state option a box of this window stands for; null for
    // any other window.
    int32_t* OptionOf(const UIWindow* box) const;

    WindowPlacement* m_placement = nullptr;     // the manager's record; not owned
    UICheckBox* m_soundBox = nullptr;           // child: sound when a whisper window opens
    UICheckBox* m_friendWhisperBox = nullptr;   // child: a window for whispers from friends
    UICheckBox* m_everyWhisperBox = nullptr;    // child: a window for every whisper
    UIBitmapButton* m_closeButton = nullptr;    // child

private:
    UICheckBox* AddOptionBox(int32_t labelMessage, int32_t y, int32_t value, int32_t windowWidth);
};
