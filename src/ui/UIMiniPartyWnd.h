#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ClientStateRecords.h"
#include "ui/UIDragMiniPartyWnd.h"
#include "ui/UIFrameWnd.h"

class UIMiniPartyInfoWnd;

// A small window that pins one party member on the screen. The window
// manager keeps them in numbered slots below the menu icons (window id 301
// for all of them) and moves each to the place of its slot. The content is
// drawn by the info window child; this window only queues its background
// picture (draw mode 1), fainter for an offline member.
class UIMiniPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 301;
    static constexpr int32_t kWidth = 174;
    static constexpr int32_t kHeight = 52;
    // Messages: 23 hands over the member record (a pointer to a
    // PARTY_MEMBER_RECORD); 6 with code 34 brings a member's HP (account id,
    // HP, maximum HP); 14 with code 7 asks for a width; 48 is a pick of the
    // member menu, 49 opens it.
    static constexpr int32_t kMsgMember = 23;
    static constexpr int32_t kMsgCommand = 6;
    static constexpr int32_t kCodeHp = 34;
    static constexpr int32_t kMsgResize = 14;
    static constexpr int32_t kCodeResize = 7;
    static constexpr int32_t kMsgMenuPick = 48;
    static constexpr int32_t kMsgMemberMenu = 49;
    // Size modes.
    static constexpr int32_t kSizeFull = 0;
    static constexpr int32_t kSizeSmall = 1;
    static constexpr int32_t kSizeSmallest = 2;
    // A drop on the occupied last slot is refused with this text.
    static constexpr int32_t kMsgLastSlotTaken = 3145;

    UIMiniPartyWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // Takes the mouse for a drag, without coming to the top or fading.
    void OnLBtnDown(int32_t x, int32_t y) override;
    // Ends the drag: the window moves to the slot under the drop point.
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Width and background of a size mode (0 full, 1 small, 2 smallest); the
    // info window follows. Any other mode only redraws.
    void SetSizeMode(int32_t mode);
    // The size mode a requested width asks for: up to 64 the smallest, up to
    // 101 the small one, up to 174 the full one; wider keeps `current`.
    static int32_t SizeModeForWidth(int32_t width, int32_t current);
    // The slot under a point of the screen (column from x, row from y), with
    // the window manager's current grid.
    static int32_t SlotAtScreenPoint(int32_t x, int32_t y);

    UIMiniPartyInfoWnd* GetInfoWnd() const { return m_infoWnd; }

    PARTY_MEMBER_RECORD m_member;
    int32_t m_slot = -1;
    int32_t m_sizeMode = kSizeFull;
    std::vector<int32_t> m_widths{kWidth, 101, 64};
    std::string m_background;

private:
    void ChangeSizeModeOfAll(int32_t mode);
    void MoveToDroppedSlot(int32_t slot);

    UIMiniPartyInfoWnd* m_infoWnd = nullptr;  // a child, owned by the window tree
};
