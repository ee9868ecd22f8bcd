/*
 * Shows three check boxes that stand directly for three options in the client state. OnCreate
 * reads the options to set the ticks, and a later tick comes back through SendMsg, where OptionOf
 * finds the option for the sending box and the new value is written to it. The window's position
 * arrives as a placement record by message, and SaveInfo writes the position and size back into
 * that same record.
 */
#include "ui/windows/chat/UIFriendOptionWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"

namespace {

constexpr int32_t kFriendOptionMsgTitle = 355;
constexpr int32_t kFriendOptionMsgFriendWhisper = 359;
constexpr int32_t kFriendOptionMsgEveryWhisper = 361;
constexpr int32_t kFriendOptionMsgSound = 362;

// The boxes are 16 apart and 12 high, which leaves 4 pixels between them.
constexpr int32_t kFriendOptionEveryWhisperY = 21;
constexpr int32_t kFriendOptionFriendWhisperY = 37;
constexpr int32_t kFriendOptionSoundY = 53;

// The room a label leaves for the box picture in front of it.
constexpr int32_t kFriendOptionPictureRoom = 12;
constexpr int32_t kFriendOptionFontHeight = 12;
constexpr uint32_t kFriendOptionLineColour = 0xC0C0C0;

}  // namespace

UIFriendOptionWnd::UIFriendOptionWnd() { m_id = kWindowId; }

UIFriendOptionWnd::~UIFriendOptionWnd() = default;

void UIFriendOptionWnd::SaveInfo() {
    // Until the placement message has delivered a record there is nowhere to save to.
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UIFriendOptionWnd::OnCreate(int32_t w, int32_t /*h*/) {
    const CClientState& state = GetClientState();
    m_everyWhisperBox =
        AddOptionBox(kFriendOptionMsgEveryWhisper, kFriendOptionEveryWhisperY, state.m_isShowWhisperWnd, w);
    m_friendWhisperBox = AddOptionBox(kFriendOptionMsgFriendWhisper, kFriendOptionFriendWhisperY,
                                      state.m_isShowWhisperWnd_Friend, w);
    m_soundBox = AddOptionBox(kFriendOptionMsgSound, kFriendOptionSoundY, state.m_isPlayWhisperOpenSound, w);
    m_closeButton = MakeCloseButton("Alt+I", w);
}

// The box is cut to the window less its right margin, so a long label never
// reaches past the window's edge.
UICheckBox* UIFriendOptionWnd::AddOptionBox(int32_t labelMessage, int32_t y, int32_t value, int32_t windowWidth) {
    const char* label = MsgStr(labelMessage);
    const int32_t labelWidth = GetTextWidth(label, 0, 0, kFriendOptionFontHeight, 0, 0);
    auto* box = new UICheckBox();
    // The pictures first: taking them sets the picture's size, which the box's own size replaces.
    box->SetBitmaps("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp");
    // With a label 100 wide in a window 200 wide the box gets min(112, 185) = 112; a label of 190
    // would need 202 and is cut to 185.
    box->Create(std::min(labelWidth + kFriendOptionPictureRoom, windowWidth - kBoxRightMargin), kBoxHeight);
    box->m_label = label;
    box->Move(kBoxX, y);
    // The option may hold any nonzero value for on, but the box is given just 0 or 1.
    box->SetCheckSilent(value != 0 ? 1 : 0);
    AddChild(box);
    return box;
}

void UIFriendOptionWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(false, MsgStr(kFriendOptionMsgTitle), 0);
    DrawPanelBack(titleHeight, m_width, nullptr);
    const int32_t barHeight = DrawButtonBar(0, 0, 1);
    // A one-pixel line along the top edge of the button bar, placed with the height that
    // DrawButtonBar returned.
    FillBox(0, m_height - barHeight, m_width, 1, kFriendOptionLineColour);
}

int32_t* UIFriendOptionWnd::OptionOf(const UIWindow* box) const {
    CClientState& state = GetClientState();
    // The box fields are null until OnCreate has run, so without this test a null sender would
    // match the first of them.
    if (box == nullptr) return nullptr;
    if (box == m_everyWhisperBox) return &state.m_isShowWhisperWnd;
    if (box == m_friendWhisperBox) return &state.m_isShowWhisperWnd_Friend;
    if (box == m_soundBox) return &state.m_isPlayWhisperOpenSound;
    return nullptr;
}

intptr_t UIFriendOptionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message == kMsgPlacement) {
        // The pointer is kept for SaveInfo, so the record has to outlive its use by this window. A
        // null pointer clears it and leaves the window where it is.
        m_placement = reinterpret_cast<WindowPlacement*>(a1);
        if (m_placement == nullptr) return 0;
        // An invalid record is reset in place before its position is used. Only x and y are
        // applied here, not the stored size.
        if (!m_placement->IsValid()) m_placement->SetDefault();
        Move(m_placement->x, m_placement->y);
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kCloseButtonId) {
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kBoxId) {
        // All boxes share one id, so the sender decides which option changes. An unknown sender
        // changes nothing, yet the message still counts as handled.
        if (int32_t* option = OptionOf(sender)) *option = static_cast<int32_t>(a2);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
