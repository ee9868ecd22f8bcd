/*
 * Shows one advertisement at a time, rotates through the list and opens the target of the current
 * one on a click. AddBanner fills the list, and BuildIndicators then makes one indicator per entry
 * in the same order, so an index means the same in both. SendMsg is where m_current changes: it
 * finds the sending indicator, marks it and restarts the rotation time.
 */
#include "ui/windows/feature2/UICheckAttendanceWnd_Banner.h"

#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIRadioBtn.h"

namespace {

const std::string kBannerFolder = "유저인터페이스\\check_attendance\\";
constexpr int32_t kBannerIndicatorPitch = 12;
constexpr int32_t kBannerIndicatorTop = 41;
constexpr int kBannerPointingCursor = 2;

uint32_t BannerNow() { return platform::GetClock().TimeGetTime(); }

}  // namespace

UICheckAttendanceWnd_Banner::UICheckAttendanceWnd_Banner() : m_lastSwitch(BannerNow()) {}

void UICheckAttendanceWnd_Banner::AddBanner(const char* image, const char* address, int32_t windowId,
                                            int32_t argument) {
    // A null image or address is stored as empty text, and an empty address makes a click use the
    // window id.
    m_entries.push_back({image != nullptr ? image : "", address != nullptr ? address : "", windowId, argument});
}

void UICheckAttendanceWnd_Banner::BuildIndicators() {
    const auto count = static_cast<int32_t>(m_entries.size());
    // A single banner needs no indicators, and OnProcess does not rotate while there are none.
    if (count < 2) return;
    for (int32_t k = 0; k < count; ++k) {
        auto* indicator = new UIBmpRadioBtn();
        indicator->SetBitmapName((kBannerFolder + "btn_ad_off.bmp").c_str(), UIBmpRadioBtn::kFaceNormal);
        indicator->SetBitmapName((kBannerFolder + "btn_ad_off.bmp").c_str(), UIBmpRadioBtn::kFaceHover);
        indicator->SetBitmapName((kBannerFolder + "btn_ad_on.bmp").c_str(), UIBmpRadioBtn::kFaceChecked);
        // The row is set from the right edge: with a width of 441 and three banners the indicators
        // stand at 393, 405 and 417.
        indicator->Move(m_width + kBannerIndicatorPitch * (k - count) - kBannerIndicatorPitch, kBannerIndicatorTop);
        indicator->SendMsg(this, UIRadioBtn::kMsgSetState, k == m_current ? 1 : 0);
        AddChild(indicator);
        m_indicators.push_back(indicator);
    }
    Invalidate();
}

void UICheckAttendanceWnd_Banner::OnProcess() {
    if (m_indicators.empty() || BannerNow() - m_lastSwitch <= kRotationMs) return;
    const auto count = static_cast<int32_t>(m_indicators.size());
    const int32_t next = m_current + 1 < count ? m_current + 1 : 0;
    // The next indicator is passed as the sender, so the rotation goes through SendMsg, which also
    // updates the marks and the time.
    SendMsg(m_indicators[static_cast<size_t>(next)], kWndMsgCommand, kIndicatorId);
}

void UICheckAttendanceWnd_Banner::OnDraw() {
    // An empty list fails this test too, since m_current cannot then be below the size.
    if (m_current < 0 || m_current >= static_cast<int32_t>(m_entries.size())) return;
    const std::string path = kBannerFolder + m_entries[static_cast<size_t>(m_current)].image;
    auto* image = dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetResStr(path.c_str()));
    if (image != nullptr) DrawBitmap(0, 0, image, false);
}

void UICheckAttendanceWnd_Banner::OnSetCursor(int32_t /*x*/, int32_t /*y*/) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SetCursor(kBannerPointingCursor);
}

void UICheckAttendanceWnd_Banner::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (m_current < 0 || m_current >= static_cast<int32_t>(m_entries.size())) return;
    const Entry& entry = m_entries[static_cast<size_t>(m_current)];
    // An address takes precedence over the window id.
    if (!entry.address.empty()) {
        platform::GetProcessLauncher().OpenUrl(entry.address);
        return;
    }
    // A window that is already open is left as it is.
    if (g_windowMgr.GetWindow(entry.windowId) != nullptr) return;
    // The cash shop is opened through the current mode, which also receives the entry's argument;
    // other windows are made directly without it.
    if (entry.windowId == kCashShopWnd) {
        if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgOpenCashShop, entry.argument);
        return;
    }
    g_windowMgr.MakeWindow(entry.windowId);
}

intptr_t UICheckAttendanceWnd_Banner::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                              intptr_t a3, intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kIndicatorId) {
        for (size_t k = 0; k < m_indicators.size(); ++k) {
            UIBmpRadioBtn* indicator = m_indicators[k];
            const bool chosen = indicator == sender;
            indicator->SendMsg(this, UIRadioBtn::kMsgSetState, chosen ? 1 : 0);
            // If the sender is none of the indicators, m_current keeps its value.
            if (chosen) m_current = static_cast<int32_t>(k);
        }
        m_lastSwitch = BannerNow();
        Invalidate();
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
