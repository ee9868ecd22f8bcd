/*
 * Turns a captured key press into a behaviour number and carries that behaviour out.
 * RunHotKeyBehavior asks the data scripts, then the default key list, for the number, applies the
 * replay and hold checks, and hands it to RunBehavior. That method tries the number ranges, then
 * the constant tables, then the two switch methods for windows and for modes. The actions toggle
 * windows, send messages to windows or modes, or write packets to the connection. The interface
 * hide cycle keeps its step in m_hideCycleState and its window pointers in m_hiddenWindows between
 * presses, so its steps depend on the ones before.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "platform/VirtualKeys.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/WindowTextScan.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/feature1/CConnectSnsMgr.h"
#include "ui/windows/guild/UINoteWnd.h"

namespace {

// A value of 1 or more in this character option stops hot keys from running.
constexpr int32_t kOptionHotKeysHeld = 5;
// This option holds the number of the active shortcut set. It is passed to the script lookup along
// with the key, so the same key can mean different things in different sets.
constexpr int32_t kOptionShortcutSet = 10;

// The data scripts' function that gives the behaviour of a key.
constexpr const char* kHotKeyLookup = "GetBehaviorOfHotKey2";

// True when the scripts of `lua` define the global function `name`. The
// globals are read raw, so that no script code runs for the question.
bool ScriptDefinesFunction(const CLuaBridge& lua, const char* name) {
    // The stack is left as it was found: the raw get replaces the pushed name with the value, and
    // the single pop removes that value.
    lua_State* state = lua.GetState();
    if (state == nullptr) return false;
    lua_pushstring(state, name);
    lua_rawget(state, LUA_GLOBALSINDEX);
    const bool defined = lua_isfunction(state, -1);
    lua_pop(state, 1);
    return defined;
}

// Windows the behaviours drive.
constexpr int32_t kMinimapZoomWnd = 14;
constexpr int32_t kMessengerTabWnd = 69;
constexpr int32_t kHomunInfoWnd = 113;
constexpr int32_t kMercenaryInfoWnd = 125;
constexpr int32_t kBasicInfoStripWnd = 182;
constexpr int32_t kReplayControlWnd = 187;
constexpr int32_t kGuildlessWnd = 212;
constexpr int32_t kBankWnd = 275;
constexpr int32_t kConnectSnsWnd = 282;
// The client's own behaviour beyond the table: the player's notes.
constexpr int32_t kNotesBehavior = 230;

// Window messages.
constexpr int32_t kWndMsgToggleShow = 2;
constexpr int32_t kWndMsgPlayPause = 35;
constexpr int32_t kWndMsgShortcutSlot = 41;
constexpr int32_t kHotKeyMsgRefreshGroup = 60;
constexpr int32_t kWndMsgShortcutSet = 143;
// Behaviours 0 to 44 are shortcut slots, so nine slots per row gives five rows.
constexpr int32_t kShortcutSlotsPerRow = 9;

// Mode messages.
constexpr int32_t kModeMsgChat = 6;
constexpr int32_t kModeMsgEmotion = 31;
constexpr int32_t kModeMsgCommand = 42;
constexpr int32_t kModeMsgPartyChat = 66;
constexpr int32_t kModeMsgGuildChat = 129;
constexpr int32_t kModeMsgClanChat = 289;

constexpr int32_t kActorMsgEndEffect = 109;
constexpr int32_t kHideEffect = 164;
constexpr int32_t kHideCycleCode = 207;

constexpr uint16_t kPacketBankOpen = 0x09AB;
constexpr uint16_t kPacketShortcutSet = 0x0B22;

constexpr int32_t kMsgNoMiniMap = 2767;
constexpr int32_t kMsgMacroHasTags = 3667;
// Macros take behaviours 200 to 209 and emotions start at 210, so kChatMacroCount must stay equal
// to the gap between the two starts.
constexpr int32_t kFirstChatMacro = 200;
constexpr int32_t kFirstEmotion = 210;
constexpr int32_t kChatMacroCount = 10;

bool HotKeyIsReplayPlaying() { return CReplayMgr::GetInstance().IsPlaying(); }

CClientState& State() { return GetClientState(); }

// The index is used as it comes. The callers here pass the two kOption constants, and a new caller
// must likewise stay inside the option array.
int32_t CharacterOption(int32_t index) { return State().m_characterOptions[static_cast<size_t>(index)]; }

// The message is dropped when no mode is current. The current mode need not be the game mode;
// behaviours that need that one go through SendToGameMode.
void SendToCurrentMode(int32_t message, intptr_t value = 0) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, value, 0, 0);
}

void SendToGameMode(int32_t message) {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, 0, 0, 0);
}

// Without a connection the packet is dropped silently. The byte reference belongs to the writer,
// which must outlive the Send call.
void SendPacket(platform::ByteWriter& writer) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    const std::vector<uint8_t>& bytes = writer.Bytes();
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

// A behaviour and the value it uses.
struct BehaviorValue {
    int32_t behavior;
    int32_t value;
};

// Scans from the front, so the first entry for a behaviour wins. The caller picks a `missing`
// value that no entry of the table holds, or a hit could not be told from a miss.
template <size_t N>
int32_t LookUp(const BehaviorValue (&table)[N], int32_t behavior, int32_t missing) {
    for (const BehaviorValue& entry : table) {
        if (entry.behavior == behavior) return entry.value;
    }
    return missing;
}

// The basic-information button codes of the behaviours that press one.
constexpr BehaviorValue kButtonCodes[] = {{100, 187}, {102, 181}, {103, 346}, {106, 199},
                                          {107, 232}, {109, 179}, {147, 177}};
// The windows that the behaviours toggle while the basic-information window is open.
constexpr BehaviorValue kBasicInfoToggles[] = {{108, 140}, {111, 87}, {114, 86}, {115, 112},
                                               {123, 88},  {128, 68}, {144, 237}};
// The windows that the behaviours toggle unconditionally.
constexpr BehaviorValue kPlainToggles[] = {{149, 270}, {154, 315}, {157, 324}};

// During replay playback: the behaviours that always run (-1) and the ones
// that need a replay option; no other behaviour runs.
constexpr int32_t kAlwaysInReplay = -1;
// Option indexes start at 0, so the two negative markers cannot clash with one.
constexpr int32_t kNeverInReplay = -2;
constexpr BehaviorValue kReplayOptions[] = {{103, kAlwaysInReplay},
                                            {108, kAlwaysInReplay},
                                            {113, kAlwaysInReplay},
                                            {115, kAlwaysInReplay},
                                            {120, kAlwaysInReplay},
                                            {139, kAlwaysInReplay},
                                            {140, kAlwaysInReplay},
                                            {141, kAlwaysInReplay},
                                            {100, 0},
                                            {101, 1},
                                            {122, 1},
                                            {123, 1},
                                            {124, 1},
                                            {107, 2},
                                            {109, 2},
                                            {102, 3},
                                            {104, 5},
                                            {105, 5},
                                            {118, 6},
                                            {119, 6},
                                            {117, 7},
                                            {147, 8}};

// The emotion of behaviours 210 to 218 for a service type; -1 for none.
int32_t EmotionOf(int32_t behavior, int32_t serviceType) {
    // Both lists are indexed by behaviour minus 210. Behaviour 212 is slot 2, which gives 48 for
    // service type 0 and 13 for types 14 and 20.
    static constexpr int32_t kServiceZero[] = {13, 35, 48, 49, 50, 51, 64, 66, 67};
    static constexpr int32_t kServices14And20[] = {66, 67, 13, 35, 48, 49, 50, 51, 64};
    const int32_t slot = behavior - kFirstEmotion;
    // Nine slots cover 210 to 218. Behaviour 219 lands on slot 9 and so has no emotion.
    if (slot < 0 || slot > 8) return -1;
    if (serviceType == 0) return kServiceZero[slot];
    if (serviceType == 14 || serviceType == 20) return kServices14And20[slot];
    // The remaining service types have an emotion on a few keys at most: type 8, for example, has
    // 49 on 213 and 50 on 214, and gets -1 for the rest.
    switch (behavior) {
        case 210:
            if (serviceType == 6) return 13;
            if (serviceType == 11) return 64;
            if (serviceType == 12) return 51;
            return -1;
        case 211:
            return serviceType == 6 ? 35 : -1;
        case 212:
            return serviceType == 7 ? 48 : -1;
        case 213:
            return serviceType == 8 ? 49 : -1;
        case 214:
            return serviceType == 8 ? 50 : -1;
        case 216:
            return serviceType == 4 ? 64 : -1;
        default:
            return -1;
    }
}

// The first `count` fixed windows of the game mode.
bool IsFixedGameWindow(const UIWindow* window, size_t count) {
    // Without a live game mode no window counts as fixed. Otherwise `count` must not exceed the
    // size of the fixed list, because the end of the search is computed from it unchecked.
    if (g_liveGameMode == nullptr) return false;
    const auto& fixed = g_liveGameMode->m_fixedWindows;
    return std::find(fixed.begin(), fixed.begin() + static_cast<std::ptrdiff_t>(count), window) !=
           fixed.begin() + static_cast<std::ptrdiff_t>(count);
}

}  // namespace

// ---- The lookup and the table ----

int32_t UIWindowMgr::GetHotKeyBehavior() {
    // The scripts get the first say and the default keys are the fallback. The result is -1 when
    // neither knows the key.
    int32_t behavior = -1;
    CLuaBridge* lua = State().m_luaState;
    // Data scripts without the lookup give no behaviour for any key: that is
    // no script error, so no box is shown for it.
    if (lua != nullptr && ScriptDefinesFunction(*lua, kHotKeyLookup)) {
        // Starts at -1 so that a script that leaves the answer alone reads as no behaviour. A
        // failed call also leaves `behavior` at -1, and the defaults are then tried.
        int32_t answer = -1;
        if (lua->CallFunc(kHotKeyLookup, "ddd>d", CharacterOption(kOptionShortcutSet),
                          static_cast<int32_t>(m_capturedKey), static_cast<int32_t>(m_capturedModifier),
                          &answer)) {
            behavior = answer;
        }
    }
    if (behavior != -1) return behavior;
    // The default keys apply to Shift combinations alone, and not while the chat input is open or
    // another window has the focus, where the key press may be typing.
    if (m_capturedModifier != platform::VK_SHIFT || m_chatInputOpen != 0 || IsFocusInOtherWindow()) return -1;
    // The position in the list is itself the behaviour number, so the order of m_defaultHotKeys
    // carries meaning. An enabled match at index 12 runs behaviour 12, which is a shortcut slot.
    // Disabled entries are skipped but still count as positions.
    const std::vector<CClientState::DefaultHotKey>& keys = State().m_defaultHotKeys;
    for (size_t index = 0; index < keys.size(); ++index) {
        if (keys[index].keyCode == m_capturedKey && keys[index].enabled != 0)
            return static_cast<int32_t>(index);
    }
    return -1;
}

// Maps the behaviour to a marker or to an index into the replay options. Behaviour 122 maps to 1
// and runs when m_options[1] is set; a shortcut slot such as 5 is not in the table and is refused.
bool UIWindowMgr::IsBehaviorAllowedInReplay(int32_t behavior) {
    const int32_t option = LookUp(kReplayOptions, behavior, kNeverInReplay);
    if (option == kAlwaysInReplay) return true;
    if (option == kNeverInReplay) return false;
    return CReplayMgr::GetInstance().m_options[option] != 0;
}

// Returns true when the key was taken as a hot key. False means that the status was a different
// one, that no behaviour fits, or that a replay or hold check refused it.
bool UIWindowMgr::RunHotKeyBehavior(int32_t status) {
    if (status != kHotKeyKey) return false;
    const int32_t behavior = GetHotKeyBehavior();
    if (behavior == -1) return false;
    if (HotKeyIsReplayPlaying() && !IsBehaviorAllowedInReplay(behavior)) return false;
    // Checked after the lookup, so a held state suppresses the action but not the script call.
    if (CharacterOption(kOptionHotKeysHeld) >= 1 || m_navigationHold != 0) return false;
    return RunBehavior(behavior);
}

// Returns true for a known behaviour even when its conditions were not met and nothing happened,
// so the key still counts as used. The ranges are tested before the tables and the switches, so a
// number inside a range never reaches a later stage.
bool UIWindowMgr::RunBehavior(int32_t behavior) {
    if (behavior >= 0 && behavior <= 44) {
        // The remainder is the slot in the row and the quotient is the row: behaviour 20 becomes
        // slot 2 of row 2, and 44 becomes slot 8 of row 4.
        SendMsgIfOpen(kShortcutWnd, kWndMsgShortcutSlot, behavior % kShortcutSlotsPerRow,
                      behavior / kShortcutSlotsPerRow);
        return true;
    }
    if (behavior >= kFirstChatMacro && behavior < kFirstEmotion) {
        SendChatMacroIfMode(behavior - kFirstChatMacro);
        return true;
    }
    // 219 is claimed here as well, although EmotionOf gives it -1 and nothing is sent.
    if (behavior >= kFirstEmotion && behavior <= 219) {
        SendEmotionShortcut(behavior);
        return true;
    }
    // -1 is free to mean a miss because the codes and window ids in these tables are all positive.
    if (const int32_t code = LookUp(kButtonCodes, behavior, -1); code != -1) {
        PressBasicInfoButton(code);
        return true;
    }
    if (const int32_t id = LookUp(kBasicInfoToggles, behavior, -1); id != -1) {
        if (IsWindowOpen(kBasicInfoWnd)) ToggleWindow(id);
        return true;
    }
    if (const int32_t id = LookUp(kPlainToggles, behavior, -1); id != -1) {
        ToggleWindow(id);
        return true;
    }
    // The mode switch is consulted only when the window switch does not know the number, so a case
    // present in both would run in the first one.
    return RunWindowBehavior(behavior) || RunModeBehavior(behavior);
}

// The behaviours that drive windows.
bool UIWindowMgr::RunWindowBehavior(int32_t behavior) {
    // Read once before the switch; many cases need the basic-information window open and otherwise
    // do nothing while still returning true.
    const bool basicInfoOpen = IsWindowOpen(kBasicInfoWnd);
    switch (behavior) {
        case 101:
            ToggleEquipPage(0);
            return true;
        case 156:
            ToggleEquipPage(1);
            return true;
        case 104:
        case 105:
            // The two behaviours differ by the page they ask for: 104 gives page 0 and 105 gives
            // page 1.
            if (basicInfoOpen) ShowMessengerPage(behavior - 104);
            return true;
        case 110:
            if (basicInfoOpen) ToggleWindow(State().m_isInGuild != 0 ? kGuildTabWnd : kGuildlessWnd);
            return true;
        case 113:
            StepMinimapZoom();
            return true;
        case 116:
            CycleInterfaceHide();
            return true;
        case 117:
            SendMsgIfOpen(kShortcutWnd, kWndMsgCommand, 201);
            return true;
        case 118:
            // The new state comes from the stored layout flag, not from the window's own shown
            // flag.
            if (basicInfoOpen) SetShowWindow(kChatWnd, m_windowLayout.chatWndShow == 0);
            return true;
        case 119:
            ToggleChatWindowVisibility();
            return true;
        case 122:
            // An existing window is hidden and shown again instead of being deleted, unlike the
            // windows that go through ToggleWindow.
            if (UIWindow* memorial = GetWindow(kMemorialDunWnd)) {
                memorial->SetShow(memorial->m_isShown != 0 ? 0 : 1);
            } else {
                MakeWindow(kMemorialDunWnd);
            }
            return true;
        case 124:
            if (basicInfoOpen && State().m_homunId != 0) ToggleWindow(kHomunInfoWnd);
            return true;
        case 125:
            if (basicInfoOpen && State().m_mercenaryId != 0) ToggleWindow(kMercenaryInfoWnd);
            return true;
        case 129:
            // The order of the tests makes this a toggle: a window that was open is closed and the
            // chain stops there. Opening one also needs a party, while closing does not.
            if (basicInfoOpen && !DeleteWindow(kPartySettingWnd) && !State().m_partyList.empty()) {
                MakeWindow(kPartySettingWnd);
            }
            return true;
        case 131:
            ToggleChatInputLine();
            return true;
        case 132:
            SendMsgIfOpen(kMenuIconWnd, kHotKeyMsgRefreshGroup);
            return true;
        case 138:
        case 151: {
            // The same code goes to both windows, and SendMsgIfOpen limits each message to a
            // window that is open.
            const int32_t code = behavior == 138 ? 384 : 461;
            SendMsgIfOpen(kMenuIconWnd, kWndMsgCommand, code);
            SendMsgIfOpen(kBasicInfoStripWnd, kWndMsgCommand, code);
            return true;
        }
        case 139:
            if (HotKeyIsReplayPlaying()) {
                // The command depends on the speed mode before the change, so it is chosen and
                // sent ahead of the play or pause message.
                const int32_t code = CReplayMgr::GetInstance().GetSpeedMode() == 6 ? 386 : 387;
                SendMsgIfOpen(kReplayControlWnd, kWndMsgCommand, code);
                SendMsgIfOpen(kReplayControlWnd, kWndMsgPlayPause);
            }
            return true;
        case 140:
        case 141:
            if (HotKeyIsReplayPlaying())
                SendMsgIfOpen(kReplayControlWnd, kWndMsgCommand, behavior == 140 ? 390 : 391);
            return true;
        case 142:
            StepNavigation();
            return true;
        case 146:
            ToggleBank();
            return true;
        case 148:
            SendShortcutSet();
            return true;
        case 150:
            ToggleMiniMap();
            return true;
        case 153:
            if (CConnectSnsMgr::GetInstance() != nullptr) SendMsgIfOpen(kConnectSnsWnd, kWndMsgCommand, 186);
            return true;
        case 155:
            SendMsgIfOpen(kShortcutWnd, kWndMsgCommand, 534);
            return true;
        case kNotesBehavior:
            UINoteWnd::TogglePlayerNotes();
            return true;
        default:
            return false;
    }
}

// The behaviours that go to the modes or the client state.
bool UIWindowMgr::RunModeBehavior(int32_t behavior) {
    switch (behavior) {
        case 112:
            SendToCurrentMode(kModeMsgCommand, 21);
            return true;
        case 120:
            SendToCurrentMode(41);
            return true;
        case 121:
            SendToCurrentMode(68);
            return true;
        case 126:
            if (State().m_homunId != 0) State().ResetHomunInfo();
            return true;
        case 127:
            if (State().m_mercenaryId != 0) State().ResetMercenaryInfo();
            return true;
        case 135:
            // Any non-zero flag becomes 0, so the value settles on 0 or 1.
            State().m_gameDisplayFlag = State().m_gameDisplayFlag != 0 ? 0 : 1;
            return true;
        case 137:
            if (IsWindowOpen(kBasicInfoWnd)) SendToGameMode(323);
            return true;
        case 152:
            SendToGameMode(304);
            return true;
        default:
            return false;
    }
}

// ---- The behaviours ----

void UIWindowMgr::ToggleWindow(int32_t id) {
    // The result of DeleteWindow doubles as the open test: false means there was nothing to close,
    // so the window is made.
    if (!DeleteWindow(id)) MakeWindow(id);
}

void UIWindowMgr::PressBasicInfoButton(int32_t code) { SendMsgIfOpen(kBasicInfoWnd, kWndMsgCommand, code); }

// One window serves both pages. With page 0 showing, a request for page 1 switches the page and
// keeps the window, and a second request for page 1 closes it.
void UIWindowMgr::ToggleEquipPage(int32_t page) {
    if (!IsWindowOpen(kEquipWnd)) {
        MakeWindow(kEquipWnd);
        m_equipWndPage = page;
    } else if (m_equipWndPage == page) {
        DeleteWindow(kEquipWnd);
    } else {
        m_equipWndPage = page;
    }
}

void UIWindowMgr::ShowMessengerPage(int32_t radio) {
    // This is a reference into the saved layout, so the comparison must come before the assignment
    // or a page change would go unnoticed.
    int32_t& current = m_windowLayout.messengerGroupWnd.radio;
    const bool pageChanged = current != radio;
    current = radio;
    const bool closed = DeleteWindow(kMessengerTabWnd);
    // An open window is closed first and made again when the page differs. With page 0 open,
    // behaviour 105 reopens it on page 1; pressing 105 again finds the same page and leaves it
    // closed.
    if (!closed || pageChanged) MakeWindow(kMessengerTabWnd);
}

void UIWindowMgr::StepMinimapZoom() {
    if (g_modeHost.GetGameMode() == nullptr || IsWindowOpen(kWorldMapWnd)) return;
    // From an open window at full alpha, successive presses lower the alpha to 0xAA, close the
    // window, and then reopen it at full alpha. The colour therefore doubles as the memory of the
    // step.
    uint32_t& argb = m_windowLayout.minimapArgb;
    if (argb == 0xFFFFFFFFu) {
        argb = 0xAAFFFFFFu;
    } else if (!DeleteWindow(kMinimapZoomWnd)) {
        MakeWindow(kMinimapZoomWnd);
        argb = 0xFFFFFFFFu;
    }
}

void UIWindowMgr::ToggleChatWindowVisibility() {
    UIWindow* chat = GetWindow(kChatWnd);
    if (chat == nullptr) return;
    // A replay whose chat option is off keeps the chat from being shown, and also skips the change
    // to the stored flag, so playback does not alter the player's layout.
    const bool chatHiddenInReplay =
        HotKeyIsReplayPlaying() && CReplayMgr::GetInstance().m_options[CReplayMgr::kOptionChat] == 0;
    if (chat->m_isShown != 0) {
        // The window gets the toggle message before the checks below, so it hears of the key even
        // when it then stays visible.
        chat->SendMsg(nullptr, kWndMsgToggleShow);
        const auto* newChat = dynamic_cast<UINewChatWnd*>(chat);
        if ((newChat != nullptr && newChat->IsBusy()) || chatHiddenInReplay) return;
        // The stored flag, the window state and the saved information are updated together, so
        // that they agree when the layout is next read.
        m_windowLayout.chatWndShow = 0;
        chat->SetShow(0);
        chat->SaveInfo();
        return;
    }
    if (!chatHiddenInReplay) {
        m_windowLayout.chatWndShow = 1;
        chat->SetShow(1);
        BringToTop(chat);
    }
    // The input bar is laid out even when the replay option kept the window hidden.
    if (auto* newChat = dynamic_cast<UINewChatWnd*>(GetWindow(kChatWnd))) newChat->LayOutInputBar();
}

void UIWindowMgr::ToggleChatInputLine() {
    auto* chat = dynamic_cast<UINewChatWnd*>(GetWindow(kChatWnd));
    if (!IsWindowOpen(kBasicInfoWnd) || m_changeChatMode == 0 || chat == nullptr) return;
    // Focus in an edit field outside the chat keeps the key from toggling the line. No focus at
    // all is accepted.
    if (m_focusEdit != nullptr && !IsChatInputFocused()) return;
    chat->ToggleInputLine();
    // The focus is read again because toggling the input line can change which field has it; the
    // enter message goes to the field focused now.
    if (m_focusEdit != nullptr) m_focusEdit->SendMsg(nullptr, kWndMsgEnter);
}

void UIWindowMgr::StepNavigation() {
    // The navigation window takes precedence over the world map when both are open, and is made
    // when neither is.
    if (IsWindowOpen(kNavigationWnd)) {
        SendMsgIfOpen(kNavigationWnd, kWndMsgCommand, 186);
    } else if (IsWindowOpen(kWorldMapWnd)) {
        SendMsgIfOpen(kWorldMapWnd, kWndMsgCommand, 185);
    } else {
        MakeWindow(kNavigationWnd);
    }
}

void UIWindowMgr::ToggleBank() {
    // Closing is local, but opening is a request: the packet goes out and no window is made here.
    if (IsWindowOpen(kBankWnd)) {
        DeleteWindow(kBankWnd);
        return;
    }
    platform::ByteWriter writer;
    writer.U16(kPacketBankOpen);
    writer.U32(static_cast<uint32_t>(State().m_aid));
    SendPacket(writer);
}

void UIWindowMgr::SendShortcutSet() {
    const int32_t set = CharacterOption(kOptionShortcutSet);
    // The open shortcut window is told of the set before the packet is sent. The set number itself
    // is only read here, not changed.
    SendMsgIfOpen(kShortcutWnd, kWndMsgShortcutSet, 1, set);
    // Only sets 0 and 1 have a byte of their own.
    const uint8_t byte = (set == 0 || set == 1) ? State().m_shortcutSetBytes[static_cast<size_t>(set)] : 0;
    platform::ByteWriter writer;
    writer.U16(kPacketShortcutSet);
    writer.U16(static_cast<uint16_t>(set));
    writer.U8(byte);
    SendPacket(writer);
}

void UIWindowMgr::ToggleMiniMap() {
    if (g_modeHost.GetGameMode() == nullptr) return;
    // The window toggles where the client state permits the mini map; elsewhere the player gets a
    // message box instead.
    if (State().IsMinimapShown()) {
        ToggleWindow(kMiniMapWnd);
    } else {
        ModalMsgBox(MsgStr(kMsgNoMiniMap), 0, 1, 0, 0, kMessageBoxTitle, 280, 120);
    }
}

// ---- Chat macros and emotions ----

void UIWindowMgr::SendChatMacro(int32_t index) {
    // After this check the index is 0 to 9, but the text list may be shorter. A missing entry is
    // treated as an empty text, which goes on as ordinary chat.
    if (index < 0 || index >= kChatMacroCount) return;
    const std::vector<std::string>& macros = State().m_emotionShortcutTexts;
    const std::string text =
        static_cast<size_t>(index) < macros.size() ? macros[static_cast<size_t>(index)] : "";
    if (IsWindowOpen(kBasicInfoWnd) && HasLinkTags(text)) {
        ModalMsgBox(MsgStr(kMsgMacroHasTags), 0, 1, 0, 0, kMessageBoxTitle, 280, 120);
        return;
    }
    // A slash text is tried as an emotion first and as a command second, and it never reaches the
    // chat channels below.
    if (!text.empty() && text[0] == '/') {
        if (State().GetEmotionByText(text.c_str())) return;
        int32_t command = 0;
        std::array<std::string, 3> args;
        const int32_t messageStart = State().ParseChatCommand(text.c_str(), command, args);
        // The upper bound matters because substr throws when the start lies past the end. A start
        // equal to the length is valid and gives an empty message.
        if (messageStart >= 0 && static_cast<size_t>(messageStart) <= text.size()) {
            SetChatSendText(text.substr(static_cast<size_t>(messageStart)));
        }
        // The mode reads the three argument texts through the pointer.
        if (CMode* mode = g_modeHost.GetCurrentMode()) {
            // `args` lives on this stack frame, so the pointer is valid only during the call and
            // the mode must not keep it.
            mode->SendMsg(kModeMsgCommand, command, reinterpret_cast<intptr_t>(&args), 0);
        }
        return;
    }
    SetChatSendText(text);
    CClientState& state = State();
    // Ordinary chat is the fallback: channel 2 outside a guild, or channel 1 with an empty party
    // list, still sends message 6. The text is stored beforehand because the message carries none.
    int32_t message = kModeMsgChat;
    if (state.m_chatChannel == 2 && state.m_isInGuild != 0) {
        message = kModeMsgGuildChat;
    } else if (state.m_chatChannel == 1 && !state.m_partyList.empty()) {
        message = kModeMsgPartyChat;
    } else if (state.m_chatChannel == 3 && state.m_isClanChatOn != 0) {
        message = kModeMsgClanChat;
    }
    SendToCurrentMode(message);
}

// Tests for a mode up front, so that without one neither the stored send text changes nor a
// message box appears.
void UIWindowMgr::SendChatMacroIfMode(int32_t index) {
    if (g_modeHost.GetCurrentMode() != nullptr) SendChatMacro(index);
}

void UIWindowMgr::SendEmotionShortcut(int32_t behavior) {
    const int32_t emotion = EmotionOf(behavior, State().m_serviceType);
    if (emotion != -1) SendToCurrentMode(kModeMsgEmotion, emotion);
}

// ---- Shop titles and the hide cycle ----

void UIWindowMgr::SetShowShopTitles(bool show) {
    // This is the manager's own flag. ShowShopTitlesIf and the hide cycle read the field of the
    // same name in the client state instead.
    m_showShopTitles = show;
    SetShowWindowsOfId(kShopTitleWnd, show ? 1 : 0);
}

void UIWindowMgr::ShowShopTitlesIf(int32_t flag) {
    // Any flag other than 1 hides the titles; a flag of 1 shows them if the client state also
    // wants them.
    SetShowWindowsOfId(kShopTitleWnd, flag == 1 && State().m_showShopTitles != 0 ? 1 : 0);
}

// The hidden list holds plain pointers and does not own the windows. This drops one by address
// without reading through it.
void UIWindowMgr::ForgetHiddenWindow(const UIWindow* window) { std::erase(m_hiddenWindows, window); }

void UIWindowMgr::CycleInterfaceHide() {
    // Must run before any step uses the list: windows may have been destroyed since the last
    // press, and a stale pointer would be read later. Membership is tested by pointer.
    std::erase_if(m_hiddenWindows, [this](const UIWindow* window) { return !IsInWindowList(window); });
    switch (m_hideCycleState) {
        case 0:
            PressBasicInfoButton(kHideCycleCode);
            // The snapshot of shown windows is taken only into an empty list, so entries left from
            // earlier are kept. Later steps use it to tell which windows to hide and bring back.
            if (m_hiddenWindows.empty()) {
                for (UIWindow* window : m_windowList) {
                    if (window->m_isShown != 0) m_hiddenWindows.push_back(window);
                }
            }
            m_hideCycleState = 1;
            break;
        case 1:
            HideStepShown();
            break;
        default:
            HideStepAll();
            break;
    }
}

// State 1: untracked windows join the hidden list and tracked ones close;
// when nothing closed, everything is hidden.
void UIWindowMgr::HideStepShown() {
    bool closedAny = false;
    // A copy is walked because DeleteWindow can change the live list, which would invalidate the
    // iteration.
    const std::vector<UIWindow*> windows = m_windowList;
    for (UIWindow* window : windows) {
        // Membership has to be tested first, since an earlier close in this loop may have
        // destroyed this window too and the shown flag would then be read from freed memory.
        if (!IsInWindowList(window) || window->m_isShown == 0) continue;
        if (IsUntrackedWindowId(window->m_id)) {
            if (std::find(m_hiddenWindows.begin(), m_hiddenWindows.end(), window) == m_hiddenWindows.end()) {
                m_hiddenWindows.push_back(window);
            }
        } else if (DeleteWindow(window->m_id)) {
            closedAny = true;
        }
    }
    // While presses still close something, the state stays at 1. The full hide comes on the first
    // press that finds nothing to close.
    if (closedAny) {
        PressBasicInfoButton(kHideCycleCode);
        return;
    }
    // This walks the live list, so SetShow must not add or remove windows. The first two fixed
    // windows of the game mode stay visible.
    for (UIWindow* window : m_windowList) {
        if (!IsFixedGameWindow(window, 2)) window->SetShow(0);
    }
    DeleteWindow(kMinimapZoomWnd);
    SetPlayerHideEffect(false);
    m_hideCycleState = 2;
}

// State 2: shown windows of the hidden list hide, others close; when none
// was shown, the hidden list comes back.
void UIWindowMgr::HideStepAll() {
    bool handledAny = false;
    // Copied for the same reason as in HideStepShown, with the same membership test ahead of the
    // shown flag.
    const std::vector<UIWindow*> windows = m_windowList;
    for (UIWindow* window : windows) {
        // Three fixed windows are exempt here against two in HideStepShown. If they counted as
        // shown, handledAny would be set on each press and the restore below would not be reached.
        if (!IsInWindowList(window) || window->m_isShown == 0 || IsFixedGameWindow(window, 3)) continue;
        handledAny = true;
        if (std::find(m_hiddenWindows.begin(), m_hiddenWindows.end(), window) != m_hiddenWindows.end()) {
            window->SetShow(0);
        } else {
            DeleteWindow(window->m_id);
        }
    }
    if (handledAny) {
        ShowShopTitlesIf(0);
        PressBasicInfoButton(kHideCycleCode);
        return;
    }
    // Reached only when the loop hid and closed nothing, so the pointers pruned at the start of
    // this press are still valid.
    for (UIWindow* window : m_hiddenWindows) window->SetShow(1);
    // Comes after the restore so that the shop title setting has the last word over title windows
    // that were in the hidden list.
    SetShowWindowsOfId(kShopTitleWnd, State().m_showShopTitles != 0 ? 1 : 0);
    MakeWindow(kMinimapZoomWnd);
    SetPlayerHideEffect(true);
    // Returns to 1 rather than 0, so the next press starts closing windows without taking a new
    // snapshot.
    m_hideCycleState = 1;
}

void UIWindowMgr::SetPlayerHideEffect(bool on) const {
    // The mode, its world and the player can each be absent, in which case the effect is skipped
    // and the hide cycle still moves on.
    if (g_liveGameMode == nullptr || g_liveGameMode->m_world == nullptr) return;
    CPlayer* player = g_liveGameMode->m_world->GetPlayer();
    if (player == nullptr) return;
    if (on) {
        player->LaunchInterfaceEffect();
    } else {
        player->SendMsg(nullptr, kActorMsgEndEffect, kHideEffect, 0, 0, 0);
    }
}
