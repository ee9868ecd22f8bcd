#include <cstdio>
#include <cstdlib>

#include "3dlib/C3dGround.h"
#include "3dlib/CTextureCache.h"
#include "app/CClientState.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/windows/navigation/CNaviMgr.h"

// The marks of a guide on the ground of the current map: arrows along the
// walk, a bright cell that runs along them ten times a second, and an
// animated marker on the goal cell.

namespace {

constexpr uint32_t kBrightArrow = 0xEEFFFFFF;
constexpr uint32_t kDimArrow = 0x99FFFFFF;
constexpr uint32_t kMarkerColour = 0xFFFFFFFF;
// A path cell this close to the player on both axes counts as near.
constexpr int32_t kNearCells = 10;
constexpr uint32_t kMarkerFrameMs = 150;
constexpr int32_t kMarkerFrames = 4;

// The goal marker's frame, shared by the whole process.
struct MarkerAnimation {
    int32_t frame = 1;
    uint32_t changedAt = 0;
};

MarkerAnimation& GetMarkerAnimation() {
    static MarkerAnimation animation;
    return animation;
}

}  // namespace

void CNaviMgr::DrawLocationMarks(const C3dMatrix& view) {
    NaviPlayerPlace place;
    const bool inGame = PlayerSource().Read(place);
    if (m_showWalkPath) {
        if (m_walkPath.GetCells().size() < 3) return;
        if (inGame) DrawWalkArrows(view, place);
    }
    if (inGame) DrawGoalMarker(view, place.ground);
}

void CNaviMgr::DrawWalkArrows(const C3dMatrix& view, const NaviPlayerPlace& place) {
    const std::vector<PATH_CELL> cells = m_walkPath.GetCells();
    const int32_t phase = static_cast<int32_t>(platform::GetClock().TimeGetTime() % 1000 / 100);
    bool anyNear = false;
    for (size_t i = 1; i + 1 < cells.size(); i += 2) {
        const PATH_CELL& cell = cells[i];
        if (std::abs(cell.x - place.x) <= kNearCells && std::abs(cell.y - place.y) <= kNearCells) anyNear = true;
        if (m_ground == nullptr) continue;
        const size_t direction = static_cast<size_t>(cell.direction) % m_gridImageNames.size();
        CTexture* texture = CTextureCache::GetInstance().GetTexture(m_gridImageNames[direction].c_str(), false, false);
        const uint32_t colour = static_cast<int32_t>(i % 10) == phase ? kBrightArrow : kDimArrow;
        m_ground->DrawCellTextureUV(view, cell.x, cell.y, colour, texture, QuadUV{});
    }
    // The player left the walk behind: plan it again to its end.
    if (!anyNear) WalkTo(place.x, place.y, cells.back().x, cells.back().y, true);
}

void CNaviMgr::DrawGoalMarker(const C3dMatrix& view, C3dGround* ground) {
    if (!m_goalMarkerOn || m_goalMap == nullptr || !m_goalMap->NameEqualsString(GetClientState().m_curMapName)) {
        return;
    }
    MarkerAnimation& animation = GetMarkerAnimation();
    const uint32_t now = platform::GetClock().TimeGetTime();
    if (now - animation.changedAt >= kMarkerFrameMs) {
        animation.frame = animation.frame % kMarkerFrames + 1;
        animation.changedAt = now;
    }
    if (ground == nullptr) return;
    char name[128];
    std::snprintf(name, sizeof(name), "유저인터페이스\\navigation_interface3\\location%d.tga", animation.frame);
    CTexture* texture = CTextureCache::GetInstance().GetTexture(name, false, false);
    ground->DrawCellTextureUV(view, m_goalX, m_goalY, kMarkerColour, texture, QuadUV{});
}
