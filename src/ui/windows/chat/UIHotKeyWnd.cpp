/*
 * Lists the hot keys of one set at a time and lets the player rebind them, staging each change
 * before it is saved. A click selects a slot, OnKeyInput checks the captured key and puts a record
 * into m_pendingEdits, and GetEntry lays those edits over the client state, so drawing and
 * conflict tests see them. OK writes them through CUserHotkeyMgr; Cancel drops them, and Reset
 * replaces them with the defaults. The chat check box acts at once instead. m_selected is a slot
 * on the visible page, whereas SelectedEntry is what gets used as a list index.
 */
#include "ui/windows/chat/UIHotKeyWnd.h"

#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CUserHotkeyMgr.h"
#include "platform/VirtualKeys.h"
#include "resource/StringUtils.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITabControl.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

constexpr int32_t kHotKeyGuideWndId = 303;
constexpr int32_t kWndMsgTabSelected = 22;

constexpr int32_t kMsgHotKeyTitle = 1494;
constexpr int32_t kMsgPressKey = 1486;
constexpr int32_t kMsgModifierAlone = 1487;
constexpr int32_t kMsgKeyRejected = 1488;
constexpr int32_t kMsgKeyInUse = 1489;
constexpr int32_t kMsgKeysSaved = 3572;
constexpr int32_t kMsgUnnamedKey = 1700;
constexpr int32_t kMsgNoKey = 1518;
constexpr int32_t kMsgChatWithEnter = 1775;
constexpr int32_t kMsgPrevPage = 1053;
constexpr int32_t kMsgNextPage = 1054;
// Message ids in tab order. A tab number is not a set number; CUserHotkeyMgr::TabToSetIndex turns
// one into the other.
constexpr int32_t kTabLabels[] = {1491, 3595, 1492, 1493};

// The codes of OnKeyInput.
constexpr int32_t kKeyEscape = UIWindowMgr::kHotKeyEscape;
// This window also uses the code itself, to end OnKeyInput without a change once a conflict test
// has failed.
constexpr int32_t kKeyIgnored = UIWindowMgr::kHotKeyModalRecording;
constexpr int32_t kKeyModifierAlone = UIWindowMgr::kHotKeyModifierAlone;
constexpr int32_t kKeyRejected = UIWindowMgr::kHotKeyNotAllowed;
constexpr int32_t kKeyToBind = UIWindowMgr::kHotKeyKey;

// The interface position that takes only a single key (a modifier alone or
// a key that cannot be typed into a chat line).
constexpr int32_t kHotKeyInterfaceSet = 1;
constexpr int32_t kSingleKeyPosition = 31;
constexpr int32_t kKeyNumLock = 144;

constexpr int32_t kHotKeyAnswerYes = 172;
constexpr int32_t kBalloonBytesPerLine = 60;
constexpr int32_t kConflictTextBytes = 100;
constexpr size_t kSavedTextBytes = 500;

constexpr uint32_t kHotKeyWhite = 0xFFFFFF;
constexpr uint32_t kHotKeyYellow = 0xFFFF;
constexpr uint32_t kHotKeyLineColour = 0xC0C0C0;
constexpr uint32_t kSelectedFill = 0xE1E1FF;
constexpr uint32_t kPageColour = 0x7F3CFF;
constexpr uint32_t kPageCountColour = 0x666666;
constexpr int32_t kHotKeyDescriptionWidth = 130;
constexpr int32_t kEntryHeight = 19;
constexpr int32_t kTextInset = 4;
constexpr int32_t kPageTextY = 25;
constexpr int32_t kPageTextOffset = 30;

// The key box colour of a set.
uint32_t KeyBoxColour(int32_t set) {
    if (set == 0) return 0xFFEFD6;
    if (set == 3) return 0xEFD6FF;
    return 0xDFFFFE;
}

// Keys that the single-key position takes with code 4 and no modifier: Tab,
// Enter, Shift, Ctrl, Alt, Caps Lock, Insert and F1 to F12.
bool IsSingleKeyAllowed(int32_t key) {
    const auto vk = static_cast<uint32_t>(key);
    return vk == platform::VK_TAB || vk == platform::VK_RETURN ||
           (vk >= platform::VK_SHIFT && vk <= platform::VK_MENU) || vk == platform::VK_CAPITAL ||
           vk == platform::VK_INSERT || (vk >= platform::VK_F1 && vk <= platform::VK_F12);
}

// Shift, Ctrl or Alt.
bool IsModifierKey(int32_t key) {
    const auto vk = static_cast<uint32_t>(key);
    // Shift, Ctrl and Alt have the consecutive codes 16, 17 and 18, so a range test covers them.
    return vk >= platform::VK_SHIFT && vk <= platform::VK_MENU;
}

// Makes a record that has a description but no key. The description must be kept, because GetEntry
// passes over a staged edit without one and would show the old key again.
CClientState::HOTKEY_RECORD UnboundRecord(const std::string& description) {
    CClientState::HOTKEY_RECORD record;
    record.description = description;
    return record;
}

}  // namespace

UIHotKeyWnd::UIHotKeyWnd() = default;

UIHotKeyWnd::~UIHotKeyWnd() {
    // Edits that were not applied by OK end here, so closing the window by other means discards
    // them.
    ClearPendingEdits();
    // The balloon was given to the window manager and is not a child, so it has to be removed
    // separately.
    g_windowMgr.PostRemoveWindow(m_keyBalloon);
}

void UIHotKeyWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    GetClientState().SendQueuedStateRequest();
    MakeBaseButton();
    MakeCloseButton("", 0);

    // The balloon is a window of its own, which lets it be placed in screen coordinates and raised
    // above this one. It stays hidden until an entry is selected.
    m_keyBalloon = new UITransBalloonText();
    m_keyBalloon->Create(m_width, 20);
    m_keyBalloon->SetText(MsgStr(kMsgPressKey), kBalloonBytesPerLine);
    m_keyBalloon->SetShow(0);
    g_windowMgr.AddWindow(m_keyBalloon);

    m_tabs = new UITabControl();
    UITabControl::Style style;
    style.orientation = UITabControl::kHorizontalTop;
    style.thickness = m_tabHeight - 3;
    style.margin = 20;
    style.equalExtents = 1;
    style.noFill = 1;
    m_tabs->Create(style);
    m_tabs->Move(3, 3 + m_titleHeight);
    AddChild(m_tabs);
    for (int32_t label : kTabLabels) m_tabs->AddTab(MsgStr(label));

    const int32_t buttonY = m_height - 25;
    MakeButton("btn_ok", kOkId, m_width - 139, buttonY);
    MakeButton("btn_cancel", kCancelId, m_width - 92, buttonY);
    MakeButton("btn_reset", kResetId, 5, buttonY);
    MakeButton("btn_close", kCloseButtonId, m_width - 46, buttonY);

    m_chatInputCheck = new UICheckBox();
    m_chatInputCheck->Create(150, 12);
    m_chatInputCheck->SetBitmapsAndLabel("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                         MsgStr(kMsgChatWithEnter));
    m_chatInputCheck->Move(80, m_height - 22);
    // The tick shows the setting now in force, which the window manager holds.
    m_chatInputCheck->SetCheckSilent(g_windowMgr.m_changeChatMode != 0 ? 1 : 0);
    m_chatInputCheck->m_id = kChatInputCheckId;
    AddChild(m_chatInputCheck);

    // The empty base gives buttons without pictures; the loop below then sets the same arrow for
    // all three faces.
    m_prevPageButton = MakeButton("", kPrevPageId, m_width - 80, 25);
    m_nextPageButton = MakeButton("", kNextPageId, m_width - 20, 25);
    for (int32_t face = 0; face < 3; ++face) {
        m_prevPageButton->SetBitmapName("유저인터페이스\\basic_interface\\arw_left.bmp", face);
        m_nextPageButton->SetBitmapName("유저인터페이스\\basic_interface\\arw_right.bmp", face);
    }
    for (UIBitmapButton* button : {m_prevPageButton, m_nextPageButton}) {
        // MakeButton sized the arrows before they had pictures, so they are sized again here. They
        // start inactive, and OnTabChanged turns on the next-page arrow for a set that needs more
        // than one page.
        button->Resize(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->SetActive(false);
    }
    m_prevPageButton->SetToolTip(MsgStr(kMsgPrevPage));
    m_nextPageButton->SetToolTip(MsgStr(kMsgNextPage));
}

// A button from "유저인터페이스\<base>.bmp", "_a.bmp" and "_b.bmp" (no
// bitmaps for an empty base), sized to its bitmaps.
UIBitmapButton* UIHotKeyWnd::MakeButton(const std::string& base, int32_t id, int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    if (!base.empty()) {
        const std::string path = "유저인터페이스\\" + base;
        button->SetBitmapName((path + ".bmp").c_str(), UIButton::kStateNormal);
        button->SetBitmapName((path + "_a.bmp").c_str(), UIButton::kStateHover);
        button->SetBitmapName((path + "_b.bmp").c_str(), UIButton::kStatePressed);
    }
    // The size is taken from the bitmaps, so these have to be set first.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    AddChild(button);
    return button;
}

// Reads an entry as the player should see it: a staged edit wins over the client state's record.
// The entry is an index into the set's list, while edits are stored under the position it maps to,
// and that position is returned for callers that stage a new edit. With no position the result is
// -1 and the record is left blank. The set must be a valid index into m_pendingEdits.
int32_t UIHotKeyWnd::GetEntry(int32_t set, int32_t entry, CClientState::HOTKEY_RECORD& record) {
    record = {};
    CClientState& state = GetClientState();
    const int32_t position = state.GetHotKeyListPos(set, entry);
    if (position == -1) return -1;
    const auto& edits = m_pendingEdits[static_cast<size_t>(set)];
    const auto edit = edits.find(position);
    if (edit != edits.end() && !edit->second.description.empty()) {
        record = edit->second;
    } else {
        record = state.GetHotKey(set, position);
    }
    return position;
}

// Turns a point in the window into a slot on the visible page, or -1 outside the list. If a column
// held 15 rows, a click on row 2 of the right half would give 2 + 15 = 17. The page is not added
// here; callers do that.
int32_t UIHotKeyWnd::HitTestEntry(int32_t x, int32_t y) const {
    if (x < m_margin || x > m_width - m_margin) return -1;
    // This also keeps the division below from seeing a negative offset, which would round towards
    // row 0.
    if (y < ListTop() || y > m_height - m_bottomHeight - m_listInset) return -1;
    int32_t entry = (y - ListTop()) / m_rowHeight;
    if (x > m_width / 2) entry += m_perColumn;
    return entry < GetClientState().GetOriginalHotKeyListSize(m_currentSet) ? entry : -1;
}

intptr_t UIHotKeyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnCommand(sender, a1, a2);
            return 0;
        case kWndMsgTabSelected:
            if (sender != nullptr && sender->m_id == kHotKeyGuideWndId) {
                // A tab chosen in the other window is passed to the tab control, so that the
                // control itself switches and not just the list.
                m_tabs->SelectTab(static_cast<int32_t>(a1));
            } else {
                OnTabChanged(static_cast<int32_t>(a1));
            }
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIHotKeyWnd::OnCommand(UIWindow* sender, intptr_t id, intptr_t state) {
    switch (id) {
        case kOkId:
            // The count goes up on each OK, even when no edit is staged.
            if (CUserHotkeyMgr* manager = CUserHotkeyMgr::GetInstance()) ++manager->m_changeCount;
            ApplyPendingEdits();
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        // Cancel drops the staged edits but leaves the window open, and the list shows the stored
        // keys again.
        case kCancelId:
            m_selected = -1;
            ClearPendingEdits();
            Invalidate();
            break;
        case kResetId:
            LoadDefaults();
            break;
        case kPrevPageId:
            // The page stays within 1 and m_pageCount, even if a command arrives while the arrow
            // is inactive.
            if (m_page > 1) --m_page;
            UpdatePageButtons();
            break;
        case kNextPageId:
            if (m_page < m_pageCount) ++m_page;
            UpdatePageButtons();
            break;
        case kChatInputCheckId:
            if (sender != nullptr && sender == m_chatInputCheck)
                OnChatInputCheck(static_cast<int32_t>(state));
            break;
        default:
            break;
    }
}

void UIHotKeyWnd::OnTabChanged(int32_t tab) {
    const int32_t set = CUserHotkeyMgr::TabToSetIndex(tab);
    // Both arrows are turned off first, so a set that fits on one page leaves them off. Choosing
    // the interface tab again while it is shown keeps them as they are, because the return below
    // would not restore them.
    if (set != m_currentSet || set != kHotKeyInterfaceSet) {
        m_prevPageButton->SetActive(false);
        m_nextPageButton->SetActive(false);
    }
    if (set == m_currentSet) return;
    // A slot number means nothing in another set, so the selection goes and paging starts over at
    // page 1.
    m_selected = -1;
    m_currentSet = set;
    m_paging = false;
    m_page = 1;
    const int32_t count = GetClientState().GetOriginalHotKeyListSize(set);
    if (count > kEntriesPerPage) {
        m_paging = true;
        // Rounds up: if a page held 30 entries, 31 of them would give (31 + 29) / 30 = 2 pages,
        // and 60 would give (60 + 29) / 30 = 2 as well.
        m_pageCount = (count + kEntriesPerPage - 1) / kEntriesPerPage;
        m_nextPageButton->SetActive(true);
    }
    Invalidate();
}

void UIHotKeyWnd::UpdatePageButtons() {
    m_prevPageButton->SetActive(m_page > 1);
    m_nextPageButton->SetActive(m_page < m_pageCount);
    Invalidate();
}

void UIHotKeyWnd::ClearPendingEdits() {
    for (auto& edits : m_pendingEdits) edits.clear();
}

// Hands the staged records of all sets to the manager and saves the file once, after the last
// change. Without a manager nothing is written and no chat line appears. The edits are not cleared
// here; OnCommand deletes the window straight afterwards.
void UIHotKeyWnd::ApplyPendingEdits() {
    CUserHotkeyMgr* manager = CUserHotkeyMgr::GetInstance();
    if (manager == nullptr) return;
    for (int32_t set = 0; set < CUserHotkeyMgr::kSetCount; ++set) {
        for (const auto& [position, record] : m_pendingEdits[static_cast<size_t>(set)]) {
            manager->ChangeHotkey(set, position, record.keyCode, record.modifier, record.description);
        }
    }
    manager->SaveHotkeyFile();
    std::string text = MsgStr(kMsgKeysSaved);
    if (text.size() > kSavedTextBytes) text.resize(kSavedTextBytes);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kHotKeyYellow, 1, 0);
}

// Stages the original keys of all sets, not just the visible one. Nothing is stored until OK, so
// Cancel still undoes a reset. Earlier edits are dropped first, since a position that is skipped
// below would otherwise keep its edit.
void UIHotKeyWnd::LoadDefaults() {
    m_selected = -1;
    ClearPendingEdits();
    CClientState& state = GetClientState();
    for (int32_t tab = 0; tab < CUserHotkeyMgr::kSetCount; ++tab) {
        const int32_t set = CUserHotkeyMgr::TabToSetIndex(tab);
        const int32_t count = state.GetOriginalHotKeyListSize(set);
        for (int32_t entry = 0; entry < count; ++entry) {
            const int32_t position = state.GetHotKeyListPos(set, entry);
            if (position == -1) continue;
            CClientState::HOTKEY_RECORD user;
            // A position is reset only if both its user record and its original record exist and
            // have a description.
            if (!CUserHotkeyMgr::GetUserHotkeyInfo(set, position, user) || user.description.empty()) continue;
            CClientState::HOTKEY_RECORD original;
            if (!CUserHotkeyMgr::GetOriginalHotkeyInfo(set, position, original) ||
                original.description.empty())
                continue;
            m_pendingEdits[static_cast<size_t>(set)][position] = original;
        }
    }
    Invalidate();
}

// Checking the box makes Enter open the chat input; clearing it shows the
// chat input at once.
void UIHotKeyWnd::OnChatInputCheck(int32_t checked) {
    // The setting changes here and now: neither OK nor Cancel has a part in it, and without a chat
    // window it is still stored.
    g_windowMgr.m_changeChatMode = checked;
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
    if (chat == nullptr) return;
    if (checked != 0) {
        chat->Invalidate();
        return;
    }
    // The input is marked open before the bar is laid out, then gets the focus and an empty text.
    g_windowMgr.m_chatInputOpen = 1;
    chat->LayOutInputBar();
    if (UIEditCtrl* input = chat->GetInput(0)) {
        g_windowMgr.SetFocusEdit(input);
        input->SetText("");
    }
}

// Sets the balloon's text and places it, centred across the window and one row above the selected
// slot. Showing or hiding it is left to OnLBtnDown.
void UIHotKeyWnd::ShowKeyBalloon(const char* text, uint32_t colour) {
    m_keyBalloon->m_textColor = colour;
    m_keyBalloon->SetText(text, kBalloonBytesPerLine);
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    // The remainder gives the row within the column, so a slot in the right column gets the same
    // height as its neighbour on the left. For row 0 the balloon goes one row above the list's
    // top.
    m_keyBalloon->Move(x + (m_width - m_keyBalloon->m_width) / 2,
                       y + ListTop() + ((m_selected % m_perColumn) - 1) * m_rowHeight);
    Invalidate();
}

// Takes the result code of a key press and, if the key is accepted, stages it for the selected
// entry. The code may be replaced on the way by the single-key rules or a conflict test; what is
// left decides between no change, a warning, clearing the key and binding it.
void UIHotKeyWnd::OnKeyInput(int32_t code) {
    // Putting the prompt back first removes a warning left by the previous key.
    ShowKeyBalloon(MsgStr(kMsgPressKey), kHotKeyWhite);
    if (m_selected == -1) return;
    const auto key = static_cast<int32_t>(g_windowMgr.GetCapturedKey());
    const auto modifier = static_cast<int32_t>(g_windowMgr.GetCapturedModifier());
    const int32_t entry = SelectedEntry();
    if (m_currentSet == kHotKeyInterfaceSet &&
        GetClientState().GetHotKeyListPos(kHotKeyInterfaceSet, entry) == kSingleKeyPosition) {
        code = CheckSingleKeyEntry(code, key, modifier);
    } else if (code == kKeyToBind && CheckConflict(key, modifier) != 0) {
        code = kKeyIgnored;
    }

    if (code == kKeyIgnored) return;
    if (code == kKeyModifierAlone || code == kKeyRejected) {
        ShowKeyBalloon(MsgStr(code == kKeyModifierAlone ? kMsgModifierAlone : kMsgKeyRejected),
                       kHotKeyYellow);
        return;
    }

    CClientState::HOTKEY_RECORD shown;
    const int32_t position = GetEntry(m_currentSet, entry, shown);
    if (position == -1) return;
    CClientState::HOTKEY_RECORD edit = UnboundRecord(shown.description);
    // Escape leaves the record without a key, which unbinds the entry; its description stays.
    if (code != kKeyEscape) {
        edit.keyCode = key;
        edit.modifier = modifier;
        edit.keyName = CUserHotkeyMgr::GetKeyDes(key, modifier);
    }
    m_pendingEdits[static_cast<size_t>(m_currentSet)][position] = edit;
    Invalidate();
}

// Applies the stricter rules of the single-key position and returns the code OnKeyInput goes on
// with. F5 without a modifier passes if no conflict stops it, while a plain letter is rejected
// because it could be typed into a chat line. Codes other than kKeyToBind that get past the first
// two tests, such as Escape, are returned unchanged.
int32_t UIHotKeyWnd::CheckSingleKeyEntry(int32_t code, int32_t key, int32_t modifier) {
    if (IsModifierKey(key) || IsModifierKey(modifier)) return kKeyRejected;
    if (key == static_cast<int32_t>(platform::VK_SPACE) || key == kKeyNumLock) {
        // Space or Num Lock without a modifier gets the warning otherwise used for a modifier
        // alone.
        if (modifier == 0) return kKeyModifierAlone;
        return CheckConflict(key, modifier) != 0 ? kKeyIgnored : code;
    }
    if (code != kKeyToBind) return code;
    if (modifier != 0 || IsSingleKeyAllowed(key))
        return CheckConflict(key, modifier) != 0 ? kKeyIgnored : code;
    return kKeyRejected;
}

// Looks for another use of the key and returns 0 when it may be bound, 1 when the press should be
// ignored. The search reads through GetEntry, so a key freed by a staged edit counts as free and a
// key just staged counts as used. The first match decides, and a yes from the player takes the key
// from its holder.
int32_t UIHotKeyWnd::CheckConflict(int32_t key, int32_t modifier) {
    CClientState& state = GetClientState();
    for (int32_t set = 0; set < CUserHotkeyMgr::kSetCount; ++set) {
        // The two skill-bar sets may share keys.
        if ((m_currentSet == 0 && set == 3) || (m_currentSet == 3 && set == 0)) continue;
        const int32_t count = state.GetOriginalHotKeyListSize(set);
        for (int32_t entry = 0; entry < count; ++entry) {
            CClientState::HOTKEY_RECORD record;
            GetEntry(set, entry, record);
            if (record.keyCode != key || record.modifier != modifier) continue;
            // The selected entry already has this key, so there is nothing to change and no
            // question to ask.
            if (set == m_currentSet && entry == SelectedEntry()) return 1;
            std::string text;
            CheckedFormat(text, MsgStr(kMsgKeyInUse), {record.description.c_str()});
            // A text of 100 bytes or more is cut to 99.
            if (text.size() >= kConflictTextBytes) text.resize(kConflictTextBytes - 1);
            if (g_windowMgr.ModalMsgBox(text.c_str(), 2, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120) !=
                kHotKeyAnswerYes) {
                return 1;
            }
            TakeKeyFrom(set, entry, key, modifier);
            return 0;
        }
    }
    return 0;
}

// The entry loses its key; a key taken from the first skill-bar set while
// another set is edited leaves the second skill-bar set too.
void UIHotKeyWnd::TakeKeyFrom(int32_t set, int32_t entry, int32_t key, int32_t modifier) {
    CClientState::HOTKEY_RECORD record;
    const int32_t position = GetEntry(set, entry, record);
    // The entry keeps its description and loses its key as a staged edit, so Cancel gives the key
    // back.
    if (position != -1)
        m_pendingEdits[static_cast<size_t>(set)][position] = UnboundRecord(record.description);
    // Sets 0 and 3 may hold the same key, and CheckConflict stops at the first match, which is in
    // set 0. For example, a key bound in set 1 may be in use in both; without this pass it would
    // stay in set 3.
    if (set != 0 || m_currentSet == 0) return;
    const int32_t count = GetClientState().GetOriginalHotKeyListSize(3);
    for (int32_t other = 0; other < count; ++other) {
        const int32_t otherPosition = GetEntry(3, other, record);
        // The record is filled again by each GetEntry call, so these tests see the entry of this
        // round.
        if (otherPosition == -1 || record.keyCode != key || record.modifier != modifier) continue;
        m_pendingEdits[3][otherPosition] = UnboundRecord(record.description);
    }
}

void UIHotKeyWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The base class gets a click on the title bar as well, and the selection is worked out
    // afterwards all the same.
    if (y < m_titleHeight) UIFrameWnd::OnLBtnDown(x, y);
    const int32_t previous = m_selected;
    m_selected = HitTestEntry(x, y);
    // The slot may lie past the end of the list once the page is counted in, as on a last page
    // that is not full. No key prompt is shown then.
    if (SelectedEntry() >= GetClientState().GetOriginalHotKeyListSize(m_currentSet)) {
        Invalidate();
        return;
    }
    if (m_selected == -1) {
        m_keyBalloon->SetShow(0);
    } else {
        ShowKeyBalloon(MsgStr(kMsgPressKey), kHotKeyWhite);
        // The balloon is placed before it is shown and then raised, so that this window does not
        // cover it.
        m_keyBalloon->SetShow(1);
        g_windowMgr.BringToTop(m_keyBalloon);
    }
    if (m_selected != previous) Invalidate();
}

void UIHotKeyWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t hit = HitTestEntry(x, y);
    if (hit == -1) return;
    CClientState::HOTKEY_RECORD record;
    // The hit is a slot on the page, so the entries of earlier pages are added; on page 1 that is
    // 0.
    GetEntry(m_currentSet, hit + kEntriesPerPage * (m_page - 1), record);
    CMode* mode = g_modeHost.GetCurrentMode();
    if (record.description.empty() || mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    const int32_t column = hit / m_perColumn;
    // The product is formed before the division: column 1 of a window 301 wide gives 301 / 2 =
    // 150, and column 0 gives 0. The vertical place is one row above the entry, as for the key
    // balloon.
    mode->ShowBalloonText(record.description.c_str(), screenX + column * m_width / 2 + 20,
                          screenY + ListTop() + ((hit % m_perColumn) - 1) * m_rowHeight, 0xFFFFFFFF, 0);
}

// The empty body keeps a right click from reaching the base class.
void UIHotKeyWnd::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UIHotKeyWnd::OnDraw() {
    // A window no taller than its title bar has no room for a list, so drawing stops here.
    if (m_height == m_titleHeight) return;
    // The heights returned by the title and button bars are kept because the list area and
    // HitTestEntry are measured from them.
    m_titleHeight = DrawTitleBar(false, MsgStr(kMsgHotKeyTitle), 0);
    m_bottomHeight = DrawButtonBar(0, 0, 2);
    DrawPanelBack(m_titleHeight, 0, nullptr);

    const int32_t count = GetClientState().GetOriginalHotKeyListSize(m_currentSet);
    // With paging the entries run from first up to, but not including, last; page 2 starts at
    // kEntriesPerPage. The loop also stops at the end of the list, so a last page may be shorter.
    const int32_t first = m_paging ? kEntriesPerPage * (m_page - 1) : 0;
    const int32_t last = m_paging ? kEntriesPerPage * m_page : kEntriesPerPage;
    int32_t slot = 0;
    for (int32_t entry = first; entry < count && entry < last; ++entry) {
        CClientState::HOTKEY_RECORD record;
        GetEntry(m_currentSet, entry, record);
        // An entry without a description takes no slot, so the drawn list has no gap.
        if (record.description.empty()) continue;
        DrawEntry(slot, record);
        ++slot;
    }
    if (m_paging) DrawPageNumber();
    DrawFrameLines();
}

// Draws one row, with the description on the left and the key box at the column's right edge.
// Slots fill the left column first: with 15 rows in a column, slot 16 would be in column 1, row 1.
void UIHotKeyWnd::DrawEntry(int32_t slot, const CClientState::HOTKEY_RECORD& record) {
    const int32_t column = slot / m_perColumn;
    const int32_t y = ListTop() + (slot % m_perColumn) * m_rowHeight;
    const int32_t left = column == 0 ? m_margin : m_width / 2;
    const int32_t right = column == 0 ? m_width / 2 : m_width - m_margin;
    const int32_t keyX = right - m_keyWidth;

    // The selection fill goes first, since the key box and the texts are painted over it.
    if (slot == m_selected) FillBox(left + 1, y, m_width / 2 - m_margin - 1, kEntryHeight, kSelectedFill);
    FillBox(keyX, y, m_keyWidth, kEntryHeight, KeyBoxColour(m_currentSet));
    FillBox(right - (m_lineWidth + m_keyWidth), y + kEntryHeight, m_lineWidth + m_keyWidth, 1,
            kHotKeyLineColour);
    FillBox(keyX - 1, y, 1, kEntryHeight, kHotKeyLineColour);

    // The description is shortened to fit its width; OnMouseHover shows it in full.
    const std::string description =
        EllipsizeTaggedString(record.description.c_str(), kHotKeyDescriptionWidth, 0, 12, 0);
    DrawTextCentered(left, y + kTextInset, description.c_str(), keyX - left, 0, 12, 0, 0);
    const char* keyText = record.keyName.c_str();
    // A record with a key code but no key name gets a different text from one with no key at all.
    if (record.keyName.empty()) keyText = MsgStr(record.keyCode != 0 ? kMsgUnnamedKey : kMsgNoKey);
    DrawTextCentered(keyX, y + kTextInset, keyText, m_keyWidth, 0, 12, 0, 0);
}

// "page / count" centred over a point right of the previous-page button.
void UIHotKeyWnd::DrawPageNumber() {
    std::string page;
    std::string count;
    std::string whole;
    FormatString(page, "%d", m_page);
    FormatString(count, " / %d", m_pageCount);
    FormatString(whole, "%d / %d", m_page, m_pageCount);
    // The page and the count have different colours, so they are drawn as two texts. The width of
    // the whole string sets the common left edge, and the count starts where the page number ends:
    // a total width of 40 puts x 20 left of the centre.
    const int32_t centre = m_prevPageButton->m_x + m_prevPageButton->m_width / 2 + kPageTextOffset;
    const int32_t x = centre - GetTextWidth(whole.c_str(), 0, 0, 11, 0, 0) / 2;
    DrawOutlinedText(x, kPageTextY, page.c_str(), 0, kPageColour, kHotKeyWhite, 0, 11, 0, 0);
    const int32_t countX = x + GetTextWidth(page.c_str(), 0, 0, 11, 0, 0);
    DrawOutlinedText(countX, kPageTextY, count.c_str(), 0, kPageCountColour, kHotKeyWhite, 0, 11, 0, 0);
}

void UIHotKeyWnd::DrawFrameLines() {
    const int32_t top = ListTop();
    // What remains of the window's height after the title, the tabs, the button bar and an inset
    // above and below the list. HitTestEntry uses the same bottom edge, so change both together.
    const int32_t listHeight = m_height - 2 * m_listInset - m_bottomHeight - m_tabHeight - m_titleHeight;
    DrawBox(m_margin, top, m_width - 2 * m_margin, listHeight, kHotKeyLineColour);
    FillBox(m_width / 2, top, 1, listHeight, kHotKeyLineColour);
    FillBox(m_margin, top - 3, 1, 3, kHotKeyLineColour);
    FillBox(m_width - 4, top - 3, 1, 3, kHotKeyLineColour);
    // The line above the list starts at the right end of the tabs and runs to the right margin,
    // leaving the space under the tabs open.
    const int32_t lineLeft = m_margin + m_tabs->m_width;
    FillBox(lineLeft, top - 3, m_width - m_margin - lineLeft, 1, kHotKeyLineColour);
}
