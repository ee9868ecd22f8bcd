#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/CClientState.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/CWebBrowser.h"
#include "ui/ScreenLayout.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"

namespace {

constexpr int32_t kMenuWnd = 18;

// Manager message 3 opens and shows the chat window.
constexpr int kMgrMsgShowChat = 3;
constexpr int32_t kMsgTooManyBrowsers = 1578;
constexpr uint32_t kColourRed = 0x0000FF;

constexpr int32_t kCellPitchX = UIWindowMgr::kMiniPartyCellWidth + UIWindowMgr::kMiniPartyCellGap;
constexpr int32_t kCellPitchY = UIWindowMgr::kMiniPartyCellHeight + UIWindowMgr::kMiniPartyCellGap;
// The columns of the grid stay within nine tenths of the screen width.
constexpr double kMiniPartyWidthShare = 0.9;
constexpr double kMiniPartyTopShare = 0.3;

}  // namespace

// ---- Party mini windows ----

UIWindowMgr::MiniPartySlotGrid UIWindowMgr::GetMiniPartySlotGrid() const {
    const ScreenSize screen = CurrentScreenSize();
    MiniPartySlotGrid grid;
    const UIWindow* menuIcons = GetWindow(kMenuIconWnd);
    grid.top = menuIcons != nullptr ? menuIcons->m_y + menuIcons->m_height
                                    : static_cast<int32_t>(kMiniPartyTopShare * screen.height);
    // A screen too short for any row still has one, so that every slot has
    // a place.
    grid.rows = std::max(1, (screen.height - grid.top) / kCellPitchY - 3);
    grid.columns = static_cast<int32_t>(screen.width * kMiniPartyWidthShare / kCellPitchX);
    grid.usable = grid.rows * grid.columns;
    return grid;
}

UIMiniPartyWnd* UIWindowMgr::MakeMiniPartyWnd(const PARTY_MEMBER_RECORD& member, int32_t slot) {
    auto* window = new UIMiniPartyWnd();
    window->Create(UIMiniPartyWnd::kWidth, UIMiniPartyWnd::kHeight);
    window->m_slot = slot;
    AddMiniPartyWnd(window);
    window->SendMsg(nullptr, UIMiniPartyWnd::kMsgMember, reinterpret_cast<intptr_t>(&member));
    return window;
}

void UIWindowMgr::CreateMiniPartyWnds() {
    CClientState& state = GetClientState();
    const int32_t count = state.GetPartyMemberCount();
    for (int32_t order = 0; order < count; ++order) {
        const PARTY_MEMBER_RECORD member = state.GetPartyMemberByOrder(order);
        if (member.m_valid == 0) continue;
        MemberMarker marker;
        state.GetMemberMarker(member.m_aid, marker);
        if (marker.state == 1) MakeMiniPartyWnd(member, marker.value);
    }
}

void UIWindowMgr::RebuildMiniPartyWnds() {
    RemoveAllMiniPartyWnds();
    CClientState& state = GetClientState();
    std::vector<MemberMarker> markers;
    const int32_t count = state.GetPartyMemberCount();
    for (int32_t order = 0; order < count; ++order) {
        const PARTY_MEMBER_RECORD member = state.GetPartyMemberByOrder(order);
        if (member.m_valid == 0) continue;
        MemberMarker marker;
        state.GetMemberMarker(member.m_aid, marker);
        if (marker.state == 1) markers.push_back(marker);
    }
    state.ClearMemberMarkers();

    for (const MemberMarker& marker : markers) {
        const PARTY_MEMBER_RECORD member = state.GetPartyMember(marker.aid);
        if (member.m_valid == 0) continue;
        MakeMiniPartyWnd(member, marker.value);
        state.AddMemberMarker(marker.aid, marker.value);
    }
    if (IsMiniPartyDragging()) BringToTop(m_miniPartyDragWnd);
    if (UIWindow* menu = GetWindow(kMenuWnd)) BringToTop(menu);
}

void UIWindowMgr::AddMiniPartyWnd(UIMiniPartyWnd* window) {
    if (window == nullptr) return;
    AddWindow(window);
    m_miniPartyWnds.push_back(window);
    LayoutMiniPartyWnds();
}

void UIWindowMgr::LayoutMiniPartyWnds() {
    const MiniPartySlotGrid grid = GetMiniPartySlotGrid();
    for (UIMiniPartyWnd* window : m_miniPartyWnds) {
        const int32_t slot = window->m_slot;
        window->Move(slot / grid.rows * kCellPitchX + kMiniPartyFirstColumnX,
                     grid.top + slot % grid.rows * kCellPitchY);
    }
}

int32_t UIWindowMgr::FirstFreeMiniPartySlot() const {
    const auto count = static_cast<int32_t>(m_miniPartyWnds.size());
    for (int32_t slot = 0; slot < count; ++slot) {
        if (FindMiniPartyWnd(slot) == nullptr) return slot;
    }
    return count;
}

void UIWindowMgr::MoveMiniPartySlot(MemberMarker& marker, int32_t memberId, int32_t slot) {
    CClientState& state = GetClientState();
    // The windows moved into the slot by the previous step stay there.
    std::vector<UIMiniPartyWnd*> arrived;
    for (int32_t target = slot;; ++target) {
        std::vector<UIMiniPartyWnd*> occupants;
        for (UIMiniPartyWnd* window : m_miniPartyWnds) {
            const bool movedHere = std::find(arrived.begin(), arrived.end(), window) != arrived.end();
            if (window->m_slot == target && window->m_member.m_aid != memberId && !movedHere)
                occupants.push_back(window);
        }
        if (occupants.empty()) break;
        for (UIMiniPartyWnd* window : occupants) {
            window->m_slot = target + 1;
            state.SetMemberMarkerValue(window->m_member.m_aid, target + 1);
        }
        arrived = std::move(occupants);
    }
    marker.value = slot;
    state.SetMemberMarkerValue(memberId, slot);
}

UIMiniPartyWnd* UIWindowMgr::FindMiniPartyWnd(int32_t slot) const {
    const auto found = std::find_if(m_miniPartyWnds.begin(), m_miniPartyWnds.end(),
                                    [slot](const UIMiniPartyWnd* window) { return window->m_slot == slot; });
    return found != m_miniPartyWnds.end() ? *found : nullptr;
}

UIMiniPartyWnd* UIWindowMgr::FindMiniPartyWndByMember(int32_t memberId) const {
    const auto found =
        std::find_if(m_miniPartyWnds.begin(), m_miniPartyWnds.end(),
                     [memberId](const UIMiniPartyWnd* window) { return window->m_member.m_aid == memberId; });
    return found != m_miniPartyWnds.end() ? *found : nullptr;
}

void UIWindowMgr::UpdateMiniPartyMember(int32_t memberId, intptr_t a, intptr_t b, intptr_t c) {
    UIMiniPartyWnd* window = FindMiniPartyWndByMember(memberId);
    if (window != nullptr)
        window->SendMsg(nullptr, UIMiniPartyWnd::kMsgCommand, UIMiniPartyWnd::kCodeHp, a, b, c);
}

void UIWindowMgr::QueueMiniPartyRemoval(int32_t memberId) {
    CClientState& state = GetClientState();
    state.RemoveMemberMarkers(memberId);
    m_miniPartyRemovals.push_back(memberId);
    state.RefreshMessengerGroupWndOnly();
}

void UIWindowMgr::RemoveAllMiniPartyWnds() {
    std::vector<UIMiniPartyWnd*> windows = std::move(m_miniPartyWnds);
    m_miniPartyWnds.clear();
    for (UIMiniPartyWnd* window : windows) PostRemoveWindow(window);
}

void UIWindowMgr::ForgetMiniPartyWnd(const UIWindow* window) {
    std::erase(m_miniPartyWnds, window);
    if (m_miniPartyDragWnd == window) m_miniPartyDragWnd = nullptr;
}

// ---- The dragged member ----

void UIWindowMgr::BeginMiniPartyDrag(UIDragMiniPartyWnd* window) {
    if (m_miniPartyDragWnd != nullptr) PostRemoveWindow(m_miniPartyDragWnd);
    m_miniPartyDragWnd = window;
    if (window == nullptr) return;
    window->m_targetAlpha = UIFrameWnd::kDragAlpha;
    window->m_fadeStart = platform::GetClock().TimeGetTime();
    AddWindow(window);
}

void UIWindowMgr::MoveMiniPartyDrag(int32_t x, int32_t y) {
    UIDragMiniPartyWnd* ghost = m_miniPartyDragWnd;
    if (ghost != nullptr && ghost->m_isDragging) ghost->Move(x - ghost->m_grabX, y - ghost->m_grabY);
}

bool UIWindowMgr::IsMiniPartyDragging() const {
    return m_miniPartyDragWnd != nullptr && m_miniPartyDragWnd->m_isDragging &&
           !m_miniPartyDragWnd->m_isFinished;
}

void UIWindowMgr::EndMiniPartyDrag() {
    if (m_miniPartyDragWnd == nullptr || !m_miniPartyDragWnd->m_isDragging) return;
    m_miniPartyDragWnd->m_isFinished = true;
    PostRemoveWindow(m_miniPartyDragWnd);
    m_miniPartyDragWnd = nullptr;
}

void UIWindowMgr::CancelMiniPartyDrag() {
    if (m_miniPartyDragWnd == nullptr) return;
    PostRemoveWindow(m_miniPartyDragWnd);
    m_miniPartyDragWnd = nullptr;
}

// ---- Per-frame processing ----

void UIWindowMgr::ProcessWindows() {
    {
        // Windows closed by a handler stay alive until the walk has ended.
        PassScope pass(*this);
        const std::vector<UIWindow*> windows = m_windowList;
        for (UIWindow* window : windows) {
            if (IsInWindowList(window)) window->OnProcess();
        }
    }
    DestroyDeferredWindows();

    std::vector<uintptr_t> handles;
    for (const auto& entry : m_webBrowsers) handles.push_back(entry.first);
    for (uintptr_t handle : handles) {
        if (m_webBrowsers.empty()) break;
        if (CWebBrowser* browser = FindWebBrowser(handle)) browser->Process();
    }
}

void UIWindowMgr::RunQueuedPartyAndBrowserRemovals() {
    std::vector<uintptr_t> handles = std::move(m_webBrowserDestroyQueue);
    m_webBrowserDestroyQueue.clear();
    for (uintptr_t handle : handles) DeleteWebBrowser(handle);

    std::vector<int32_t> members = std::move(m_miniPartyRemovals);
    m_miniPartyRemovals.clear();
    for (int32_t memberId : members) {
        while (UIMiniPartyWnd* window = FindMiniPartyWndByMember(memberId)) {
            ForgetMiniPartyWnd(window);
            RemoveWindowNow(window);
        }
    }
}

// ---- Embedded browsers ----

CWebBrowser* UIWindowMgr::MakeWebBrowser(int32_t width, int32_t height) {
    if (m_mainWebBrowser != nullptr) return m_mainWebBrowser;
    m_ownedWebBrowsers.push_back(std::make_unique<CWebBrowser>());
    m_mainWebBrowser = m_ownedWebBrowsers.back().get();
    if (m_mainWebBrowser->Create(width, height))
        RegisterWebBrowser(m_mainWebBrowser->GetHandle(), m_mainWebBrowser);
    return m_mainWebBrowser;
}

CWebBrowser* UIWindowMgr::MakeExtraWebBrowser(int32_t width, int32_t height) {
    if (m_webBrowsers.size() >= kMaxWebBrowsers) {
        SendMsg(kMgrMsgShowChat, intptr_t{0}, 0, 0, 0);
        SendMsg(kMsgChatLine, MsgStr(kMsgTooManyBrowsers), kColourRed);
        return nullptr;
    }
    auto browser = std::make_unique<CWebBrowser>();
    if (!browser->Create(width, height)) return nullptr;
    CWebBrowser* made = browser.get();
    if (!RegisterWebBrowser(made->GetHandle(), made)) return nullptr;
    browser.release();
    return made;
}

bool UIWindowMgr::RegisterWebBrowser(uintptr_t handle, CWebBrowser* browser) {
    if (browser == nullptr || m_webBrowsers.count(handle) != 0) return false;
    m_webBrowsers[handle] = browser;
    const bool owned = std::any_of(m_ownedWebBrowsers.begin(), m_ownedWebBrowsers.end(),
                                   [browser](const auto& kept) { return kept.get() == browser; });
    if (!owned) m_ownedWebBrowsers.emplace_back(browser);
    return true;
}

CWebBrowser* UIWindowMgr::FindWebBrowser(uintptr_t handle) const {
    const auto found = m_webBrowsers.find(handle);
    return found != m_webBrowsers.end() ? found->second : nullptr;
}

CWebBrowser* UIWindowMgr::FindWebBrowserByOwner(uintptr_t owner) const {
    for (const auto& [handle, browser] : m_webBrowsers) {
        if (browser->m_owner == owner) return browser;
    }
    return nullptr;
}

void UIWindowMgr::DeleteWebBrowser(uintptr_t handle) {
    if (CWebBrowser* browser = FindWebBrowser(handle)) {
        DestroyWebBrowser(browser);
    } else if (m_mainWebBrowser != nullptr && m_mainWebBrowser->GetHandle() == handle) {
        DestroyWebBrowser(m_mainWebBrowser);
    }
}

void UIWindowMgr::DestroyWebBrowser(CWebBrowser* browser) {
    std::erase_if(m_webBrowsers, [browser](const auto& entry) { return entry.second == browser; });
    if (m_mainWebBrowser == browser) m_mainWebBrowser = nullptr;
    std::erase_if(m_ownedWebBrowsers, [browser](const auto& kept) { return kept.get() == browser; });
}

void UIWindowMgr::QueueWebBrowserDestroy(uintptr_t handle) { m_webBrowserDestroyQueue.push_back(handle); }

void UIWindowMgr::DestroyAllWebBrowsers() {
    m_webBrowsers.clear();
    m_mainWebBrowser = nullptr;
    std::vector<std::unique_ptr<CWebBrowser>> browsers = std::move(m_ownedWebBrowsers);
    m_ownedWebBrowsers.clear();
}

bool UIWindowMgr::IsAnyWebBrowserActive() const {
    return std::any_of(m_webBrowsers.begin(), m_webBrowsers.end(),
                       [](const auto& entry) { return entry.second->IsSystemCursorShown(); });
}
