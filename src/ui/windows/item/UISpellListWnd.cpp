/*
 * Draws a scrolling list of skills by icon and name and turns the player's choice into one request
 * to the game mode. Messages fill the list and set the request kind; the OK and cancel buttons go
 * through Choose, which sends the request and then deletes the window. Skill ids and base-class
 * entries are parallel lists, so a position such as the selection means the same row in both.
 */
#include "ui/windows/item/UISpellListWnd.h"

#include <array>
#include <string>

#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kMsgSpellListTitle = 697;
constexpr uint32_t kSpellTextBlack = 0x000000;
constexpr size_t kSpellIconPathSize = 256;

}  // namespace

void UISpellListWnd::OnDraw() {
    m_title = MsgStr(kMsgSpellListTitle);
    DrawFrame(true);
    const int32_t shown = m_visibleRows * m_columns;
    // The scroll position counts rows, not entries. With 2 columns, 3 visible rows and first row
    // 2, drawing starts at entry 4; a list of 7 then stops after entry 6.
    const int32_t first = m_firstRow * m_columns;
    for (int32_t k = 0; k < shown && first + k < static_cast<int32_t>(m_skillIds.size()); ++k) {
        const int32_t index = first + k;
        const int32_t skillId = m_skillIds[static_cast<size_t>(index)];
        const int32_t y = DrawRowBack(k, index);
        std::array<char, kSpellIconPathSize> path{};
        GetClientState().MakeItemBmpPath(GetSkillIdNameById(skillId).c_str(), path.data(), path.size());
        DrawBitmap(8, y + 34, LoadUIBitmap(path.data()), true);
        const std::string name = GetSkillNameById(skillId);
        DrawTextAt(40, y + 38, name.c_str(), 0, 0, 12, kSpellTextBlack, 0, 0);
    }
}

intptr_t UISpellListWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    intptr_t answer = 0;
    switch (message) {
        case kMsgScroll:
        case kMsgPageUp:
        case kMsgPageDown:
        case kMsgRefresh:
            HandleListMessage(message, a1, answer);
            return answer;
        case kWndMsgCommand:
            Choose(static_cast<int32_t>(a1), a2, a3, a4);
            return 0;
        case kMsgRequestKind:
            // The kept 16 bits are signed: 0xFFFF becomes -1, and 0x10000 becomes 0, which selects
            // the request without a kind.
            m_requestKind = static_cast<int16_t>(a1 & 0xFFFF);
            return 0;
        case kMsgAppend:
            // Both lists must grow together, and before the refresh, so that it already counts the
            // new row.
            m_skillIds.push_back(static_cast<int32_t>(a1));
            m_entries.emplace_back(0);
            SendMsg(this, kMsgRefresh);
            return 0;
        default:
            return 0;
    }
}

void UISpellListWnd::SendSpell(int32_t skillId) {
    if (m_requestKind == 0) {
        SendToMode(kModeMsgSpell, skillId);
    } else {
        SendToMode(kModeMsgSpellWithKind, skillId, m_requestKind);
    }
}

void UISpellListWnd::Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4) {
    RecordButton(id, a2, a3, a4);
    if (id == kOkButtonId) {
        // Without a valid selection OK sends nothing and the window stays open.
        if (m_selection < 0 || m_selection >= static_cast<int32_t>(m_skillIds.size())) return;
        SendSpell(m_skillIds[static_cast<size_t>(m_selection)]);
        g_windowMgr.DeleteWindow(kWindowId);
    } else if (id == kCancelButtonId) {
        // Skill id 0 stands for a cancel; a request kind other than 0 still travels with it.
        SendSpell(0);
        g_windowMgr.DeleteWindow(kWindowId);
    }
}
