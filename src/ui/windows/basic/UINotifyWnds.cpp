/*
 * Implements two sorts of notice: single-button ones whose click opens another window, and a strip
 * that shows an obtained item for a limited time. The strip is fed by separate messages: 76 sets
 * the identified flag, 34 the item record, and 36 the count and item id. Only 36 works out the
 * width and restarts the timer, and it uses the flag, so 76 has to come before it. Drawing then
 * reads the stored record and flag.
 */
#include "ui/windows/basic/UINotifyWnds.h"

#include <string>

#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/basic/ItemTextSegments.h"

namespace {

// Has to equal the kButtonId of the notice classes, since their SendMsg compares the clicked id
// with that constant.
constexpr int32_t kNotifyButtonId = 177;
constexpr int32_t kNotifyStatusWnd = 11;
constexpr int32_t kNotifySkillListWnd = 37;
constexpr int32_t kNotifyQuestListWnd = 321;
// A folded status window is as high as its title bar; its fold button
// unfolds it.
constexpr int32_t kNotifyFoldedHeight = 17;
constexpr int32_t kStatusFoldButtonId = 187;

constexpr int32_t kObtainFontHeight = 12;
constexpr int32_t kObtainTextMargin = 54;
constexpr int32_t kObtainWidthStep = 28;
constexpr int32_t kObtainMinWidth = 34;
constexpr uint32_t kObtainTextColour = 0x000000;

uint32_t NotifyNow() { return platform::GetClock().TimeGetTime(); }

// The notice's one button, id 177 at (0, 0), from
// "basic_interface\<base>_off.bmp" (normal and hover) and "_on.bmp" (pressed).
void AddNotifyButton(UIWindow& notice, const char* base) {
    const std::string path = std::string("유저인터페이스\\basic_interface\\") + base;
    auto* button = new UIBitmapButton();
    button->SetBitmapName((path + "_off.bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((path + "_off.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((path + "_on.bmp").c_str(), UIButton::kStatePressed);
    // The size comes from the loaded bitmaps, so the three names must be set before this call.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(0, 0);
    button->m_id = kNotifyButtonId;
    notice.AddChild(button);
}

// Makes window `id` and brings it to the top.
void OpenNotifiedOnTop(int32_t id) {
    if (UIWindow* window = g_windowMgr.MakeWindow(id)) g_windowMgr.BringToTop(window);
}

}  // namespace

UINotifyLevelUpWnd::UINotifyLevelUpWnd() = default;

// The job level-up notice inherits this, so both show the same button and differ only in what a
// click opens.
void UINotifyLevelUpWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) { AddNotifyButton(*this, "lv_up"); }

void UINotifyLevelUpWnd::OnDraw() {}

intptr_t UINotifyLevelUpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    // Messages other than commands go straight to UIWindow, not through UIFrameWnd as in the item
    // strip.
    if (message != kWndMsgCommand) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 != kButtonId) return 0;
    UIWindow* status = g_windowMgr.MakeWindow(kNotifyStatusWnd);
    if (status == nullptr) return 0;
    // The fold button's click is imitated only when the height shows the window is folded, so a
    // status window that is already unfolded is just raised.
    if (status->m_height == kNotifyFoldedHeight) status->SendMsg(nullptr, kWndMsgCommand, kStatusFoldButtonId);
    g_windowMgr.BringToTop(status);
    return 0;
}

UINotifyJobLevelUpWnd::UINotifyJobLevelUpWnd() = default;

// Replaces the base class's click handling completely, so the status window is not touched.
intptr_t UINotifyJobLevelUpWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    if (message != kWndMsgCommand) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 == kButtonId) OpenNotifiedOnTop(kNotifySkillListWnd);
    return 0;
}

UINotifyQuestWnd::UINotifyQuestWnd() = default;

void UINotifyQuestWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) { AddNotifyButton(*this, "quest"); }

void UINotifyQuestWnd::OnDraw() {}

intptr_t UINotifyQuestWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message != kWndMsgCommand) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 == kButtonId) OpenNotifiedOnTop(kNotifyQuestListWnd);
    return 0;
}

UINotifyItemObtainWnd::UINotifyItemObtainWnd() = default;

bool UINotifyItemObtainWnd::IsEnabled() { return false; }

void UINotifyItemObtainWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

// The integer division rounds up: a text of 100 needs 154, and (154 + 27) / 28 = 6 steps give 168.
// A text of 58 needs exactly 112 and stays there, while a width of 0 still gives 56.
int32_t UINotifyItemObtainWnd::StripWidthFor(int32_t textWidth) {
    const int32_t wanted = textWidth + kObtainTextMargin;
    const int32_t rounded = (wanted + kObtainWidthStep - 1) / kObtainWidthStep * kObtainWidthStep;
    return rounded < kObtainMinWidth ? kObtainMinWidth : rounded;
}

// The notice text made here serves only to measure the strip; OnDraw composes the visible text
// from m_item.
void UINotifyItemObtainWnd::ShowObtained(int32_t count, const char* itemIdText) {
    m_itemIdText = itemIdText != nullptr ? itemIdText : "";
    // A temporary record with just the id and the identified flag is enough to ask for the name,
    // so this does not depend on message 34 having arrived.
    ITEM_RECORD shown;
    shown.m_idText = m_itemIdText;
    shown.m_identified = static_cast<uint8_t>(m_identified);
    const std::string name = shown.GetDisplayName();
    CheckedFormat(m_noticeText, MsgStr(kMsgStrObtained), {name.c_str(), count});
    const int32_t width = StripWidthFor(
        GetTextWidth(m_noticeText.c_str(), static_cast<int32_t>(m_noticeText.size()), 0, kObtainFontHeight, 0, 0));
    if (width != m_width) Resize(width, m_height);
    Invalidate();
    m_updateTime = NotifyNow();
}

void UINotifyItemObtainWnd::OnProcess() {
    // A strip stamped at 1000 closes at the first call after 6000. Before any message 36 the stamp
    // is 0, so the strip closes as soon as the clock reads more than 5000.
    if (NotifyNow() > m_updateTime + kShowTimeMs) g_windowMgr.DeleteWindow(kWindowId);
}

void UINotifyItemObtainWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    // The icon follows the id from message 36, but the text below follows the record from message
    // 34, so both messages must describe the same item.
    if (!m_itemIdText.empty()) DrawItemIconByName(13, 5, m_itemIdText.c_str(), m_identified != 0);
    ItemTextSegments segments;
    ComposeItemText(this, m_item, segments, false, false);
    std::string countText;
    CheckedFormat(countText, MsgStr(kMsgStrCount), {m_item.m_count});
    segments.Write(countText);
    // The text starts at 41, and taking 49 off the width leaves 8 pixels free on the right.
    DrawFittedSegments(41, 10, m_width - 49, segments, segments.signerStart, segments.signerColour,
                       kObtainTextColour, kObtainFontHeight);
}

intptr_t UINotifyItemObtainWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        case kMsgSetIdentified:
            m_identified = a1 != 0 ? 1 : 0;
            return 0;
        case kMsgSetCount:
            ShowObtained(static_cast<int32_t>(a2), reinterpret_cast<const char*>(a3));
            return 0;
        case kMsgSetItem:
            // The record is copied, so the sender's may go away afterwards. A null pointer keeps
            // the previous item, and nothing is redrawn until something invalidates the strip.
            if (a1 != 0) m_item = *reinterpret_cast<const ITEM_RECORD*>(a1);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
