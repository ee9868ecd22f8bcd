/*
 * Shows the player's current map in small, with warps, town icons, quest marks, guild and party
 * members, a boss, the player and the player's memos. OnCreate works out a projection from map
 * cells to window pixels, and it has to exist before anything given as a cell is placed; memos are
 * kept in window pixels instead. Warps, guild and party members are plain positions in m_markers
 * that OnDraw paints, while the other marks are child buttons that can be clicked or carry a tool
 * tip. Cells and counts arrive through SendMsg, and clicks end in OnCommand, which filters marks,
 * starts a guide or handles memos. Position and ticks come from a record taken by TakeRecord and
 * are written back to it by SaveInfo.
 */
#include "ui/windows/chat/UIMiniMapWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "3dlib/CDCBitmap.h"
#include "app/CClientState.h"
#include "data/CTownInfoMgr.h"
#include "script/MsgStr.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIMessageBox.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/windows/chat/MapViewPlace.h"
#include "ui/windows/chat/MiniMapMemoFile.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr int32_t kMiniMapBoxWidth = 100;
constexpr int32_t kMiniMapBoxHeight = 12;
constexpr int32_t kMiniMapBoxBottom = 19;
constexpr int32_t kMiniMapMemoButtonRight = 120;
constexpr int32_t kMiniMapMemoButtonBottom = 23;
constexpr int32_t kMiniMapTitleHeight = 18;

// Half sizes of the markers.
constexpr int32_t kMiniMapIconHalf = 6;
constexpr int32_t kMiniMapWarpHalf = 8;
constexpr int32_t kMiniMapBossHalf = 12;
constexpr int32_t kMiniMapPlayerHalf = 13;

constexpr uint32_t kMiniMapAreaGrey = 0xFFAAAAAA;
constexpr uint32_t kMiniMapKey = 0xFFFF00FF;
constexpr int32_t kMiniMapDarken = 50;

constexpr int32_t kMiniMapBoxYesNo = 2;
constexpr int32_t kMiniMapMsgStrClose = 2741;
constexpr int32_t kMiniMapMsgStrMemo = 2748;
constexpr int32_t kMiniMapMsgStrBoss = 2749;
constexpr int32_t kMiniMapMsgStrPlayer = 2750;
constexpr int32_t kMiniMapMsgStrQuest = 2752;

// The guide a click starts: a cell, options 5, without the navigation window.
constexpr int32_t kMiniMapGuideKind = 0;
constexpr int32_t kMiniMapGuideOptions = 5;
constexpr int32_t kMiniMapGuideId = 1002;

// The label and the tool tip are message table numbers, and x is the left edge of the box in the
// window.
struct MiniMapBoxSpec {
    int32_t id;
    int32_t x;
    int32_t label;
    int32_t toolTip;
};

// The order is fixed: MakeCheckBoxes assigns the first box to quests, the second to towns and the
// third to members.
constexpr MiniMapBoxSpec kMiniMapBoxes[] = {
    {UIMiniMapWnd::kQuestBoxId, 20, 2742, 2743},
    {UIMiniMapWnd::kTownBoxId, 120, 2744, 2745},
    {UIMiniMapWnd::kMemberBoxId, 220, 2746, 2747},
};

// Takes 50 off each of the three colour channels, stopping at 0, and keeps the top byte:
// 0xFF643214 becomes 0xFF320000.
uint32_t DarkenedPixel(uint32_t pixel) {
    uint32_t result = pixel & 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        // The channel is made signed before the subtraction; unsigned, a dark value such as 20
        // would wrap to a huge one instead of falling below zero.
        const int32_t channel = static_cast<int32_t>((pixel >> shift) & 0xFF) - kMiniMapDarken;
        result |= static_cast<uint32_t>(std::max(channel, 0)) << shift;
    }
    return result;
}

UIBitmapButton* MakeMiniMapIcon(const std::string& bitmap, int32_t id, const char* toolTip) {
    auto* button = new UIBitmapButton();
    // All three faces get the same picture, so the button looks alike in each state unless the
    // caller replaces some, as OnCreate does for the boss. Create comes afterwards because the
    // size is taken from the loaded pictures. Moving the button and adding it as a child is left
    // to the caller.
    for (int32_t face = 0; face < 3; ++face) button->SetBitmapName(bitmap.c_str(), face);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    if (toolTip != nullptr) button->SetToolTip(toolTip);
    return button;
}

}  // namespace

// Turns a cell into the upper left corner of a marker centred on it. Cells count upwards and
// pixels downwards, so y is taken off the origin. With scale 0.5, origin 10 and 200 and half size
// 6, cell 100, 40 gives x 54 and y 174.
UIMiniMapWnd::Point UIMiniMapWnd::Projection::Place(int32_t cx, int32_t cy, int32_t halfSize) const {
    const float x = static_cast<float>(cx) * scale - static_cast<float>(halfSize) + originX;
    const float y = originY - (static_cast<float>(cy) * scale + static_cast<float>(halfSize));
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

UIMiniMapWnd::Projection UIMiniMapWnd::ProjectionFor(int32_t mapWidth, int32_t mapHeight) {
    Projection projection;
    const int32_t larger = std::max(mapWidth, mapHeight);
    // Outside a map there is no size: cells then count one pixel each.
    if (larger <= 0) return projection;
    // The longer side of the map fills the area and the shorter one is centred in it. A map of 400
    // by 200 cells gets kAreaSize / 400 as its scale, and d is a quarter of the area, by which the
    // lower edge is raised. A square map keeps both default origins.
    projection.scale = static_cast<float>(kAreaSize) / static_cast<float>(larger);
    const float d = static_cast<float>(std::abs(mapWidth - mapHeight)) * 0.5f * projection.scale;
    if (mapHeight > mapWidth) projection.originX = d + static_cast<float>(kAreaX);
    if (mapWidth > mapHeight) projection.originY = static_cast<float>(kAreaY + kAreaSize) - d;
    return projection;
}

UIMiniMapWnd::UIMiniMapWnd() = default;

UIMiniMapWnd::~UIMiniMapWnd() = default;

void UIMiniMapWnd::SaveInfo() {
    // Without a record from TakeRecord there is nowhere to save to, and the state is dropped.
    if (m_record == nullptr) return;
    m_record->x = m_x;
    m_record->y = m_y;
    m_record->w = m_width;
    m_record->h = m_height;
    m_record->showQuest = IsTicked(m_questBox) ? 1 : 0;
    m_record->whowNpc = IsTicked(m_townBox) ? 1 : 0;
    m_record->whowMember = IsTicked(m_memberBox) ? 1 : 0;
}

// A box that has not been made yet counts as not ticked, so this may be asked before OnCreate has
// run.
bool UIMiniMapWnd::IsTicked(const UICheckBox* box) { return box != nullptr && box->m_state != 0; }

void UIMiniMapWnd::OnCreate(int32_t w, int32_t h) {
    const MapViewPlace place = MapViewPlace::Read();
    // The projection comes first, since the town icons and quest marks made below are placed with
    // it.
    m_projection = ProjectionFor(place.mapWidth, place.mapHeight);
    MakeCheckBoxes(w, h);
    MakeCloseButton(MsgStr(kMiniMapMsgStrClose), 0);
    MakeNumberedButton(kMemoButtonId, w - kMiniMapMemoButtonRight, h - kMiniMapMemoButtonBottom, "minimap\\memo_ready",
                       MsgStr(kMiniMapMsgStrMemo), 1);
    MakeTownIcons();
    m_boss = MakeMiniMapIcon("유저인터페이스\\minimap\\boss_1.bmp", kBossId, MsgStr(kMiniMapMsgStrBoss));
    // Faces 1 and 2 replace the copies of the first picture, and the boss stays parked until a
    // boss cell arrives.
    m_boss->SetBitmapName("유저인터페이스\\minimap\\boss_2.bmp", 1);
    m_boss->SetBitmapName("유저인터페이스\\minimap\\boss_3.bmp", 2);
    m_boss->Move(kUnusedPosition, kUnusedPosition);
    AddChild(m_boss);
    if (UIGameModeLink* game = GetGameModeLink()) game->SendQuestMarksTo(*this);
    // The memo buttons are made once and parked; LoadMemos only moves them and changes their tool
    // tips, so they must exist before it is called.
    for (int32_t i = 0; i < kMemoCount; ++i) {
        m_memoButtons[static_cast<size_t>(i)] =
            MakeNumberedButton(kFirstMemoId + i, kUnusedPosition, kUnusedPosition, "minimap\\memopoint", nullptr, 1);
    }
    m_memoCount = LoadMemos();
    MakePlayerMarker();
}

void UIMiniMapWnd::MakeCheckBoxes(int32_t /*w*/, int32_t h) {
    UICheckBox* boxes[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        const MiniMapBoxSpec& spec = kMiniMapBoxes[i];
        boxes[i] = MakeCheckBox(spec.id, kMiniMapBoxWidth, kMiniMapBoxHeight, MsgStr(spec.label), spec.x,
                                h - kMiniMapBoxBottom, 1, MsgStr(spec.toolTip));
    }
    m_questBox = boxes[0];
    m_townBox = boxes[1];
    m_memberBox = boxes[2];
}

void UIMiniMapWnd::MakeTownIcons() {
    std::vector<Point>& warps = m_markers[kWarpMarkers];
    warps.clear();
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (towns == nullptr) return;
    const std::string mapName = MapViewPlace::Read().mapName;
    // The list has no count: an entry with an empty icon marks its end.
    for (uint32_t i = 0;; ++i) {
        const TownInfoEntry entry = towns->GetTownInfo(mapName, i);
        if (entry.icon.empty()) break;
        const Point at = m_projection.Place(entry.x, entry.y, kMiniMapIconHalf);
        // Warps are kept as positions to be painted, the other entries become buttons. A warp
        // still uses up its index, so with a warp at 1 the buttons for 0 and 2 get the ids
        // kFirstTownIconId and kFirstTownIconId + 2, and OnCommand can turn an id back into the
        // same entry.
        if (entry.kind == CTownInfoMgr::kKindWarp) {
            warps.push_back(at);
            continue;
        }
        UIBitmapButton* icon =
            MakeMiniMapIcon(entry.icon, kFirstTownIconId + static_cast<int32_t>(i), entry.name.c_str());
        icon->Move(at.x, at.y);
        AddChild(icon);
        m_townIcons[static_cast<int32_t>(i)] = icon;
    }
}

void UIMiniMapWnd::MakePlayerMarker() {
    CClientState& state = GetClientState();
    m_player = new UIHeadsprButton();
    std::string act;
    std::string spr;
    m_player->SetActName(state.GetPlayerHeadActName(act).c_str());
    m_player->SetSpriteName(state.GetPlayerHeadSprName(spr).c_str());
    const int32_t width = m_player->GetFrameWidth(0, 0);
    const int32_t height = m_player->GetFrameHeight(0, 0);
    // If the head picture gives no frame size, the marker is still made, with 2 by 2 pixels, so
    // the rest of the window can rely on it.
    if (width > 0 && height > 0) {
        m_player->Create(width, height);
    } else {
        m_player->Create(2, 2);
    }
    m_player->Move(kUnusedPosition, kUnusedPosition);
    m_player->m_state = 0;
    m_player->SetToolTip(MsgStr(kMiniMapMsgStrPlayer));
    m_player->m_id = kPlayerId;
    AddChild(m_player);
}

void UIMiniMapWnd::OnDraw() {
    const MapViewPlace place = MapViewPlace::Read();
    char title[256];
    // A title longer than the buffer is cut at 255 characters.
    std::snprintf(title, sizeof title, "%s ( %s ) %d %d", GetClientState().GetCurMapDisplayName().c_str(),
                  place.mapName.c_str(), place.cellX, place.cellY);
    DrawTitleBar(true, title, 0);
    DrawPanelBack(kMiniMapTitleHeight - 1, 0, nullptr);
    DrawButtonBar(1, 0, 1);
    // The grey area remains visible when the map has no picture.
    FillBox(kAreaX, kAreaY, kAreaSize, kAreaSize, kMiniMapAreaGrey);
    // The picture must come before the markers, because it darkens whatever is in the area at that
    // time.
    DrawMapPicture();
    DrawMarkers("유저인터페이스\\minimap\\warp.bmp", m_markers[kWarpMarkers], false);
    // The member box decides here whether guild and party markers are painted, which is why
    // ticking it needs no more than a redraw. Warps do not depend on a box.
    if (IsTicked(m_memberBox)) {
        DrawMarkers("유저인터페이스\\minimap\\guild.bmp", m_markers[kGuildMarkers], false);
        DrawMarkers("유저인터페이스\\minimap\\Party.bmp", m_markers[kPartyMarkers], true);
    }
}

void UIMiniMapWnd::DrawMapPicture() {
    const std::string name = "유저인터페이스\\map\\" + MapViewPlace::Read().mapName + ".bmp";
    const CBitmapRes* picture = LoadUIBitmap(name.c_str());
    if (picture == nullptr || m_surface == nullptr) return;
    // The picture is painted afresh on each draw before its pixels are darkened, so the darkening
    // does not add up from one draw to the next.
    DrawBitmap(kAreaX, kAreaY, picture, false);
    uint32_t* pixels = m_surface->GetPixels();
    const int32_t width = static_cast<int32_t>(m_surface->GetWidth());
    const int32_t height = static_cast<int32_t>(m_surface->GetHeight());
    // Both loops stop at the edge of the surface, so a window smaller than the map area is not
    // written past its end.
    for (int32_t y = kAreaY; y < std::min(kAreaY + kAreaSize, height); ++y) {
        for (int32_t x = kAreaX; x < std::min(kAreaX + kAreaSize, width); ++x) {
            uint32_t& pixel = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // Pixels in the key colour are left alone; darkened, they would no longer match it.
            if (pixel != kMiniMapKey) pixel = DarkenedPixel(pixel);
        }
    }
}

void UIMiniMapWnd::DrawMarkers(const char* bitmapName, const std::vector<Point>& positions, bool positiveOnly) {
    const CBitmapRes* bitmap = LoadUIBitmap(bitmapName);
    if (bitmap == nullptr) return;
    for (const Point& at : positions) {
        // Used for party markers: a slot that still has no cell is parked at a position that is
        // not positive, and is passed over.
        if (positiveOnly && (at.x <= 0 || at.y <= 0)) continue;
        DrawBitmap(at.x, at.y, bitmap, true);
    }
}

void UIMiniMapWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kMiniMapTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Outside placing mode a click on the map does nothing. In it, the border is excluded: with a
    // width of 300, x must lie from 2 to 298. A click on the border keeps the mode on.
    if (m_placingMemo == 0 || x <= 1 || x > m_width - 2 || y <= kMiniMapTitleHeight || y > m_height - 19) return;
    // The mode ends with the first accepted click, so each press of the memo button places one
    // memo.
    m_placingMemo = 0;
    if (m_record != nullptr) {
        // The memo is put 6 pixels left of and above the click. Only x needs the limit at 0, since
        // y is at least 19 here. The place is stored before the memo window is opened.
        m_record->firstX = std::max(x - 6, 0);
        m_record->firstY = y - 6;
    }
    g_windowMgr.MakeWindow(kMemoWindowId);
}

void UIMiniMapWnd::OnSetCursor(int32_t /*x*/, int32_t /*y*/) {
    if (UIGameModeLink* game = GetGameModeLink()) game->SetCursor(m_placingMemo != 0 ? 1 : 0);
}

intptr_t UIMiniMapWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    // These short forms serve the messages that carry numbers. A pointer would lose its upper half
    // in them on a 64-bit build, so kMsgPlacement uses a1 itself.
    const auto a = static_cast<int32_t>(a1);
    const auto b = static_cast<int32_t>(a2);
    const auto c = static_cast<int32_t>(a3);
    const auto d = static_cast<int32_t>(a4);
    switch (message) {
        case kWndMsgCommand:
            OnCommand(a);
            return 0;
        case kMsgPlacement:
            TakeRecord(reinterpret_cast<MiniMapPlacement*>(a1));
            return 0;
        case kMsgPlayerCell:
            // The marker exists only after OnCreate, and a cell that arrives earlier is ignored.
            if (m_player != nullptr) {
                const Point at = m_projection.Place(a, b, kMiniMapPlayerHalf);
                m_player->Move(at.x, at.y);
            }
            Invalidate();
            return 0;
        case kMsgBossCell:
            if (m_boss != nullptr) {
                const Point at = m_projection.Place(a, b, kMiniMapBossHalf);
                m_boss->Move(at.x, at.y);
            }
            Invalidate();
            return 0;
        case kMsgMarkerCell:
            SetMarker(a, b, c, d);
            return 0;
        case kMsgMarkerCount:
            ResizeMarkers(a, b);
            return 0;
        case kMsgAddQuestMark:
            AddQuestMark(a, b, c, d);
            Invalidate();
            return 0;
        case kMsgClearQuestMarks:
            ClearQuestMarks();
            Invalidate();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIMiniMapWnd::OnCommand(int32_t id) {
    if (id == kTownBoxId) {
        // Town icons and quest marks are child buttons, so their boxes have to switch each one on
        // or off; the member box below only asks for a redraw.
        for (auto& [index, icon] : m_townIcons) icon->SetActive(IsTicked(m_townBox));
        Invalidate();
    } else if (id == kQuestBoxId) {
        for (auto& [index, mark] : m_questMarks) mark->SetActive(IsTicked(m_questBox));
        Invalidate();
    } else if (id == kMemberBoxId) {
        Invalidate();
    } else if (id == kCloseButtonId) {
        g_windowMgr.DeleteWindow(kWindowId);
    } else if (id == kMemoButtonId) {
        // The memo itself is placed by the next click on the map, in OnLBtnDown.
        m_placingMemo = 1;
    } else if (id >= kFirstMemoId && id < kFirstMemoId + kMemoCount) {
        DeleteMemo(id - kFirstMemoId);
    } else if (id >= kFirstTownIconId && id <= kLastTownIconId) {
        const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
        if (towns == nullptr) return;
        // The entry is looked up again by its index, because the button keeps only its id and not
        // the cell.
        const TownInfoEntry entry =
            towns->GetTownInfo(MapViewPlace::Read().mapName, static_cast<uint32_t>(id - kFirstTownIconId));
        // The range of ids is wider than the list, so an id past the end gives an empty entry and
        // is ignored.
        if (!entry.icon.empty()) GuideTo(entry.x, entry.y);
    } else if (id >= kFirstQuestMarkId) {
        // The first mark at or after the id.
        const auto found = m_questMarkCells.lower_bound(id);
        // An id past the last mark finds nothing and starts no guide.
        if (found != m_questMarkCells.end()) GuideTo(found->second.x, found->second.y);
    }
}

// Takes map cells, not pixels, which is why the quest marks keep their cells in a map of their
// own.
void UIMiniMapWnd::GuideTo(int32_t x, int32_t y) {
    CNaviMgr* navi = CNaviMgr::GetInstance();
    if (navi == nullptr) return;
    navi->StartNavigation(MapViewPlace::BaseName(MapViewPlace::Read().mapName), kMiniMapGuideKind,
                          kMiniMapGuideOptions, true, x, y, kMiniMapGuideId);
}

void UIMiniMapWnd::TakeRecord(MiniMapPlacement* record) {
    // The pointer is kept, not a copy, so the record must outlive its use here; SaveInfo later
    // writes through it. Null lets go of the old record and changes nothing else.
    m_record = record;
    if (record == nullptr) return;
    // A record that fails its own check is reset before its values move the window or set the
    // boxes.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
    if (m_questBox != nullptr) m_questBox->SetCheck(record->showQuest);
    if (m_townBox != nullptr) m_townBox->SetCheck(record->whowNpc);
    if (m_memberBox != nullptr) m_memberBox->SetCheck(record->whowMember);
}

void UIMiniMapWnd::AddQuestMark(int32_t a, int32_t b, int32_t cx, int32_t cy) {
    // The count gives each mark the next free id, the third one kFirstQuestMarkId + 2. This stays
    // unique because marks are removed only all together, by ClearQuestMarks.
    const int32_t id = kFirstQuestMarkId + static_cast<int32_t>(m_questMarks.size());
    char bitmap[96];
    // The two numbers choose the picture: 1 and 2 give Quest_1_2.bmp.
    std::snprintf(bitmap, sizeof bitmap, "유저인터페이스\\minimap\\Quest_%d_%d.bmp", a, b);
    UIBitmapButton* mark = MakeMiniMapIcon(bitmap, id, MsgStr(kMiniMapMsgStrQuest));
    const Point at = m_projection.Place(cx, cy, kMiniMapIconHalf);
    mark->Move(at.x, at.y);
    AddChild(mark);
    m_questMarks[id] = mark;
    m_questMarkCells[id] = {cx, cy};
}

void UIMiniMapWnd::ClearQuestMarks() {
    // The buttons are removed before the map is emptied, as it holds the pointers needed for that.
    // The cells go with them, so that both maps hold the same ids.
    for (auto& [id, mark] : m_questMarks) RemoveChild(mark, 1);
    m_questMarks.clear();
    m_questMarkCells.clear();
}

void UIMiniMapWnd::SetMarker(int32_t vector, int32_t index, int32_t cx, int32_t cy) {
    if (vector < 0 || vector >= 3) return;
    std::vector<Point>& positions = m_markers[static_cast<size_t>(vector)];
    // An index beyond the present size is ignored rather than added, so ResizeMarkers has to set
    // the count before cells are sent.
    if (index < 0 || static_cast<size_t>(index) >= positions.size()) return;
    const int32_t half = vector == kWarpMarkers ? kMiniMapWarpHalf : kMiniMapIconHalf;
    positions[static_cast<size_t>(index)] = m_projection.Place(cx, cy, half);
    Invalidate();
}

void UIMiniMapWnd::ResizeMarkers(int32_t vector, int32_t size) {
    // Only the three vectors exist: any other index is refused.
    if (vector < 0 || vector >= 3 || size < 0) return;
    std::vector<Point>& positions = m_markers[static_cast<size_t>(vector)];
    if (static_cast<size_t>(size) == positions.size()) return;
    // Slots that remain keep their positions, new ones are parked out of sight until SetMarker
    // fills them, and a smaller size drops the last ones. An unchanged size has returned above
    // without a redraw.
    positions.resize(static_cast<size_t>(size), Point{kUnusedPosition, kUnusedPosition});
    Invalidate();
}

std::string UIMiniMapWnd::CurrentMemoPath() { return MiniMapMemoFile::PathFor(MapViewPlace::Read().mapName); }

int32_t UIMiniMapWnd::LoadMemos() {
    // All markers are parked first; otherwise those left over from a longer list would stay
    // visible.
    for (UIBitmapButton* marker : m_memoButtons) {
        if (marker == nullptr) continue;
        marker->Move(kUnusedPosition, kUnusedPosition);
        marker->SetToolTip("");
    }
    const std::vector<MiniMapMemo> memos = MiniMapMemoFile::Load(CurrentMemoPath(), m_width, m_height);
    int32_t count = 0;
    for (const MiniMapMemo& memo : memos) {
        UIBitmapButton* marker = m_memoButtons[static_cast<size_t>(count)];
        if (marker == nullptr) break;
        marker->Move(memo.x, memo.y);
        marker->SetToolTip(memo.text.c_str());
        ++count;
    }
    Invalidate();
    return count;
}

void UIMiniMapWnd::DeleteMemo(int32_t index) {
    // The index must lie below kMemoCount; OnCommand checks the id's range before it calls.
    UIBitmapButton* marker = m_memoButtons[static_cast<size_t>(index)];
    if (marker == nullptr) return;
    const int32_t answer =
        g_windowMgr.ModalMsgBox(MsgStr(kMsgStrDeleteMemo), kMiniMapBoxYesNo, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120);
    // The marker is changed only after a yes, so any other answer leaves both the window and the
    // file as they were.
    if (answer != kAnswerYes) return;
    marker->SetToolTip("");
    // Parking the marker is what deletes the memo: the loop below collects only markers at a
    // positive position, and the file is then rewritten from those.
    marker->Move(kUnusedPosition, kUnusedPosition);
    std::vector<MiniMapMemo> kept;
    for (UIBitmapButton* other : m_memoButtons) {
        if (other == nullptr || other->m_x <= 0 || other->m_y <= 0) continue;
        kept.push_back({other->m_x, other->m_y, other->m_toolTip});
    }
    MiniMapMemoFile::Rewrite(CurrentMemoPath(), kept);
    // Loading again closes the gap in the buttons. If the second of three memos is deleted, the
    // first and third are kept and now sit in markers 0 and 1.
    m_memoCount = LoadMemos();
}
