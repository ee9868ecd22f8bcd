/*
 * Builds the escape menu and turns its button presses into game-mode messages, window toggles or
 * the closing of the menu. The constructor picks a layout from the player's state, OnCreate makes
 * all the buttons and moves those of the layout into view, and SendMsg hands each command id to
 * PressButton. The layout is not worked out again, so a menu opened while alive keeps its five
 * buttons if the player dies meanwhile.
 */
#include "ui/windows/chat/UIEscOptionWnd.h"

#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "contents/userdata/CCharacterLinkedUserDataMgr.h"
#include "data/ItemRecord.h"
#include "ui/UIGameModeLink.h"
#include "resource/StringUtils.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

// The name is the stem of three bitmaps: esc_01 gives esc_01a.bmp for normal, esc_01b.bmp for
// hover and esc_01c.bmp for pressed. Row order matters, because the layouts in OnCreate pick
// buttons by their place in the table.
struct EscMenuButton {
    const char* name;
    int32_t id;
};

// The buttons in field order.
constexpr EscMenuButton kEscMenuButtons[UIEscOptionWnd::kButtonCount] = {
    {"esc_01", UIEscOptionWnd::kCharacterSelectId},
    {"esc_001", UIEscOptionWnd::kGraphicsId},
    {"esc_08", UIEscOptionWnd::kHotKeysId},
    {"esc_09", UIEscOptionWnd::kExitGameId},
    {"esc_02", UIEscOptionWnd::kCloseId},
    {"esc_05", UIEscOptionWnd::kEscapeItemId},
    {"esc_10", UIEscOptionWnd::kReturnToSavePointId},
};

constexpr int32_t kEscapeItems[] = {7621, 6833, 6316, 6293, 25310};
constexpr int32_t kEscapeStatus = 580;
constexpr int32_t kEscButtonX = 29;
constexpr int32_t kEscButtonStep = 23;
// Buttons that the layout does not use stay parked at this x and y, left of and above the window.
constexpr int32_t kEscHiddenPlace = -100;

constexpr int32_t kMsgStrTitle = 1483;
constexpr int32_t kMsgStrQuitQuestion = 1548;

// Game-mode messages and the windows the buttons reach.
// Restart: 0 back at the save point, 1 to the character selection.
constexpr int32_t kModeRestart = 25;
// Leave the game.
constexpr int32_t kModeExitGame = 88;
constexpr int32_t kModeUseEscapeItem = 250;
constexpr int32_t kGraphicsWnd = 305;
constexpr int32_t kHotKeyWnd = 156;
constexpr int32_t kOwnPartyBookingWnd = 164;
constexpr int32_t kWnd269 = 269;
constexpr int32_t kWnd236 = 236;

// Without a game mode the message is dropped.
void SendToEscMode(int32_t message, intptr_t a1 = 0) {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, 0, 0);
}

// The result of DeleteWindow tells whether there was a window to close, so a new one is made only
// when none was open.
void ToggleEscWindow(int32_t id) {
    if (!g_windowMgr.DeleteWindow(id)) g_windowMgr.MakeWindow(id);
}

}  // namespace

UIEscOptionWnd::UIEscOptionWnd() : m_layoutKind(CurrentLayoutKind()) {}

bool UIEscOptionWnd::HasEscapeItem() {
    const CClientState& state = GetClientState();
    for (const int32_t itemId : kEscapeItems) {
        const ITEM_RECORD item = state.GetItemById(itemId, false);
        // A record with m_index 0 is taken as not held. The first match ends the search, since one
        // item is enough.
        if (item.m_index != 0 && item.m_count > 0) return true;
    }
    return false;
}

int32_t UIEscOptionWnd::CurrentLayoutKind() {
    const auto* mode = GetGameModeLink();
    // With no game mode the player counts as alive.
    if (mode == nullptr || mode->IsPlayerDead() == false) return kLayoutAlive;
    // The status alone is enough: a dead player with none of the items still gets the escape
    // layout while it is set.
    if (HasEscapeItem() || GetClientState().HasStatus(kEscapeStatus)) return kLayoutDeadWithEscape;
    return kLayoutDead;
}

void UIEscOptionWnd::OnCreate(int32_t w, int32_t /*h*/) {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const std::string base = std::string("유저인터페이스\\") + kEscMenuButtons[i].name;
        auto* button = new UIBitmapButton();
        button->SetBitmapName((base + "a.bmp").c_str(), UIButton::kStateNormal);
        button->SetBitmapName((base + "b.bmp").c_str(), UIButton::kStateHover);
        button->SetBitmapName((base + "c.bmp").c_str(), UIButton::kStatePressed);
        // The size comes from the bitmaps, so they have to be set before this call.
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->m_id = kEscMenuButtons[i].id;
        button->Move(kEscHiddenPlace, kEscHiddenPlace);
        AddChild(button);
        m_buttons[i] = button;
    }
    const int32_t t = m_titleHeight;
    // The order is 1-based: place(7, y) moves m_buttons[6], the return to the save point.
    auto place = [this](size_t order, int32_t y) { m_buttons[order - 1]->Move(kEscButtonX, y); };
    switch (m_layoutKind) {
        case kLayoutDead:
            Resize(w, t + 53);
            place(7, t + 5);
            place(5, t + 28);
            break;
        case kLayoutDeadWithEscape:
            Resize(w, t + 76);
            place(6, t + 5);
            place(7, t + 28);
            place(5, t + 51);
            break;
        // With t at 17 the five buttons sit at y 22, 45, 68, 91 and 114 in a window 139 high. All
        // three layouts follow the same sum, 23 for each button plus 7 below the title, so two
        // buttons need t + 53.
        default:
            Resize(w, t + 122);
            for (size_t order = 1; order <= 5; ++order)
                place(order, t + 5 + kEscButtonStep * static_cast<int32_t>(order - 1));
            break;
    }
}

void UIEscOptionWnd::OnDraw() {
    std::string title;
    const std::string number = CClientState::MakeNumberCode(static_cast<uint32_t>(GetClientState().m_gid));
    FormatString(title, "%s (%s)", MsgStr(kMsgStrTitle), number.c_str());
    // The drawn height is kept for the panel below; the buttons stay where OnCreate put them.
    m_titleHeight = DrawTitleBar(true, title.c_str(), 0);
    DrawPanelBack(m_titleHeight, 0, nullptr);
}

intptr_t UIEscOptionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    // Commands end here even when PressButton does not know the id, so the base class does not see
    // them.
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    PressButton(static_cast<int32_t>(a1));
    return 0;
}

// No case uses a member of this window after asking the manager to delete it. Keep that order when
// adding one. The cases that toggle another window leave the menu open.
void UIEscOptionWnd::PressButton(int32_t id) {
    switch (id) {
        case kCharacterSelectId:
            if (CCharacterLinkedUserDataMgr* userData = CCharacterLinkedUserDataMgr::GetInstance())
                userData->RequestSave();
            if (CAdventurerAgencyMgr* agency = CAdventurerAgencyMgr::GetInstance())
                agency->RequestStopRecruiting();
            SendToEscMode(kModeRestart, 1);
            g_windowMgr.DeleteWindow(kWindowId);
            g_windowMgr.DeleteWindow(kOwnPartyBookingWnd);
            g_windowMgr.DeleteWindow(kWnd269);
            return;
        case kGraphicsId:
            ToggleEscWindow(kGraphicsWnd);
            return;
        case kHotKeysId:
            ToggleEscWindow(kHotKeyWnd);
            return;
        case kExitGameId:
            g_windowMgr.DeleteWindow(kWindowId);
            SendToEscMode(kModeExitGame);
            return;
        case kCloseId:
            g_windowMgr.DeleteWindow(kWindowId);
            return;
        case kEscapeItemId:
            SendToEscMode(kModeUseEscapeItem);
            g_windowMgr.DeleteWindow(kWindowId);
            return;
        case kReturnToSavePointId:
            // An answer other than yes leaves the menu open and sends nothing.
            if (g_windowMgr.ModalMsgBox(MsgStr(kMsgStrQuitQuestion), 1, 1, 0, 0,
                                        UIWindowMgr::kMessageBoxTitle, 280, 120) != kAnswerYes) {
                return;
            }
            SendToEscMode(kModeRestart, 0);
            g_windowMgr.DeleteWindow(kWindowId);
            return;
        case kToggle236Id:
            ToggleEscWindow(kWnd236);
            return;
        default:
            return;
    }
}
