// The world map's own surface: texts, outlines and controls over the quads,
// the colour key everywhere else.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "3dlib/CTextureCache.h"
#include "3dlib/ScreenRects.h"
#include "app/CClientState.h"
#include "data/CWorldViewData.h"
#include "ui/windows/chat/UIMvMapWnd.h"

namespace {

// Surface colours are 0x00BBGGRR.
constexpr uint32_t kMvDrawOwnMapBox = 0x23AEE8;    // (232, 174, 35)
constexpr uint32_t kMvDrawOtherMapBox = 0x7EE2F7;  // (247, 226, 126)
constexpr uint32_t kMvDrawTitleBand = 0xF7DFC6;    // (198, 223, 247)
constexpr uint32_t kMvDrawWhite = 0xFFFFFF;
constexpr uint32_t kMvDrawBlack = 0x000000;
constexpr uint32_t kMvDrawOwnName = 0x8080F0;      // (240, 128, 128)
constexpr uint32_t kMvDrawDisplayName = 0x00D2FF;  // (255, 210, 0)
constexpr uint32_t kMvDrawPreviewOutline = 0x5C5C5C; // (92, 92, 92)
constexpr int32_t kMvDrawLabelFont = 12;
// Screen quads are 0xAARRGGBB.
constexpr uint32_t kMvDrawStopLabelBack = 0x66000000;
// Two rows are enough to cover row 16, just above the page picture, and row 17, where the picture
// starts (kPageTop).
constexpr int32_t kMvDrawTitleBandHeight = 2;
constexpr const char* kMvDrawPreviewFolder = "유저인터페이스\\map\\";

// Dungeon groups and field groups share one id range, split at kFirstFieldGroupKey: 99 is still a
// dungeon and 100 is the first field group.
bool IsMvDungeonGroup(const WorldViewField& group) { return group.id < UIMvMapWnd::kFirstFieldGroupKey; }

// The world-view colours of the field boxes are 0x00RRGGBB.
uint32_t MvSwapRedBlue(uint32_t colour) {
    // Green stays in place while the outer two bytes change places, so 0x112233 becomes 0x332211.
    // A top byte in the input is dropped.
    return (colour & 0x00FF00u) | ((colour >> 16) & 0xFFu) | ((colour & 0xFFu) << 16);
}

int32_t MvRectWidth(const WorldViewRect& rect) { return rect.right - rect.left; }
int32_t MvRectHeight(const WorldViewRect& rect) { return rect.bottom - rect.top; }

// The rectangle a dungeon group's name and second text are centred on.
const WorldViewRect& MvReferenceRect(const WorldViewField& group) {
    // The first map stands for the whole dungeon. A group without maps falls back to its own
    // rectangle, which also keeps front() from being called on an empty list. DrawWorldView picks
    // the dungeon frame's rectangle by the same rule, so text and frame stay together.
    return group.maps.empty() ? group.rect : group.maps.front()->rect;
}

}  // namespace

// Rebuilds the whole surface from the colour key up, so nothing of an earlier drawing survives.
// Later steps write over earlier ones: the preview clears its square after the names and boxes are
// drawn. The boxes stored in m_tooltipBox and m_previewBox on the way are read by DrawWorldView,
// which puts the dark backs and the picture under the texts.
void UIMvMapWnd::OnDraw() {
    ClearDC(kColourKey);
    DrawDungeonNames();
    const std::string here = CurrentMapName();
    const int32_t page = CWorldViewData::GetInstance().GetCurrentWorldIndex();
    for (const WORLD_MAP_MARK& mark : m_partyMarks) {
        // Marks of other pages stay in the list, because the page can change without the party
        // moving; their rectangles belong to a different picture.
        if (mark.pageIndex != page) continue;
        const WorldViewRect& r = mark.mapRect;
        DrawRoundBox(r.left, r.top, MvRectWidth(r), MvRectHeight(r), mark.mapName == here ? kMvDrawOwnMapBox : kMvDrawOtherMapBox);
    }
    DrawMonsterInfo();
    DrawPartyTooltip();
    DrawHoverPreview();
    // The service NPC's sprite lies under the surface.
    ClearRect(kColourKey, m_serviceSpriteRect.left, m_serviceSpriteRect.top, m_serviceSpriteRect.right,
              m_serviceSpriteRect.bottom);
    // The title bar comes after every cleared rectangle, so a sprite or preview near the top
    // cannot cut a hole in it.
    DrawTitleBar(true, "", 0);
    FillBox(0, 16, m_width, kMvDrawTitleBandHeight, kMvDrawTitleBand);
}

// Writes the name of each named dungeon group on the current page, centred on its reference
// rectangle, in the font size of the current size class.
void UIMvMapWnd::DrawDungeonNames() {
    const CWorldViewData& worldView = CWorldViewData::GetInstance();
    const WorldViewWorld* page = CurrentPage();
    if (page == nullptr) return;
    const WorldViewStyle& style = worldView.GetStyle();
    const int32_t font = style.dungeonFont[static_cast<size_t>(worldView.GetSizeClass())];
    for (const std::unique_ptr<WorldViewField>& group : page->GetFields()) {
        if (!IsMvDungeonGroup(*group) || group->name.empty()) continue;
        const WorldViewRect& r = MvReferenceRect(*group);
        // The absolute value turns the negated sum into the left edge of centred text. With left
        // 100, right 200 and a width of 60, (60 - 200 - 100) / 2 is -120, so the text runs from
        // 120 to 180.
        const int32_t x = std::abs((GetTextWidth(group->name.c_str(), 0, 0, font, 0, 0) - r.right - r.left) / 2);
        // The shadow goes first, one pixel right and down, so that the name itself lies on top of
        // it.
        DrawTextAt(x + 1, r.top + 3, group->name.c_str(), 0, 0, font, style.dungeonTextSecondColour, 0, 0);
        DrawTextAt(x, r.top + 2, group->name.c_str(), 0, 0, font, style.dungeonTextColour, 0, 0);
    }
}

// Adds the second and third texts of the page's groups and maps while m_monsterInfo is set.
// Dungeon groups get one line under their name; field maps get a box and up to two lines.
void UIMvMapWnd::DrawMonsterInfo() {
    if (!m_monsterInfo) return;
    const CWorldViewData& worldView = CWorldViewData::GetInstance();
    const WorldViewWorld* page = CurrentPage();
    if (page == nullptr) return;
    const WorldViewStyle& style = worldView.GetStyle();
    const auto zoom = static_cast<size_t>(worldView.GetSizeClass());
    const int32_t monsterFont = style.mobFont[zoom];
    const int32_t levelFont = style.mobLevelFont[zoom];
    const int32_t dungeonFont = style.dungeonFont[zoom];
    // The box is drawn on the surface, which wants red in the low byte, so this style colour is
    // converted once before the loops.
    const uint32_t boxColour = MvSwapRedBlue(style.boxLineColour);
    // The texts of the field maps alternate between bottom and top, counted over the page.
    int32_t shown = 0;
    for (const std::unique_ptr<WorldViewField>& group : page->GetFields()) {
        if (IsMvDungeonGroup(*group)) {
            if (group->secondText.empty()) continue;
            const WorldViewRect& r = MvReferenceRect(*group);
            const char* text = group->secondText.c_str();
            const int32_t x = std::abs((GetTextWidth(text, 0, 0, dungeonFont, 0, 0) - r.right - r.left) / 2);
            // The name starts at r.top + 2 in the same font, so one font height further down puts
            // this line directly below it.
            const int32_t y = r.top + dungeonFont + 2;
            DrawTextAt(x + 1, y + 1, text, 0, 0, dungeonFont, style.dungeonTextSecondColour, 0, 0);
            DrawTextAt(x, y, text, 0, 0, dungeonFont, style.dungeonTextColour, 0, 0);
            continue;
        }
        for (const std::unique_ptr<WorldViewMap>& map : group->maps) {
            if (map->secondText.empty()) continue;
            const WorldViewRect& r = map->rect;
            DrawRoundBox(r.left, r.top, MvRectWidth(r), MvRectHeight(r), boxColour);
            // Only maps with a second text are counted, so the alternation does not skip a beat at
            // maps without one. The first such map has its text at the bottom, the second at the
            // top, across group borders.
            const bool atBottom = shown % 2 == 0;
            ++shown;
            // The level text lies on the inner side of the monster text with three pixels between
            // them. For a map from row 100 to 160 with fonts 12 and 10, the bottom case gives 145
            // and 132, the top case 103 and 118.
            const int32_t monsterY = atBottom ? r.bottom - monsterFont - 3 : r.top + 3;
            const int32_t levelY = atBottom ? r.bottom - monsterFont - levelFont - 6 : r.top + monsterFont + 6;
            const char* monster = map->secondText.c_str();
            const int32_t x = std::abs((GetTextWidth(monster, 0, 0, monsterFont, 0, 0) - r.right - r.left) / 2);
            // Two copies in the second colour, shifted to opposite corners, form a rim around the
            // text drawn after them.
            DrawTextAt(x + 1, monsterY + 1, monster, 0, 0, monsterFont, style.mobTextSecondColour, 0, 0);
            DrawTextAt(x - 1, monsterY - 1, monster, 0, 0, monsterFont, style.mobTextSecondColour, 0, 0);
            DrawTextAt(x, monsterY, monster, 0, 0, monsterFont, style.mobTextColour, 0, 0);
            if (map->thirdText.empty()) continue;
            const char* level = map->thirdText.c_str();
            const int32_t levelX = std::abs((GetTextWidth(level, 0, 0, levelFont, 1, 0) - r.right - r.left) / 2);
            DrawOutlinedText(levelX, levelY, level, 0, style.mobLevelTextColour, style.mobLevelTextSecondColour, 0,
                             levelFont, 1, 0);
        }
    }
}

// Lists the party members of the hovered mark beside the preview box and stores the frame in
// m_tooltipBox. Without a valid mark index or a preview box to stand next to, no tooltip is left.
void UIMvMapWnd::DrawPartyTooltip() {
    // A tooltip from an earlier drawing would leave its dark back behind.
    m_tooltipBox.reset();
    // The negative test must come before the cast, which would turn -1 into a huge index. The size
    // test covers an index that outlived a shorter list.
    if (m_hoveredParty < 0 || static_cast<size_t>(m_hoveredParty) >= m_partyMarks.size() || !m_previewBox) return;
    const WORLD_MAP_MARK& mark = m_partyMarks[static_cast<size_t>(m_hoveredParty)];
    const int32_t step = GetTextHeight(" ", 0, 0, kMvDrawLabelFont, 1, 0) + 3;
    int32_t widest = 0;
    for (const std::string& name : mark.names)
        widest = std::max(widest, GetTextWidth(name.c_str(), 0, 0, kMvDrawLabelFont, 1, 0));
    const int32_t w = widest + 10;
    // Names start five pixels down and follow each other by one step. Three names with a step of
    // 15 make 52 rows, the last name starting at row 35.
    const int32_t t = step * static_cast<int32_t>(mark.names.size()) + 7;
    const WorldViewRect& preview = *m_previewBox;
    int32_t x = 0;
    int32_t y = 0;
    // A preview that ends before the map's right edge was placed on the map's left, so the tooltip
    // continues further left; otherwise it goes to the right of the preview.
    if (preview.right < mark.mapRect.right) {
        x = preview.left - 10 - w;
        y = preview.top;
    } else {
        x = preview.right + 10;
        y = preview.top + 17;
    }
    // Without room on the right the tooltip moves to the other side of the map. In a window 1024
    // wide, x 910 and width 130 would end at 1040.
    if (x + w > m_width) {
        x = mark.mapRect.left - w - 10;
        y = preview.top;
    }
    if (y + t > m_height) y = m_height - t - 10;
    const std::string& own = GetClientState().m_charName;
    for (size_t k = 0; k < mark.names.size(); ++k) {
        const std::string& name = mark.names[k];
        DrawOutlinedText(x + 5, y + 5 + static_cast<int32_t>(k) * step, name.c_str(), 0,
                         name == own ? kMvDrawOwnName : kMvDrawWhite, kMvDrawBlack, 0, kMvDrawLabelFont, 1, 0);
    }
    m_tooltipBox = WorldViewRect{x, y, x + w, y + t};
    DrawRoundBox(x, y, w, t, kMvDrawWhite);
}

// Outlines the hovered map, chooses the place of its preview and writes both names there. The
// picture itself is a screen quad, so this method just prepares m_previewBox and m_previewTexture
// for DrawWorldView.
void UIMvMapWnd::DrawHoverPreview() {
    if (!m_hoveredMap) return;
    const WORLD_MAP_MARK& hovered = *m_hoveredMap;
    const uint32_t selection = CWorldViewData::GetInstance().GetStyle().dungeonSelectTextColour;
    if (hovered.groupKey < kFirstFieldGroupKey) {
        const WorldViewRect& g = hovered.groupRect;
        DrawRoundBox(g.left, g.top, MvRectWidth(g), MvRectHeight(g), selection);
    }
    const WorldViewRect& r = hovered.mapRect;
    DrawRoundBox(r.left, r.top, MvRectWidth(r), MvRectHeight(r), selection);

    // 140 is the preview size plus a gap of ten. In a window 1024 wide, a map from 880 to 930
    // would need 1070, so the preview starts at 740 and ends at 870, ten pixels left of the map.
    const int32_t x = r.right + 140 > m_width ? r.left - 140 : r.right + 10;
    const int32_t y = r.top + 140 > m_height ? m_height - kPreviewSize : r.top + 10;
    m_previewBox = WorldViewRect{x, y, x + kPreviewSize, y + kPreviewSize};
    // Names and boxes already drawn here would cover the picture, so the square goes back to the
    // colour key before its own two texts are written.
    ClearRect(kColourKey, x, y, x + kPreviewSize, y + kPreviewSize);
    const std::string name = WithoutExtension(hovered.mapName);
    DrawOutlinedText(x + 3, y + 115, name.c_str(), 0, kMvDrawWhite, kMvDrawPreviewOutline, 0, kMvDrawLabelFont, 1, 0);
    m_previewTexture = CTextureCache::GetInstance().GetTexture((kMvDrawPreviewFolder + name + ".bmp").c_str(), false, false);
    const std::string display = GetClientState().GetMapDisplayName(hovered.mapName.c_str());
    DrawOutlinedText(x + 3, y + 3, display.c_str(), 0, kMvDrawDisplayName, kMvDrawBlack, 0, kMvDrawLabelFont, 1, 0);
}

// Works on both layers: the outline and the name go to the surface, the dark back is a screen
// quad. The hovered map is recognised by its rectangle, not its name.
void UIMvMapWnd::DrawStopLabel(const ROUTE_POINT& point, bool skipHovered) {
    if (skipHovered && m_hoveredMap && m_hoveredMap->mapRect == point.rect) return;
    const WorldViewRect& r = point.rect;
    DrawRoundBox(r.left, r.top, MvRectWidth(r), MvRectHeight(r), kMvDrawWhite);
    RenderFillRect(r.left, r.top, MvRectWidth(r), MvRectHeight(r), kMvDrawStopLabelBack);
    const std::string display = GetClientState().GetMapDisplayName(point.name.c_str());
    DrawOutlinedText(r.left + 2, r.top + 5, display.c_str(), 0, kMvDrawDisplayName, kMvDrawBlack, 0, kMvDrawLabelFont, 1, 0);
}
