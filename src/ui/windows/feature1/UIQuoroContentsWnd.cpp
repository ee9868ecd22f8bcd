/*
 * Shows one stored mail and passes on what the player decides to do with it. On creation it looks
 * up the mail by the tab and id that the mail store marks as open, copies its texts and zido into
 * members for drawing, and makes receive and reply buttons only where the mail offers them. Button
 * presses come back through SendMsg, which picks the action by control id. Requests leave through
 * the inbox's sender or the game mode, and the entry points for the answers then update buttons
 * and amount. The item slots are filled separately, by a rebuild message.
 */
#include "ui/windows/feature1/UIQuoroContentsWnd.h"

#include <string>

#include "3dlib/CDC.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/StringUtils.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIQuoroEditCtrl3.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"
#include "ui/windows/feature1/MailItemSlots.h"
#include "ui/windows/feature1/UIQuoroInboxWnd.h"

namespace {

constexpr const char* kContentsFolder = "유저인터페이스\\basic_interface\\quorosystem\\renewal\\";

// A message number for the game mode. kDeleteId has the same value, 196, but is a control id that
// arrives in a1 of a command, so either can change without the other.
constexpr int32_t kContentsModeDelete = 196;
constexpr int32_t kContentsModeOpenCompose = 268;
constexpr int32_t kContentsMsgTitleBar = 2727;
constexpr int32_t kContentsMsgDelete = 3542;
constexpr int32_t kContentsMsgReply = 3543;
constexpr int32_t kContentsMsgKept = 2612;
constexpr int32_t kContentsMsgAskDelete = 356;
constexpr int32_t kContentsBoxKindYesNo = 2;
constexpr uint32_t kContentsNoticeColour = 0x64FFFF;
constexpr uint32_t kContentsSenderColour = 0x95330F;
constexpr uint32_t kContentsTitleColour = 0x313131;
constexpr uint32_t kContentsZidoColour = 0x737373;
constexpr uint32_t kContentsLinkColour = 0xD630A9;
constexpr int32_t kContentsBodyLength = 500;
// A mail with either bit set still holds something to take, and Delete refuses to remove it.
constexpr uint8_t kContentsUnreceived = CQuoroSystemMgr::kZidoAttached | CQuoroSystemMgr::kItemsAttached;

void DrawContentsBitmap(UIWindow& window, int32_t x, int32_t y, const char* name) {
    const std::string path = std::string(kContentsFolder) + name;
    window.DrawBitmap(x, y, LoadUIBitmap(path.c_str()), true);
}

// Without a game mode the message is dropped silently, and the caller gets no sign of it.
void SendToGameModeFromContents(int32_t message, intptr_t a1, intptr_t a2) {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, a2, 0, 0);
}

// One marker is enough, paired or not, to send the body down the link path in MakeBodyView.
bool HasNaviLinkMarkers(const std::string& text) {
    return text.find("<NAVIL>") != std::string::npos || text.find("</NAVIL>") != std::string::npos;
}

}  // namespace

UIQuoroContentsWnd::UIQuoroContentsWnd() { m_id = kWindowId; }

UIQuoroContentsWnd::~UIQuoroContentsWnd() = default;

// The store's m_currentTab and m_openMailId must be set before the window is created, since they
// alone pick the mail. When no mail is found the window still opens, but without a text view,
// receive buttons or reply button.
void UIQuoroContentsWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    const QUORO_MAIL_INFO* mail = store != nullptr ? store->FindMail(store->m_currentTab, store->m_openMailId) : nullptr;
    if (mail != nullptr)
        SetMail(mail->m_sender, mail->m_title, mail->m_body, mail->m_itemCount, mail->m_zido, mail->m_attachmentFlags);
    m_deleteButton = new UIBasicButton();
    m_deleteButton->Create(50, UIBasicButton::kDefaultHeight);
    m_deleteButton->SetText(50, MsgStr(kContentsMsgDelete));
    m_deleteButton->Move(6, 376);
    m_deleteButton->m_id = kDeleteId;
    AddChild(m_deleteButton);
}

void UIQuoroContentsWnd::SetMail(const std::string& sender, const std::string& title, const std::string& body,
                                 uint8_t itemCount, int64_t zido, uint8_t attachmentFlags) {
    // The tag is taken off the raw title, before message references are expanded, so a tag that
    // only appears through an expansion does not count.
    const auto [noReply, plainTitle] = CTagMgr::StripNrTag(title);
    m_noReply = noReply;
    m_sender = CTagMgr::ExpandMessageRefs(sender);
    m_title = CTagMgr::ExpandMessageRefs(plainTitle);
    MakeBodyView(CTagMgr::ExpandMessageRefs(body));
    if (itemCount != 0) m_receiveItemsButton = MakeReceiveButton(312, kReceiveItemsId);
    // Without zido m_zido keeps its 0, which OnDraw and ReceiveZido both read as nothing to show
    // or take.
    if (zido > 0) {
        m_zido = zido;
        m_receiveZidoButton = MakeReceiveButton(345, kReceiveZidoId);
    }
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    // Replies are offered only for tab 0. The kNoReply flag means the button is never made, while
    // the title tag leaves it in place but disabled; Reply checks for both cases.
    if (store != nullptr && store->m_currentTab == 0 && (attachmentFlags & CQuoroSystemMgr::kNoReply) == 0) {
        m_replyButton = new UIBasicButton();
        m_replyButton->Create(70, UIBasicButton::kDefaultHeight);
        m_replyButton->SetText(70, MsgStr(kContentsMsgReply));
        m_replyButton->Move(224, 376);
        m_replyButton->m_id = kReplyId;
        AddChild(m_replyButton);
    }
    // Must follow the creation of the reply button: the handler does nothing while m_replyButton
    // is null.
    if (m_noReply) SendMsg(this, kMsgDisableReply);
}

void UIQuoroContentsWnd::MakeBodyView(const std::string& body) {
    m_bodyView = new UIQuoroEditCtrl3();
    m_bodyView->m_id = kBodyViewId;
    m_bodyView->Create(267, 192);
    m_bodyView->Move(15, 81);
    // The same limit of 500 as the mail writer's kBodyLength.
    m_bodyView->m_maxLength = kContentsBodyLength;
    m_bodyView->SetBackColor(189, 206, 247);
    m_bodyView->SetTextColor(49, 49, 49, -1);
    m_bodyView->m_readOnly = 1;
    AddChild(m_bodyView);
    if (HasNaviLinkMarkers(body)) {
        // The message carries a bare pointer into body, which the caller passes as a temporary, so
        // it is good only until this method returns.
        m_bodyView->SendMsg(this, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>(body.c_str()));
    } else {
        m_bodyView->SetText(body.c_str());
    }
    m_bodyView->SetTagButtonColour(kContentsLinkColour);
}

// The three face bitmaps are named before Create because the button takes its size from the
// largest of them. The parent owns the placement: x is fixed at 252 and only y and the id differ
// between the two buttons.
UIBitmapButton* UIQuoroContentsWnd::MakeReceiveButton(int32_t y, int32_t id) {
    auto* button = new UIBitmapButton();
    const std::string base = std::string(kContentsFolder) + "btn_receive";
    button->SetBitmapName((base + "_out.bmp").c_str(), 0);
    button->SetBitmapName((base + "_over.bmp").c_str(), 1);
    button->SetBitmapName((base + "_press.bmp").c_str(), 2);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(252, y);
    button->m_id = id;
    AddChild(button);
    return button;
}

void UIQuoroContentsWnd::OnDraw() {
    ClearDC(kDCColourKey);
    DrawContentsBitmap(*this, 0, 0, "bg_quoro_read.bmp");
    DrawTitleBar(false, MsgStr(kContentsMsgTitleBar), 0);
    DrawTextAt(8, 29, m_sender.c_str(), 0, 0, 12, kContentsSenderColour, 1, 0);
    DrawTextAt(9, 52, m_title.c_str(), 0, 0, 12, kContentsTitleColour, 0, 0);
    DrawContentsBitmap(*this, 19, 342, "icon_zido.bmp");
    if (m_zido > 0) {
        // The largest int64 has 19 digits and 6 commas, 25 characters plus the terminator, so 32
        // bytes are enough. An amount of 1234567 is drawn as "1,234,567 Zido".
        char amount[32];
        FormatInt64Comma(m_zido, amount, sizeof amount);
        const std::string text = std::string(amount) + " Zido";
        DrawTextAt(50, 350, text.c_str(), 0, 0, 11, kContentsZidoColour, 1, 0);
    }
    m_slots.Draw(*this, false);
}

void UIQuoroContentsWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses down to y 16 reach the frame's handler; from y 17 on they are swallowed here.
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIQuoroContentsWnd::OnMouseHover(int32_t x, int32_t y) { m_slots.ShowBalloon(*this, x, y); }

void UIQuoroContentsWnd::OnRBtnDown(int32_t x, int32_t y) { m_slots.ShowDescription(*this, x, y); }

intptr_t UIQuoroContentsWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            switch (a1) {
                case kReceiveItemsId:
                    ReceiveItems();
                    return 0;
                case kReceiveZidoId:
                    ReceiveZido();
                    return 0;
                case kCloseButtonId:
                    Close();
                    return 0;
                case kDeleteId:
                    Delete();
                    return 0;
                case kReplyId:
                    Reply();
                    return 0;
                // An unknown control id ends here and is not handed to the frame, unlike an
                // unknown message.
                default:
                    return 0;
            }
        case kMsgRebuildItems:
            RebuildItems();
            return 0;
        case kMsgDisableReply:
            if (m_noReply && m_replyButton != nullptr) {
                m_replyButton->m_disabled = true;
                m_replyButton->Invalidate();
            }
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// The test is on the items in the slots, not on the count the button was made from, so a press
// before the slots are rebuilt sends nothing.
void UIQuoroContentsWnd::ReceiveItems() {
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (m_slots.Items().empty() || store == nullptr) return;
    UIQuoroInboxWnd::SendReceiveRequest(UIQuoroInboxWnd::kPacketReceiveItems, store->m_openMailId,
                                        store->m_currentTab);
    // Disabled at once so that a second press cannot repeat the request while the answer is
    // pending; SetReceiveItemButtonDisabled(false) makes it usable again.
    SetButtonDisabled(m_receiveItemsButton, true);
    Invalidate();
}

void UIQuoroContentsWnd::ReceiveZido() {
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    if (m_zido <= 0 || store == nullptr) return;
    UIQuoroInboxWnd::SendReceiveRequest(UIQuoroInboxWnd::kPacketReceiveZido, store->m_openMailId,
                                        store->m_currentTab);
    SetButtonDisabled(m_receiveZidoButton, true);
    Invalidate();
}

void UIQuoroContentsWnd::Close() {
    // The window goes first because the inbox's SendMsg drops messages, the redraw included, while
    // window 265 is open. Nothing after this line uses a member.
    g_windowMgr.DeleteWindow(kWindowId);
    if (CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance()) store->m_openMailId = 0;
    g_windowMgr.SendMsgIfOpen(UIQuoroInboxWnd::kWindowId, UIQuoroInboxWnd::kMsgRedraw);
}

void UIQuoroContentsWnd::Delete() {
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    const QUORO_MAIL_INFO* mail = store != nullptr ? store->FindMail(store->m_currentTab, store->m_openMailId) : nullptr;
    if (mail == nullptr) return;
    // Zido or items not yet taken block the deletion: the player gets a chat line and the window
    // stays open.
    if ((mail->m_attachmentFlags & kContentsUnreceived) != 0) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kContentsMsgKept),
                            static_cast<intptr_t>(kContentsNoticeColour));
        return;
    }
    const int32_t answer = g_windowMgr.ModalMsgBox(MsgStr(kContentsMsgAskDelete), kContentsBoxKindYesNo, 1, 0, 0,
                                                   UIWindowMgr::kMessageBoxTitle, 280, 120);
    // Any answer but yes leaves both the mail and the window as they are.
    if (answer != kAnswerYes) return;
    SendToGameModeFromContents(kContentsModeDelete, static_cast<int32_t>(store->m_openMailId), store->m_currentTab);
    g_windowMgr.DeleteWindow(kWindowId);
}

// Only the reply button, when the mail offers one, answers.
void UIQuoroContentsWnd::Reply() {
    if (m_noReply || m_replyButton == nullptr || m_replyButton->m_disabled) return;
    // The game mode receives a pointer into m_sender, which is valid only as long as this window
    // and the string are.
    SendToGameModeFromContents(kContentsModeOpenCompose, reinterpret_cast<intptr_t>(m_sender.c_str()), 0);
}

// The only place in this class that fills the slots; drawing, hovering and ReceiveItems work on
// what the last rebuild left there.
void UIQuoroContentsWnd::RebuildItems() {
    m_slots.Rebuild();
    Invalidate();
}

// Null is accepted because the receive buttons exist only for a mail that came with items or zido.
void UIQuoroContentsWnd::SetButtonDisabled(UIBitmapButton* button, bool disabled) {
    if (button == nullptr) return;
    button->m_disabled = disabled;
    button->Invalidate();
}

void UIQuoroContentsWnd::SetReceiveItemButtonDisabled(bool disabled) {
    SetButtonDisabled(m_receiveItemsButton, disabled);
    Invalidate();
}

void UIQuoroContentsWnd::SetReceiveZidoButtonDisabled(bool disabled) {
    SetButtonDisabled(m_receiveZidoButton, disabled);
    Invalidate();
}

void UIQuoroContentsWnd::HideReceiveItemButton() {
    if (m_receiveItemsButton != nullptr) m_receiveItemsButton->SetActive(false);
    Invalidate();
}

// Zeroing the amount as well as hiding the button removes the drawn sum and makes ReceiveZido
// return early.
void UIQuoroContentsWnd::ClearZido() {
    if (m_receiveZidoButton != nullptr) m_receiveZidoButton->SetActive(false);
    m_zido = 0;
    Invalidate();
}
