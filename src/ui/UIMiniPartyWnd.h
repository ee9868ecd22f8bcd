#pragma once

#include <cstdint>

#include "app/ClientStateRecords.h"
#include "ui/UIFrameWnd.h"

// A small window that pins one party member on the screen. The window
// manager keeps them in numbered slots below the menu icons (window id 301
// for all of them) and moves each to the cell of its slot.
class UIMiniPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 301;
    static constexpr int32_t kWidth = 174;
    static constexpr int32_t kHeight = 52;
    // Messages: 23 hands over the member record (a pointer to a
    // PARTY_MEMBER_RECORD); 6 with code 34 brings a member's HP.
    static constexpr int32_t kMsgMember = 23;
    static constexpr int32_t kMsgCommand = 6;
    static constexpr int32_t kCodeHp = 34;

    UIMiniPartyWnd();

    // Message 23 copies a valid record into the member; message 6 with code
    // 34 for this member while online redraws the window; the rest goes to
    // the frame window.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    PARTY_MEMBER_RECORD m_member;
    int32_t m_slot = -1;
};

// The ghost of a party member dragged out of the party list towards a slot.
class UIDragMiniPartyWnd : public UIFrameWnd {
public:
    UIDragMiniPartyWnd() = default;

    PARTY_MEMBER_RECORD m_member;
    // Where in the ghost the mouse holds it.
    int32_t m_grabX = 0;
    int32_t m_grabY = 0;
    bool m_isDragging = false;
    bool m_isFinished = false;
};
