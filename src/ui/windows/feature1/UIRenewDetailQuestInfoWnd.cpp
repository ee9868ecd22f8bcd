/*
 * Shows the details of one quest, either an ongoing or a recommended one, in a window with two
 * panes lying on the same spot. OnCreate must run first to build the panes and the close button;
 * ShowQuest then records the quest and its kind, fills and reveals the matching pane and prepares
 * the banner path or the date text. OnDraw reads that state to paint the surroundings, and SendMsg
 * uses the same kind flag to pass a refresh on to the right pane.
 */
#include "ui/windows/feature1/UIRenewDetailQuestInfoWnd.h"

#include "3dlib/CDCBitmap.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "data/CRenewQuestMgr.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature1/UIOngoingQuestScrollWnd.h"
#include "ui/windows/feature1/UIRecommededQuestScrollWnd.h"

namespace {

const std::string kDetailFolder = "유저인터페이스\\renew_questui\\";
const std::string kDetailBasicFolder = "유저인터페이스\\basic_interface\\";
constexpr uint32_t kDetailBack = 0xFFFFFFFF;
constexpr uint32_t kDetailTitleColour = 0x55321D;
constexpr uint32_t kDateColour = 0x161BD2;
constexpr int32_t kMsgStrDetailCaption = 3400;
constexpr int32_t kMsgStrDateLabel = 2195;
// The last end year treated as no date: 1970 leaves the date text empty, while 1971 is shown.
constexpr int32_t kLastYearWithoutDate = 1970;
constexpr int32_t kDetailTitleBarHeight = 17;
// The two decor pictures over the recommended pane, half transparent.
constexpr uint32_t kDetailDecorColour = 0x80FFFFFF;

}  // namespace

UIRenewDetailQuestInfoWnd::UIRenewDetailQuestInfoWnd() = default;

UIRenewDetailQuestInfoWnd::~UIRenewDetailQuestInfoWnd() = default;

void UIRenewDetailQuestInfoWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // Both panes get the same size and position, so at most one should be visible; ShowQuest hides
    // one whenever it shows the other.
    m_ongoingPane = new UIOngoingQuestScrollWnd(kPaneWidth, kPaneHeight);
    m_ongoingPane->Move(0, kPaneTop);
    AddChild(m_ongoingPane);
    m_recommendedPane = new UIRecommededQuestScrollWnd(kPaneWidth, kPaneHeight);
    m_recommendedPane->Move(0, kPaneTop);
    AddChild(m_recommendedPane);
    m_closeButton = new UIBitmapButton();
    m_closeButton->SetBitmapName((kDetailBasicFolder + "btn_close.bmp").c_str(), UIButton::kStateNormal);
    m_closeButton->SetBitmapName((kDetailBasicFolder + "btn_close_a.bmp").c_str(), UIButton::kStateHover);
    m_closeButton->SetBitmapName((kDetailBasicFolder + "btn_close_b.bmp").c_str(), UIButton::kStatePressed);
    // Takes its size from the button's bitmap maximums, so it has to follow the three
    // SetBitmapName calls.
    m_closeButton->Create(m_closeButton->m_maxBitmapWidth, m_closeButton->m_maxBitmapHeight);
    m_closeButton->Move(288, 388);
    m_closeButton->m_id = kCloseButtonId;
    AddChild(m_closeButton);
}

void UIRenewDetailQuestInfoWnd::ShowQuest(uint32_t questId, bool recommended) {
    CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    // Quest id 0, no quest manager or a call before OnCreate changes nothing. Testing one pane
    // covers both, since OnCreate makes them together.
    if (questId == 0 || quests == nullptr || m_ongoingPane == nullptr) return;
    m_recommended = recommended ? 1 : 0;
    m_questId = questId;
    // Cleared up front because recommended quests and quests without an end date never fill it;
    // the previous quest's date would otherwise remain.
    m_dateText.clear();
    if (recommended) {
        m_ongoingPane->SetShow(0);
        m_recommendedPane->SetShow(1);
        m_recommendedPane->Build(questId);
        const std::string& banner = quests->GetRecommendedInfo(questId).imageName;
        // An empty image name must stay empty instead of becoming the bare folder path, because
        // OnDraw tests m_banner to decide whether there is a picture to draw.
        m_banner = banner.empty() ? std::string() : kDetailFolder + banner;
    } else {
        const QuestInfoEntry& quest = quests->GetQuestInfo(questId);
        // An empty title is taken to mean that the quest is unknown; the user gets a message box
        // with the id, and no pane is built.
        if (quest.title.empty()) {
            const std::string text = "Not found Quest Info = " + std::to_string(questId);
            platform::GetMessageBoxes().Show(text, "Error", platform::MB_OK);
            return;
        }
        m_recommendedPane->SetShow(0);
        m_ongoingPane->SetShow(1);
        m_ongoingPane->Build(questId);
        if (quest.endYear > kLastYearWithoutDate) {
            // Month, day, hour and minute are padded to two digits: 5 March 2031, 9:07 gives the
            // label followed by [2031/03/05 09:07]. If formatting fails the text is emptied, so no
            // partial date is drawn.
            if (!CheckedFormat(m_dateText, "%s [%02d/%02d/%02d %02d:%02d]",
                               {MsgStr(kMsgStrDateLabel), static_cast<int32_t>(quest.endYear),
                                static_cast<int32_t>(quest.endMonth), static_cast<int32_t>(quest.endDay),
                                static_cast<int32_t>(quest.endHour), static_cast<int32_t>(quest.endMinute)})
                     .IsOk())
                m_dateText.clear();
        }
    }
    Invalidate();
}

void UIRenewDetailQuestInfoWnd::OnDraw() {
    ClearDC(kDetailBack);
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (m_recommended != 0) {
        DrawBitmap(0, 0, LoadUIBitmap((kDetailFolder + "bg_questSub2.bmp").c_str()), false);
        const std::string title = quests != nullptr ? quests->GetRecommendedInfo(m_questId).title : std::string();
        DrawTextCentered(0, 39, title.c_str(), m_width, 0, 12, kDetailTitleColour, 1);
        // The order matters here: the banner goes over the background, and the two
        // half-transparent decor pictures are blended over both.
        if (!m_banner.empty()) DrawBitmap(3, 64, LoadUIBitmap(m_banner.c_str()), false);
        DrawDecor(kDetailFolder + "bg_quest01.bmp", 9, 70, 324, 138);
        DrawDecor(kDetailFolder + "bg_quest02.bmp", 9, 283, 208, 92);
    } else {
        DrawBitmap(0, 0, LoadUIBitmap((kDetailFolder + "bg_questSub.bmp").c_str()), false);
        const std::string title = quests != nullptr ? quests->GetQuestInfo(m_questId).title : std::string();
        DrawTextCentered(0, 39, title.c_str(), m_width, 0, 12, kDetailTitleColour, 1);
        DrawTextAt(12, 393, m_dateText.c_str(), 0, 0, 12, kDateColour, 0, 0);
    }
    DrawTextAt(16, 2, MsgStr(kMsgStrDetailCaption), 0, 0, 13, 0, 0, 0);
}

void UIRenewDetailQuestInfoWnd::DrawDecor(const std::string& name, int32_t x, int32_t y, int32_t width,
                                          int32_t height) {
    // A picture the cache cannot load comes back as a transparent 1 x 1
    // texture, which draws nothing.
    CTexture* texture = CTextureCache::GetInstance().GetTexture(name.c_str(), false, true);
    CDCBitmap* surface = GetSurface();
    if (texture == nullptr || surface == nullptr) return;
    const auto sourceWidth = static_cast<int32_t>(texture->GetUsedWidth());
    const auto sourceHeight = static_cast<int32_t>(texture->GetUsedHeight());
    // Both sizes are divisors in the scale factors below, so zero must not get past this point.
    if (sourceWidth <= 0 || sourceHeight <= 0) return;
    // Stretches the used part of the texture to the requested size, each axis on its own: a source
    // 162 wide drawn at width 324 gets a horizontal scale of 2.0.
    surface->DrawTexture(x, y, width, height, texture, sourceWidth, sourceHeight,
                         static_cast<float>(width) / static_cast<float>(sourceWidth),
                         static_cast<float>(height) / static_cast<float>(sourceHeight), kDetailDecorColour, false, 0, 0, 0,
                         0);
}

void UIRenewDetailQuestInfoWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only presses with y below 17, the title bar, reach the frame's own handling; presses lower
    // down are ignored by this window.
    if (y < kDetailTitleBarHeight) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UIRenewDetailQuestInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                            intptr_t a3, intptr_t a4) {
    if (message == kWndMsgCommand) {
        // Every command message ends here with 0, even one from another id, so the base class sees
        // none of them.
        if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    if (message == kMsgRefresh) {
        // Only the pane for the current kind of quest is refreshed; before OnCreate there may be
        // none, hence the null test.
        UIWindow* pane = m_recommended != 0 ? static_cast<UIWindow*>(m_recommendedPane)
                                            : static_cast<UIWindow*>(m_ongoingPane);
        if (pane != nullptr) pane->SendMsg(this, kMsgRefresh);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
