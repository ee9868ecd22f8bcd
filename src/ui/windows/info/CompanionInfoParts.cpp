/*
 * Building blocks for the homunculus and mercenary windows: button creation, common drawing, size
 * saving and the removal dialogue. The functions keep no state of their own; they work on the
 * window passed in, the window manager and the current game mode. Callers draw the background
 * first, then the common values, so that the text lands on top.
 */
#include "ui/windows/info/CompanionInfoParts.h"

#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIMessageBox.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"

namespace companioninfo {

namespace {

constexpr int32_t kMsgNameLabel = 407;
constexpr int32_t kMsgLevelLabel = 408;
constexpr int32_t kYesNoBox = 2;
constexpr int32_t kStatusRight = 79;
constexpr int32_t kStatusTop = 24;
constexpr int32_t kStatusStep = 18;

void DrawLabel(UIFrameWnd& window, int32_t x, int32_t y, const char* text) {
    window.DrawTextAt(x, y, text, 0, 0, 12, 0, 0, 0);
}

void DrawNumberRight(UIFrameWnd& window, int32_t right, int32_t y, int32_t value) {
    window.DrawTextRightAligned(right, y, std::to_string(value).c_str(), 0, 1, 14, 0, 0);
}

}  // namespace

// The bitmaps are set before Create because the button takes its size from the largest of them.
UIBitmapButton* AddButton(UIWindow& parent, const char* base, int32_t x, int32_t y, int32_t id) {
    const std::string path = base;
    auto* button = new UIBitmapButton();
    button->SetBitmapName((path + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((path + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((path + "_b.bmp").c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

// A motion of 500 gives (2000 - 500) / 10 = 150; above 2000 the result turns negative or, as with
// 2005, truncates to 0. The subtraction runs in 64 bits so that an extreme motion value cannot
// overflow it.
int32_t SpeedOfMotion(int32_t motion) { return static_cast<int32_t>((2000 - int64_t{motion}) / 10); }

void SaveSize(WindowPlacement* placement, const UIWindow& window) {
    // The pointer stays null until message 34 has handed the window its record.
    if (placement == nullptr) return;
    placement->w = window.m_width;
    placement->h = window.m_height;
}

void DrawBackground(UIFrameWnd& window) {
    window.DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\homuninfo_bg.bmp"), false);
}

void DrawCommon(UIFrameWnd& window, const CommonValues& values) {
    DrawLabel(window, 5, 2, values.title);
    // Seven rows run from y 24 to 132 in steps of 18; the speed below continues the column at 24 +
    // 7 * 18 = 150.
    for (size_t i = 0; i < values.status.size(); ++i) {
        DrawNumberRight(window, kStatusRight, kStatusTop + static_cast<int32_t>(i) * kStatusStep,
                        values.status[i]);
    }
    DrawNumberRight(window, kStatusRight, 150, SpeedOfMotion(values.motion));
    DrawLabel(window, 100, 24, MsgStr(kMsgNameLabel));
    DrawLabel(window, 100, 47, MsgStr(kMsgLevelLabel));
    window.DrawTextAt(135, 47, std::to_string(values.level).c_str(), 0, 1, 14, 0, 0, 0);
}

void SendGameModeMsg(int32_t message, intptr_t a1) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, 0, 0);
}

// An answer other than Yes changes nothing. After true the information window has been closed by
// its id, so the callers go on with global state and leave their members alone.
bool ConfirmRemoval(int32_t question, int32_t modeMessage, int32_t infoWnd, int32_t skillWnd) {
    if (g_windowMgr.ModalMsgBox(MsgStr(question), kYesNoBox) != kAnswerYes) return false;
    SendGameModeMsg(modeMessage, kCommandRemove);
    g_windowMgr.DeleteWindow(infoWnd);
    g_windowMgr.DeleteWindow(skillWnd);
    return true;
}

void ToggleWindow(int32_t id) {
    if (g_windowMgr.GetWindow(id) != nullptr) {
        g_windowMgr.DeleteWindow(id);
    } else {
        g_windowMgr.MakeWindow(id);
    }
}

}  // namespace companioninfo
