#include "ui/UIMiniPartyWnd.h"

UIMiniPartyWnd::UIMiniPartyWnd() : UIFrameWnd(1) {
    m_id = kWindowId;
    m_member.m_valid = 1;
}

intptr_t UIMiniPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    if (message == kMsgMember) {
        const auto* record = reinterpret_cast<const PARTY_MEMBER_RECORD*>(a1);
        if (record != nullptr && record->m_valid != 0) m_member = *record;
        return 0;
    }
    if (message == kMsgCommand && a1 == kCodeHp) {
        if (a2 == m_member.m_aid && m_member.m_offline == 0) InvalidateAll();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
