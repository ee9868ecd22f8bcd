#pragma once

#include <cstdint>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

// The 43 x 43 notice buttons that open by themselves after a level-up or a
// new quest. A click (button id 177) opens the window the notice points to
// and brings it to the top; the window manager closes the notice when that
// window is made.
class UINotifyLevelUpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 21;
    static constexpr int32_t kButtonId = 177;

    UINotifyLevelUpWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// After a job level-up: opens the skill list (window 37).
class UINotifyJobLevelUpWnd : public UINotifyLevelUpWnd {
public:
    static constexpr int32_t kWindowId = 49;

    UINotifyJobLevelUpWnd();

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// After a new quest: opens the quest window (window 321).
class UINotifyQuestWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 143;
    static constexpr int32_t kButtonId = 177;

    UINotifyQuestWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// The strip near the top of the screen that names the item just obtained
// with its icon and count (window id 58). Each new item refreshes it; it
// closes 5 seconds after the last one. Clicks pass through it.
class UINotifyItemObtainWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 58;
    static constexpr int32_t kMsgSetItem = 34;
    static constexpr int32_t kMsgSetCount = 36;
    static constexpr int32_t kMsgSetIdentified = 76;
    static constexpr uint32_t kShowTimeMs = 5000;
    static constexpr int32_t kMsgStrObtained = 153;
    static constexpr int32_t kMsgStrCount = 696;

    UINotifyItemObtainWnd();

    bool IsEnabled() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The width that fits a notice text of `textWidth` pixels: + 54, rounded
    // up to a multiple of 28, at least 34.
    static int32_t StripWidthFor(int32_t textWidth);

    std::string m_itemIdText;
    std::string m_noticeText;
    uint32_t m_updateTime = 0;
    int32_t m_kind = 0;
    ITEM_RECORD m_item;
    int32_t m_identified = 0;

private:
    void ShowObtained(int32_t count, const char* itemIdText);
};
