// The member tab's table: grid, headers with the sort arrow, and the rows
// with their head portraits, figures and last-seen dates.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "data/CPlayerNameDictionary.h"
#include "platform/LocalTime.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/guild/UIGuildMemberManageWnd.h"

namespace {

constexpr int32_t kGmdMsgUnknownName = 581;
constexpr int32_t kGmdMsgDateFormat = 3011;
constexpr int32_t kGmdMsgLastSeen = 3012;
constexpr std::array<int32_t, UIGuildMemberManageWnd::kColumnCount> kGmdHeaderTexts{407, 503, 504, 408, 506, 507};
constexpr const char* kGmdNamelessTag = "<NAMELESS>";

// Colours, 0x00BBGGRR.
constexpr uint32_t kGmdOnlineRowColour = 0xE4FFE2;    // (226, 255, 228)
constexpr uint32_t kGmdSortHeaderColour = 0xEBD8CE;   // (206, 216, 235)
constexpr uint32_t kGmdDateColour = 0x404040;         // (64, 64, 64)
constexpr uint32_t kGmdRed = 0x0000FF;
constexpr uint32_t kGmdBlack = 0x000000;

constexpr const char* kGmdArrowUp = "유저인터페이스\\guild\\guild_arrow_up.bmp";
constexpr const char* kGmdArrowDown = "유저인터페이스\\guild\\guild_arrow_down.bmp";

// Row geometry, for row r: the row fill starts at 67 + 44r, the text line
// at 83 + 44r, the portrait at 70 + 44r.
constexpr int32_t kGmdRowFillTop = 67;
constexpr int32_t kGmdRowFillLeft = 6;
constexpr int32_t kGmdRowFillWidth = 375;
constexpr int32_t kGmdRowFillHeight = 43;
constexpr int32_t kGmdTextLine = 83;
constexpr int32_t kGmdPortraitTop = 70;
constexpr int32_t kGmdPortraitCell = 44;
constexpr int32_t kGmdPortraitLeft = 6;
constexpr int32_t kGmdHeadClip = 1;

constexpr int32_t kGmdHeaderTextY = 51;
constexpr int32_t kGmdHeaderTextX = 10;
constexpr int32_t kGmdArrowY = 53;
constexpr int32_t kGmdHeaderFillTop = 47;
constexpr int32_t kGmdHeaderFillHeight = 19;
constexpr int32_t kGmdAway = -200;

constexpr size_t kGmdDateBytes = 128;

template <typename Res>
const Res* GuildMemberRes(const std::string& name) {
    if (name.empty()) return nullptr;
    return dynamic_cast<const Res*>(CResourceCache::GetInstance().GetResStr(name));
}

// The local date of a time stamp through the message table's strftime
// format; empty when the time cannot be broken down.
std::string FormatLastSeenDate(int32_t timeStamp) {
    const std::optional<platform::LocalDateTime> local = platform::BreakDownLocalTime(timeStamp);
    if (!local) return {};
    std::tm fields{};
    fields.tm_year = static_cast<int>(local->year - 1900);
    fields.tm_mon = static_cast<int>(local->month - 1);
    fields.tm_mday = static_cast<int>(local->day);
    fields.tm_hour = static_cast<int>(local->hour);
    fields.tm_min = static_cast<int>(local->minute);
    fields.tm_sec = static_cast<int>(local->second);
    char text[kGmdDateBytes];
    // strftime reads only the time record and writes at most the buffer, so
    // a format from the message table cannot do harm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const size_t length = std::strftime(text, sizeof text, MsgStr(kGmdMsgDateFormat), &fields);
#pragma GCC diagnostic pop
    return std::string(text, length);
}

// The last-seen line: the date put into the message table's text; the
// text itself when it does not take one text.
std::string LastSeenLine(int32_t timeStamp) {
    const std::string date = FormatLastSeenDate(timeStamp);
    std::string line;
    if (CheckedFormat(line, MsgStr(kGmdMsgLastSeen), {FormatArg(date.c_str())}).IsOk()) return line;
    return MsgStr(kGmdMsgLastSeen);
}

}  // namespace

void UIGuildMemberManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    for (RowControls& controls : m_rows) {
        for (UIWindow* control : {static_cast<UIWindow*>(controls.name), static_cast<UIWindow*>(controls.position),
                                  static_cast<UIWindow*>(controls.job),
                                  static_cast<UIWindow*>(controls.positionButton)}) {
            if (control != nullptr) control->Move(kGmdAway, kGmdAway);
        }
    }
    if (s_onlineFirst != 0) {
        std::stable_sort(m_members.begin(), m_members.end(),
                         [](const GUILD_MEMBER_RECORD& a, const GUILD_MEMBER_RECORD& b) { return a.online > b.online; });
    }
    DrawGrid();
    DrawHeaders();
    int32_t index = 0;
    int32_t row = 0;
    for (GUILD_MEMBER_RECORD& record : m_members) {
        if (DrawMemberRow(record, index, row)) {
            ++index;
            ++row;
        }
    }
}

void UIGuildMemberManageWnd::DrawGrid() {
    const uint32_t line = GetColorChipGdi(14, 6);
    DrawBox(kTableLeft, kTableTop, kTableWidth, kTableHeight, line);
    FillBox(kTableLeft, kHeaderBottom, kTableWidth, 1, line);
    for (int32_t i = 1; i <= kVisibleRows; ++i) FillBox(kTableLeft, kHeaderBottom + kRowHeight * i, kTableWidth, 1, line);
    for (int32_t c = 1; c < kColumnCount; ++c) FillBox(ColumnLeft(c) - 1, kTableTop, 1, kTableHeight, line);
}

void UIGuildMemberManageWnd::DrawHeaders() {
    if (m_sortColumn >= 0 && m_sortColumn < kColumnCount) {
        FillBox(ColumnLeft(m_sortColumn), kGmdHeaderFillTop, kColumnWidths[static_cast<size_t>(m_sortColumn)],
                kGmdHeaderFillHeight, kGmdSortHeaderColour);
    }
    int32_t x = kGmdHeaderTextX;
    for (int32_t c = 0; c < kColumnCount; ++c) {
        const char* text = MsgStr(kGmdHeaderTexts[static_cast<size_t>(c)]);
        DrawTextAt(x, kGmdHeaderTextY, text, 0, 0, 12, kGmdBlack, 0, 0);
        if (c == m_sortColumn) {
            const int32_t order = m_sortOrders[c];
            const int32_t textEnd = x + GetTextWidth(text, 0, 0, 12, 0, 0);
            DrawBitmap(textEnd, kGmdArrowY, LoadUIBitmap(order == kDescending ? kGmdArrowDown : kGmdArrowUp), true);
        }
        x += kColumnWidths[static_cast<size_t>(c)] + 1;
    }
}

bool UIGuildMemberManageWnd::DrawMemberRow(GUILD_MEMBER_RECORD& record, int32_t& index, int32_t row) {
    if (index < m_firstRow) {
        ++index;
        return false;
    }
    if (row >= kVisibleRows) return false;
    if (g_modeHost.GetGameMode() != nullptr) {
        record.name = GetPlayerNameByID(static_cast<uint32_t>(record.charId));
        if (record.name.empty()) record.name = std::string(MsgStr(kGmdMsgUnknownName)) + kGmdNamelessTag;
    }
    // A member left out draws nothing, so that the row stays clean for the
    // next one; the selection is a list index, as the mouse sets it.
    std::optional<HeadImage> head;
    if (record.online == 1) {
        head = FindHeadImage(record);
        if (!head) return false;
    }
    const int32_t fillTop = kGmdRowFillTop + kRowHeight * row;
    if (record.online == 1) FillBox(kGmdRowFillLeft, fillTop, kGmdRowFillWidth, kGmdRowFillHeight, kGmdOnlineRowColour);
    const auto listIndex = static_cast<int32_t>(&record - m_members.data());
    if (listIndex == m_selected)
        FillBox(kGmdRowFillLeft, fillTop, kGmdRowFillWidth, kGmdRowFillHeight, GetColorChipGdi(6, 2));
    if (head && head->image != nullptr) DrawHeadPortrait(*head, row);

    const int32_t y0 = kGmdTextLine + kRowHeight * row;
    RowControls& controls = m_rows[static_cast<size_t>(row)];
    controls.name->SetTextWithEllipsisWide(StripNamelessTag(record.name).c_str());
    controls.name->Move(43, y0 - 4);
    controls.position->SetText(record.positionTitle.c_str(), 0);
    controls.position->Move(109, y0);
    if (controls.positionButton != nullptr) controls.positionButton->Move(150, y0 - 4);
    controls.job->SetText(GetClientState().GetJobName(record.job, record.sex), 0);
    controls.job->Move(175, y0);
    DrawRowFigures(record, y0);
    return true;
}

void UIGuildMemberManageWnd::DrawRowFigures(const GUILD_MEMBER_RECORD& record, int32_t y0) {
    DrawTextRightAligned(260, y0, std::to_string(record.memberFigure).c_str(), 0, 0, 12, kGmdBlack, 0);
    char share[32];
    std::snprintf(share, sizeof share, "%3.0f%%", static_cast<double>(record.share));
    DrawTextRightAligned(300, y0, share, 0, 0, 12, kGmdBlack, 0);
    const uint32_t contributionColour = record.contribution == INT_MAX ? kGmdRed : kGmdBlack;
    DrawTextRightAligned(377, y0, std::to_string(record.contribution).c_str(), 0, 0, 12, contributionColour, 0);
    const std::string lastSeen = LastSeenLine(record.timeStamp);
    DrawTextAt(8, y0 + 17, lastSeen.c_str(), 0, 0, 11, kGmdDateColour, 0, 0);
}

// The first frame of the member's head: clip 1 of motion 0 of action 0,
// with the member's head palette when it has one. No image when the head's
// files or that clip are missing; nothing when the clip names no image.
std::optional<UIGuildMemberManageWnd::HeadImage> UIGuildMemberManageWnd::FindHeadImage(
    const GUILD_MEMBER_RECORD& record) {
    CClientState& state = GetClientState();
    int32_t headType = record.headStyle;
    std::string actName;
    std::string sprName;
    std::string paletteName;
    state.GetHeadActName(actName, record.job, record.sex, &headType);
    state.GetHeadSprName(sprName, record.job, record.sex, &headType);
    if (record.headPalette != 0)
        state.GetHeadPaletteName(paletteName, headType, record.job, record.sex, record.headPalette);
    const auto* act = GuildMemberRes<CActRes>(actName);
    const auto* sprite = GuildMemberRes<CSprRes>(sprName);
    // Without the head's files, or with a head of fewer clips, the member is
    // listed without a portrait: missing data must not hide a member.
    if (act == nullptr || sprite == nullptr) return HeadImage{};
    const CMotion& firstMotion = act->GetMotion(0, 0);
    if (static_cast<int32_t>(firstMotion.clips.size()) <= kGmdHeadClip) return HeadImage{};
    HeadImage head;
    head.clip = firstMotion.GetClip(kGmdHeadClip);
    if (head.clip.spriteIndex == -1) return std::nullopt;
    head.image = sprite->GetImage(head.clip.spriteType, head.clip.spriteIndex);
    if (head.image == nullptr) return std::nullopt;
    head.palette = sprite->GetPalette().data();
    if (const auto* paletteRes = GuildMemberRes<CPaletteRes>(paletteName)) head.palette = paletteRes->GetColours().data();
    return head;
}

void UIGuildMemberManageWnd::DrawHeadPortrait(const HeadImage& head, int32_t row) {
    // The portrait is placed by its top-left corner, not by the clip's offset.
    CSprClip placed = head.clip;
    placed.x = 0;
    placed.y = 0;
    const int32_t x = (kGmdPortraitCell - head.image->DrawnWidth()) / 2 + kGmdPortraitLeft;
    AddSpriteQuad(x, kGmdPortraitTop + kRowHeight * row, 0, 0, head.image, &placed, 1.0f, 0, 0xFFFFFFFF,
                  head.palette, 1.0f);
}

bool UIGuildMemberManageWnd::IsListed(const GUILD_MEMBER_RECORD& record) {
    return record.online != 1 || FindHeadImage(record).has_value();
}

// Members above the first visible row are passed over; below it, an online
// member without a head frame takes no row.
int32_t UIGuildMemberManageWnd::MemberAtRow(int32_t row) const {
    int32_t drawn = 0;
    for (auto index = static_cast<size_t>(std::max(m_firstRow, 0)); index < m_members.size(); ++index) {
        if (!IsListed(m_members[index])) continue;
        if (drawn == row) return static_cast<int32_t>(index);
        ++drawn;
    }
    return -1;
}
