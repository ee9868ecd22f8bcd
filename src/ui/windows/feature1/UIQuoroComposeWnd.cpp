/*
 * Lets the player write a mail with a recipient, title, body, zido and attached items, and hands
 * it to the game mode. CheckRecipient sends the typed name to the server, and SetRecipientInfo
 * puts a confirmed character in its place, which SendRefusal demands before anything is sent. The
 * fee is worked out while drawing and kept in m_fee, where the send checks and the slot drawing
 * read it. Attachments move by drag records passed to the game mode, after which
 * RebuildAttachments refreshes the slots. Item links in the body are tracked by m_itemTags, which
 * exists only while it is needed.
 */
#include "ui/windows/feature1/UIQuoroComposeWnd.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "3dlib/CDC.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/packets/GameRequestLists.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "resource/StringUtils.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/DragRecord.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIEditCtrlCustom.h"
#include "ui/controls/UIItemTagOnMail.h"
#include "ui/controls/UIQuoroEditCtrl3.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature1/MailItemSlots.h"

namespace {

constexpr const char* kComposeFolder = "유저인터페이스\\basic_interface\\quorosystem\\renewal\\";

// Game-mode messages.
constexpr int32_t kComposeModeSend = 192;
constexpr int32_t kComposeModeTakeItem = 195;
constexpr int32_t kComposeModeGiveBack = 294;
constexpr int32_t kComposeModeEndDrag = 18;

constexpr int32_t kComposeMsgCheck = 3545;
constexpr int32_t kComposeMsgSend = 3544;
constexpr int32_t kComposeMsgWeight = 3035;
constexpr int32_t kComposeMsgNoRecipient = 2595;
constexpr int32_t kComposeMsgTitleLength = 2596;
constexpr int32_t kComposeMsgNameTooLong = 2599;
constexpr int32_t kComposeMsgLinkInName = 2812;
constexpr int32_t kComposeMsgBodyLength = 2628;
constexpr int32_t kComposeMsgTooMuchZido = 2613;
constexpr int32_t kComposeMsgNoFee = 2643;
constexpr int32_t kComposeMsgNotConfirmed = 2611;
constexpr int32_t kComposeMsgTypedLink = 3042;
constexpr int32_t kComposeMsgSpecialJob = 3388;
constexpr uint32_t kComposeNoticeColour = 0x64FFFF;
constexpr uint32_t kComposeTypedLinkColour = 255;
constexpr uint32_t kComposeCounterColour = 0xD66E44;
constexpr uint32_t kComposeGreyText = 0x737373;
constexpr uint32_t kComposeShortFeeColour = 0x4E71CF;

constexpr int32_t kComposeNameField = 24;
constexpr int32_t kComposeEditLength = 50;
constexpr int32_t kComposeZidoLength = 13;
constexpr size_t kComposeZidoTextLimit = 259;
constexpr size_t kComposeTitleShortest = 4;
constexpr size_t kComposeTitleLongest = 51;
constexpr size_t kComposeBodyLongest = 1001;
constexpr int32_t kComposeDragFromInventory = 1;
constexpr int32_t kComposeDragFromMail = 15;
constexpr int32_t kComposeCountWnd = 15;
constexpr int32_t kComposeCountPurpose = 13;
// SetRecipientInfo shows a fixed message text for these jobs instead of asking for the job name.
constexpr int32_t kComposeSpecialJobs[] = {4046, 4225};

std::string ComposeBitmap(const char* name) { return std::string(kComposeFolder) + name; }

void DrawComposeBitmap(UIWindow& window, int32_t x, int32_t y, const char* name) {
    window.DrawBitmap(x, y, LoadUIBitmap(ComposeBitmap(name).c_str()), true);
}

// Answers 0 when there is no game mode; the message is then dropped without a notice.
intptr_t SendToGameModeFromCompose(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    CMode* mode = g_modeHost.GetGameMode();
    return mode != nullptr ? mode->SendMsg(message, a1, a2, 0, 0) : 0;
}

// a + b, held at the largest amount instead of wrapping.
int64_t SaturatingZidoSum(int64_t a, int64_t b) {
    // The limit is tested before adding, because signed overflow is undefined. With a five below
    // the maximum and b = 10 the answer is the maximum itself. The guard covers positive b, which
    // suits amounts and fees that are not negative.
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
    return a + b;
}

std::string FormatZido(int64_t value) {
    // The longest value, the smallest int64_t with its sign and six commas, takes 26 characters
    // and the ending zero, so 32 bytes are enough.
    char text[32];
    FormatInt64Comma(value, text, sizeof text);
    return text;
}

// The edit is handed to the parent through AddChild; the pointer returned is for access only and
// must not be deleted by the caller.
UIEditCtrl_Custom* MakeComposeEdit(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t maxLength) {
    auto* edit = new UIEditCtrl_Custom();
    edit->Create(w, h);
    edit->Move(x, y);
    edit->m_maxLength = maxLength;
    parent.AddChild(edit);
    return edit;
}

}  // namespace

UIQuoroComposeWnd::UIQuoroComposeWnd() { m_id = kWindowId; }

// The tag control is not a child window, so it is deleted here. The pointer may be null, which
// delete accepts.
UIQuoroComposeWnd::~UIQuoroComposeWnd() { delete m_itemTags; }

// The size is ignored: the controls stand at fixed coordinates that match the background picture.
void UIQuoroComposeWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    MakeRecipientControls();
    MakeTextControls();
}

void UIQuoroComposeWnd::MakeRecipientControls() {
    m_recipientEdit = MakeComposeEdit(*this, 8, 26, 150, 18, kComposeEditLength);
    m_recipientEdit->SetBackColor(255, 255, 255);
    m_recipientEdit->m_fillOnly = 0;
    m_recipientEdit->SetBorderColor(166, 166, 166);
    m_recipientEdit->SetTextColor(49, 49, 49, -1);
    m_recipientEdit->m_offsetX = 1;
    m_recipientEdit->m_offsetY = 1;

    // This edit covers the same rectangle as the typing edit and starts hidden. SetRecipientInfo
    // swaps the two, so only one of them is to be visible at a time; a change of position must be
    // made to both.
    m_confirmedNameEdit = MakeComposeEdit(*this, 8, 26, 150, 18, kComposeEditLength);
    m_confirmedNameEdit->SetBackColor(272, 272, 272);
    m_confirmedNameEdit->m_fillOnly = 0;
    m_confirmedNameEdit->SetBorderColor(166, 166, 166);
    m_confirmedNameEdit->SetTextColor(15, 51, 149, -1);
    m_confirmedNameEdit->m_bold = 1;
    m_confirmedNameEdit->m_offsetX = 1;
    m_confirmedNameEdit->m_offsetY = 1;
    m_confirmedNameEdit->m_readOnly = 1;
    m_confirmedNameEdit->SetShow(0);

    m_checkButton = new UIBmpTextButton();
    m_checkButton->SetBitmapName(ComposeBitmap("btn_confirm_id_empty_out.bmp").c_str(), 0);
    m_checkButton->SetBitmapName(ComposeBitmap("btn_confirm_id_empty_over.bmp").c_str(), 1);
    m_checkButton->SetBitmapName(ComposeBitmap("btn_confirm_id_empty_press.bmp").c_str(), 2);
    // State 3 shares the pressed picture and differs from state 2 by its grey caption.
    m_checkButton->SetBitmapName(ComposeBitmap("btn_confirm_id_empty_press.bmp").c_str(), 3);
    // The bitmaps must be set first, because the button takes its size from the largest of them.
    m_checkButton->Create(m_checkButton->m_maxBitmapWidth, m_checkButton->m_maxBitmapHeight);
    m_checkButton->m_caption = MsgStr(kComposeMsgCheck);
    m_checkButton->AddText(0, 12, 0x313131, false, false, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    m_checkButton->AddText(1, 12, 0x313131, false, false, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    m_checkButton->AddText(2, 12, 0x313131, false, true, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    m_checkButton->AddText(3, 12, 0xC2C2C2, false, false, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    m_checkButton->Move(162, 26);
    m_checkButton->m_id = kCheckId;
    AddChild(m_checkButton);

    m_levelText = MakeRecipientText(25, 256);
    m_jobText = MakeRecipientText(37, 256);
    m_codeText = MakeRecipientText(49, 253);
}

UIStaticText* UIQuoroComposeWnd::MakeRecipientText(int32_t y, int32_t width) {
    auto* text = new UIStaticText();
    text->Create(width, 16);
    text->Move(172, y);
    text->SetTextColor(198, 40, 40);
    text->SetFont(0, 11, 0, 0);
    text->SetShow(0);
    AddChild(text);
    return text;
}

void UIQuoroComposeWnd::MakeTextControls() {
    m_titleEdit = MakeComposeEdit(*this, 6, 50, 155, 14, kComposeEditLength);
    m_titleEdit->SetText("TITLE");

    m_bodyEdit = new UIQuoroEditCtrl3();
    m_bodyEdit->m_id = kBodyId;
    m_bodyEdit->Create(267, 192);
    m_bodyEdit->Move(15, 81);
    m_bodyEdit->m_maxLength = kBodyLength;
    m_bodyEdit->SetBackColor(189, 206, 247);
    m_bodyEdit->SetTextColor(49, 49, 49, -1);
    AddChild(m_bodyEdit);
    // Typing starts in the body, not in the recipient field.
    g_windowMgr.SetFocusEdit(m_bodyEdit);

    m_zidoEdit = new UIEditCtrl_Currency();
    m_zidoEdit->Create(84, 14);
    m_zidoEdit->Move(45, 348);
    m_zidoEdit->m_maxLength = kComposeZidoLength;
    // The starting text reads as amount 0, so an untouched field sends no zido.
    m_zidoEdit->SetText("0");
    AddChild(m_zidoEdit);

    m_sendButton = new UIBasicButton();
    m_sendButton->Create(70, UIBasicButton::kDefaultHeight);
    m_sendButton->SetText(70, MsgStr(kComposeMsgSend));
    m_sendButton->Move(226, 376);
    m_sendButton->m_id = kSendId;
    AddChild(m_sendButton);
}

void UIQuoroComposeWnd::SetRecipientInfo(int32_t characterId, int32_t job, int32_t level, const std::string& name) {
    char levelText[16];
    // Only the low 16 bits of the level count. The longest text is then "Lv65535", seven
    // characters, which fits the buffer.
    std::snprintf(levelText, sizeof levelText, "Lv%d", static_cast<uint16_t>(level));
    m_levelText->SetText(levelText, 0);
    m_levelText->SetShow(1);
    // The job is cut to 16 bits as well, before it is compared with the special jobs: -1 would
    // become 65535.
    const int32_t jobId = static_cast<uint16_t>(job);
    bool special = false;
    for (int32_t specialJob : kComposeSpecialJobs) special = special || jobId == specialJob;
    const char* jobName = special ? MsgStr(kComposeMsgSpecialJob) : GetClientState().GetJobName(jobId, -1);
    // A job without a name gives an empty line instead of passing null on.
    m_jobText->SetText(jobName != nullptr ? jobName : "", 0);
    m_jobText->SetShow(1);
    m_recipientCharacterId = characterId;
    // A text in this field marks the recipient as confirmed for SendRefusal, so it must be set
    // only together with the character id.
    m_codeText->SetText(CClientState::MakeNumberCode(static_cast<uint32_t>(characterId)).c_str(), 0);
    m_codeText->SetShow(1);
    // From here the read-only edit holds the name that is sent, and the check button is switched
    // off so that the confirmed recipient stays in place.
    m_recipientEdit->SetShow(0);
    m_checkButton->SetActive(false);
    m_confirmedNameEdit->SetShow(1);
    m_confirmedNameEdit->SetText(name.c_str());
    Invalidate();
}

// Fills only the typing edit. The name still has to be checked before the mail can go.
void UIQuoroComposeWnd::SetRecipientName(const std::string& name) { m_recipientEdit->SetText(name.c_str()); }

void UIQuoroComposeWnd::InsertItemLink(const ITEM_RECORD& item) {
    if (m_itemTags == nullptr) m_itemTags = new UIItemTagOnMail();
    const std::string name = item.GetDisplayName();
    // The tag is refused before the body is touched. A control just made for it is dropped by
    // UpdateItemTags at the next draw if it counts no tags.
    if (!m_itemTags->CanAddTag(name, m_bodyEdit->m_width)) return;
    // The control needs the current body first, since AppendTagText builds the new body from it.
    // The item itself is recorded last, once its text stands in the edit.
    m_itemTags->SetSourceText(m_bodyEdit->GetText(), m_bodyEdit->m_width);
    m_bodyEdit->SetText(m_itemTags->AppendTagText(name).c_str());
    m_bodyEdit->MoveCaretToEnd();
    m_itemTags->AddItemTag(item, UIItemTagOnMail::kTagColour);
}

// The tags follow the body's text and lines; with no link left in the body
// the control goes.
void UIQuoroComposeWnd::UpdateItemTags() {
    if (m_itemTags == nullptr) return;
    // Lines and text are handed over before BuildDisplayText, and the tag count is read only after
    // it, so that it describes the body as it is now.
    m_itemTags->SetBodyLines(m_bodyEdit->m_lines);
    m_itemTags->SetSourceText(m_bodyEdit->GetText(), m_bodyEdit->m_width);
    m_itemTags->BuildDisplayText();
    if (m_itemTags->m_lastTagCount != 0) return;
    delete m_itemTags;
    // The null lets InsertItemLink make a new control and sends BodyToSend back to the edit's own
    // text.
    m_itemTags = nullptr;
}

void UIQuoroComposeWnd::OnProcess() {
    // Of the edits only the zido field is processed from here, and only while it has the focus.
    if (m_zidoEdit != nullptr && m_zidoEdit->HasFocus()) m_zidoEdit->OnProcess();
}

intptr_t UIQuoroComposeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        // Commands end here and do not reach the frame window, so the close button must be handled
        // in this case.
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
            if (a1 == kCheckId) CheckRecipient();
            if (a1 == kSendId) Send();
            return 0;
        case kMsgRebuildAttachments:
            RebuildAttachments();
            return 0;
        case kMsgTakeDraggedItem:
            SendDragToGameMode(kComposeModeTakeItem);
            return 0;
        case kMsgGiveBackAttachment:
            SendDragToGameMode(kComposeModeGiveBack);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIQuoroComposeWnd::SendDragToGameMode(int32_t message) {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The drag is read from the game mode, not from a parameter, so the messages that lead here
    // need a drag still in progress.
    const DragRecord& drag = mode->GetDragItemInfo();
    SendToGameModeFromCompose(message, drag.ItemIndex(), drag.values[2]);
    // The drag is ended only after its item index and count have been passed on.
    SendToGameModeFromCompose(kComposeModeEndDrag);
}

void UIQuoroComposeWnd::Note(int32_t messageId, uint32_t colour) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(messageId), static_cast<intptr_t>(colour));
}

void UIQuoroComposeWnd::CheckRecipient() {
    const std::string name = m_recipientEdit->GetText();
    const bool hasLink = CTagMgr::HasLinkTag(name);
    // Names of 1 to 23 bytes pass, which leaves at least one zero at the end of the 24 byte field.
    if (!name.empty() && name.size() < static_cast<size_t>(kComposeNameField)) {
        if (hasLink) return Note(kComposeMsgLinkInName, kComposeNoticeColour);
        CMorConnection* connection = CMorConnection::GetInstance();
        if (connection == nullptr) return;
        platform::ByteWriter writer;
        writer.U16(kPacketCheckRecipient);
        std::vector<uint8_t>& bytes = writer.Bytes();
        // The packet is always 2 + 24 = 26 bytes: the packet number, the name, and zeros up to the
        // end. The resize must come before the copy, which writes into the room it makes.
        bytes.resize(2 + kComposeNameField, 0);
        std::copy(name.begin(), name.end(), bytes.begin() + 2);
        connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
        return;
    }
    if (name.size() >= static_cast<size_t>(kComposeNameField)) Note(kComposeMsgNameTooLong, kComposeNoticeColour);
    Note(hasLink ? kComposeMsgLinkInName : kComposeMsgNoRecipient, kComposeNoticeColour);
}

int64_t UIQuoroComposeWnd::GetZidoAmount() {
    std::string text = m_zidoEdit->GetText();
    // Caps the work on a long text; characters beyond the limit are ignored.
    if (text.size() > kComposeZidoTextLimit) text.resize(kComposeZidoTextLimit);
    int64_t amount = 0;
    for (char c : text) {
        // Commas are skipped and the first other character that is no digit ends the number:
        // "1,250x7" gives 1250, while "-5" and an empty text give 0. The result is therefore not
        // negative.
        if (c == ',') continue;
        if (c < '0' || c > '9') break;
        const int64_t digit = c - '0';
        // Tests whether amount * 10 + digit would pass the maximum before computing it. For
        // 922337203685477580 a digit of 7 still fits exactly, while 8 gives the maximum.
        if (amount > (std::numeric_limits<int64_t>::max() - digit) / 10) return std::numeric_limits<int64_t>::max();
        amount = amount * 10 + digit;
    }
    return amount;
}

// 2 x zido / 100 is zido / 50 in whole numbers, which cannot overflow.
int64_t UIQuoroComposeWnd::ComputeFee(int32_t heldItems, int64_t zido) {
    // The division drops the remainder: 149 zido cost 2, and 49 cost nothing. The rate has to
    // divide 100 evenly, since 100 / rate is itself cut to a whole number; a rate of 3 would
    // charge zido / 33.
    return kFeePerItem * heldItems + zido / (100 / kFeePerHundredZido);
}

// Answers the message id of the first rule broken, or 0 when the mail may go. The fee tested is
// the one from the last draw, so the window must have been drawn since the amount or attachments
// changed.
int32_t UIQuoroComposeWnd::SendRefusal() {
    const std::string recipient = m_recipientEdit->GetText();
    const std::string confirmed = m_confirmedNameEdit->GetText();
    if (recipient.empty() && confirmed.empty()) return kComposeMsgNoRecipient;
    const size_t titleLength = std::string(m_titleEdit->GetText()).size();
    // Lengths are counted in bytes, and both limits, 4 and 51, are allowed.
    if (titleLength < kComposeTitleShortest || titleLength > kComposeTitleLongest) return kComposeMsgTitleLength;
    if (std::string(m_bodyEdit->GetText()).size() > kComposeBodyLongest) return kComposeMsgBodyLength;
    const int64_t money = GetClientState().m_money;
    const int64_t zido = GetZidoAmount();
    if (zido > 0) {
        if (zido > money) return kComposeMsgTooMuchZido;
        // Having the amount alone is not enough. With 1000 zido and no items, sending 990 costs a
        // fee of 19, and 1009 is refused.
        if (SaturatingZidoSum(zido, m_fee) > money) return kComposeMsgNoFee;
    }
    // Covers a mail without zido whose attached items still cost a fee.
    if (m_fee > 0 && m_fee > money) return kComposeMsgNoFee;
    // A name that was typed but not confirmed passes the first test and is stopped here.
    if (m_codeText->GetText().empty()) return kComposeMsgNotConfirmed;
    return 0;
}

void UIQuoroComposeWnd::Send() {
    if (const int32_t refusal = SendRefusal(); refusal != 0) return Note(refusal, kComposeNoticeColour);
    const std::string body = m_bodyEdit->GetText();
    if (CTagMgr::HasLinkTag(body)) {
        // A link tag in the edit's plain text is refused by emptying the whole body, not by
        // cutting out the tag.
        m_bodyEdit->SetText("");
        return Note(kComposeMsgTypedLink, kComposeTypedLinkColour);
    }
    QUORO_SEND_INFO mail;
    mail.recipientCharId = static_cast<uint32_t>(m_recipientCharacterId);
    // The name comes from the confirmed edit, so it belongs to the character id above whatever the
    // typing edit holds.
    mail.recipientName = m_confirmedNameEdit->GetText();
    mail.title = m_titleEdit->GetText();
    mail.body = BodyToSend();
    mail.zido = static_cast<int32_t>(GetZidoAmount());
    // The mail is a local record and only its address is passed. It ends with this call, so a
    // receiver has to copy what it wants to keep.
    SendToGameModeFromCompose(kComposeModeSend, reinterpret_cast<intptr_t>(&mail));
}

std::string UIQuoroComposeWnd::BodyToSend() {
    // The tag control's text comes first, then the edit's tagged text, and the plain text only
    // when both are empty.
    if (m_itemTags != nullptr && !m_itemTags->m_sendText.empty()) return m_itemTags->m_sendText;
    const std::string tagged = m_bodyEdit->GetTaggedText();
    if (!tagged.empty()) return tagged;
    return m_bodyEdit->GetText();
}

void UIQuoroComposeWnd::RebuildAttachments() {
    m_slots.Rebuild();
    Invalidate();
}

void UIQuoroComposeWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // Without a drag record, or when the window is not registered as open, the drop is left to the
    // frame window.
    if (!g_windowMgr.IsWindowOpen(kWindowId) || drag == nullptr) return UIFrameWnd::OnDrop(x, y, drag);
    // Only items from the inventory are taken. Anything else, an attachment dropped back on this
    // window included, just ends the drag.
    if (drag->values[0] != kComposeDragFromInventory) {
        SendToGameModeFromCompose(kComposeModeEndDrag);
        return;
    }
    // A single piece needs no question about the count and is taken at once; for more, the count
    // window opens and the drag is left running.
    if (drag->values[2] == 1) {
        SendMsg(this, kMsgTakeDraggedItem);
        return;
    }
    // The count window lives hidden from the start: showing it takes the
    // drag's item and count.
    g_windowMgr.SetShowWindow(kComposeCountWnd, true);
    if (UIWindow* count = g_windowMgr.GetWindow(kComposeCountWnd))
        count->SendMsg(this, kComposeCountPurpose, kComposeCountPurpose);
}

void UIQuoroComposeWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only the rows 0 to 16 at the top get the frame window's handling of a press. The slots are
    // searched after that in either case.
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_RECORD item = m_slots.ItemAt(x, y);
    // Index 0 means that no attachment lies under the pointer.
    if (item.m_index == 0) return;
    // The drag carries the whole count of the slot and is marked as coming from the mail, so
    // OnDrop does not take it for an inventory item.
    if (UIGameModeLink* mode = GetGameModeLink()) mode->BeginItemDrag(kComposeDragFromMail, item, item.m_count, -1);
}

void UIQuoroComposeWnd::OnMouseHover(int32_t x, int32_t y) { m_slots.ShowBalloon(*this, x, y); }

void UIQuoroComposeWnd::OnRBtnDown(int32_t x, int32_t y) { m_slots.ShowDescription(*this, x, y); }

void UIQuoroComposeWnd::OnDraw() {
    ClearDC(kDCColourKey);
    DrawComposeBitmap(*this, 0, 0, "bg_quoro_read.bmp");
    // The balloon belongs behind the recipient's level, job and code, so it appears only once the
    // confirmed name is shown.
    if (m_confirmedNameEdit->m_isShown != 0) DrawComposeBitmap(*this, 161, 21, "bg_id_balloon.bmp");
    DrawCounters();
    // This must run before the slots are drawn, because it sets m_fee, which decides the flag
    // handed to them.
    DrawZidoAndFee();
    m_slots.Draw(*this, m_fee > GetClientState().m_money);
    // The tags are brought up to date at each draw, so edits to the body need no call of their
    // own.
    UpdateItemTags();
}

void UIQuoroComposeWnd::DrawCounters() {
    char limit[16];
    std::snprintf(limit, sizeof limit, "/ %d", kBodyLength);
    DrawTextAt(261, 276, limit, 0, 0, 10, kComposeCounterColour, 0, 0);
    char length[16];
    std::snprintf(length, sizeof length, "%d", m_bodyEdit->GetTextLength());
    // The length ends at x 258 and the limit starts at 261, so the two read as one text however
    // many digits the length has.
    DrawTextRightAligned(258, 276, length, 0, 0, 10, kComposeCounterColour, 0);
    DrawComposeBitmap(*this, 199, 305, "bg_weight.bmp");
    DrawTextAt(245, 316, MsgStr(kComposeMsgWeight), 0, 0, 11, kComposeGreyText, 0, 0);
    char weight[16];
    std::snprintf(weight, sizeof weight, "%d", GetClientState().m_mailAttachmentWeight);
    DrawTextRightAligned(244, 316, weight, 0, 0, 11, kComposeGreyText, 0);
}

void UIQuoroComposeWnd::DrawZidoAndFee() {
    const int64_t money = GetClientState().m_money;
    FillBox(35, 347, 95, 16, 0xFFFFFFFF);
    DrawBox(35, 347, 95, 16, 0xFFA6A6A6);
    DrawComposeBitmap(*this, 19, 342, "icon_zido.bmp");
    DrawTextAt(135, 350, "/", 0, 0, 11, kComposeGreyText, 0, 0);
    const std::string own = FormatZido(money) + " Zido";
    DrawTextAt(144, 350, own.c_str(), 0, 0, 11, kComposeGreyText, 1, 0);
    DrawComposeBitmap(*this, 9, 377, "bg_tax.bmp");
    const int64_t zido = GetZidoAmount();
    // Drawing is where m_fee is renewed, from the held item count and the typed amount.
    // SendRefusal relies on it, so this line is more than display.
    m_fee = ComputeFee(GetClientState().GetHeldItemCount(), zido);
    // The sum is held at the maximum, so a huge typed amount shows as too expensive instead of
    // wrapping to a negative total.
    const bool feeShort = money < SaturatingZidoSum(zido, m_fee);
    const std::string fee = FormatZido(m_fee);
    DrawTextRightAligned(104, 382, fee.c_str(), 0, 0, 11, feeShort ? kComposeShortFeeColour : 0, 0);
    // An empty field has no text to colour and keeps its last colour; otherwise red marks an
    // amount that cannot be paid together with its fee.
    if (std::string(m_zidoEdit->GetText()).empty()) return;
    if (zido > money || feeShort) {
        m_zidoEdit->SetTextColor(255, 0, 0, -1);
    } else {
        m_zidoEdit->SetTextColor(0, 0, 0, -1);
    }
}
