/*
 * Rotates a list of advertisement images and opens the link of the shown one when it is clicked.
 * AddBanner collects the entries first and BuildButtons then makes an indicator for each; until
 * that has happened nothing is drawn, rotated or opened. A timer step in OnProcess and an
 * indicator command both end in the same SendMsg branch, which moves m_current, switches the
 * indicators and restarts the interval.
 */
#include "ui/windows/feature2/UICashShopWnd_Banner.h"

#include <string>

#include "platform/Clock.h"
#include "platform/ProcessLauncher.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/ControlMouse.h"
#include "ui/controls/UIRadioBtn.h"

namespace {

const std::string kCashBannerFolder = "유저인터페이스\\cashshop\\";
constexpr int32_t kCashBannerPitch = 12;
constexpr int32_t kCashBannerTop = 41;
constexpr int32_t kCashBannerCursor = 2;

uint32_t CashBannerNow() { return platform::GetClock().TimeGetTime(); }

}  // namespace

UICashShopWnd_Banner::UICashShopWnd_Banner() : m_lastChange(CashBannerNow()) {}

// OnDraw and OnLBtnUp index m_bannerList with m_current on the strength of this test, so both ends
// of the range are checked.
bool UICashShopWnd_Banner::IsActive() const {
    return !m_buttons.empty() && m_current >= 0 && m_current < static_cast<int32_t>(m_bannerList.size());
}

void UICashShopWnd_Banner::AddBanner(const char* image, const char* link) {
    m_bannerList.emplace_back(image != nullptr ? image : "", link != nullptr ? link : "");
}

// Appends to m_buttons without clearing it, so a second call would add a second set of indicators.
void UICashShopWnd_Banner::BuildButtons() {
    const auto count = static_cast<int32_t>(m_bannerList.size());
    for (int32_t i = 0; i < count; ++i) {
        auto* button = new UIBmpRadioBtn();
        button->SetBitmapName((kCashBannerFolder + "btn_ad_off.bmp").c_str(), UIBmpRadioBtn::kFaceNormal);
        button->SetBitmapName((kCashBannerFolder + "btn_ad_off.bmp").c_str(), UIBmpRadioBtn::kFaceHover);
        button->SetBitmapName((kCashBannerFolder + "btn_ad_on.bmp").c_str(), UIBmpRadioBtn::kFaceChecked);
        button->m_id = kIndicatorId;
        // The row is aligned to the right: with three entries the indicators start 48, 36 and 24
        // pixels left of the right edge.
        button->Move(m_width + (i - count) * kCashBannerPitch - kCashBannerPitch, kCashBannerTop);
        button->SendMsg(this, UIRadioBtn::kMsgSetState, i == m_current ? 1 : 0);
        AddChild(button);
        m_buttons.push_back(button);
    }
    Invalidate();
    if (m_parent != nullptr) m_parent->Invalidate();
}

void UICashShopWnd_Banner::OnProcess() {
    // The unsigned difference stays right when the millisecond clock wraps to 0. Exactly 5000 does
    // not rotate yet, 5001 does.
    if (!IsActive() || CashBannerNow() - m_lastChange <= kRotationMs) return;
    const auto count = static_cast<int32_t>(m_buttons.size());
    // After the last indicator comes the first: with three of them, 2 goes to 0.
    const int32_t next = m_current + 1 < count ? m_current + 1 : 0;
    SendMsg(m_buttons[static_cast<size_t>(next)], kWndMsgCommand, kIndicatorId);
}

void UICashShopWnd_Banner::OnDraw() {
    if (!IsActive()) return;
    const std::string path = kCashBannerFolder + m_bannerList[static_cast<size_t>(m_current)].first;
    if (const CBitmapRes* image = LoadUIBitmap(path.c_str())) DrawBitmap(0, 0, image, false);
}

void UICashShopWnd_Banner::OnSetCursor(int32_t /*x*/, int32_t /*y*/) { SetModeCursor(kCashBannerCursor); }

void UICashShopWnd_Banner::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (!IsActive()) return;
    const std::string& link = m_bannerList[static_cast<size_t>(m_current)].second;
    if (!link.empty()) platform::GetProcessLauncher().OpenUrl(link);
}

intptr_t UICashShopWnd_Banner::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                       intptr_t a3, intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kIndicatorId) {
        for (size_t k = 0; k < m_buttons.size(); ++k) {
            const bool chosen = m_buttons[k] == sender;
            m_buttons[k]->SendMsg(this, UIRadioBtn::kMsgSetState, chosen ? 1 : 0);
            if (chosen) m_current = static_cast<int32_t>(k);
        }
        // A click restarts the interval too, so a banner picked by hand stays for the full time.
        m_lastChange = CashBannerNow();
        Invalidate();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
