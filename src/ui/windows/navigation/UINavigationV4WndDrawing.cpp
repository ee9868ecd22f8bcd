/*
 * Paints the window from the manager's state and from the guide texts kept in the window, so those
 * texts must be refreshed before a draw shows a new step. OnDraw picks one layout per call and
 * hands the manager on to the page it chose. Drawing runs from back to front: boxes and the
 * picture come first, then the route, icons and text that lie on them. The guide and map pages
 * share one picture square, given by kMapX, kMapY and kMapSize, and marks on it must be scaled to
 * that side.
 */
#include <string>
#include <vector>

#include "framework/CMouse.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/UINavigationV4Wnd.h"

// The navigation window's pictures: the compact strip, and below the title
// bar the results page (picture and info of the selected target), the guide
// page (the route on the current map's picture) or the map page.

namespace {

constexpr uint32_t kDrawWhite = 0xFFFFFF;
constexpr uint32_t kDrawBlack = 0x000000;
constexpr uint32_t kDrawGreyLine = 0xCCCCCC;
constexpr uint32_t kDrawTraceColour = 0xF0F00A;
constexpr uint32_t kDrawCrosshairColour = 0xFFAA2200;
constexpr int32_t kDrawTextHeight = 12;
constexpr int32_t kDrawOutlinedHeight = 11;
constexpr int32_t kDrawBold = 1;
// Equals 266 / 128, so trace coordinates from 0 to 128 span the side kMapSize, and a change of
// that side needs a new factor here. A point at x 64 lands 133 pixels from the picture's left
// edge.
constexpr float kDrawTraceScale = 2.078125f;
constexpr int32_t kDrawMsgTitle = 2221;
constexpr int32_t kDrawMsgMapHint = 3215;
constexpr int32_t kDrawHintLineBytes = 38;
constexpr int32_t kDrawSpritePeriodMs = 1500;

const CBitmapRes* DrawInterface(const char* name) {
    return LoadUIBitmap((std::string("유저인터페이스\\") + name).c_str());
}

}  // namespace

void UINavigationV4Wnd::OnDraw() {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    if (navi.m_compactWindow) {
        DrawCompact();
        return;
    }
    DrawTitleBar(false, MsgStr(kDrawMsgTitle), 0);
    DrawPanelBack(17, 0, nullptr);
    DrawButtonBar(0, 0, 1);
    FillBox(0, 43, kWidth, 1, kDrawGreyLine);
    DrawBitmap(0, m_height - 24, DrawInterface("navigation_interface3\\bg_down.bmp"), false);
    // The guide page needs both conditions: guide state 1 in another view mode falls through to
    // the results page. Guide state 2 gives the map page in any view mode.
    if (navi.m_viewMode == 2 && navi.m_guideState == 1) {
        DrawGuidePage(navi);
    } else if (navi.m_guideState == 2) {
        DrawMapPage(navi);
    } else {
        DrawResultsPage(navi);
    }
}

void UINavigationV4Wnd::DrawCompact() {
    FillRoundBox(0, 0, kCompactWidth, kCompactHeight, kDrawWhite);
    FillRoundBox(1, 17, 132, 43, kDrawBlack);
    DrawTextAt(3, 3, MsgStr(kDrawMsgTitle), 0, 0, kDrawTextHeight, kDrawBlack, 0, 0);
    // Without a next step only the strip and its title are drawn, even if the other two texts are
    // still filled.
    if (m_nextStepText.empty()) return;
    DrawBitmap(2, 18, DrawInterface("navigation_interface3\\ico_destination.bmp"), true);
    DrawTextAt(5, 21, m_stepTargetText.c_str(), 0, 0, kDrawTextHeight, kDrawWhite, kDrawBold, 0);
    DrawTextAt(5, 40, m_goalText.c_str(), 0, 0, kDrawTextHeight, kDrawWhite, kDrawBold, 0);
}

// Scales by width alone and keeps the proportions: a 200 x 100 picture in a box of 100 gets scale
// 0.5 and is drawn 100 x 50, with black left below it. With no picture nothing is painted, so
// whatever the caller drew there stays visible.
void UINavigationV4Wnd::DrawTargetTexture(CNaviMgr& navi, int32_t x, int32_t y, int32_t size) {
    const CBitmapRes* picture = navi.GetPicture();
    if (picture == nullptr) return;
    FillBox(x, y, size, size, kDrawBlack);
    const int32_t width = picture->GetWidth();
    if (width <= 0) return;
    const float scale = static_cast<float>(size) / static_cast<float>(width);
    DrawBitmapScaled(x, y, size, static_cast<int32_t>(static_cast<float>(picture->GetHeight()) * scale), picture,
                     0);
}

void UINavigationV4Wnd::DrawGuidePage(CNaviMgr& navi) {
    // Reaches two pixels past the picture on each side, so the grey remains as a frame around it.
    FillBox(1, 44, 270, 270, kDrawGreyLine);
    DrawTargetTexture(navi, kMapX, kMapY, kMapSize);
    DrawTextAt(10, 48, m_stepMapName.c_str(), 0, 0, kDrawTextHeight, kDrawWhite, kDrawBold, 0);
    DrawTextAt(10, 68, m_nextStepText.c_str(), 0, 0, kDrawTextHeight, kDrawWhite, kDrawBold, 0);
    for (const NaviCell& point : navi.m_tracePoints) {
        FillBox(kMapX + static_cast<int32_t>(kDrawTraceScale * static_cast<float>(point.x)),
                kMapY + static_cast<int32_t>(kDrawTraceScale * static_cast<float>(point.y)), 2, 2, kDrawTraceColour);
    }
    // back() on an empty vector is undefined, so the destination icon depends on this test.
    if (!navi.m_tracePoints.empty()) {
        const NaviCell last = navi.m_tracePoints.back();
        // The offsets put the last point 8 pixels right of and 21 below the icon's corner. For
        // (64, 64) the corner is at 3 + 133 - 8 = 128 and 46 + 133 - 21 = 158.
        DrawBitmap(kMapX + static_cast<int32_t>(kDrawTraceScale * static_cast<float>(last.x)) - 8,
                   kMapY + static_cast<int32_t>(kDrawTraceScale * static_cast<float>(last.y)) - 21,
                   DrawInterface("navigation_interface3\\ico_destination.bmp"), true);
    }
    int32_t cellX = 0;
    int32_t cellY = 0;
    const NAVI_MAP_RECORD* current = navi.GetPlayerMapRecord();
    if (current != nullptr && navi.GetPlayerCellInGame(cellX, cellY)) {
        // The picture's side is passed in, so the result is used as pixels without
        // kDrawTraceScale. A negative x means there is no position to mark.
        const NaviCell at = navi.ProjectMapPos(current->GetName(), cellX, cellY, kMapSize);
        if (at.x >= 0)
            DrawBitmap(kMapX + at.x - 9, kMapY + at.y - 17, DrawInterface("navigation_interface3\\ico_location.bmp"), true);
    }
    DrawTextAt(10, m_height - 42, m_goalLine.c_str(), 0, 0, kDrawTextHeight, kDrawWhite, kDrawBold, 0);
}

void UINavigationV4Wnd::DrawMapPage(CNaviMgr& navi) {
    FillBox(1, 44, 270, 270, kDrawGreyLine);
    DrawTargetTexture(navi, kMapX, kMapY, kMapSize);
    if (const NAVI_MAP_RECORD* map = CNaviMgr::TargetMap(navi.GetSelectedTarget())) {
        DrawOutlinedText(9, 50, map->GetSecondName(), 0, kDrawWhite, kDrawBlack, 0, kDrawOutlinedHeight, kDrawBold, 0);
        DrawOutlinedText(9, 65, map->GetName(), 0, kDrawWhite, kDrawBlack, 0, kDrawOutlinedHeight, kDrawBold, 0);
    }
    // Compared on the same clock as m_hintUntil; the initial value 0 can never pass, so the hint
    // stays hidden until a time is set.
    if (platform::GetClock().TimeGetTime() < m_hintUntil) {
        DrawBitmapScaled(12, 272, m_width - 24, 30, DrawInterface("navigation_interface3\\back.bmp"), 0);
        DrawBitmap(18, 277, DrawInterface("navigation_interface3\\icon_mouse.bmp"), true);
        std::vector<std::string> lines;
        WrapTextToLines(MsgStr(kDrawMsgMapHint), lines, kDrawHintLineBytes);
        const int32_t top = 287 - 7 * static_cast<int32_t>(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            DrawOutlinedText(42, top + 14 * static_cast<int32_t>(i), lines[i].c_str(), 0, kDrawWhite, kDrawBlack, 0,
                             kDrawOutlinedHeight, 0, 0);
        }
    }
    // Subtracting the window's corner turns the mouse position into window coordinates. Each line
    // has its own range test, so one can show while the mouse is off the picture along the other
    // axis.
    const int32_t mouseX = g_mouse.GetXPos() - m_x;
    const int32_t mouseY = g_mouse.GetYPos() - m_y;
    if (mouseX > 3 && mouseX < 269) FillBox(mouseX, kMapY, 2, kMapSize, kDrawCrosshairColour);
    if (mouseY > 46 && mouseY < 312) FillBox(kMapX, mouseY, kMapSize, 2, kDrawCrosshairColour);
}

void UINavigationV4Wnd::DrawResultsPage(CNaviMgr& navi) {
    FillBox(138, 44, 1, 270, kDrawGreyLine);
    FillBox(139, 242, 132, 1, kDrawGreyLine);
    DrawBitmap(5, 46, DrawInterface("navigation_interface3\\bg_dot.bmp"), true);
    const int32_t kind = navi.GetSelectedKind();
    // For these kinds the sprite takes the large box, and the small map picture follows it because
    // the two overlap. Both this box and the 100 pixel picture of the other kinds are centred on x
    // 205.
    if (kind == kNaviTargetNpc || kind == kNaviTargetMonster) {
        DrawSpriteInBox(navi.GetPictureSprite(), navi.GetPictureAction(), 147, 45, 116, 116, kDrawSpritePeriodMs, false,
                        "Anibackground.bmp");
        DrawTargetTexture(navi, 227, 120, 40);
    } else {
        DrawTargetTexture(navi, 155, 60, 100);
    }
    for (const NAVI_INFO_LINE& line : navi.m_infoLines) {
        if (line.style != navi.m_pictureKind) continue;
        // The copy in colour, one pixel right and down, is the shadow; secondColour is the text
        // itself and must be drawn last.
        DrawTextAt(line.x + 1, line.y + 1, line.text.c_str(), 0, 0, kDrawTextHeight, line.colour, 0, 0);
        DrawTextAt(line.x, line.y, line.text.c_str(), 0, 0, kDrawTextHeight, line.secondColour, 0, 0);
    }
}
