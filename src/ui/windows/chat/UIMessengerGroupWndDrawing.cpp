// Drawing of the messenger window: the frame, the bottom bar, the friend and
// party rows and the party counter.

#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/CPlayerNameDictionary.h"
#include "ui/UIGameModeLink.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIGage.h"
#include "ui/windows/chat/UIJobIconButton.h"
#include "ui/windows/chat/UIMessengerGroupWnd.h"

namespace {

constexpr const char* kMgdMessengerPictureFolder = "유저인터페이스\\renewalparty\\";
constexpr uint32_t kMgdPanelOutline = 0xC0C0C0;
constexpr uint32_t kMgdPinnedRowColour = 0xFFE8DD;
constexpr uint32_t kMgdOfflineTextColour = 0xA38A86;
constexpr uint32_t kMgdLevelTextColour = 0x493A37;
constexpr uint32_t kMgdCounterColour = 0xFFFFFF;
constexpr int32_t kMgdMsgNamelessPrefix = 581;
constexpr int32_t kMgdMsgPartyCounter = 3231;
constexpr const char* kMgdNamelessTag = "<NAMELESS>";
// Job icons are moved here to hide them, and a gauge whose x has this value counts as hidden, so
// DrawPartyRow writes no hit points for it.
constexpr int32_t kMgdHiddenPlace = -100;

// A picture of the renewed party folder, or a full user-interface name.
std::string MessengerPartyPicture(const char* file) { return std::string(kMgdMessengerPictureFolder) + file; }

// The record's colour with its low and high bytes exchanged, as the
// drawing calls take it.
uint32_t MessengerRowColour(uint32_t recordColour) {
    // The first and third byte change places and the top byte is dropped: 0x112233 becomes
    // 0x332211.
    return (recordColour & 0xFF) << 16 | (recordColour & 0xFF00) | (recordColour >> 16 & 0xFF);
}

}  // namespace

// Paints from back to front: the frame and list background first, then the rows, then the party
// counter, and last the party buttons are placed.
void UIMessengerGroupWnd::OnDraw() {
    const int32_t w = m_width;
    const int32_t h = m_height;
    DrawTitleBar(false, "", w);
    FillBox(0, kListTop, w, h - 38, GetColorChipGdi(2, 2));
    DrawBox(0, kListTop, w, h - 38, kMgdPanelOutline);
    DrawButtonBar(0, 0, 1);
    DrawBottomBar();
    if (m_tab == kFriendTab && m_layoutMode == kFullLayout) {
        DrawBitmap(147, 36, LoadUIBitmap(MessengerPartyPicture("img_friend1.bmp").c_str()), true);
        DrawBitmap(99, 193, LoadUIBitmap(MessengerPartyPicture("img_friend2.bmp").c_str()), true);
    }
    // The icons are windows of their own and keep their position between draws. All are therefore
    // hidden first, and DrawPartyRow brings back those of the visible rows; otherwise icons of
    // rows scrolled away, or of the party tab, would stay on screen.
    for (UIJobIconButton* icon : m_jobIcons) {
        if (icon != nullptr) icon->Move(kMgdHiddenPlace, kMgdHiddenPlace);
    }

    const RowGeometry& geometry = Geometry();
    // Counts the rows drawn so far and gives each its place, while i remains the index into the
    // whole list.
    int32_t visible = 0;
    for (size_t i = 0; i < m_members.size(); ++i) {
        // Entries scrolled off the top are skipped, and the loop ends when the page is full. With
        // two columns, one row scrolled away and five visible rows, indices 2 to 11 are drawn.
        if (static_cast<int32_t>(i) < m_scrollRow * m_columns) continue;
        if (visible >= m_visibleRows * m_columns) break;
        // Columns are 32 pixels apart. With two columns, the fourth visible entry, number 3, lands
        // in column 1 of the second line.
        const int32_t x0 = (visible % m_columns) * 32 + geometry.x;
        const int32_t y0 = m_rowHeight * (visible / m_columns) + kListTop;
        if (m_tab == kPartyTab) {
            DrawPartyRow(static_cast<int32_t>(i), m_members[i], x0, y0);
        } else {
            DrawFriendRow(static_cast<int32_t>(i), x0, y0);
        }
        ++visible;
    }
    if (m_tab == kPartyTab && visible > 0) DrawPartyCounter();
    PlacePartyButtons();
}

void UIMessengerGroupWnd::DrawBottomBar() {
    const int32_t y = m_height - 40;
    DrawBitmap(0, y, LoadUIBitmap("유저인터페이스\\basic_interface\\mesbtn_left.bmp"), true);
    if (const CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\mesbtn_right.bmp"))
        DrawBitmap(m_width - right->GetWidth(), y, right, true);
    const CBitmapRes* middle = LoadUIBitmap("유저인터페이스\\basic_interface\\mesbtn_mid.bmp");
    // The space between two end pieces of 7 pixels is filled with tiles 7 wide, rounded up so that
    // no gap remains: at a width of 300, 286 pixels need 41 tiles.
    const int32_t copies = (m_width - 14 + 6) / 7;
    for (int32_t n = 0; n < copies; ++n) DrawBitmap(7 + 7 * n, y, middle, true);
}

void UIMessengerGroupWnd::DrawPartyRow(int32_t index, const PARTY_MEMBER_RECORD& member, int32_t x0,
                                       int32_t y0) {
    CClientState& state = GetClientState();
    const RowGeometry& geometry = Geometry();
    MemberMarker marker;
    state.GetMemberMarker(member.m_aid, marker);
    // The tint of a pinned member is painted before the hover colour, so on a row that is both,
    // the hover colour wins.
    if (marker.state == 1) FillBox(0, y0 + 2, m_width, m_rowHeight, kMgdPinnedRowColour);
    if (index == m_hoveredIndex) FillBox(0, y0 + 2, m_width, m_rowHeight, GetColorChipGdi(6, 2));

    // Icons are found by the member's index in the list, not by the visible position. A missing
    // icon is skipped.
    if (UIJobIconButton* icon = m_jobIcons[static_cast<size_t>(index)]) {
        const char* jobName = state.GetJobName(member.m_job, -1);
        icon->SetToolTip(jobName != nullptr ? jobName : "");
        icon->Move(x0, geometry.y + y0);
    }
    // A role of 0 is the one that gets the crown.
    if (member.m_role == 0)
        DrawBitmap(x0 + 2, geometry.y + y0 - 8,
                   LoadUIBitmap(MessengerPartyPicture("ico_partyCrown.bmp").c_str()), true);

    const bool offline = member.m_offline != 0;
    const std::string level = "Lv." + std::to_string(member.m_level);
    DrawTextAt(x0 + 28, geometry.y + y0 + 3, level.c_str(), 0, 0, 12,
               offline ? kMgdOfflineTextColour : kMgdLevelTextColour, 1, 0);
    const std::string text = PartyRowText(member);
    // OnMouseHover repeats this cut to decide whether a balloon is needed, so the two calls have
    // to change together.
    const std::string cut =
        EllipsizeTaggedString(text.c_str(), static_cast<int32_t>(m_width * 0.8) - 80, 0, 12, 1);
    const int32_t levelWidth = GetTextWidth(level.c_str(), 0, 0, 12, 1, 0);
    // The level starts at 28 and the name follows it with a gap of 5 pixels, so the name shifts to
    // the right as the level gets wider.
    DrawTextAt(x0 + 33 + levelWidth, geometry.y + y0 + 3, cut.c_str(), 0, 0, 12,
               offline ? kMgdOfflineTextColour : MessengerRowColour(member.m_color), 1, 0);

    const UIPcGage* gauge = m_gauges[static_cast<size_t>(index)];
    // Hit points are written only for an online member whose gauge is in place; they sit relative
    // to the gauge and move with it.
    if (!offline && gauge != nullptr && gauge->m_x != kMgdHiddenPlace) {
        char hp[32];
        std::snprintf(hp, sizeof(hp), "%d/%d", gauge->m_hp, gauge->m_maxHp);
        DrawTextAt(gauge->m_x + 66, gauge->m_y - 2, hp, 0, 0, 10, 0, 0, 0);
    }
    // Being offline is tested first, so it outranks the picture for the player's own row.
    const char* status = offline                       ? "icon_party_off.bmp"
                         : member.m_aid == state.m_aid ? "icon_party_me.bmp"
                                                       : "icon_party_on.bmp";
    DrawBitmap(static_cast<int32_t>(m_width * 0.8), static_cast<int32_t>(m_rowHeight * 0.65) + y0,
               LoadUIBitmap(MessengerPartyPicture(status).c_str()), true);
}

// Reads the friend from the client state by its order. While a game mode is running, drawing also
// brings the name up to date.
void UIMessengerGroupWnd::DrawFriendRow(int32_t index, int32_t x0, int32_t y0) {
    CClientState& state = GetClientState();
    PARTY_MEMBER_RECORD record = state.GetFriendByOrder(index);
    if (g_modeHost.GetGameMode() != nullptr) {
        record.m_name = GetPlayerNameByID(static_cast<uint32_t>(record.m_gid));
        if (record.m_name.empty()) {
            // The tag marks the name as unknown for code that reads it; it is cut off again before
            // drawing, so the player sees only the prefix text.
            record.m_name = std::string(MsgStr(kMgdMsgNamelessPrefix)) + kMgdNamelessTag;
        } else if (!state.IsFriendName(record.m_name)) {
            // A name the friend list does not hold yet is written back under m_gid, so a renamed
            // friend is corrected as soon as the row is drawn.
            state.UpdateFriendName(record.m_gid, record.m_name);
        }
    }
    // Without the tag, find returns npos and substr then keeps the whole name, so ordinary names
    // pass through unchanged.
    const std::string shown = record.m_name.substr(0, record.m_name.find(kMgdNamelessTag));
    if (index == m_hoveredIndex) {
        // Here the highlight is fitted to the name, unlike the party row, whose highlight spans
        // the window.
        const int32_t width = GetTextWidth(shown.c_str(), 0, 0, 12, 0, 0);
        FillBox(x0 + 17, y0 + 4, width + 3, 16, GetColorChipGdi(6, 2));
    }
    DrawTextAt(x0 + 19, y0 + 6, shown.c_str(), 0, 0, 12, MessengerRowColour(record.m_color), 0, 0);
    if (record.m_valid != 0 && record.m_offline == 0)
        DrawBitmap(x0 + 2, y0 + 4, LoadUIBitmap("유저인터페이스\\basic_interface\\grp_online.bmp"), true);
}

// The places are counted from the lower right corner, so the counter stays there when the window
// changes size.
void UIMessengerGroupWnd::DrawPartyCounter() {
    const int32_t w = m_width;
    const int32_t h = m_height;
    DrawBitmap(w - 58, h - 18, LoadUIBitmap(MessengerPartyPicture("bg_partymember.bmp").c_str()), true);
    DrawTextAt(w - 96, h - 16, MsgStr(kMgdMsgPartyCounter), 0, 0, 12, 0, 0, 0);
    char count[32];
    std::snprintf(count, sizeof(count), "%d/%d", GetClientState().GetPartyMemberCount(), kMaxPartyMembers);
    DrawTextAt(w - 51, h - 16, count, 0, 0, 12, kMgdCounterColour, 0, 0);
}
