/*
 * Dispatches the messages of the main chat window and carries out what they ask: resizing, showing
 * lines, adding, deleting, detaching and reattaching tabs, and opening the two drop-down lists.
 * SendMsg handles window messages and passes button ids on to OnCommand. A tab exists in three
 * places that must stay in step: the client state's tab map with keys 0..n-1, m_historyBoxes at
 * the same position, and the tab control. The tab methods therefore change all three, renumber
 * after a removal, and only then mark a tab current and show it. Detached tabs live in a second
 * map whose keys match the indices of their windows.
 */
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "framework/CMouse.h"
#include "net/CReplayMgr.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/chat/UISubChatHisWnd.h"

namespace {

constexpr int32_t kChatMsgTabLimit = 1578;
constexpr int32_t kChatMsgNoWhisperNames = 192;
constexpr int32_t kChatMsgNoRoomForTab = 1776;
// Besides colouring refusals, this value makes ShowLine put a line of kind 0 into every tab.
constexpr uint32_t kChatRefusalColour = 255;
constexpr int32_t kChatOptionsWnd = 132;
constexpr int32_t kChatOptionsRemoved = 1;
constexpr int32_t kChatOptionsOpened = 0;
constexpr int32_t kChatOptionsRenamed = 2;
constexpr int32_t kChatBoxPageUp = 9;
constexpr int32_t kChatBoxPageDown = 10;
// The height at which size level 1 begins, 72 pixels; ResizeFromGrip adds a level for each further
// 14.
constexpr int32_t kChatGripMinHeight = 16 + 56;
// The shared drop-down list (window 26) and its messages.
constexpr int32_t kChatListAddEntry = 31;
constexpr int32_t kChatListSelect = 40;
constexpr int32_t kChatListSetOwner = 83;
constexpr int32_t kChatListWidth = 112;
constexpr int32_t kChatListRowHeight = 16;
constexpr int32_t kChatWhisperListMaxHeight = 80;
constexpr int32_t kChatModeListHeight = 48;

// The colour of the chat input for each chat mode (red, green, blue);
// mode 3 keeps the colour.
struct ChatModeColour {
    int32_t r;
    int32_t g;
    int32_t b;
};
constexpr ChatModeColour kChatModeColours[] = {{0, 0, 0}, {128, 0, 128}, {0, 128, 128}};

// Lines of these kinds carry their speaker in the text as "name : words", so TakeLineName reads
// the name from there.
bool KindTakesNameFromText(int32_t kind) { return kind == 1 || kind == 3 || kind == 4 || kind == 20; }

const char* ChatTextArg(intptr_t value) { return reinterpret_cast<const char*>(value); }

// Gives the entries of a tab list or detached list the keys 0..n-1 in their
// old order.
void RenumberChatTabEntries(std::map<int32_t, CHAT_TAB_INFO>& list) {
    // Keys 0, 2, 3 become 0, 1, 2: the map is walked in key order and the size before each
    // insertion is the next key.
    std::map<int32_t, CHAT_TAB_INFO> renumbered;
    for (auto& [index, entry] : list) renumbered[static_cast<int32_t>(renumbered.size())] = std::move(entry);
    list = std::move(renumbered);
}

// The detached windows the window manager has open.
int32_t CountOpenSubChatWnds() {
    // DetachCurrentTab uses this count as the index of its new window. The new entry is already in
    // the map but has no window yet, so with a window open for each older entry the count equals
    // the new key.
    int32_t count = 0;
    for (const auto& [index, entry] : GetClientState().m_detachedChatList) {
        if (g_windowMgr.GetSubChatWnd(index) != nullptr) ++count;
    }
    return count;
}

}  // namespace

intptr_t UINewChatWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    // A replay that locks the interface and hides the chat leaves the window alone.
    const CReplayMgr& replay = CReplayMgr::GetInstance();
    if (replay.IsInterfaceLocked() && replay.m_options[CReplayMgr::kOptionChat] == 0) return 1;
    const bool windowOn = g_windowMgr.GetWindowLayout().chatWndStickOn != 0;
    switch (message) {
        case kMsgSizeStep:
            // An a1 of zero grows the window, which is what the size button sends through
            // OnCommand; another value shrinks it.
            if (windowOn) StepSize(a1 == 0);
            return 0;
        case kMsgPageUp:
        case kMsgPageDown:
            // Only a box with more lines than it shows scrolls.
            if (UIChatHisBox* box = GetHistoryBox(m_currentTab); box != nullptr && box->m_scrollable != 0) {
                box->SendMsg(this, message == kMsgPageUp ? kChatBoxPageUp : kChatBoxPageDown);
            }
            return 0;
        case kMsgCommand:
            return OnCommand(a1, a2);
        case kMsgGripResize:
            if (a1 == UIResizer::kTop && windowOn) ResizeFromGrip(static_cast<int32_t>(a3));
            return 0;
        case kMsgCommandText:
            SetSizeLevel(static_cast<int32_t>(a1));
            return 0;
        case kMsgShown:
            // Level 0 is the collapsed state, so a window that is shown again is raised to level
            // 1.
            if (windowOn && m_sizeLevel == 0) SetSizeLevel(1);
            return 0;
        case kMsgTabClicked:
            SelectTab(static_cast<int32_t>(a1));
            return 0;
        case kMsgRestore:
            RestorePlacement();
            return 0;
        case kMsgAddLine:
            ShowLine(ChatTextArg(a1), static_cast<uint32_t>(a2), static_cast<int32_t>(a3), ChatTextArg(a4));
            return 0;
        case kMsgListChoice:
            ChooseListEntry(static_cast<int32_t>(a1));
            return 0;
        case kMsgFocusInput:
            g_windowMgr.SetFocusEdit(m_chatInput);
            return 0;
        case kMsgRemoveWhisperName:
            RemoveWhisperName(ChatTextArg(a1));
            return 0;
        case kMsgAddSecondLine:
            return 0;
        case kMsgClearArea:
            // With nothing above the input bar but the tab strip there is no area to clear, and a
            // rename is not taken either.
            if (m_height <= kInputBarHeight + kTabStripHeight) return 0;
            if (sender == m_tabControl) {
                const auto index = static_cast<int32_t>(a2);
                CClientState& state = GetClientState();
                // From the tab control, a1 may carry a new name for tab a2. The contains check
                // keeps the [] below from adding an entry for an unknown index.
                if (a1 != 0 && state.m_chatTabList.contains(index)) {
                    state.m_chatTabList[index].TabName = ChatTextArg(a1);
                    RecomputeTabWidth();
                    FocusLastInput();
                    if (UIWindow* options = g_windowMgr.GetWindow(kChatOptionsWnd)) {
                        options->SendMsg(this, kMsgCommand, kIdTabOptions, m_currentTab, 1, kChatOptionsRenamed);
                    }
                }
                // An a3 of zero means the sender gave no strip width, so the control's own width
                // is used.
                ClearTabStrip((a3 != 0 ? static_cast<int32_t>(a3) : m_tabControl->m_width) + 3);
                PlaceTabButtons();
                Invalidate();
            } else {
                ClearRect(0xFFFF00FF, 5, kTabStripHeight + 2, m_width - 6, m_height - kInputBarHeight - 2);
            }
            return 0;
        case kMsgDetachTab:
            // A sender other than this window means the tab was pulled out with the mouse, and a1
            // is then its position in the strip. The detach button sends the message from this
            // window itself.
            DetachCurrentTab(sender != this, static_cast<int32_t>(a1));
            return 0;
        case kMsgReattach:
            // The cast yields null for a sender that is not a detached chat window, and the
            // message is then ignored.
            if (auto* window = dynamic_cast<UISubChatHisWnd*>(sender)) ReattachDetached(*window);
            return 0;
        case kMsgRefreshItemTags:
            for (UIChatHisBox* box : m_historyBoxes) box->RefreshItemTags(ChatTextArg(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

intptr_t UINewChatWnd::OnCommand(intptr_t id, intptr_t a2) {
    switch (id) {
        case kIdSend:
            SendTypedLine();
            return 0;
        case kIdTabOptions:
            OpenTabOptions();
            return 0;
        case kIdDeleteTab:
            DeleteCurrentTab();
            return 0;
        case kIdSize:
            SendMsg(this, kMsgSizeStep, 0);
            return 0;
        case kIdWhisperList:
            OpenWhisperNameList();
            return 0;
        case kIdChatModeList:
            OpenChatModeList();
            return 0;
        case kIdWhisperTarget:
            g_windowMgr.AddWhisperName(ChatTextArg(a2));
            return 0;
        case kIdShowWindow:
            g_windowMgr.GetWindowLayout().chatWndStickOn = 1;
            SelectTab(0);
            SetSizeLevel(1);
            Invalidate();
            return 0;
        case kIdDetachTab:
            SendMsg(this, kMsgDetachTab);
            return 0;
        case kIdNewTab:
            AddNewTab();
            return 0;
        default:
            return 0;
    }
}

// ---- Size ----

int32_t UINewChatWnd::NextSizeStepLevel(int32_t level, bool grow) {
    // From level 0 a step is 1, otherwise 3, and the result snaps to 1, 4, 7 and so on. Growing
    // from 2 gives 5, then 5 / 3 * 3 + 1 = 4; shrinking from 4 gives 1, and from 1 gives 0.
    // Shrinking from 0 returns -1, and no upper limit is applied here, so SetSizeLevel receives
    // both cases as they are.
    int32_t step = grow ? 1 : -1;
    if (level != 0) step *= 3;
    const int32_t next = level + step;
    if (next < 1) return level != 0 ? 0 : next;
    return next / 3 * 3 + 1;
}

void UINewChatWnd::StepSize(bool grow) { SetSizeLevel(NextSizeStepLevel(m_sizeLevel, grow)); }

void UINewChatWnd::ResizeFromGrip(int32_t height) {
    if (height >= kChatGripMinHeight) {
        // A height of 72 to 85 gives level 1 and 100 gives 28 / 14 + 1 = 3. Calling SetSizeLevel
        // only on a change spares a relayout for each pixel of the drag.
        const int32_t level = std::min((height - kChatGripMinHeight) / 14 + 1, kMaxLevel);
        if (level != m_sizeLevel) SetSizeLevel(level);
    } else if (m_sizeLevel != 0) {
        SetSizeLevel(0);
    }
}

void UINewChatWnd::RestorePlacement() {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    const int32_t screenWidth = g_windowMgr.m_screenWidth;
    const int32_t screenHeight = g_windowMgr.m_screenHeight;
    int32_t x = layout.chatWndX;
    int32_t y = layout.chatWndY;
    // A saved position that would leave part of the window off the screen, for instance after a
    // change of resolution, is replaced by the bottom left corner, and the layout is corrected
    // too.
    if (x < 0 || y < 0 || x > screenWidth - m_width || y > screenHeight - m_height) {
        x = 0;
        y = screenHeight - m_height;
        layout.chatWndX = x;
        layout.chatWndY = y;
    }
    // The qualified call runs the base Move only. The level is restored next, and the last Move
    // then takes the position that SetSizeLevel left in m_x and m_y.
    UIFrameWnd::Move(x, y);
    SetSizeLevel(layout.chatWndStatus);
    Move(m_x, m_y);
}

// ---- Showing a line ----

bool UINewChatWnd::TakeLineName(const std::string& text, int32_t kind, const char* given, std::string& name) {
    // Copies at most one byte more than the limit, which is enough for the length check below to
    // reject an overlong name without reading all of it.
    name = given != nullptr ? std::string(given, strnlen(given, kNameLimit + 1)) : std::string();
    if (KindTakesNameFromText(kind)) {
        // "Bob : hi" has " :" at 3 and yields "Bob". A text that starts with " :" or has it too
        // far in keeps the given name.
        const size_t p = text.find(" :");
        if (p != std::string::npos && p >= 1 && p < kNameLimit && p < text.size()) name = text.substr(0, p);
    }
    if (name.size() > kNameLimit) return false;
    // The player's own lines carry no name; an empty name is still a success, and only an overlong
    // one drops the line.
    if (!name.empty() && name == GetClientState().m_charName) name.clear();
    return true;
}

void UINewChatWnd::ShowLine(const char* rawText, uint32_t colour, int32_t kind, const char* givenName) {
    if (rawText == nullptr) return;
    // Filtering comes first, so the name, the stored line and the displayed lines all derive from
    // the filtered text.
    const std::string text = CMannerFilter::GetInstance().FilterText(rawText);
    std::string name;
    if (!TakeLineName(text, kind, givenName, name)) return;

    const std::string plain = StripColorCodes(text);
    std::vector<std::string> displayLines;
    // A line with link tags stays in one piece, because a break could fall inside a tag.
    if (HasLinkTags(plain)) {
        displayLines.push_back(plain);
    } else {
        WrapTextToLines(plain.c_str(), displayLines, static_cast<int32_t>(kDisplayLineBytes));
    }

    // Lines for every tab bypass the tab options. For the rest, the range check keeps the kind a
    // valid index into option, and an unknown kind reaches no tab.
    const bool everyTab = kind == kKindEveryTab || (kind == 0 && colour == kChatRefusalColour);
    const bool knownKind = kind >= 0 && kind < kChatLineKinds;
    const auto wants = [&](const CHAT_TAB_INFO& tab) {
        return everyTab || (knownKind && tab.option[static_cast<size_t>(kind)] != 0);
    };

    const CClientState& state = GetClientState();
    // Box i belongs to the tab with key i, which is why the map has to be renumbered after each
    // removal.
    for (size_t i = 0; i < m_historyBoxes.size(); ++i) {
        const auto entry = state.m_chatTabList.find(static_cast<int32_t>(i));
        if (entry == state.m_chatTabList.end() || !wants(entry->second)) continue;
        UIChatHisBox* box = m_historyBoxes[i];
        // The box gets the whole line with its colour codes once, apart from the wrapped and
        // stripped pieces added for display below.
        box->StoreLine(text.c_str(), colour, name.c_str());
        for (const std::string& line : displayLines) {
            const int32_t width = GetTextWidth(line.c_str(), 0, 0, 12, 0, 0);
            // A piece that fits with 20 pixels to spare is added as it is, and so is one with
            // links, whatever its width. Wider pieces go through AddText instead.
            if (width <= box->m_width - 20 || HasLinkTags(line)) {
                box->AddLine(line.c_str(), colour, name.c_str());
            } else {
                box->AddText(line.c_str(), colour, name.c_str());
            }
        }
    }
    for (const auto& [index, detached] : state.m_detachedChatList) {
        if (!wants(detached)) continue;
        if (UISubChatHisWnd* window = g_windowMgr.GetSubChatWnd(index)) {
            // The tab options were applied above, so no kind is passed; the name takes the third
            // argument, where this window's own SendMsg reads the kind.
            window->SendMsg(this, kMsgAddLine, reinterpret_cast<intptr_t>(text.c_str()), colour,
                            reinterpret_cast<intptr_t>(name.c_str()), 0);
        }
    }
}

// ---- Tabs ----

// The tab control shows `index` as current; it is not told back (its own
// selection reports to this window).
void UINewChatWnd::MarkTabCurrent(int32_t index) {
    m_currentTab = index;
    m_tabControl->m_selectedTab = index;
    m_tabControl->Invalidate();
}

void UINewChatWnd::SelectTab(int32_t index) {
    if (index < 0 || index >= GetTabCount()) return;
    const bool changed = index != m_currentTab;
    MarkTabCurrent(index);
    ShowTab(changed);
    // Choosing the current tab again only repaints its box.
    if (!changed) {
        if (UIChatHisBox* box = GetHistoryBox(index)) box->Invalidate();
    }
}

void UINewChatWnd::OpenTabOptions() {
    if (UIWindow* options = g_windowMgr.MakeWindow(kChatOptionsWnd)) {
        options->SendMsg(this, kMsgCommand, kIdTabOptions, m_currentTab, 1, kChatOptionsOpened);
    }
}

void UINewChatWnd::AddNewTab() {
    CClientState& state = GetClientState();
    // Attached and detached tabs count together towards the limit.
    const auto total = static_cast<int32_t>(state.m_chatTabList.size() + state.m_detachedChatList.size());
    if (total >= kMaxTabsAndDetached) {
        g_windowMgr.ModalMsgBox(MsgStr(kChatMsgTabLimit));
        return;
    }
    CHAT_TAB_INFO entry;
    // With two tabs and one detached window the new one is "NewTab_4". A name may occur twice, as
    // tabs are told apart by their index.
    entry.TabName = "NewTab_" + std::to_string(total + 1);
    const int32_t tabs = GetTabCount();
    // If one more tab would not leave 90 pixels of the width free, the new one opens as a detached
    // window. At width 300 and tab width 60, a fourth tab needs 240 of the 210 available.
    if ((tabs + 1) * m_tabWidth > m_width - 90) {
        // The size is the next free key only because the keys have no gaps.
        const auto index = static_cast<int32_t>(state.m_detachedChatList.size());
        state.m_detachedChatList[index] = entry;
        g_windowMgr.OpenSubChatWnd(index, -1, -1, 0, 0);
        return;
    }
    // The count was taken before this insertion, so it serves as the key, as the position of the
    // new box and as the tab to select.
    state.m_chatTabList[tabs] = entry;
    m_tabControl->AddTab(entry.TabName.c_str());
    RecomputeTabWidth();
    // The lower bound of 1 keeps the box height positive while the window is collapsed.
    m_historyBoxes.push_back(MakeHistoryBox(std::max(m_height - kInputBarHeight - kTabStripHeight - 4, 1)));
    ClearTabStrip(m_width);
    MarkTabCurrent(tabs);
    ShowTab(true);
    PlaceTabButtons();
}

void UINewChatWnd::DeleteCurrentTab() {
    // The last attached tab cannot be deleted.
    if (GetTabCount() < 2) return;
    CClientState& state = GetClientState();
    state.m_chatTabList.erase(m_currentTab);
    RenumberChatTabEntries(state.m_chatTabList);

    // The pointer is fetched before the vector drops it, since RemoveChild still needs it.
    UIChatHisBox* box = m_historyBoxes[static_cast<size_t>(m_currentTab)];
    m_historyBoxes.erase(m_historyBoxes.begin() + m_currentTab);
    RemoveChild(box, 1);
    m_tabControl->RemoveTab(m_currentTab);
    RecomputeTabWidth();
    ClearTabStrip(m_width);
    // Removing tab 2 selects tab 1; removing tab 0 selects the tab that has moved into its place.
    MarkTabCurrent(m_currentTab >= 1 ? m_currentTab - 1 : 0);
    ShowTab(true);
    PlaceTabButtons();
    // Only an options window that is already open is told; GetWindow is used here so that none is
    // created.
    if (UIWindow* options = g_windowMgr.GetWindow(kChatOptionsWnd)) {
        options->SendMsg(this, kMsgCommand, kIdTabOptions, m_currentTab, 1, kChatOptionsRemoved);
    }
}

void UINewChatWnd::DetachCurrentTab(bool pulledOut, int32_t position) {
    CClientState& state = GetClientState();
    // Detaching needs movable windows and must leave at least one tab behind.
    if (state.m_bCanDragWnd == 0 || GetTabCount() < 2) return;
    const auto tab = state.m_chatTabList.find(m_currentTab);
    if (tab == state.m_chatTabList.end()) return;
    // The entry is copied into the detached map before the erase invalidates the iterator.
    state.m_detachedChatList[static_cast<int32_t>(state.m_detachedChatList.size())] = tab->second;
    state.m_chatTabList.erase(tab);
    RenumberChatTabEntries(state.m_chatTabList);

    m_tabControl->RemoveTab(m_currentTab);
    RecomputeTabWidth();
    UISubChatHisWnd* window = g_windowMgr.OpenSubChatWnd(CountOpenSubChatWnds(), -1, -1, 0, 0);
    // The box goes with its tab whether or not a window took its lines.
    UIChatHisBox* box = m_historyBoxes[static_cast<size_t>(m_currentTab)];
    // The lines must be copied before RemoveChild takes the old box away.
    if (window != nullptr && window->m_historyBox != nullptr) window->m_historyBox->CopyLinesFrom(*box);
    m_historyBoxes.erase(m_historyBoxes.begin() + m_currentTab);
    RemoveChild(box, 1);
    ClearTabStrip(m_width);
    MarkTabCurrent(m_currentTab >= 1 ? m_currentTab - 1 : 0);
    ShowTab(true);
    if (pulledOut && window != nullptr) {
        // The mouse button is still down: the new window takes over the drag
        // where the tab was grabbed.
        g_windowMgr.ReleaseCapture();
        // The new window moves to this window's corner and gets a button press in its own
        // coordinates. With gx 100, tab width 60, position 2 and the mouse at 250, x is 250 - 120
        // - 100 = 30, the spot inside the tab where it was grabbed.
        int32_t gx = 0;
        int32_t gy = 0;
        GetGlobalCoor(gx, gy);
        window->Move(gx, gy);
        window->OnLBtnDown(g_mouse.GetXPos() - m_tabWidth * position - gx, g_mouse.GetYPos() - gy);
    }
    PlaceTabButtons();
}

void UINewChatWnd::ReattachDetached(UISubChatHisWnd& window) {
    CClientState& state = GetClientState();
    // Without room for one more tab at the current tab width nothing happens, and no message
    // appears.
    if (state.m_bCanDragWnd == 0 || m_width - 90 < m_tabWidth + m_tabControl->m_width) return;
    const auto detached = state.m_detachedChatList.find(window.GetIndex());
    if (detached == state.m_detachedChatList.end()) return;
    const CHAT_TAB_INFO entry = detached->second;
    const int32_t tabs = GetTabCount();
    // The second test measures the name itself, as if every tab were that wide: a name of 50
    // pixels beside four tabs needs 250. This refusal is reported, and the detached window stays
    // open on top.
    if (GetTextWidth(entry.TabName.c_str(), 0, 0, 12, 0, 0) * (tabs + 1) > m_width - 90) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kChatMsgNoRoomForTab), kChatRefusalColour);
        g_windowMgr.BringToTop(&window);
        return;
    }
    state.m_chatTabList[tabs] = entry;
    m_tabControl->AddTab(entry.TabName.c_str());
    RecomputeTabWidth();
    state.m_detachedChatList.erase(detached);
    // The map keys close up now, while the open windows keep their old indices until
    // RenumberSubChatWnds below.
    RenumberChatTabEntries(state.m_detachedChatList);

    const int32_t boxHeight = m_height - 44;
    // A window less than 44 pixels high would give a negative height, so 24 is used.
    UIChatHisBox* box = MakeHistoryBox(boxHeight < 0 ? 24 : boxHeight);
    if (window.m_historyBox != nullptr) box->CopyLinesFrom(*window.m_historyBox);
    m_historyBoxes.push_back(box);

    // Closing must follow the copying of the lines, which reads the window's box, and must precede
    // the renumbering, because the index still has to be the old one.
    g_windowMgr.CloseSubChatWnd(window.GetIndex());
    g_windowMgr.RenumberSubChatWnds();
    ClearTabStrip(m_width);
    MarkTabCurrent(tabs);
    ShowTab(true);
    PlaceTabButtons();
}

// ---- Drop-down choices and whisper names ----

// Makes the shared drop-down list anew with `entries`, `selected` chosen;
// its choice comes back to this window as message 39.
UIWindow* UINewChatWnd::MakeDropDownList(const std::vector<std::string>& entries, int32_t selected) {
    // The list is shared, so one still open for another purpose is removed first.
    g_windowMgr.DeleteWindow(UIWindowMgr::kComboBoxWnd);
    UIWindow* list = g_windowMgr.MakeWindow(UIWindowMgr::kComboBoxWnd);
    if (list == nullptr) return nullptr;
    for (const std::string& entry : entries) {
        list->SendMsg(this, kChatListAddEntry, reinterpret_cast<intptr_t>(entry.c_str()));
    }
    // The selection follows the entries, so that the index refers to a filled list.
    list->SendMsg(this, kChatListSelect, selected);
    return list;
}

void UINewChatWnd::OpenWhisperNameList() {
    // Both lists answer with the same message; ChooseListEntry uses this value to tell whisper
    // names (0) from chat modes (1).
    m_openList = 0;
    // This precedes the empty check, so an open list closes even when there are no names to offer.
    g_windowMgr.DeleteWindow(UIWindowMgr::kComboBoxWnd);
    const auto count = static_cast<int32_t>(m_whisperNames.size());
    if (count == 0) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kChatMsgNoWhisperNames), kChatRefusalColour);
        return;
    }
    std::vector<std::string> entries = m_whisperNames;
    entries.emplace_back();  // the empty entry clears the whisper name
    // An index equal to the number of names selects the empty entry.
    UIWindow* list = MakeDropDownList(entries, m_whisperNameIndex);
    if (list == nullptr) return;
    // One row for each name and one for the empty entry: two names give 48 pixels, while five
    // would give 96 and are held at 80.
    const int32_t height = std::min((count + 1) * kChatListRowHeight, kChatWhisperListMaxHeight);
    list->Resize(kChatListWidth, height);
    list->SendMsg(this, kChatListSetOwner, m_id);
    int32_t gx = 0;
    int32_t gy = 0;
    GetGlobalCoor(gx, gy);
    const int32_t barY = gy + m_height - kInputBarHeight;
    // The list opens upwards, with its lower edge overlapping the input bar by one pixel.
    list->Move(gx + 1, barY - height + 1);
}

void UINewChatWnd::OpenChatModeList() {
    m_openList = 1;
    // The position in this list is the chat mode itself, so the order must match kChatModeColours
    // and the channel numbers.
    const std::vector<std::string> entries = {MsgStr(85), MsgStr(86), MsgStr(437), MsgStr(2361)};
    UIWindow* list = MakeDropDownList(entries, m_chatMode);
    if (list == nullptr) return;
    list->Resize(kChatListWidth, kChatModeListHeight);
    list->SendMsg(this, kChatListSetOwner, m_id);
    int32_t gx = 0;
    int32_t gy = 0;
    GetGlobalCoor(gx, gy);
    const int32_t barY = gy + m_height - kInputBarHeight;
    list->Move(gx + m_width - 115 + 1, barY - 47);
}

void UINewChatWnd::ChooseListEntry(int32_t index) {
    if (m_openList == 1) {
        m_chatMode = index;
        // The chosen mode is the channel typed lines go to (1 party, 2 guild,
        // 3 clan), which the chat macros read too.
        GetClientState().m_chatChannel = index;
        // The colour table has three rows, and this range check keeps mode 3 from reading past
        // them.
        if (index >= 0 && index < 3) {
            const ChatModeColour& c = kChatModeColours[index];
            m_chatInput->SetTextColor(c.r, c.g, c.b, -1);
        }
        Invalidate();
        return;
    }
    const auto count = static_cast<int32_t>(m_whisperNames.size());
    // An index equal to the count is valid: it is the empty entry, which clears the whisper input.
    if (index < 0 || index > count) return;
    m_whisperInput->SetText(index < count ? m_whisperNames[static_cast<size_t>(index)].c_str() : "");
    m_whisperNameIndex = index;
    g_windowMgr.SetFocusEdit(m_chatInput);
}

void UINewChatWnd::RemoveWhisperName(const char* name) {
    if (name == nullptr) return;
    const auto found = std::find(m_whisperNames.begin(), m_whisperNames.end(), std::string(name));
    if (found == m_whisperNames.end()) return;
    const auto removed = static_cast<int32_t>(found - m_whisperNames.begin());
    m_whisperNames.erase(found);
    // The selection keeps pointing at the same name. With A, B, C and C selected (2), removing A
    // gives 1; removing C itself gives 2, now the empty entry. A selected empty entry moves from 3
    // to 2 and stays the empty one.
    if (m_whisperNameIndex == removed) {
        m_whisperNameIndex = static_cast<int32_t>(m_whisperNames.size());
    } else if (m_whisperNameIndex > removed) {
        --m_whisperNameIndex;
    }
}
