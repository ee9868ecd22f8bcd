/*
 * Decides what a key press does in the UI. OnKeyEvent turns the key into a captured key, a
 * captured modifier and a status through TranslateHotKey, then offers it in turn to the
 * key-settings window, the Enter handling, the hot keys and OnSpecialKey. The captured values are
 * members that the later steps read, so the translation has to run first. Enter, Escape and the
 * arrows each walk a fixed order of windows, where the first taker ends the search. The key bar
 * has its own entry points, which turn a scan code or a character into a slot.
 */
#include <array>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "ui/UILoginModeLink.h"
#include "net/CMorConnection.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "script/MsgStr.h"
#include "net/UIReplayRecorder.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/windows/chat/UIHotKeyWnd.h"
#include "ui/windows/chat/UISubChatHisWnd.h"
#include "ui/windows/chat/UISubChatMiniWnd.h"

namespace {

// The detached chat windows (the history and the mini window).
bool IsDetachedChatWindow(const UIWindow* window) {
    // A null window gives false, since dynamic_cast of a null pointer is null.
    return dynamic_cast<const UISubChatHisWnd*>(window) != nullptr ||
           dynamic_cast<const UISubChatMiniWnd*>(window) != nullptr;
}

// Window ids the keys reach.
constexpr int32_t kNpcDialogWnd = 16;
constexpr int32_t kChoiceWnd = 17;
constexpr int32_t kSkillListWnd = 37;
constexpr int32_t kWarpChoiceWnd = 39;
constexpr int32_t kQuitWnd = 48;
constexpr int32_t kPartySettingsWnd = 53;
constexpr int32_t kPartySettingsWnd2 = 207;
constexpr int32_t kNpcInputWnd = 56;
constexpr int32_t kMakeTargetWnd = 79;
constexpr int32_t kMakeProcessWnd = 80;
constexpr int32_t kNpcInputWnd2 = 100;
constexpr int32_t kBookWnd = 106;
constexpr int32_t kLeftRightWnd = 128;
constexpr int32_t kEscapeOptionsWnd = 155;
constexpr int32_t kKeySettingsWnd = 156;
constexpr int32_t kCharSelectWnd = 277;

// Commands (message 6) the keys send.
constexpr intptr_t kCmdCancel = 170;
constexpr intptr_t kCmdClose = 186;
constexpr intptr_t kCmdWorldMapTab = 177;
constexpr intptr_t kCmdSkillListTab = 201;
constexpr intptr_t kCmdWorldMapAlt = 204;

// Window messages sent by PressArrow. PressEnter also uses the down message, as its form of Enter
// for kComboBoxIdWnd.
constexpr int32_t kMsgArrowUp = 18;
constexpr int32_t kMsgArrowDown = 19;
constexpr int32_t kMsgArrowLeft = 20;
constexpr int32_t kMsgArrowRight = 21;
constexpr int32_t kMsgKeyBarSlot = 41;

// The kModeMsg values go to the current mode through SendModeMessage, while the kMsgText values
// are text ids for MsgStr.
constexpr int32_t kModeMsgQuit = 2;
constexpr int32_t kModeMsgScreenKey = 68;
constexpr int32_t kModeMsgLeaveCharSelect = 10011;
constexpr int32_t kMsgTextQuit = 17;
constexpr int32_t kMsgTextLeaveCharSelect = 3432;
constexpr int32_t kBoxYesNo = 2;
// The highest window id for which PressEscape looks up a flag during playback.
constexpr int32_t kMaxReplayWindowId = 345;

// The key code Windows reports when the input method has taken the key. The real key is then known
// only from the scan code.
constexpr uint32_t kKeyImeProcessed = 229;
constexpr uint32_t kKeyScrollLock = 145;
constexpr uint32_t kKeyComma = 188;
constexpr uint32_t kKeyPeriod = 190;

// Modifiers in the order in which a held one is taken.
constexpr std::array<uint32_t, 4> kModifierOrder = {platform::VK_MENU, platform::VK_SHIFT,
                                                    platform::VK_CONTROL, platform::VK_TAB};

// How Escape closes a window depends on these lists: ids in the first two get kCmdCancel, those in
// kCloseIds get kCmdClose, and an id in none of them is left to DeleteWindow.
constexpr std::array<int32_t, 6> kCancelIds = {22, 23, 24, 25, 41, 44};
constexpr std::array<int32_t, 3> kCancelIdsHigh = {161, 174, 178};
constexpr std::array<int32_t, 6> kCloseIds = {132, 181, 184, 203, 281, 326};

template <size_t N>
bool Contains(const std::array<int32_t, N>& ids, int32_t id) {
    for (int32_t entry : ids) {
        if (entry == id) return true;
    }
    return false;
}

bool IsPlayingBack() {
    // No recorder counts as not playing back; IsRecording treats it the same way.
    const UIReplayRecorder* recorder = GetUIReplayRecorder();
    return recorder != nullptr && recorder->IsPlayingBack();
}

bool IsRecording() {
    const UIReplayRecorder* recorder = GetUIReplayRecorder();
    return recorder != nullptr && recorder->IsRecording();
}

// The key messages carry the set-1 scan code in bits 16 to 23; a plain press
// is exactly (scan code << 16) + 1.
bool IsPlainPress(intptr_t keyData, uint32_t& scanCode) {
    // The comparison requires a repeat count of 1 and all bits above the scan code clear. Q (0x10)
    // gives 0x00100001 and passes; its auto-repeat, 0x40100001, has the previous-state bit set and
    // fails, as do releases, extended keys and presses with Alt held. The scan code is written
    // even when the result is false.
    const auto data = static_cast<uint32_t>(keyData);
    scanCode = (data >> 16) & 0xFF;
    return data == (scanCode << 16) + 1;
}

// The letter keys of the set-1 rows, and comma and period.
uint32_t KeyOfScanCode(uint32_t scanCode) {
    // The virtual-key code of a letter is its upper-case character, so the table entry can serve
    // as the key: 0x1F is index 1 of the middle row, 'S'. The result follows the key's position,
    // not the active keyboard layout; 0 means no match.
    static constexpr char kTopRow[] = "QWERTYUIOP";
    static constexpr char kMiddleRow[] = "ASDFGHJKL";
    static constexpr char kBottomRow[] = "ZXCVBNM";
    if (scanCode >= 0x10 && scanCode <= 0x19) return static_cast<uint32_t>(kTopRow[scanCode - 0x10]);
    if (scanCode >= 0x1E && scanCode <= 0x26) return static_cast<uint32_t>(kMiddleRow[scanCode - 0x1E]);
    if (scanCode >= 0x2C && scanCode <= 0x32) return static_cast<uint32_t>(kBottomRow[scanCode - 0x2C]);
    if (scanCode == 0x33) return kKeyComma;
    if (scanCode == 0x34) return kKeyPeriod;
    return 0;
}

struct KeyBarSlot {
    // A column of -1 marks a key without a slot; SendKeyBarSlot tests only the column.
    int32_t column = -1;
    int32_t row = -1;
};

// Q to O are row 1, A to L row 2, Z to the period row 0.
KeyBarSlot KeyBarSlotOfScanCode(uint32_t scanCode) {
    // Each row has nine columns, 0 to 8. D (0x20) becomes column 2 of row 2 and the period (0x34)
    // column 8 of row 0, while P (0x19) lies just past its row and has no slot.
    if (scanCode >= 0x10 && scanCode <= 0x18) return {static_cast<int32_t>(scanCode - 0x10), 1};
    if (scanCode >= 0x1E && scanCode <= 0x26) return {static_cast<int32_t>(scanCode - 0x1E), 2};
    if (scanCode >= 0x2C && scanCode <= 0x34) return {static_cast<int32_t>(scanCode - 0x2C), 0};
    return {};
}

// The scan code of a character of the key-bar layout; 0 for other characters.
uint32_t ScanCodeOfChar(uint32_t character) {
    static constexpr std::array<uint32_t, 9> kTopRow = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O'};
    static constexpr std::array<uint32_t, 9> kMiddleRow = {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L'};
    static constexpr std::array<uint32_t, 7> kBottomRow = {'Z', 'X', 'C', 'V', 'B', 'N', 'M'};
    // The shifted characters of these two keys map to the same key.
    if (character == ',' || character == '<') return 0x33;
    if (character == '.' || character == '>') return 0x34;
    // Lower case is folded first, so 'd' and 'D' both give 0x1E + 2 = 0x20. P is in none of the
    // rows and ends at 0.
    if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    for (uint32_t i = 0; i < kTopRow.size(); ++i) {
        if (kTopRow[i] == character) return 0x10 + i;
    }
    for (uint32_t i = 0; i < kMiddleRow.size(); ++i) {
        if (kMiddleRow[i] == character) return 0x1E + i;
    }
    for (uint32_t i = 0; i < kBottomRow.size(); ++i) {
        if (kBottomRow[i] == character) return 0x2C + i;
    }
    return 0;
}

void SendModeMessage(int32_t message) {
    // Without a current mode the message is dropped.
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, 0, 0, 0);
}

}  // namespace

bool UIWindowMgr::IsSystemKey(uint32_t key) {
    // These keys enter no text, so OnKeyEvent lets them act as hot keys even while the player
    // types, provided no modifier is held. The default branch relies on the codes of F1 to F12
    // being consecutive.
    switch (key) {
        case platform::VK_TAB:
        case platform::VK_RETURN:
        case platform::VK_SHIFT:
        case platform::VK_CONTROL:
        case platform::VK_MENU:
        case platform::VK_CAPITAL:
        case platform::VK_INSERT:
            return true;
        default:
            return key >= platform::VK_F1 && key <= platform::VK_F12;
    }
}

bool UIWindowMgr::IsChatInputFocused() const {
    const UIWindow* chat = GetWindow(kChatWnd);
    // True at any depth below the chat window, so boxes in its inner panels count too.
    return chat != nullptr && m_focusEdit != nullptr && m_focusEdit->IsDescendantOf(chat);
}

bool UIWindowMgr::IsModifierHeld(uint32_t key) const { return platform::GetKeyboardState().IsKeyHeld(key); }

// Returns true only when PressEnter or a hot key took the key. Whatever goes to the key-settings
// window or to OnSpecialKey yields false, even if it had an effect.
bool UIWindowMgr::OnKeyEvent(uint32_t key, intptr_t keyData, int32_t firstPress) {
    // Handlers may close windows; they are destroyed after the key's routing.
    const PassScope pass(*this);
    // Assumed to be typing until shown otherwise; outside the game mode it stays 1, and neither
    // the translation nor the hot keys run.
    m_isTyping = 1;
    if (g_modeHost.GetGameMode() == nullptr) return OnSpecialKey(key, firstPress);

    const bool keySettingsOpen = IsWindowOpen(kKeySettingsWnd);
    if (keySettingsOpen || (m_chatInputOpen == 0 && !IsFocusInOtherWindow())) m_isTyping = 0;

    const int32_t status = TranslateHotKey(key, keyData);
    m_hotKeyStatus = status;
    // The key-settings window takes every key, from the captured key, modifier and status.
    if (keySettingsOpen) {
        if (auto* keySettings = dynamic_cast<UIHotKeyWnd*>(GetWindow(kKeySettingsWnd)))
            keySettings->OnKeyInput(status);
        return false;
    }

    // Focus in the chat counts as typing only while its input is open; focus in another shown
    // window counts by itself.
    const bool typing = (m_chatInputOpen != 0 && IsChatInputFocused()) || IsFocusInOtherWindow();
    if (typing) {
        // While typing, a key goes on to the hot keys only with a modifier other than Shift, or as
        // a system key on its own. Alt+A and F5 pass; A, Shift+A and Shift+F5 go to OnSpecialKey.
        const bool otherModifier = m_capturedModifier != 0 && m_capturedModifier != platform::VK_SHIFT;
        const bool plainSystemKey = m_capturedModifier == 0 && IsSystemKey(m_capturedKey);
        if (!otherModifier && !plainSystemKey) return OnSpecialKey(key, firstPress);
    }
    // Auto-repeats skip the hot keys, so holding a key triggers its action once. OnSpecialKey
    // still sees them, which lets arrows and paging repeat.
    if (firstPress == 0) return OnSpecialKey(key, firstPress);

    // Space acts as Enter here; a plain Space typed into a box has already left above. If nothing
    // takes the Enter, the key can still be a hot key.
    if ((key == platform::VK_RETURN || key == platform::VK_SPACE) && PressEnter()) return true;
    if (RunHotKeyBehavior(status)) {
        if (IsFocusInOtherWindow() || IsChatInputFocused()) m_isTyping = 0;
        return true;
    }
    return OnSpecialKey(key, firstPress);
}

int32_t UIWindowMgr::TranslateHotKey(uint32_t key, intptr_t keyData) {
    // Returns before the captured key and modifier are touched, so a message box over the key
    // settings leaves the recorded values intact.
    if (IsModalRunning() && IsWindowOpen(kKeySettingsWnd)) return kHotKeyModalRecording;
    uint32_t scanCode = 0;
    // Recovers the letter, comma or period behind the input method, so hot keys work while it is
    // active. Other keys stay 229.
    if (key == kKeyImeProcessed && IsPlainPress(keyData, scanCode)) {
        if (const uint32_t letter = KeyOfScanCode(scanCode)) key = letter;
    }
    m_capturedKey = key;
    m_capturedModifier = 0;
    // Returned before the modifiers are read, so Escape is reported the same way whatever else is
    // held.
    if (key == platform::VK_ESCAPE) return kHotKeyEscape;

    for (uint32_t modifier : kModifierOrder) {
        // The pressed key itself reads as held and must not become its own modifier. Only the
        // first match is kept: Alt+Shift+Q is captured as Alt with Q.
        if (modifier != key && IsModifierHeld(modifier)) {
            m_capturedModifier = modifier;
            break;
        }
    }
    const uint32_t modifier = m_capturedModifier;
    if (modifier == 0) {
        const bool modifierAlone = key == platform::VK_TAB || key == platform::VK_SHIFT ||
                                   key == platform::VK_CONTROL || key == platform::VK_MENU;
        return modifierAlone ? kHotKeyModifierAlone : kHotKeyKey;
    }
    // Tab may be combined only with Control. The same pairs are refused in either order, whether
    // Tab is pressed last or is already held.
    if ((key == platform::VK_TAB && modifier != platform::VK_CONTROL) ||
        (key == platform::VK_MENU && modifier == platform::VK_TAB) ||
        (key == platform::VK_SHIFT && modifier == platform::VK_TAB)) {
        return kHotKeyNotAllowed;
    }
    // Makes a pair of modifiers independent of the order of pressing. Control held and then Alt
    // pressed arrives as key Alt with modifier Control and is swapped to modifier Alt with key
    // Control, which is what Alt held and then Control pressed gives directly.
    const bool swapAlt =
        key == platform::VK_MENU && (modifier == platform::VK_CONTROL || modifier == platform::VK_SHIFT);
    const bool swapControl =
        key == platform::VK_CONTROL && (modifier == platform::VK_TAB || modifier == platform::VK_SHIFT);
    if (swapAlt || swapControl) {
        m_capturedModifier = key;
        m_capturedKey = modifier;
    }
    // The same status as for a key without a modifier; the two differ only in m_capturedModifier.
    return kHotKeyKey;
}

// The fallback for keys that no hot key took. It returns false on every path, so callers cannot
// tell whether it acted.
bool UIWindowMgr::OnSpecialKey(uint32_t key, int32_t firstPress) {
    switch (key) {
        case platform::VK_TAB:
            if (IsModifierHeld(platform::VK_CONTROL)) break;
            // An open world map gets a plain Tab first, then an open skill list; only without them
            // does Tab move the focus.
            if (m_capturedModifier == 0 && IsWindowOpen(kWorldMapWnd)) {
                SendMsgIfOpen(kWorldMapWnd, kWndMsgCommand, kCmdWorldMapTab);
            } else if (m_capturedModifier == 0 && IsWindowOpen(kSkillListWnd)) {
                SendMsgIfOpen(kSkillListWnd, kWndMsgCommand, kCmdSkillListTab);
            } else if (m_focusEdit == nullptr) {
                FocusFirstEdit();
            } else if (IsModifierHeld(platform::VK_SHIFT)) {
                // At the first box Shift+Tab wraps to the last one; below, Tab at the last box
                // wraps to the first.
                if (HasNoPrevFocusable(m_focusEdit)) {
                    FocusLastInParent();
                } else {
                    FocusPrev();
                }
            } else if (HasNoNextFocusable(m_focusEdit)) {
                FocusFirstInParent();
            } else {
                FocusNext();
            }
            break;
        case platform::VK_RETURN:
            // Enter and Escape ignore auto-repeat, so holding the key does not confirm or close
            // one window after another.
            if (firstPress != 0) PressEnter();
            break;
        case platform::VK_MENU:
            if (m_capturedModifier == 0) SendMsgIfOpen(kWorldMapWnd, kWndMsgCommand, kCmdWorldMapAlt);
            break;
        case platform::VK_ESCAPE:
            if (firstPress != 0) PressEscape();
            break;
        case platform::VK_PRIOR:
        case platform::VK_NEXT:
            // Paging goes to the active root alone, and does nothing without one.
            if (UIWindow* root = GetActiveRoot()) {
                if (key == platform::VK_PRIOR) {
                    root->SendPageUp();
                } else {
                    root->SendPageDown();
                }
            }
            break;
        case platform::VK_LEFT:
            PressArrow(kMsgArrowLeft);
            break;
        case platform::VK_UP:
            PressArrow(kMsgArrowUp);
            break;
        case platform::VK_RIGHT:
            PressArrow(kMsgArrowRight);
            break;
        case platform::VK_DOWN:
            PressArrow(kMsgArrowDown);
            break;
        case platform::VK_SNAPSHOT:
        case kKeyScrollLock:
            if (firstPress != 0) SendModeMessage(kModeMsgScreenKey);
            break;
        default:
            break;
    }
    return false;
}

bool UIWindowMgr::CancelWindowById(int32_t id) {
    if (!IsWindowOpen(id)) return false;
    if (Contains(kCancelIds, id) || Contains(kCancelIdsHigh, id)) {
        // During playback no command is sent, yet the result is still true. PressEscape therefore
        // stops here and does not go on to delete the window.
        if (!IsPlayingBack()) SendMsgIfOpen(id, kWndMsgCommand, kCmdCancel);
        return true;
    }
    if (Contains(kCloseIds, id)) {
        SendMsgIfOpen(id, kWndMsgCommand, kCmdClose);
        return true;
    }
    return false;
}

bool UIWindowMgr::ConfirmChatInputParent() {
    UIWindow* chat = GetWindow(kChatWnd);
    if (chat == nullptr || m_focusEdit == nullptr) return false;
    UIWindow* parent = m_focusEdit->GetParent();
    // Besides a box without a parent, a parent whose x is exactly -100 is refused, and Escape goes
    // on to the next step.
    if (parent == nullptr || parent->m_x == -100) return false;
    // A panel inside the chat window or a detached chat window confirms its
    // line; the chat window's own input does not, so Escape goes on to the
    // windows and the escape menu.
    const bool chatPanel = parent != chat && parent->IsDescendantOf(chat);
    if (!chatPanel && !IsDetachedChatWindow(parent)) return false;
    parent->SendMsg(m_focusEdit, kWndMsgEnter, 1);
    return true;
}

// Tries its steps from the most specific to the most general, and the first that applies ends the
// key press: chat input, chat panel, modal box, front window, then the quit question or the escape
// menu.
void UIWindowMgr::PressEscape() {
    const bool chatFocusOrFront = IsChatInputFocused() || GetLastActiveWindowId() == kChatWnd;
    // Closes only the input line and keeps the chat window. This needs m_changeChatMode to be set.
    if (chatFocusOrFront && m_chatInputOpen != 0 && m_changeChatMode != 0) {
        m_chatInputOpen = 0;
        InvalidateWindow(kChatWnd);
        return;
    }
    if (ConfirmChatInputParent()) return;
    if (IsModalRunning()) {
        // Only records the answer, the same as choosing No; the window is not deleted here.
        m_modalAnswer = kAnswerNo;
        return;
    }

    const int32_t id = GetLastActiveWindowId();
    // During playback the front window must have an id from 0 to 345 and its flag 3 set. With no
    // window, id -1, Escape ends here.
    if (IsPlayingBack() && (id < 0 || id > kMaxReplayWindowId || GetWindowFlag(3, id) == 0)) return;
    if (CancelWindowById(id)) return;
    // An id that needs no command is deleted directly. If nothing was deleted, Escape falls
    // through to the menu.
    if (id != -1 && DeleteWindow(id)) return;
    // An open NPC dialog holds back the escape menu, as does a client that is already quitting.
    if (g_sysQuit != 0 || !g_modeHost.IsRunning() || IsWindowOpen(kNpcDialogWnd)) return;
    if (g_modeHost.GetGameMode() == nullptr) {
        AskToQuit();
        return;
    }
    if (IsPlayingBack()) return;
    // Works as a toggle: an open options window is deleted, otherwise one is made.
    if (!DeleteWindow(kEscapeOptionsWnd)) MakeWindow(kEscapeOptionsWnd);
}

void UIWindowMgr::AskToQuit() {
    const auto* login = GetLoginModeLink();
    if (IsWindowOpen(kCharSelectWnd) && login != nullptr && login->IsCharSelectAskingBeforeLeave()) {
        // Either answer ends the method, so leaving the character selection is not followed by the
        // question about quitting.
        if (ModalMsgBox(MsgStr(kMsgTextLeaveCharSelect), kBoxYesNo) == kAnswerYes) {
            SendModeMessage(kModeMsgLeaveCharSelect);
        }
        return;
    }
    if (ModalMsgBox(MsgStr(kMsgTextQuit), 1, 1) != kAnswerYes) return;
    // The connection, if there is one, is closed before the mode is told to quit.
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Disconnect();
    SendModeMessage(kModeMsgQuit);
}

// Returns true when one particular window or box took the Enter. It is false during playback, for
// a chat box left to the hot keys, and after the broadcast to the frame windows, so OnKeyEvent
// then carries on.
bool UIWindowMgr::PressEnter() {
    if (IsPlayingBack()) return false;
    if (m_modalWnd != nullptr) {
        m_modalWnd->SendMsg(nullptr, kWndMsgEnter);
        return true;
    }
    // The order is the priority: only the first open window gets the Enter. With both the NPC
    // input and the NPC dialog open, the input window is served and the dialog waits for the next
    // press.
    static constexpr std::array<int32_t, 12> kEnterChain = {
        kQuitWnd,       kNpcInputWnd,    kNpcInputWnd2,     kChoiceWnd,
        kNpcDialogWnd,  kComboBoxWnd,    kComboBoxIdWnd,    kWarpChoiceWnd,
        kMakeTargetWnd, kMakeProcessWnd, kPartySettingsWnd, kPartySettingsWnd2};
    for (int32_t id : kEnterChain) {
        UIWindow* window = GetWindow(id);
        if (window == nullptr) continue;
        // Recorded before the message is sent, because the handler may clear the texts or close
        // the window.
        if ((id == kNpcInputWnd || id == kNpcInputWnd2) && IsRecording()) window->RecordReplayEditTexts();
        window->SendMsg(nullptr, id == kComboBoxIdWnd ? kMsgArrowDown : kWndMsgEnter);
        return true;
    }

    if (m_focusEdit != nullptr) {
        UIWindow* chat = GetWindow(kChatWnd);
        UIWindow* parent = m_focusEdit->GetParent();
        // Only a box placed directly in the chat window counts; one in an inner panel is handled
        // like any other box.
        const bool inChat = chat != nullptr && parent == chat;
        if (IsRecording() && !inChat) {
            if (UIWindow* root = m_focusEdit->GetRootWindow()) root->RecordReplayEditTexts();
        }
        // With m_changeChatMode set, a box directly in the chat gets no Enter here. The false
        // result lets the hot keys decide about it.
        if (m_changeChatMode == 0 || !inChat) {
            m_focusEdit->SendMsg(nullptr, kWndMsgEnter);
            return true;
        }
        return false;
    }

    // Reached only when no box has the focus.
    if (UIWindow* charSelect = GetWindow(kCharSelectWnd)) {
        charSelect->SendMsg(nullptr, kWndMsgEnter);
        return true;
    }
    SendToFrameWindows(kWndMsgEnter);
    return false;
}

void UIWindowMgr::PressArrow(int32_t message) {
    // Up and down go to the first open list or dialog, then to the focused box. Left and right
    // skip the box and try only their own two windows. What nobody takes goes to the frame
    // windows.
    if (message == kMsgArrowUp || message == kMsgArrowDown) {
        for (int32_t id :
             {kChoiceWnd, kNpcDialogWnd, kComboBoxWnd, kComboBoxIdWnd, kWarpChoiceWnd, kMakeTargetWnd}) {
            if (UIWindow* window = GetWindow(id)) {
                window->SendMsg(nullptr, message);
                return;
            }
        }
        if (m_focusEdit != nullptr) {
            m_focusEdit->SendMsg(nullptr, message);
            return;
        }
    } else {
        for (int32_t id : {kLeftRightWnd, kBookWnd}) {
            if (UIWindow* window = GetWindow(id)) {
                window->SendMsg(nullptr, message);
                return;
            }
        }
    }
    SendToFrameWindows(message);
}

// Every top-level frame window; windows closed meanwhile are skipped.
void UIWindowMgr::SendToFrameWindows(int32_t message) {
    // Texts are recorded only for Enter, and not while a recording is being played back. The flag
    // is read once, so it holds for the whole broadcast.
    const bool recordTexts = message == kWndMsgEnter && IsRecording() && !IsPlayingBack();
    const std::vector<UIWindow*> windows = m_windowList;
    for (UIWindow* window : windows) {
        if (!IsInWindowList(window) || !window->IsFrameWnd()) continue;
        if (recordTexts) window->RecordReplayEditTexts();
        window->SendMsg(nullptr, message);
    }
}

bool UIWindowMgr::KeyBarByScanCode(uint32_t /*key*/, intptr_t keyData) {
    uint32_t scanCode = 0;
    // Auto-repeats and presses with Alt are not plain and send nothing. The false result does not
    // depend on whether a slot was used.
    if (IsPlainPress(keyData, scanCode)) SendKeyBarSlot(scanCode);
    return false;
}

bool UIWindowMgr::KeyBarByChar(uint32_t character) {
    // A character outside the layout becomes scan code 0, which has no slot, so nothing is sent.
    SendKeyBarSlot(ScanCodeOfChar(character));
    return false;
}

void UIWindowMgr::SendKeyBarSlot(uint32_t scanCode) {
    const CClientState& state = GetClientState();
    // The key bar works only in battle mode, and not while that mode is suspended.
    if (state.m_battleMode == 0 || state.m_battleModeSuspended != 0) return;
    const KeyBarSlot slot = KeyBarSlotOfScanCode(scanCode);
    if (slot.column < 0) return;
    // The '<' character, for instance, becomes scan code 0x33 and arrives as column 7 of row 0.
    // Nothing is sent when the shortcut window is closed.
    SendMsgIfOpen(kShortcutWnd, kMsgKeyBarSlot, slot.column, slot.row);
}
