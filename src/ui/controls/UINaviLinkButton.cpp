/*
 * Parses a navigation link backwards from its close tag and hands the map name and position to the
 * route guide. Text that does not fit the pattern is ignored.
 */
#include "ui/controls/UINaviLinkButton.h"

#include "ui/CTagMgr.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr size_t kCoordinateChars = 4;

}  // namespace

UINaviLinkButton::UINaviLinkButton() = default;

UINaviLinkButton::~UINaviLinkButton() = default;

void UINaviLinkButton::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    const size_t close = m_linkText.find(kNaviLinkCloseTag);
    // `close` is unsigned, so with fewer than four characters before the tag the subtraction below
    // would wrap around.
    if (close == std::string::npos || close < kCoordinateChars) return;
    const size_t coordinates = close - kCoordinateChars;
    const int32_t x = CTagMgr::DecodeBase62(std::string_view(m_linkText).substr(coordinates, 2));
    const int32_t y = CTagMgr::DecodeBase62(std::string_view(m_linkText).substr(coordinates + 2, 2));
    // For "<NAVIL>town1a2b</NAVIL>" `close` is 15 and `coordinates` 11: x comes from "1a", y from
    // "2b", and "<NAVIL>town" remains.
    std::string mapName = m_linkText.substr(0, coordinates);
    if (mapName.find(kNaviLinkOpenTag) != std::string::npos) mapName.erase(0, kNaviLinkOpenTag.size());
    if (mapName.empty()) return;
    if (CNaviMgr* navi = CNaviMgr::GetInstance()) navi->GuideToMapPos(mapName, x, y);
}
