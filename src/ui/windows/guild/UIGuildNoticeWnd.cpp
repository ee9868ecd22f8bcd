/*
 * Loads two edits from g_guildInfoStore once, in OnCreate, and passes their texts to the current
 * game mode on a click of the send button. The click arrives in SendMsg as a kWndMsgCommand with
 * the button's id and leads to SendNotice, which checks both texts against the manner filter
 * first. Drawing and sending test the edits they read for null. A refresh message redraws the tab
 * but does not load the store's notice into the edits again.
 */
#include "ui/windows/guild/UIGuildNoticeWnd.h"

#include <cstdio>
#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

constexpr int32_t kNoticeModeMsgGuildInfo = 107;
constexpr int32_t kNoticeModeMsgGuildNotice = 118;
constexpr int32_t kNoticeInfoKindBasic = 0;

constexpr int32_t kNoticeMsgSubjectLabel = 515;
constexpr int32_t kNoticeMsgBodyLabel = 516;
constexpr int32_t kNoticeMsgListedWord = 14;
constexpr int32_t kNoticeEditGrey = 242;
constexpr int32_t kNoticeFontHeight = 12;
constexpr uint32_t kNoticeBlack = 0x000000;

}  // namespace

UIGuildNoticeWnd::UIGuildNoticeWnd() = default;

UIGuildNoticeWnd::~UIGuildNoticeWnd() = default;

// The edits show the notice the store holds now; one that arrives later is
// shown when the tab is made again.
void UIGuildNoticeWnd::OnCreate(int32_t w, int32_t h) {
    MakeTabStrip();
    const CGuildInfoStore& store = g_guildInfoStore;
    // An empty master name is the sign that the basic guild information is not there yet, so it is
    // requested. The tab does not wait for the reply.
    if (store.m_masterName.empty()) {
        if (CMode* mode = g_modeHost.GetCurrentMode())
            mode->SendMsg(kNoticeModeMsgGuildInfo, kNoticeInfoKindBasic, 0);
    }

    m_subjectEdit = new UIEditCtrlVarId();
    m_subjectEdit->Create(w - 60, 16);
    m_subjectEdit->Move(50, 66);
    m_subjectEdit->SetBackColor(kNoticeEditGrey, kNoticeEditGrey, kNoticeEditGrey);
    m_subjectEdit->m_maxLength = kSubjectMaxLength;
    m_subjectEdit->m_id = kSubjectId;
    AddChild(m_subjectEdit);
    m_subjectEdit->SetText(store.m_noticeSubject.c_str());
    g_windowMgr.SetFocusEdit(m_subjectEdit);

    m_bodyEdit = new UIEditCtrl3();
    m_bodyEdit->Create(w - 10, 156);
    m_bodyEdit->Move(5, 104);
    m_bodyEdit->SetBackColor(kNoticeEditGrey, kNoticeEditGrey, kNoticeEditGrey);
    m_bodyEdit->m_maxLength = kBodyMaxLength;
    AddChild(m_bodyEdit);
    m_bodyEdit->SetText(store.m_noticeText.c_str());

    // Only the master may send: others do not see the button at all.
    m_sendButton = new UIBitmapButton();
    m_sendButton->SetBitmapName("유저인터페이스\\btn_send.bmp", UIButton::kStateNormal);
    m_sendButton->SetBitmapName("유저인터페이스\\btn_send_a.bmp", UIButton::kStateHover);
    m_sendButton->SetBitmapName("유저인터페이스\\btn_send_b.bmp", UIButton::kStatePressed);
    // The size comes from the button's bitmap measures, so the bitmap names have to be set before
    // this line.
    m_sendButton->Create(m_sendButton->m_maxBitmapWidth, m_sendButton->m_maxBitmapHeight);
    m_sendButton->m_id = kSendId;
    if (store.m_isMaster != 0) {
        m_sendButton->Move(w - 46, h - 24);
    } else {
        m_sendButton->SetShow(0);
    }
    AddChild(m_sendButton);
}

void UIGuildNoticeWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    char label[128];
    std::snprintf(label, sizeof label, "%s:", MsgStr(kNoticeMsgSubjectLabel));
    DrawTextAt(5, 67, label, 0, 0, kNoticeFontHeight, kNoticeBlack, 0, 0);
    DrawTextAt(5, 86, MsgStr(kNoticeMsgBodyLabel), 0, 0, kNoticeFontHeight, kNoticeBlack, 0, 0);
    char counter[32];
    // With 12 characters typed this reads "[12/119]"; without a body edit the count is 0.
    std::snprintf(counter, sizeof counter, "[%d/%d]", m_bodyEdit != nullptr ? m_bodyEdit->GetTextLength() : 0,
                  kBodyMaxLength);
    DrawTextRightAligned(m_width - 7, 266, counter, 0, 0, kNoticeFontHeight, kNoticeBlack, 0);
}

intptr_t UIGuildNoticeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) {
                // Names the guild window's id, not this tab's own kWindowId.
                g_windowMgr.DeleteWindow(kGuildWindowId);
            } else if (a1 == kSendId) {
                SendNotice();
            }
            return 0;
        case kMsgRefresh:
            InvalidateAll();
            return 0;
        default:
            return UIGuildWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIGuildNoticeWnd::SendNotice() {
    if (m_subjectEdit == nullptr || m_bodyEdit == nullptr) return;
    // Both texts are copied into locals whose addresses go out with the mode message, so they have
    // to live until that call returns.
    const std::string body = m_bodyEdit->GetText();
    const std::string subject = m_subjectEdit->GetText();
    const CMannerFilter& filter = CMannerFilter::GetInstance();
    // One listed word in either text is enough. The return leaves both edits as they are, so the
    // text can be corrected and sent again.
    if (filter.HasBadWord(body) || filter.HasBadWord(subject)) {
        g_windowMgr.ModalMsgBox(MsgStr(kNoticeMsgListedWord), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280,
                                120);
        return;
    }
    const CGuildInfoStore& store = g_guildInfoStore;
    // Tested again here, since OnCreate looked at the master flag only once, when it placed the
    // button. For anyone else nothing is sent.
    if (store.m_isMaster != 0) {
        if (CMode* mode = g_modeHost.GetCurrentMode())
            mode->SendMsg(kNoticeModeMsgGuildNotice, store.m_guildId,
                          reinterpret_cast<intptr_t>(subject.c_str()),
                          reinterpret_cast<intptr_t>(body.c_str()), 0);
    }
    InvalidateAll();
}
