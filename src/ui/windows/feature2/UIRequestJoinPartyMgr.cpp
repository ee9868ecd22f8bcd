/*
 * Takes in applications to join the player's party and feeds them one by one to the request
 * window. AddRequest opens that window for the first application and queues the others while it is
 * open. The window calls ShowNext after each answer, which refills the same window from the queue
 * or closes it. Blocked accounts are filtered on arrival and again when taken from the queue.
 */
#include "ui/windows/feature2/UIRequestJoinPartyMgr.h"

#include <algorithm>
#include <new>

#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

bool UIRequestJoinPartyMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) UIRequestJoinPartyMgr();
    if (s_instance == nullptr) return false;
    if (!s_instance->m_created) {
        DestroyInstance();
        return false;
    }
    return true;
}

void UIRequestJoinPartyMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void UIRequestJoinPartyMgr::AddRequest(uint32_t accountId, uint32_t characterId, const std::string& name,
                                       int32_t level, int32_t job) {
    if (IsBlocked(accountId)) return;
    PARTY_JOIN_REQUEST request;
    // Without a zero byte find gives npos, so min picks 23; copy stops at the end of the name, and
    // the zeroed field keeps its terminator.
    const size_t length = std::min(name.find('\0'), sizeof(request.name) - 1);
    name.copy(request.name, length);
    request.characterId = characterId;
    request.accountId = accountId;
    request.job = static_cast<uint16_t>(job);
    request.level = static_cast<uint16_t>(level);
    if (g_windowMgr.GetWindow(kRequestWnd) == nullptr) {
        if (UIWindow* window = g_windowMgr.MakeWindow(kRequestWnd))
            window->SendMsg(nullptr, kMsgShowRequest, reinterpret_cast<intptr_t>(&request));
        return;
    }
    m_queue.push_back(request);
}

void UIRequestJoinPartyMgr::ShowNext() {
    while (!m_queue.empty()) {
        UIWindow* const window = g_windowMgr.GetWindow(kRequestWnd);
        if (window == nullptr) return;
        // Copied before pop_front, which destroys the queued element.
        const PARTY_JOIN_REQUEST request = m_queue.front();
        m_queue.pop_front();
        // The account may have been blocked while this request waited.
        if (IsBlocked(request.accountId)) continue;
        window->SendMsg(nullptr, kMsgShowRequest, reinterpret_cast<intptr_t>(&request));
        return;
    }
    g_windowMgr.DeleteWindow(kRequestWnd);
}

void UIRequestJoinPartyMgr::BlockAccount(uint32_t accountId) { m_blockedAccounts.push_back(accountId); }

bool UIRequestJoinPartyMgr::IsBlocked(uint32_t accountId) const {
    return std::find(m_blockedAccounts.begin(), m_blockedAccounts.end(), accountId) !=
           m_blockedAccounts.end();
}
