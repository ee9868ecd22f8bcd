/*
 * Builds the room creation dialog, checks what the player entered and hands the settings to the
 * current game mode. OnCreate fills the list texts and makes the controls, and SendMsg routes
 * their commands to the access choice, a drop-down list or SendRoomRequest. Both list buttons
 * share one separate list window, so OpenList notes in m_openList which list is showing and
 * PickListEntry reads the picked index against it. The limit and the access choice are kept in
 * members as they change, whereas title and password are read from the inputs only on OK.
 */
#include "ui/windows/chat/UIChatRoomMakeWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/ChatRoomInfo.h"
#include "ui/DialogButton.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

// Message-table texts.
constexpr int32_t kRoomMakeMsgNoTitle = 13;
constexpr int32_t kRoomMakeMsgBadWord = 14;
constexpr int32_t kRoomMakeMsgNoPassword = 15;
constexpr int32_t kRoomMakeMsgShortPassword = 16;
constexpr int32_t kRoomMakeMsgMakeTitle = 125;
constexpr int32_t kRoomMakeMsgChatRoomEntry = 130;
constexpr int32_t kRoomMakeMsgPersons = 131;
constexpr int32_t kRoomMakeMsgEnglishOnly = 190;
constexpr int32_t kRoomMakeMsgPrivate = 200;
constexpr int32_t kRoomMakeMsgPublic = 201;
constexpr int32_t kRoomMakeMsgCannotOpenRoom = 661;

// Game-mode messages.
constexpr int32_t kRoomMakeModeMsgMakeChatRoom = 43;

// The drop-down list window and its messages.
constexpr int32_t kRoomMakeListWnd = 26;
constexpr int32_t kRoomMakeListMsgAddEntry = 31;
constexpr int32_t kRoomMakeListMsgEndEntries = 40;
constexpr int32_t kRoomMakeListMsgOwner = 83;
constexpr int32_t kRoomMakeListWidth = 74;
constexpr int32_t kRoomMakeListRowHeight = 16;
constexpr int32_t kRoomMakeListMaxHeight = 48;

constexpr int32_t kRoomMakeStatusNoChatRoom = 29;
constexpr int32_t kRoomMakeServiceTypeEnglishOnly = 1;
constexpr uint32_t kRoomMakeRefusalColour = 0xFF;
constexpr uint32_t kRoomMakeWhite = 0xFFFFFF;
constexpr uint32_t kRoomMakeBlack = 0x000000;
constexpr uint32_t kRoomMakeTextBackground = 0xFFF2F2F2;

// The position here is the index a list pick reports, and the text of the last value is the one
// shown when the window opens.
constexpr int32_t kRoomMakeLimitValues[] = {2, 3, 5, 10, 15, 20};

UIBitmapButton* AddRoomMakeListButton(UIWindow& parent, int32_t id, int32_t x, int32_t y) {
    const std::string base = "유저인터페이스\\basic_interface\\";
    auto* button = new UIBitmapButton();
    button->SetBitmapName((base + "txtbox_btn_a.bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "txtbox_btn_b.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "txtbox_btn_c.bmp").c_str(), UIButton::kStatePressed);
    // The bitmaps are named first because the button takes its size from them.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

UIEditCtrl* AddRoomMakeEdit(UIWindow& parent, int32_t w, int32_t x, int32_t y, int32_t maxLength) {
    auto* edit = new UIEditCtrl();
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->m_maxLength = maxLength;
    edit->SetBackColor(242, 242, 242);
    parent.AddChild(edit);
    return edit;
}

// The row at y = 70 is fixed, so the two access choices differ only in x and width.
UIRadioBtn* AddRoomMakeRadio(UIWindow& parent, int32_t x, int32_t w, const char* label) {
    auto* radio = new UIRadioBtn();
    radio->Create(w, 12);
    radio->Move(x, 70);
    radio->SetText(label);
    parent.AddChild(radio);
    return radio;
}

UIStaticText* AddRoomMakeListText(UIWindow& parent, int32_t x, const std::string& text) {
    auto* label = new UIStaticText();
    label->Create(68, 14);
    label->Move(x, 49);
    label->m_backgroundColor = kRoomMakeTextBackground;
    label->SetText(text.c_str(), 0);
    parent.AddChild(label);
    return label;
}

}  // namespace

UIChatRoomMakeWnd::UIChatRoomMakeWnd() {
    m_id = kWindowId;
    m_titleText = MsgStr(kRoomMakeMsgMakeTitle);
}

UIChatRoomMakeWnd::~UIChatRoomMakeWnd() = default;

// A refusal in OnCreate only sets a flag; the removal is requested here once the window is shown.
// It is posted instead of done by DeleteWindow, because this call is still running on the window.
void UIChatRoomMakeWnd::SetShow(int32_t shown) {
    UIFrameWnd::SetShow(shown);
    if (m_refusedAtOpening && shown != 0) g_windowMgr.PostRemoveWindow(this);
}

void UIChatRoomMakeWnd::OnCreate(int32_t w, int32_t /*h*/) {
    if (GetClientState().HasStatus(kRoomMakeStatusNoChatRoom)) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kRoomMakeMsgCannotOpenRoom),
                            static_cast<intptr_t>(kRoomMakeRefusalColour));
        // Creation carries on after a refusal, so the control pointers are valid for whatever
        // reaches the window before it is removed.
        m_refusedAtOpening = true;
    }

    m_limit = kDefaultLimit;
    m_secondTexts = {MsgStr(kRoomMakeMsgChatRoomEntry)};
    // Texts and values are parallel lists with a shared index. Both are emptied first so that a
    // second creation would not double the entries.
    m_limitTexts.clear();
    m_limitValues.clear();
    for (int32_t value : kRoomMakeLimitValues) {
        m_limitTexts.push_back(std::to_string(value) + " " + MsgStr(kRoomMakeMsgPersons));
        m_limitValues.push_back(value);
    }

    m_closeButton = MakeCloseButton("Alt+C", w);
    AddDialogButton(*this, "btn_ok", kOkId, 189, 96);
    AddDialogButton(*this, "btn_cancel", kCancelId, 234, 96);
    m_defPushId = kOkId;
    AddRoomMakeListButton(*this, kLimitListButtonId, 119, 46);
    AddRoomMakeListButton(*this, kSecondListButtonId, 256, 46);

    m_titleEdit = AddRoomMakeEdit(*this, 228, 45, 24, kMaxTitleLength);
    g_windowMgr.SetFocusEdit(m_titleEdit);
    m_passwordEdit = AddRoomMakeEdit(*this, 90, 182, 70, kMaxPasswordLength);
    m_passwordEdit->m_maskChar = '*';

    m_radios[0] = AddRoomMakeRadio(*this, 44, 40, MsgStr(kRoomMakeMsgPublic));
    m_radios[1] = AddRoomMakeRadio(*this, 84, 52, MsgStr(kRoomMakeMsgPrivate));
    // Both radio buttons must exist by now, since SelectAccess sends a message to each.
    SelectAccess(0);

    // Shows the last entry, 20, without setting m_limit, so kDefaultLimit has to agree with the
    // end of kRoomMakeLimitValues.
    m_limitText = AddRoomMakeListText(*this, 48, m_limitTexts.back());
    m_secondText = AddRoomMakeListText(*this, 187, m_secondTexts.front());
}

void UIChatRoomMakeWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_fix.bmp"), false);
    DrawBitmap(0, 17, LoadUIBitmap("유저인터페이스\\basic_interface\\chatwin0_bg.bmp"), false);
    // The title is drawn twice, white and one pixel down and right, then black on top, which gives
    // it a light edge. Swapping the calls would put the white over the black.
    DrawTextAt(9, 4, m_titleText.c_str(), 0, 0, 12, kRoomMakeWhite, 0, 0);
    DrawTextAt(8, 3, m_titleText.c_str(), 0, 0, 12, kRoomMakeBlack, 0, 0);
}

intptr_t UIChatRoomMakeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message == kMsgListPick) {
        PickListEntry(static_cast<int32_t>(a1));
        return 0;
    }
    // Commands end in this window: an id without a case is swallowed with 0 and not offered to the
    // base class.
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kOkId:
            SendRoomRequest(kRoomMakeModeMsgMakeChatRoom);
            break;
        case kCancelId:
        case kCloseButtonId:
            // Uses m_id rather than kWindowId so that a derived window closes itself.
            g_windowMgr.DeleteWindow(m_id);
            break;
        case kRadioId:
            // Both radio buttons report the same id, so only the sender tells them apart.
            if (sender == m_radios[0]) SelectAccess(0);
            if (sender == m_radios[1]) SelectAccess(1);
            break;
        case kLimitListButtonId:
            OpenList(kLimitList);
            break;
        case kSecondListButtonId:
            OpenList(kSecondList);
            break;
        default:
            break;
    }
    return 0;
}

// The checks run in order and only the first failure is reported; the window then stays open with
// its text intact. The caller picks the mode message, which lets the change window share these
// checks. True means the input was accepted, even if no game mode was there to receive it.
bool UIChatRoomMakeWnd::SendRoomRequest(int32_t modeMessage) {
    const std::string title = m_titleEdit->GetText();
    const std::string password = m_passwordEdit->GetText();
    int32_t refusal = 0;
    if (title.empty()) {
        refusal = kRoomMakeMsgNoTitle;
    } else if (CMannerFilter::GetInstance().HasBadWord(title)) {
        refusal = kRoomMakeMsgBadWord;
    } else if (GetClientState().m_serviceType == kRoomMakeServiceTypeEnglishOnly &&
               !CClientState::IsAsciiText(title.c_str())) {
        refusal = kRoomMakeMsgEnglishOnly;
    } else if (m_private == 1 && password.size() < kMinPasswordLength) {
        // Reached only for a private room. A public room's password is not checked, though it is
        // still passed along.
        refusal = password.empty() ? kRoomMakeMsgNoPassword : kRoomMakeMsgShortPassword;
    }
    // Zero stands for no refusal, which works because none of the message numbers used above is 0.
    if (refusal != 0) {
        g_windowMgr.ModalMsgBox(MsgStr(refusal));
        return false;
    }
    ChatRoomInfo room;
    room.title = title;
    // The record counts the other way round from m_private: private (1) becomes type 0 and public
    // (0) becomes type 1.
    room.roomType = m_private == 1 ? 0 : 1;
    room.userLimit = m_limit;
    if (CMode* mode = g_modeHost.GetCurrentMode()) {
        // Both pointers refer to locals of this function, so the receiver must copy whatever it
        // needs beyond the call.
        mode->SendMsg(modeMessage, reinterpret_cast<intptr_t>(&room),
                      reinterpret_cast<intptr_t>(password.c_str()), 0, 0);
    }
    // Comes last, because no member may be touched once the window has been deleted.
    g_windowMgr.DeleteWindow(m_id);
    return true;
}

// Index 0 is public and 1 is private; the value doubles as m_private. Setting both buttons each
// time keeps exactly one of them on.
void UIChatRoomMakeWnd::SelectAccess(int32_t index) {
    m_private = index;
    for (int32_t radio = 0; radio < 2; ++radio) {
        m_radios[radio]->SendMsg(this, UIRadioBtn::kMsgSetState, radio == index ? 1 : 0);
        m_radios[radio]->Invalidate();
    }
}

void UIChatRoomMakeWnd::OpenList(int32_t list) {
    // The list window may still be open from the other button; closing it first means the entries
    // start from an empty list.
    if (g_windowMgr.IsWindowOpen(kRoomMakeListWnd)) g_windowMgr.DeleteWindow(kRoomMakeListWnd);
    UIWindow* listWnd = g_windowMgr.MakeWindow(kRoomMakeListWnd);
    if (listWnd == nullptr) return;
    // Set only once the list window exists, so a failed opening leaves the earlier choice in
    // place.
    m_openList = list;
    const std::vector<std::string>& texts = list == kLimitList ? m_limitTexts : m_secondTexts;
    for (const std::string& text : texts) {
        listWnd->SendMsg(this, kRoomMakeListMsgAddEntry, reinterpret_cast<intptr_t>(text.c_str()));
    }
    listWnd->SendMsg(this, kRoomMakeListMsgEndEntries);
    const int32_t rows = static_cast<int32_t>(texts.size());
    // Six limits would need 6 * 16 = 96 pixels and are held to 48, which shows three rows; a
    // single entry gives 16.
    listWnd->Resize(kRoomMakeListWidth, std::min(kRoomMakeListRowHeight * rows, kRoomMakeListMaxHeight));
    // Passing m_id instead of a constant names the derived window as owner when the list was
    // opened from there.
    listWnd->SendMsg(this, kRoomMakeListMsgOwner, m_id);
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    // The lists lie 137 pixels apart: list 0 opens 45 pixels from the window's left edge and list
    // 1 at 182, each under its text box.
    listWnd->Move(x + 44 + 137 * list + 1, y + 64);
}

// An index outside the open list is ignored. For the limit list the text and m_limit change
// together, so the box shows what will be sent.
void UIChatRoomMakeWnd::PickListEntry(int32_t index) {
    if (m_openList == kLimitList) {
        if (index < 0 || static_cast<size_t>(index) >= m_limitTexts.size()) return;
        m_limitText->SetText(m_limitTexts[static_cast<size_t>(index)].c_str(), 0);
        m_limit = m_limitValues[static_cast<size_t>(index)];
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= m_secondTexts.size()) return;
    // Only the shown text changes; no member records this choice and SendRoomRequest does not send
    // it.
    m_secondText->SetText(m_secondTexts[static_cast<size_t>(index)].c_str(), 0);
}
