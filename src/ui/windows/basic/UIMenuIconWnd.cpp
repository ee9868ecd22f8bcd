/*
 * Builds the folding menu bar and turns commands from its icons into window toggles, message boxes
 * or server packets. OnCreate makes both the plain icons and their "new" variants once and leaves
 * them inactive; OnDraw then decides, from the shared fold state and the list of marks, which of
 * them are active. Commands enter through SendMsg, pass the replay lock in OnCommand and either
 * change the fold state or marks there or go on to RunEntry. The entry id ties everything
 * together: it is the key of both icon maps, the id of the buttons, the value kept in the mark
 * list and the case in RunEntry.
 */
#include "ui/windows/basic/UIMenuIconWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/BasicWindowAids.h"
#include "ui/windows/guild/CEntryQueueMgr.h"

namespace {

// The id of the close button; RunEntry also sends it as a command to an open navigation window to
// close that one.
constexpr int32_t kMenuCloseId = 186;

// The entries of the bar in the order their icons are made: key, entry id,
// whether it has an icon and whether it has a new variant.
struct MenuIconEntry {
    // The middle part of the bitmap names; MenuIconPath puts "bt_" before it and a suffix after
    // it.
    const char* key;
    int32_t id;
    // An entry without an icon takes no cell of the grid, so the next entry with one moves up into
    // its place.
    bool hasIcon;
    // With a variant, a second button is made for the same cell and OnDraw switches between the
    // two.
    bool hasNewVariant;
};
// The order decides the grid cells. "booking" is skipped, so "party" is the fifth icon (c = 4) at
// x = 4 * 42 + 9 = 177, y = 23, and "guild" (c = 5) starts the second row at x = 9, y = 66.
// Inserting an entry with an icon shifts all later icons by one cell.
constexpr MenuIconEntry kMenuEntries[] = {
    {"status", 177, true, true},      {"equip", 180, true, false},    {"item", 179, true, true},
    {"skill", 181, true, true},       {"booking", 364, false, false}, {"party", 184, true, false},
    {"guild", 358, true, false},      {"battle", 361, true, false},   {"quest", 346, true, false},
    {"map", 204, true, false},        {"navigation", 415, true, false}, {"option", 178, true, false},
    {"bank", 446, true, false},       {"rec", 384, true, false},      {"mail", 461, true, true},
    {"achievement", 458, true, true}, {"tip", 496, true, false},      {"shop", 497, false, false},
    {"keyboard", 355, true, false},   {"sns", 503, false, false},     {"attendance", 525, true, false},
    {"adventurerAgency", 529, true, false}};

constexpr const char* kMenuIconFolder = "유저인터페이스\\menu_icon\\";
constexpr const char* kMenuBackground = "유저인터페이스\\menu_icon\\bg_menu.tga";
// Takes the place of the "status" key for Doram jobs; only the pictures differ, the entry id stays
// 177.
constexpr const char* kDoramStatusKey = "status_doram";

constexpr uint16_t kPacketBankOpen = 0x09AB;
constexpr uint16_t kPacketAttendance = 0x0A68;
constexpr uint8_t kAttendanceOpen = 5;
constexpr int32_t kModeMsgCashShop = 323;
constexpr int32_t kMsgMailRefusedWhileRefining = 2992;
constexpr uint32_t kMenuRefusalColour = 0x0000FF;

// The windows the icons open.
constexpr int32_t kMenuStatusWnd = 11;
constexpr int32_t kMenuEquipWnd = 10;
constexpr int32_t kMenuItemWnd = 8;
constexpr int32_t kMenuSkillWnd = 37;
constexpr int32_t kMenuMessengerTabWnd = 69;
constexpr int32_t kMenuGuildHelperWnd = 212;
constexpr int32_t kMenuGuildWnd = 59;
constexpr int32_t kMenuEntryQueueWnd = 157;
constexpr int32_t kMenuQuestWnd = 321;
constexpr int32_t kMenuWorldMapWnd = 140;
constexpr int32_t kMenuNavigationWnd = 203;
constexpr int32_t kMenuOptionWnd = 155;
constexpr int32_t kMenuReplayRecWnd = 198;
constexpr int32_t kMenuRefiningWnd = 295;
constexpr int32_t kMenuMailWnd = 263;
constexpr int32_t kMenuAchievementWnd = 270;
constexpr int32_t kMenuTipWnd = 315;
constexpr int32_t kMenuHotkeyGuideWnd = 303;
constexpr int32_t kMenuAttendanceWnd = 328;
constexpr int32_t kMenuPartyBoardWnd = 324;

// Sends what the writer holds as one packet, with the byte count as its length. Without a
// connection the packet is dropped silently, so callers need no check of their own.
void SendMenuPacket(platform::ByteWriter& writer) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    const std::vector<uint8_t>& bytes = writer.Bytes();
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

// For example, key "status" with suffix "_new.bmp" gives "bt_status_new.bmp" in the icon folder.
std::string MenuIconPath(const char* key, const char* suffix) {
    return std::string(kMenuIconFolder) + "bt_" + key + suffix;
}

}  // namespace

// ---- The bar ----

UIMenuIconWnd::UIMenuIconWnd() : UIFrameWnd(1) {}

// The window sits 4 pixels above the asked position because the plain menu button stands at y = 4
// inside it: Move(0, 100) sets m_y to 96 and the button's top lands on 100. Passing m_y back in
// would therefore raise the bar by 4 pixels on each call. The position is set before the window
// manager records the rectangle, so the record holds the shifted one.
void UIMenuIconWnd::Move(int32_t x, int32_t y) {
    m_x = x;
    m_y = y - 4;
    g_windowMgr.RecordWindowRect(this);
}

bool UIMenuIconWnd::IsMouseTransparent() { return true; }

// Makes one icon, plain or variant, and adds it as a child. The normal and hover slots (0 and 1)
// share one picture; only the pressed slot (2) has its own.
UIMenuIcon* UIMenuIconWnd::MakeIcon(const char* key, bool newVariant, int32_t x, int32_t y, int32_t id) {
    auto* icon = new UIMenuIcon();
    const std::string face = MenuIconPath(key, newVariant ? "_new.bmp" : ".bmp");
    icon->SetBitmapName(face.c_str(), 0);
    icon->SetBitmapName(face.c_str(), 1);
    icon->SetBitmapName(MenuIconPath(key, newVariant ? "_new_press.bmp" : "_press.bmp").c_str(), 2);
    // The size comes from the bitmaps, so they have to be set before Create.
    icon->Create(icon->m_maxBitmapWidth, icon->m_maxBitmapHeight);
    icon->Move(x, y);
    // The plain icon and its variant get the same id, so a click on either runs the same entry.
    icon->m_id = id;
    // Inactive until OnDraw has looked at the fold state and the marks.
    icon->SetActive(false);
    AddChild(icon);
    return icon;
}

// The menu, "new" and close buttons are all made here at x = 0 and overlap; OnDraw keeps exactly
// one of them active.
UIBitmapButton* UIMenuIconWnd::MakeMenuButton(const char* normal, const char* over, const char* press, int32_t y,
                                              int32_t id) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName((std::string(kMenuIconFolder) + normal).c_str(), 0);
    button->SetBitmapName((std::string(kMenuIconFolder) + over).c_str(), 1);
    button->SetBitmapName((std::string(kMenuIconFolder) + press).c_str(), 2);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(0, y);
    button->m_id = id;
    button->SetActive(false);
    AddChild(button);
    return button;
}

void UIMenuIconWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    CClientState& state = GetClientState();
    // Counts icons made, not table entries, so that skipped entries leave no gap in the grid.
    int32_t c = 0;
    for (const MenuIconEntry& entry : kMenuEntries) {
        if (!entry.hasIcon) continue;
        // The job is read once, here: the status picture stays as chosen until the bar is created
        // again.
        const char* key = entry.id == 177 && state.IsDoramJob(state.m_job) ? kDoramStatusKey : entry.key;
        m_icons[entry.id] = MakeIcon(key, false, IconX(c), IconY(c), entry.id);
        // For c = 5 the plain icon stands at y = 66 and its variant at y = 60. The variant is
        // added after the plain icon, which puts it first in the reverse walk of HitTest.
        if (entry.hasNewVariant) m_newIcons[entry.id] = MakeIcon(key, true, IconX(c), IconY(c) - 6, entry.id);
        ++c;
    }
    m_menuButton = MakeMenuButton("bt_menu_normal.bmp", "bt_menu_over.bmp", "bt_menu_press.bmp", 4, kMenuButtonId);
    m_menuNewButton =
        MakeMenuButton("bt_menu_new_normal.bmp", "bt_menu_new_over.bmp", "bt_menu_new_press.bmp", 0, kMenuButtonId);
    m_closeButton =
        MakeMenuButton("bt_menu_close_normal.bmp", "bt_menu_close_over.bmp", "bt_menu_close_press.bmp", 4, kMenuCloseId);
    // Sends the command that matches the current fold state, so a bar made anew keeps the state of
    // the one before it and is redrawn.
    SendMsg(nullptr, kWndMsgCommand, s_menuOpen ? kMenuButtonId : kMenuCloseId);
}

bool UIMenuIconWnd::HasMark(int32_t entryId) const {
    return std::find(m_newMarks.begin(), m_newMarks.end(), entryId) != m_newMarks.end();
}

// Brings the active state of all the buttons in line with s_menuOpen and the marks. Changes
// elsewhere need only set the state and call Invalidate.
void UIMenuIconWnd::OnDraw() {
    // The quads are added anew on each draw; without the clear they would pile up.
    m_quads.clear();
    m_menuButton->SetActive(false);
    m_menuNewButton->SetActive(false);
    m_closeButton->SetActive(false);
    // The unfolded state comes first: marks change the bar's own button only while the bar is
    // folded.
    if (s_menuOpen) {
        m_closeButton->SetActive(true);
    } else if (!m_newMarks.empty()) {
        m_menuNewButton->SetActive(true);
    } else {
        m_menuButton->SetActive(true);
    }
    for (const auto& [id, icon] : m_icons) {
        const auto variant = m_newIcons.find(id);
        UIMenuIcon* newIcon = variant != m_newIcons.end() ? variant->second : nullptr;
        if (s_menuOpen) {
            AddTextureQuad(0, 13, kMenuBackground, 0xFFFFFFFF, 0, 0);
            // While the bar is unfolded, a mark swaps the plain icon for its variant in the same
            // cell.
            const bool marked = HasMark(id);
            icon->SetActive(!marked);
            if (newIcon != nullptr) newIcon->SetActive(marked);
        } else {
            icon->SetActive(false);
            if (newIcon != nullptr) newIcon->SetActive(false);
        }
    }
}

// The bar cannot be dragged.
void UIMenuIconWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}
void UIMenuIconWnd::OnMouseMove(int32_t /*x*/, int32_t /*y*/) {}
void UIMenuIconWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {}

// Finds the control under a point given in the parent's coordinates. Right and bottom edges are
// exclusive: with m_x = 0 and m_width = 200, x = 199 hits and x = 200 misses.
UIWindow* UIMenuIconWnd::HitTest(int32_t x, int32_t y) {
    if (!IsEnabled() || m_isShown == 0) return nullptr;
    if (s_menuOpen) {
        if (x < m_x || x >= m_x + m_width || y < m_y || y >= m_y + m_height) return nullptr;
        // Walks backwards so that the child added last is asked first, with the point made
        // relative to the bar.
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
            if (UIWindow* hit = (*it)->HitTest(x - m_x, y - m_y)) return hit;
        }
        return this;
    }
    // Folded, only a strip as high as the "new" button reacts; below it the point falls through to
    // whatever lies there, although the window itself is taller.
    if (x < m_x || x >= m_x + m_width || y < m_y || y >= m_y + m_menuNewButton->m_height) return nullptr;
    // Has to choose by the same rule as OnDraw, or the click would go to the button that is not
    // active.
    return m_newMarks.empty() ? m_menuButton : m_menuNewButton;
}

// A command is carried out first and then still handed to the base class, whose answer is
// returned.
intptr_t UIMenuIconWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    if (message == kWndMsgCommand) OnCommand(static_cast<int32_t>(a1), a2, a3);
    // Folding goes through the command path rather than setting s_menuOpen directly, so that the
    // replay lock and the redraw apply to it as well.
    if (message == kMsgToggle)
        SendMsg(nullptr, kWndMsgCommand, s_menuOpen ? kMenuCloseId : kMenuButtonId);
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// Carries out a command. While a replay locks the interface, blocked ids are dropped before
// anything else happens, which covers fold and mark commands too if they are blocked.
void UIMenuIconWnd::OnCommand(int32_t id, intptr_t a2, intptr_t a3) {
    const CReplayMgr& replay = CReplayMgr::GetInstance();
    if (replay.IsInterfaceLocked() && replay.IsMenuButtonBlocked(id)) return;
    switch (id) {
        case kMenuButtonId:
            s_menuOpen = true;
            Invalidate();
            return;
        case kMenuCloseId:
            s_menuOpen = false;
            Invalidate();
            return;
        // a2 is the entry id; a3 of 1 or more sets the mark, 0 or less clears it.
        case kMarkCommand:
            SetMark(static_cast<int32_t>(a2), a3 >= 1);
            Invalidate();
            return;
        default:
            RunEntry(id);
            return;
    }
}

// Keeps each entry id in the list at most once: setting a mark twice adds nothing, so one clear is
// enough to remove it. OnDraw and HitTest rely on the list being empty when no mark is left.
void UIMenuIconWnd::SetMark(int32_t entryId, bool set) {
    const auto found = std::find(m_newMarks.begin(), m_newMarks.end(), entryId);
    if (set && found == m_newMarks.end()) m_newMarks.push_back(entryId);
    if (!set && found != m_newMarks.end()) m_newMarks.erase(found);
}

// The clear goes through SendMsg instead of SetMark so that the bar is redrawn too.
void UIMenuIconWnd::ToggleAndClearMark(int32_t windowId, int32_t entryId) {
    if (ToggleWindowById(windowId)) SendMsg(nullptr, kWndMsgCommand, kMarkCommand, entryId, 0);
}

// Runs the entry with the given id; ids without a case are ignored.
void UIMenuIconWnd::RunEntry(int32_t id) {
    CClientState& state = GetClientState();
    switch (id) {
        case 177:
            return ToggleAndClearMark(kMenuStatusWnd, id);
        case 180:
            ToggleWindowById(kMenuEquipWnd);
            return;
        case 179:
            return ToggleAndClearMark(kMenuItemWnd, id);
        case 181:
            return ToggleAndClearMark(kMenuSkillWnd, id);
        case 184:
            ToggleWindowById(kMenuMessengerTabWnd);
            return;
        case 358:
            // Without a guild the helper window opens in place of the guild window.
            ToggleWindowById(state.m_isInGuild == 0 ? kMenuGuildHelperWnd : kMenuGuildWnd);
            return;
        case 361:
            // While applied, the server is asked for the queue's state;
            // otherwise the application window opens or closes.
            if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
                queue != nullptr && queue->GetState() != 0) {
                queue->SendQueueRequest();
            } else if (g_windowMgr.IsWindowOpen(kMenuEntryQueueWnd)) {
                // Closing this id answers true whether it was open or not.
                g_windowMgr.DeleteWindow(kMenuEntryQueueWnd);
            } else {
                g_windowMgr.MakeWindow(kMenuEntryQueueWnd);
            }
            return;
        case 346:
            ToggleWindowById(kMenuQuestWnd);
            return;
        case 204:
            ToggleWindowById(kMenuWorldMapWnd);
            return;
        case 415:
            if (UIWindow* navigation = g_windowMgr.GetWindow(kMenuNavigationWnd)) {
                // An open navigation window is told to close by a command instead of being deleted
                // here.
                navigation->SendMsg(nullptr, kWndMsgCommand, kMenuCloseId);
            } else {
                g_windowMgr.MakeWindow(kMenuNavigationWnd);
            }
            return;
        case 178:
            ToggleWindowById(kMenuOptionWnd);
            return;
        // The packet is 6 bytes: a 16-bit packet id and the 32-bit m_aid. No window is toggled on
        // this side.
        case 446: {
            platform::ByteWriter writer;
            writer.U16(kPacketBankOpen);
            writer.U32(static_cast<uint32_t>(state.m_aid));
            SendMenuPacket(writer);
            return;
        }
        case 384:
            // The recorder window can be toggled only in live mode; in any other mode a message
            // box appears.
            if (CReplayMgr::GetInstance().m_mode == CReplayMgr::kModeLive) {
                ToggleWindowById(kMenuReplayRecWnd);
            } else {
                g_windowMgr.ModalMsgBox("REC End please");
            }
            return;
        case 461:
            // While the refining window is open the icon neither opens nor closes the mail window;
            // a chat line says so.
            if (g_windowMgr.IsWindowOpen(kMenuRefiningWnd)) {
                g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgMailRefusedWhileRefining),
                                    kMenuRefusalColour);
            } else {
                ToggleWindowById(kMenuMailWnd);
            }
            return;
        case 458:
            return ToggleAndClearMark(kMenuAchievementWnd, id);
        case 496:
            ToggleWindowById(kMenuTipWnd);
            return;
        case 497:
            // There may be no current mode, in which case the click does nothing.
            if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgCashShop, 0, 0, 0);
            return;
        case 355:
            ToggleWindowById(kMenuHotkeyGuideWnd);
            return;
        case 525:
            // DeleteWindow answers whether a window was closed. Only when none was open does the
            // 3-byte request go to the server; the window is not made here.
            if (!g_windowMgr.DeleteWindow(kMenuAttendanceWnd)) {
                platform::ByteWriter writer;
                writer.U16(kPacketAttendance);
                writer.U8(kAttendanceOpen);
                SendMenuPacket(writer);
            }
            return;
        case 529:
            ToggleWindowById(kMenuPartyBoardWnd);
            return;
        default:
            return;
    }
}
