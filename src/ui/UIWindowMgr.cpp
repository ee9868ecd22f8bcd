/*
 * Keeps the top-level windows in two places: m_windowList holds them from back to front, and
 * m_windowMap finds one by id. Closing takes two steps. DeleteWindow runs the side effects of the
 * id in CloseSpecial, or goes to CloseById, and the window is queued in m_removeList while its
 * slot is cleared. RunRemovalPass later saves the queued windows, drops the references to them and
 * frees them, or parks them in m_deferredDestroyList while m_passDepth is above 0. The rest of the
 * code handles showing, modal runs, remembered rectangles, per-id flags and the activation order,
 * which share these lists.
 */
#include "ui/UIWindowMgr.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "ui/CSnapMgr.h"
#include "ui/CWebBrowser.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/UIWindow.h"
#include "ui/WindowIds.h"
#include "ui/windows/chat/UISubChatHisWnd.h"
#include "ui/windows/feature1/CRoulletteMgr.h"
#include "ui/windows/item/UIItemStoreCommon.h"
#include "ui/windows/item/UIItemStoreWnd.h"
#include "ui/windows/item/UIItemWnd.h"
#include "ui/windows/item/UIPetEggListWnd.h"

UIWindowMgr g_windowMgr;

namespace {

// These constants are column numbers within a window's row in m_windowFlags, not bit masks.
constexpr int32_t kFlagReplayUsable = 3;
constexpr int32_t kFlagItemEvents = 5;
constexpr int32_t kFlagEditTexts = 6;
constexpr int32_t kFlagSnapshot = 7;

constexpr int32_t kWindowMsgCommand = 6;

bool IsOneOf(int32_t id, std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsReplayPlaying() { return CReplayMgr::GetInstance().IsPlaying(); }

// A sub chat history: opened by the chat window (it carries no window id),
// or made by id as window 130 or 131.
bool IsSubChatWindow(const UIWindow* window) {
    // The cast catches a history window that has no id, the id test one that was made by id.
    // `window` must not be null, because the second test reads m_id.
    return dynamic_cast<const UISubChatHisWnd*>(window) != nullptr || IsOneOf(window->m_id, {130, 131});
}

// The ids that never enter the activation-order list (id 145 is decided by
// its window's state).
bool IsInUntrackedSet(int32_t id) {
    // Both ends of a range belong to it, so a single id is written twice, as in {9, 9}. Id 5 lies
    // between {0, 4} and {6, 7} and is therefore tracked.
    static constexpr std::pair<int32_t, int32_t> kRanges[] = {
        {0, 4},     {6, 7},     {9, 9},     {14, 18},   {20, 24},   {26, 26},   {28, 29},   {31, 36},
        {39, 39},   {42, 42},   {45, 45},   {49, 50},   {56, 56},   {60, 67},   {70, 70},   {73, 74},
        {78, 81},   {90, 91},   {94, 95},   {99, 101},  {104, 105}, {107, 107}, {109, 109}, {111, 111},
        {115, 116}, {123, 124}, {127, 128}, {130, 131}, {133, 133}, {136, 138}, {144, 144}, {154, 154},
        {156, 156}, {158, 161}, {164, 164}, {174, 180}, {182, 183}, {186, 187}, {189, 190}, {196, 196},
        {198, 200}, {202, 204}, {227, 227}, {253, 253}, {257, 258}, {262, 262}, {267, 269}, {271, 271},
        {277, 278}, {284, 286}, {289, 289}, {295, 295}, {307, 307}, {325, 325}, {332, 332}, {551, 551},
    };
    for (const auto& [first, last] : kRanges) {
        if (id >= first && id <= last) return true;
    }
    return false;
}

}  // namespace

UIWindowMgr::UIWindowMgr() {
    ResetWindowSlots();
    InitWindowFlags();
    // Only the global manager becomes the report sink; another instance leaves the current sink in
    // place.
    if (this == &g_windowMgr) SetReportSink(this);
}

// At process exit the other singletons may be gone already: the windows
// left are only saved and freed.
UIWindowMgr::~UIWindowMgr() {
    // The sink is withdrawn before anything is torn down, and only if it is still this object, so
    // a sink set by someone else stays.
    if (GetReportSink() == this) SetReportSink(nullptr);
    // The lists are moved into locals first, so a window that calls back into the manager while it
    // is saved or freed finds empty lists and cannot disturb the loops below. m_removeList needs
    // no loop of its own: PostRemoveWindow queues only windows that are also in m_windowList.
    std::vector<UIWindow*> windows = std::move(m_windowList);
    std::vector<UIWindow*> saved = std::move(m_deferredDestroyList);
    m_windowList.clear();
    m_deferredDestroyList.clear();
    m_removeList.clear();
    ResetWindowSlots();
    for (UIWindow* window : windows) {
        window->SaveInfo();
        window->DeleteThis(1);
    }
    // These windows were already saved before they were deferred, so they are only freed here.
    for (UIWindow* window : saved) window->DeleteThis(1);
    ReleaseWallpaper();
}

// Each row starts at 0 except for the replay column, which starts at 1. The first list below
// therefore names exceptions that are switched off, while the other lists switch columns on. Id
// 22, for example, ends with 0 in column 3 and 1 in column 5.
void UIWindowMgr::InitWindowFlags() {
    for (auto& flags : m_windowFlags) {
        flags.fill(0);
        flags[kFlagReplayUsable] = 1;
    }
    for (int32_t id : {15,  16,  17,  22,  23,  24,  25,  27,  28,  31,  32,  35,  39,  41,  44,  45,
                       56,  70,  73,  74,  79,  80,  88,  90,  94,  99,  100, 105, 107, 109, 110, 111,
                       113, 119, 125, 157, 174, 176, 177, 178, 179, 203, 209, 210, 275, 315}) {
        m_windowFlags[id][kFlagReplayUsable] = 0;
    }
    for (int32_t id : {8, 22, 23, 24, 31, 33, 36, 40, 41, 42, 43, 44, 80, 159, 160, 161, 174, 175, 178})
        m_windowFlags[id][kFlagItemEvents] = 1;
    for (int32_t id : {1,   4,   15,  27,  28,  31,  41,  55,  56,  84,  88,  100, 101, 113,
                       116, 120, 121, 125, 128, 130, 145, 168, 169, 174, 181, 191, 203})
        m_windowFlags[id][kFlagEditTexts] = 1;
    for (int32_t id : {16,  17,  23,  24,  25,  28,  31,  32,  33,  35,  39,  41,  43,  44,
                       45,  70,  73,  74,  79,  80,  94,  105, 107, 109, 110, 111, 119, 157,
                       161, 174, 176, 177, 178, 179, 203, 209, 210, 247, 307, 316, 321, 322})
        m_windowFlags[id][kFlagSnapshot] = 1;
}

// ---- List and ids ----

int32_t UIWindowMgr::AddWindow(UIWindow* window) {
    // The end of the list is the top of the window stack. The result is the new number of windows,
    // not an index.
    m_windowList.push_back(window);
    return static_cast<int32_t>(m_windowList.size());
}

// Inserting at the front puts the window beneath the others. The result is again the new count,
// although the window sits at index 0.
int32_t UIWindowMgr::AddWindowAtBack(UIWindow* window) {
    m_windowList.insert(m_windowList.begin(), window);
    return static_cast<int32_t>(m_windowList.size());
}

// Fills the id map only; entering the window in m_windowList is a separate step. A second window
// under the same id takes over the slot, and the earlier one stays in the list.
void UIWindowMgr::RegisterWindow(int32_t id, UIWindow* window) {
    if (window == nullptr) return;
    window->m_id = id;
    m_windowMap[id] = window;
}

bool UIWindowMgr::IsInWindowList(const UIWindow* window) const {
    return std::find(m_windowList.begin(), m_windowList.end(), window) != m_windowList.end();
}

// Pairs 82 with 250 and 12 with 234. BringToTop calls this before it moves the window itself, so
// the companion ends directly beneath it: raising 82 in the order 82, 5, 250 gives 5, 250, 82.
void UIWindowMgr::RaiseCompanion(UIWindow* window) {
    if (window == nullptr) return;
    int32_t companionId = -1;
    if (window->m_id == 82) companionId = 250;
    if (window->m_id == 12) companionId = 234;
    UIWindow* companion = GetWindow(companionId);
    const auto found = std::find(m_windowList.begin(), m_windowList.end(), companion);
    if (companion == nullptr || found == m_windowList.end()) return;
    m_windowList.erase(found);
    m_windowList.push_back(companion);
}

void UIWindowMgr::BringToTop(UIWindow* window) {
    if (window == nullptr) return;
    // While the world map is open, only the navigation window may be raised. That window must
    // still pass the blocking ids checked next.
    if (GetWindow(kWorldMapWnd) != nullptr && window->m_id != kNavigationWnd) return;
    for (int32_t blocking : {278, 4, kSecondPasswordInputWnd, 200}) {
        if (GetWindow(blocking) != nullptr) return;
    }
    RaiseCompanion(window);
    const auto found = std::find(m_windowList.begin(), m_windowList.end(), window);
    // A child window is not in the top-level list, so its place does not change.
    if (found == m_windowList.end()) return;
    m_windowList.erase(found);
    m_windowList.push_back(window);
}

UIWindow* UIWindowMgr::FindInMap(int32_t id) const {
    const auto found = m_windowMap.find(id);
    return found == m_windowMap.end() ? nullptr : found->second;
}

// Ids 53 and 207 share one slot.
UIWindow* UIWindowMgr::GetWindow(int32_t id) const {
    // During a replay the "no window" id answers with the modal message box instead of a map
    // entry.
    if (id == kNoWindowId && IsReplayPlaying()) return m_modalMsgBox;
    // Mini party windows are kept in a list of their own, and the first one stands for their
    // shared id.
    if (id == UIMiniPartyWnd::kWindowId) return m_miniPartyWnds.empty() ? nullptr : m_miniPartyWnds.front();
    // Whichever of the two ids is asked for, 53 is looked up first and 207 is the fallback.
    // ClearSlot erases both entries to match.
    if (id == 53 || id == 207) {
        UIWindow* window = FindInMap(53);
        return window != nullptr ? window : FindInMap(207);
    }
    return FindInMap(id);
}

// Searches from the back of the stack to the front and looks through a window's children before
// moving on to the next top-level window. Null means that no window carries the serial.
UIWindow* UIWindowMgr::FindWindowBySerial(int32_t serial) const {
    for (UIWindow* window : m_windowList) {
        if (window->m_serial == serial) return window;
        if (UIWindow* child = window->FindChildBySerial(serial)) return child;
    }
    return nullptr;
}

// The caller must provide room for as many entries as m_windowList holds, since no size is passed
// in. The ids come out from back to front, and a null buffer gives 0 rather than the needed count.
int32_t UIWindowMgr::GetWindowIds(int32_t* out) const {
    if (out == nullptr) return 0;
    for (size_t index = 0; index < m_windowList.size(); ++index) out[index] = m_windowList[index]->m_id;
    return static_cast<int32_t>(m_windowList.size());
}

// If several of the ids 60 to 66 are open, the lowest one wins. Open here means having a slot,
// whether or not the window is shown.
UIWindow* UIWindowMgr::FirstOpenGuildWindow() const {
    for (int32_t id = 60; id <= 66; ++id) {
        if (UIWindow* window = GetWindow(id)) return window;
    }
    return nullptr;
}

bool UIWindowMgr::IsBarterOpen() const {
    for (int32_t id : {334, 335, 341, 342}) {
        if (GetWindow(id) != nullptr) return true;
    }
    return false;
}

// Places the chat window in the bottom left corner. With a height of 768 and a chat height of 120,
// for example, chatWndY becomes 648.
void UIWindowMgr::SetScreenSize(int32_t width, int32_t height) {
    m_screenWidth = width;
    m_screenHeight = height;
    m_windowLayout.chatWndX = 0;
    m_windowLayout.chatWndY = height - m_windowLayout.chatWndHeight;
}

void UIWindowMgr::ResetWindowStates() {
    for (UIWindow* window : m_windowList) window->ResetStateAll();
}

// A result of 0 can mean that the window is not open or that it answered 0 itself; a caller who
// needs to know must ask GetWindow.
intptr_t UIWindowMgr::SendMsgIfOpen(int32_t id, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    UIWindow* window = GetWindow(id);
    if (window == nullptr) return 0;
    return window->SendMsg(nullptr, message, a1, a2, a3, a4);
}

void UIWindowMgr::InvalidateWindow(int32_t id) {
    if (UIWindow* window = GetWindow(id)) window->Invalidate();
}

// ---- Modal windows ----

int32_t UIWindowMgr::DoModal(UIWindow* window) {
    if (window == nullptr) return kAnswerCancel;
    ReleaseCapture();
    // The edit is told that it loses the focus while m_focusEdit still points to it; the pointer
    // is dropped afterwards.
    if (m_focusEdit != nullptr) m_focusEdit->OnKillFocus();
    m_focusEdit = nullptr;
    m_modalWnd = window;
    // Wipes the answer of an earlier modal run. RemoveAllWindows and RemoveGameWindows write
    // kAnswerNo into this field when they are called during a run.
    m_modalAnswer = 0;
    const int32_t answer = RunModal(window);
    m_modalWnd = nullptr;
    FocusFirstEdit();
    return answer;
}

// ---- Docking rectangles ----

void UIWindowMgr::RecordWindowRect(UIWindow* window) {
    // Keyed by the window pointer, so the entry must go when the window does; ForgetReferencesTo
    // sees to that. Mini party windows are not recorded.
    if (window == nullptr || dynamic_cast<UIMiniPartyWnd*>(window) != nullptr) return;
    m_dockingRects[window] = {window->m_x, window->m_y, window->m_width, window->m_height};
}

void UIWindowMgr::RemoveWindowRect(UIWindow* window) { m_dockingRects.erase(window); }

std::optional<UIWindowMgr::SavedWindowRect> UIWindowMgr::GetWindowRect(UIWindow* window) const {
    const auto found = m_dockingRects.find(window);
    if (found == m_dockingRects.end()) return std::nullopt;
    return found->second;
}

// ---- Show and close ----

bool UIWindowMgr::SetShowWindow(int32_t id, bool show) {
    // The result tells whether the id was dealt with here, not whether the window is now visible.
    // Id 15 answers false even after it was shown or hidden.
    const int32_t shown = show ? 1 : 0;
    const CReplayMgr& replay = CReplayMgr::GetInstance();
    switch (id) {
        case kChatWnd: {
            // A replay that leaves the chat out is refused before the layout flag is written, so
            // the stored setting survives the replay.
            if (replay.IsPlaying() && replay.m_options[CReplayMgr::kOptionChat] == 0) return false;
            m_windowLayout.chatWndShow = shown;
            UIWindow* window = MakeWindow(id);
            if (window == nullptr) return true;
            window->SetShow(shown);
            if (show) {
                BringToTop(window);
            } else {
                window->SaveInfo();
            }
            return true;
        }
        case 15: {
            UIWindow* window = MakeWindow(id);
            if (window == nullptr) return false;
            // SetShow is skipped if the state already matches, but a window that is already shown
            // is still raised.
            if ((window->m_isShown != 0) != show) window->SetShow(shown);
            if (show) BringToTop(window);
            return false;
        }
        case 36: {
            if (replay.IsPlaying() && replay.m_options[CReplayMgr::kOptionShortcutBar] == 0) return false;
            m_windowLayout.shortcutWnd.show = shown;
            // Windows 36 and 159 follow the same show flag. If one of them cannot be made, the
            // other is still handled.
            for (int32_t barId : {36, 159}) {
                UIWindow* window = MakeWindow(barId);
                if (window == nullptr) continue;
                window->SetShow(shown);
                if (show) BringToTop(window);
            }
            return true;
        }
        case 46:
        case 276: {
            (id == 46 ? m_skillDescribeShown : m_roundBoxTooltipShown) = shown;
            // Hiding a window that is not open must not create it just to hide it. The flag above
            // has been stored by then.
            if (GetWindow(id) == nullptr && !show) return true;
            UIWindow* window = MakeWindow(id);
            if (window == nullptr) return true;
            window->SetShow(shown);
            if (id == 46) {
                if (show) {
                    BringToTop(window);
                } else {
                    window->SaveInfo();
                }
            }
            return true;
        }
        case 273:
            // This id is never created here: without an open window the call has no effect.
            if (UIWindow* window = GetWindow(id)) window->SetShow(shown);
            return true;
        default:
            return false;
    }
}

// Walks the list instead of the map, because several windows can carry the same id and the map
// knows only one of them. SetShow must not add or remove top-level windows during this loop.
void UIWindowMgr::SetShowWindowsOfId(int32_t id, int32_t show) {
    for (UIWindow* window : m_windowList) {
        if (window->m_id == id) window->SetShow(show);
    }
}

void UIWindowMgr::SendModeMsg(int32_t message, intptr_t a1) const {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, 0, 0);
}

// A packet of only its 16-bit id.
void UIWindowMgr::SendIdOnlyPacket(uint16_t packetId) const {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(packetId);
    const std::vector<uint8_t>& bytes = writer.Bytes();
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

// Erasing only one of 53 and 207 would let GetWindow fall back to the other entry and still report
// the window as open.
void UIWindowMgr::ClearSlot(int32_t id) {
    if (id == 53 || id == 207) {
        m_windowMap.erase(53);
        m_windowMap.erase(207);
        return;
    }
    m_windowMap.erase(id);
}

// The flag is set to 0 even if no window was open, so a stale flag cannot outlive the call.
bool UIWindowMgr::CloseAndClear(int32_t id, int32_t& shownFlag) {
    const bool closed = CloseById(id);
    shownFlag = 0;
    return closed;
}

// The window object stays alive and in m_windowList until the next removal pass; only its slot is
// gone. GetWindow therefore stops finding it at once, which the paired closings in CloseSpecial
// depend on.
bool UIWindowMgr::CloseById(int32_t id) {
    UIWindow* window = GetWindow(id);
    if (window == nullptr) return false;
    PostRemoveWindow(window);
    ClearSlot(id);
    return true;
}

bool UIWindowMgr::DeleteWindow(int32_t id) {
    // The rectangle is saved before the modal check, so the position is remembered even if the
    // close is refused.
    if (GetWindow(id) != nullptr) SaveWindowRect(id);
    if (IsModalRunning()) return false;
    // This comparison needs the slot, so it has to come before the closing below clears it.
    if (m_activeRoot != nullptr && m_activeRoot == GetWindow(id)) m_activeRoot = nullptr;
    RecordWindowClose(id);

    bool handled = false;
    bool closed = CloseSpecial(id, handled);
    if (!handled) closed = CloseById(id);
    ClearSlot(id);
    // Only a true result takes the id out of the activation order, which is why some cases in
    // CloseSpecial choose their answer deliberately.
    if (closed) RemoveActiveWindowId(id);
    return closed;
}

// Closes without the side effects of CloseSpecial: no packets, no mode messages and no companions
// closed along with it. Unlike DeleteWindow, it leaves at once if the window is not open.
bool UIWindowMgr::DeleteFollowerWindow(int32_t id) {
    if (GetWindow(id) == nullptr) return false;
    SaveWindowRect(id);
    if (IsModalRunning()) return false;
    RecordWindowClose(id);
    const bool closed = CloseById(id);
    if (closed) RemoveActiveWindowId(id);
    return closed;
}

// The ids whose closing has side effects or a result of its own; `handled`
// tells the caller whether `id` was one of them.
bool UIWindowMgr::CloseSpecial(int32_t id, bool& handled) {
    // DeleteWindow comes here even if no window has this id, so messages, packets and flag resets
    // in the cases below run in that situation too. Cases that close a partner therefore test
    // GetWindow first where this matters.
    handled = true;
    CClientState& state = GetClientState();
    if (IsOneOf(id, {60, 61, 62, 63, 64, 65, 66, 130, 131, 212, 237, 323, 324, 345})) {
        // Saves at once instead of waiting for the removal pass, which saves the window again
        // before it is freed.
        if (UIWindow* window = GetWindow(id)) window->SaveInfo();
        return CloseById(id);
    }
    // ---- the storage category windows: the storage window's box follows ----
    if ((id >= 146 && id <= 152) || id == 309) {
        const bool closed = CloseById(id);
        if (closed) {
            // The box is cleared only if the category window was really open and the storage
            // window still exists.
            if (auto* store = dynamic_cast<UIItemStoreWnd*>(GetWindow(kItemStoreWnd)))
                store->SetCategoryCheck(storewnd::CategoryOfWindowId(id), 0);
        }
        return closed;
    }
    // These close their window and still answer false, so that the key
    // stroke window (85) stays in the activation order.
    if (IsOneOf(id, {79, 80, 81, kKeyStrokeWnd, 107, 111})) {
        CloseById(id);
        return false;
    }
    if (IsOneOf(id, {156, 157, 158, 159, 165, 166, 167, 171, 181, 182, 183, 191})) {
        // The answer is true even if the window was not open, so the id also leaves the activation
        // order.
        CloseListedWindow(id);
        return true;
    }
    switch (id) {
        case kChatWnd: {
            DeleteWindow(kComboBoxWnd);
            const bool closed = CloseById(id);
            m_windowLayout.chatWndShow = 0;
            return closed;
        }
        case 8:
            // The inventory is told about the closing while its slot can still be looked up.
            if (auto* inventory = dynamic_cast<UIItemWnd*>(GetWindow(id))) inventory->OnWindowClosed(0);
            return CloseAndClear(id, m_windowLayout.itemWnd.show);
        case kEquipWnd:
            return CloseAndClear(id, m_windowLayout.equipWnd.show);
        case 11:
            return CloseAndClear(id, m_windowLayout.statusWnd.show);
        case 12:
        case 234: {
            // The slot must be cleared before the companion is closed. Closing 12 deletes 234,
            // whose own case then finds no window 12 and stops; in the other order the two would
            // call each other endlessly.
            const bool closed = CloseById(id);
            const int32_t companion = id == 12 ? 234 : 12;
            if (GetWindow(companion) != nullptr) DeleteWindow(companion);
            return closed;
        }
        case 23:
        case 24:
        case 25:
            SendModeMsg(kModeMsgShopClosed);
            return CloseById(id);
        case kMessengerGroupWnd: {
            const bool closed = CloseById(id);
            m_windowLayout.messengerGroupWnd.show = 0;
            DeleteWindow(53);
            DeleteWindow(68);
            EndMiniPartyDrag();
            return closed;
        }
        case 37: {
            DeleteWindow(46);
            const bool closed = CloseById(id);
            m_windowLayout.skillListWnd.show = 0;
            return closed;
        }
        case kMerchantItemWnd:
            return CloseAndClear(id, m_windowLayout.merchantItemWnd.show);
        case kMerchantShopMakeWnd:
            DeleteWindow(kMerchantMirrorItemWnd);
            return CloseById(id);
        case 46:
            return CloseAndClear(id, m_skillDescribeShown);
        case 59: {
            bool anyClosed = false;
            // DeleteWindow stands to the left of the || so that it runs for each id. With the
            // operands swapped, the first success would keep the remaining guild windows open.
            for (int32_t guildId = 60; guildId <= 66; ++guildId)
                anyClosed = DeleteWindow(guildId) || anyClosed;
            if (GetWindow(kComboBoxWnd) != nullptr) DeleteWindow(kComboBoxWnd);
            return anyClosed;
        }
        case 69: {
            // Id 69 has no closing of its own: it saves and closes the messenger group window,
            // whose case also takes 53 and 68 along.
            if (UIWindow* messenger = GetWindow(kMessengerGroupWnd)) messenger->SaveInfo();
            const bool closed = DeleteWindow(kMessengerGroupWnd);
            EndMiniPartyDrag();
            return closed;
        }
        case 90: {
            // Closing the egg list puts the incubator away (-1), unless the
            // list asked to hatch an egg: the server's answer to that closes
            // the list, and a second request must not follow the hatch.
            const auto* eggList = dynamic_cast<const UIPetEggListWnd*>(GetWindow(id));
            const bool hatchAsked = eggList != nullptr && eggList->HasAskedToHatch();
            const bool closed = CloseById(id);
            if (!hatchAsked) SendModeMsg(kModeMsgPetEggListClosed, -1);
            return closed;
        }
        case 114:
        case 126:
            // Id 114 uses instance 0 and id 126 uses instance 1.
            return CloseAndClear(id, m_windowLayout.skillListInstances[id == 114 ? 0 : 1].show);
        case kMemorialDunWnd:
            // Closing the window ends what the client knows of the dungeon.
            state.m_memorialDungeonName.clear();
            state.m_memorialDungeon.m_number = 0;
            state.m_memorialDungeon.m_values[0] = 0;
            state.m_memorialDungeon.m_values[1] = 0;
            state.m_memorialDungeon.m_state = 0;
            return CloseAndClear(id, state.m_gameWindowFlags.memorialOpen);
        case kPartyBookingWnd:
            return CloseAndClear(id, state.m_gameWindowFlags.partyBookingOpen);
        case kMacroDetectorWnd:
            return CloseAndClear(id, m_macroDetectorState);
        case kMacroReporterWnd:
            return CloseAndClear(id, m_macroReportFlag);
        case kBuyingStoreMakeWnd:
            DeleteWindow(kBuyingStoreMirrorWnd);
            return CloseById(id);
        case 187: {
            UIWindow* window = GetWindow(id);
            if (window != nullptr) PostRemoveWindow(window);
            ClearSlot(id);
            return true;
        }
        case 207:
            // Deleting 53 also reaches a window stored under 207, because the two ids share a
            // slot. The true result then takes 207 out of the activation order.
            DeleteWindow(53);
            return true;
        case 255:
            SendModeMsg(kModeMsgParaShopClosed);
            return CloseById(id);
        case 256:
            // Id 255 sends this message to whichever mode is current, while id 256 sends it to the
            // game mode only.
            if (CMode* game = g_modeHost.GetGameMode()) game->SendMsg(kModeMsgParaShopClosed, 0, 0, 0);
            return CloseById(id);
        case 263: {
            const bool closed = CloseById(id);
            // The second window and the message to 307 follow only if 262 is still open.
            if (GetWindow(262) != nullptr) {
                DeleteWindow(262);
                SendMsgIfOpen(307, kWindowMsgCommand, 271, 461);
            }
            return closed;
        }
        case kQuoroComposeWnd:
            SendIdOnlyPacket(kPacketQuoroComposeClose);
            // Unlike id 265 below, this closing returns the held items, and it must do so before
            // the held state is cleared.
            state.ReturnHeldItems();
            state.ClearHeldItems();
            return CloseById(id);
        case 265:
            state.ClearHeldItems();
            return CloseById(id);
        case 269:
            SendIdOnlyPacket(kPacketRouletteClose);
            if (CRoulletteMgr* roulette = CRoulletteMgr::GetInstance()) roulette->Reset();
            return CloseById(id);
        case 276:
            return CloseAndClear(id, m_roundBoxTooltipShown);
        case 305:
            if (GetWindow(kComboBoxWnd) != nullptr) DeleteWindow(kComboBoxWnd);
            return CloseById(id);
        case 318: {
            const bool closed = CloseById(id);
            SendIdOnlyPacket(kPacketCashShopClose);
            return closed;
        }
        case 321:
            return CloseAndClear(id, m_windowLayout.questWnd.show);
        case 335:
            SendModeMsg(kModeMsgBarterClosed);
            return CloseById(id);
        case 341: {
            // Closing 341 sends no message itself but leaves that to the case of 342. Whichever of
            // the two is closed first, the barter message goes out once and the cleared slot ends
            // the recursion.
            const bool closed = CloseById(id);
            if (GetWindow(342) != nullptr) DeleteWindow(342);
            return closed;
        }
        case 342: {
            SendModeMsg(kModeMsgExpandedBarterClosed);
            const bool closed = CloseById(id);
            if (GetWindow(341) != nullptr) DeleteWindow(341);
            return closed;
        }
        default:
            // Hands the id back to DeleteWindow, which then closes it through CloseById.
            handled = false;
            return false;
    }
}

bool UIWindowMgr::DeleteWindowKeep251(int32_t id) {
    // Claims success for 251 without touching the window; other ids take the normal way.
    if (id == 251) return true;
    return DeleteWindow(id);
}

void UIWindowMgr::CloseListedWindow(int32_t id) {
    if (!IsOneOf(id, {156, 157, 158, 159, 165, 166, 167, 171, 181, 182, 183, 191})) return;
    CloseById(id);
    if (id == 181) GetClientState().ResetSelectionState();
}

// Only top-level windows wait in the removal list. A child is deleted by its
// parent right after this call, so only the references to it are dropped
// here, while it still exists.
void UIWindowMgr::PostRemoveWindow(UIWindow* window) {
    if (window == nullptr) return;
    // A window held in one of these three slots loses it here by pointer, so callers that know
    // only the window and not its id leave no entry behind.
    for (int32_t slotId : {277, 127, 128}) {
        if (FindInMap(slotId) == window) m_windowMap.erase(slotId);
    }
    // The hover reference goes at once, even for a queued window that lives on until the removal
    // pass.
    if (m_hoverWnd == window) m_hoverWnd = nullptr;
    if (IsInWindowList(window)) {
        m_removeList.push_back(window);
    } else {
        ForgetReferencesTo(window);
    }
}

void UIWindowMgr::ForgetReferencesTo(const UIWindow* window) {
    // A reference may point at something inside the window, such as the focused edit of a dialog,
    // so descendants count as gone too. The test walks the parents of the referenced window, so
    // this must run before anything is freed.
    const auto isGone = [window](const UIWindow* reference) {
        return reference != nullptr && (reference == window || reference->IsDescendantOf(window));
    };
    if (m_modalMsgBox == window) m_modalMsgBox = nullptr;
    if (isGone(m_captureWnd)) m_captureWnd = nullptr;
    if (isGone(m_focusEdit)) m_focusEdit = nullptr;
    if (isGone(m_modalWnd)) m_modalWnd = nullptr;
    if (isGone(m_hoverWnd)) m_hoverWnd = nullptr;
    if (isGone(m_activeRoot)) m_activeRoot = nullptr;
    if (m_keptCaptureRoot == window) m_keptCaptureRoot = nullptr;
    ForgetMiniPartyWnd(window);
    ForgetInvalidate(const_cast<UIWindow*>(window));
    RemoveWindowRect(const_cast<UIWindow*>(window));
    ForgetChatWindow(window);
    ForgetHiddenWindow(window);
}

void UIWindowMgr::RunRemovalPass() {
    // A window queued twice is removed once: the second entry is no longer
    // in the list and RemoveWindowNow ignores it.
    std::vector<UIWindow*> queued = std::move(m_removeList);
    m_removeList.clear();
    for (UIWindow* window : queued) {
        // Only the pointer is compared here, so an entry whose window has already been freed is
        // skipped without being read.
        if (!IsInWindowList(window)) continue;
        ForgetReferencesTo(window);
        RemoveWindowNow(window);
    }
    DestroyDeferredWindows();
}

// Takes the window off the list before saving it, so that calls made while it saves no longer see
// it as a top-level window. A null or unlisted window is ignored.
void UIWindowMgr::RemoveWindowNow(UIWindow* window) {
    const auto found = std::find(m_windowList.begin(), m_windowList.end(), window);
    if (window == nullptr || found == m_windowList.end()) return;
    m_windowList.erase(found);
    RemoveWindowRect(window);
    window->SaveInfo();
    SaveWindowInfo();
    UnregisterAndDestroy(window);
}

// `window` has left the top-level list and has been saved.
void UIWindowMgr::UnregisterAndDestroy(UIWindow* window) {
    ForgetReferencesTo(window);
    CSnapMgr::GetInstance().Unregister(window);
    // A window may be registered under more than one id, so the whole map is searched by pointer.
    for (auto entry = m_windowMap.begin(); entry != m_windowMap.end();) {
        entry = entry->second == window ? m_windowMap.erase(entry) : std::next(entry);
    }
    std::erase(m_removeList, window);
    // While a pass is under way the object must stay valid for code still using it, so it is
    // parked. DestroyDeferredWindows frees it once the depth is back at 0.
    if (m_passDepth > 0) {
        m_deferredDestroyList.push_back(window);
    } else {
        DestroyWindow(window);
    }
}

void UIWindowMgr::DestroyWindow(UIWindow* window) { window->DeleteThis(1); }

void UIWindowMgr::DestroyDeferredWindows() {
    if (m_passDepth > 0) return;
    // Moved out before the loop, so a destructor that reaches the manager cannot change the list
    // being walked.
    std::vector<UIWindow*> windows = std::move(m_deferredDestroyList);
    m_deferredDestroyList.clear();
    for (UIWindow* window : windows) DestroyWindow(window);
}

void UIWindowMgr::RemoveAllWindows() {
    // A modal run still in progress is given the answer No, because its window may be about to
    // disappear.
    if (IsModalRunning()) m_modalAnswer = kAnswerNo;
    // During a modal run, the window noted by KeepCaptureRoot is spared. It stays in the list but
    // loses its slot in ResetWindowSlots, so GetWindow no longer finds it.
    UIWindow* kept = IsModalRunning() ? m_keptCaptureRoot : nullptr;
    std::vector<UIWindow*> windows = std::move(m_windowList);
    m_windowList.clear();
    // The pointer is looked up in the list first, so a window that has left the list is not put
    // back.
    if (kept != nullptr && std::find(windows.begin(), windows.end(), kept) != windows.end())
        m_windowList.push_back(kept);
    m_removeList.clear();
    for (UIWindow* window : windows) {
        if (window == kept) continue;
        window->SaveInfo();
        UnregisterAndDestroy(window);
    }
    DestroyAllWebBrowsers();
    m_dockingRects.clear();
    ResetWindowSlots();
    // Comes last, once the maps and references are empty. While m_passDepth is above 0 it does
    // nothing, and the windows wait for a later call.
    DestroyDeferredWindows();
}

void UIWindowMgr::RemoveGameWindows() {
    UIWindow* chat = GetWindow(kChatWnd);
    // Without a chat window there is no chat to carry over, so the full removal is used.
    if (chat == nullptr) {
        RemoveAllWindows();
        return;
    }
    if (IsModalRunning()) m_modalAnswer = kAnswerNo;
    UIWindow* kept = IsModalRunning() ? m_keptCaptureRoot : nullptr;
    const auto stays = [chat, kept](const UIWindow* window) {
        return window == chat || window == kept ||
               IsOneOf(window->m_id, {kMacroDetectorWnd, kWhisperWndId}) || IsSubChatWindow(window);
    };
    // ResetWindowSlots empties the map, so the slots that must survive are collected first and put
    // back at the end. A window that stays but is not under one of these four ids keeps its place
    // in the list without a slot.
    std::map<int32_t, UIWindow*> carried;
    for (int32_t id : {kChatWnd, 130, 131, 133}) {
        UIWindow* window = FindInMap(id);
        if (window != nullptr && stays(window)) carried[id] = window;
    }
    // The test reads the windows, so it must run before the loop below can free them. Chat windows
    // that were already queued stay queued and are removed by the next pass.
    std::erase_if(m_removeList,
                  [chat](const UIWindow* window) { return window != chat && !IsSubChatWindow(window); });
    std::vector<UIWindow*> windows = std::move(m_windowList);
    m_windowList.clear();
    for (UIWindow* window : windows) {
        if (stays(window)) {
            m_windowList.push_back(window);
            continue;
        }
        // The position is copied into the layout before the window goes, but only while the
        // dungeon window is flagged as open.
        if (window->m_id == kMemorialDunWnd && GetClientState().m_gameWindowFlags.memorialOpen != 0) {
            m_windowLayout.memorialDunX = window->m_x;
            m_windowLayout.memorialDunY = window->m_y;
        }
        window->SaveInfo();
        UnregisterAndDestroy(window);
    }
    // Rectangles are keyed by pointer, and only the chat window's entry is carried over.
    std::erase_if(m_dockingRects, [chat](const auto& entry) { return entry.first != chat; });
    ResetWindowSlots();
    // Has to follow ResetWindowSlots, which would otherwise wipe the carried slots again.
    m_windowMap = std::move(carried);
    DestroyDeferredWindows();
}

void UIWindowMgr::KeepCaptureRoot() {
    // Notes the top-level ancestor of the capturing window, because whole top-level windows are
    // what the removal functions spare.
    m_keptCaptureRoot = m_captureWnd != nullptr ? m_captureWnd->GetRootWindow() : nullptr;
}

// Forgets pointers only: it frees nothing and leaves m_windowList, m_removeList and
// m_deferredDestroyList alone, so the callers must deal with those themselves.
void UIWindowMgr::ResetWindowSlots() {
    m_windowMap.clear();
    m_captureWnd = nullptr;
    m_focusEdit = nullptr;
    m_modalWnd = nullptr;
    m_hoverWnd = nullptr;
    m_activeRoot = nullptr;
    m_modalMsgBox = nullptr;
    m_keptCaptureRoot = nullptr;
    m_miniPartyDragWnd = nullptr;
    m_hiddenWindows.clear();
    m_hideCycleState = 0;
}

void UIWindowMgr::ResetShowFlags(const uint8_t* record, size_t size) {
    m_windowLayout.equipWnd.show = 0;
    m_windowLayout.statusWnd.show = 0;
    m_windowLayout.questWnd.show = 0;
    m_windowLayout.itemWnd.show = 0;
    m_windowLayout.messengerGroupWnd.show = 0;
    m_windowLayout.skillListWnd.show = 0;
    m_windowLayout.optionWnd.show = 0;
    m_windowLayout.shortenItemWnd.show = 0;
    // Byte 7 is read next, so the record needs at least 8 bytes. With a shorter or null record the
    // shortcut bar keeps its flag, while the eight flags above are already 0.
    if (record == nullptr || size < 8) return;
    m_windowLayout.shortcutWnd.show = record[7];
    // The chat window keeps its saved flag: byte 6 of the character record
    // is part of the character's base experience, and a zero there would
    // hide the chat window at every map entry.
}

// ---- Activation order and flags ----

bool UIWindowMgr::IsUntrackedWindowId(int32_t id) const {
    // Id 145 counts as tracked only while its window exists and is shown, so the answer can change
    // between two calls.
    if (id == 145) {
        const UIWindow* window = GetWindow(145);
        return window == nullptr || window->m_isShown == 0;
    }
    return IsInUntrackedSet(id);
}

void UIWindowMgr::PushActiveWindowId(int32_t id) {
    if (IsUntrackedWindowId(id)) return;
    // Removing the id first keeps it unique and moves it to the front: with 5, 8, 12 in the list,
    // pushing 12 gives 12, 5, 8.
    m_activeWindowIds.remove(id);
    m_activeWindowIds.push_front(id);
}

void UIWindowMgr::RemoveActiveWindowId(int32_t id) {
    if (IsUntrackedWindowId(id)) return;
    const auto found = std::find(m_activeWindowIds.begin(), m_activeWindowIds.end(), id);
    if (found != m_activeWindowIds.end()) m_activeWindowIds.erase(found);
}

// The front holds the id pushed last; -1 means that no tracked window is left.
int32_t UIWindowMgr::GetLastActiveWindowId() const {
    return m_activeWindowIds.empty() ? -1 : m_activeWindowIds.front();
}

int32_t UIWindowMgr::GetWindowFlag(int32_t flag, int32_t id) const {
    // Outside a replay the usable flag is 1 for any id, even one beyond the table, because this
    // test comes before the range check.
    if (flag == kFlagReplayUsable && !IsReplayPlaying()) return 1;
    // An unknown flag or id reads as 0 instead of reaching past the table.
    if (flag < 0 || flag >= kWindowFlagCount || id < 0 || id >= kWindowIdCount) return 0;
    return m_windowFlags[id][flag];
}

// ---- Saved rectangles ----

void UIWindowMgr::SaveWindowRect(int32_t id) {
    const UIWindow* window = GetWindow(id);
    if (window == nullptr) return;
    m_savedWindowRects[id] = {window->m_x, window->m_y, window->m_width, window->m_height};
}

// An empty result means that no rectangle was saved for the id, which a rectangle of zeros could
// not express clearly.
std::optional<UIWindowMgr::SavedWindowRect> UIWindowMgr::GetSavedWindowRect(int32_t id) const {
    const auto found = m_savedWindowRects.find(id);
    if (found == m_savedWindowRects.end()) return std::nullopt;
    return found->second;
}

void UIWindowMgr::ClearSavedWindowRects() { m_savedWindowRects.clear(); }

// ---- Stand-in blocks ----

void UIWindowMgr::ResetStandIns() {
    m_chatSendText.clear();
    m_chatSendTexts.clear();
    m_basicInfoLayoutCount = 0;
}
