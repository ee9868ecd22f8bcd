/*
 * Puts a target on display, either as the results of a text search or as one map position.
 * SetTarget stores the search in members and runs it, while GuideToMapPos fills m_selected
 * directly without searching; m_guide changes only through GuideToSelected. Both bring in the
 * navigation window and the world map if that is open, except for a hidden search.
 * SendAirshipRequest stands apart and only sends a packet.
 */
#include <algorithm>
#include <cstdio>
#include <vector>

#include "net/CMorConnection.h"
#include "net/UIReplayRecorder.h"
#include "platform/ByteStream.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UIMvMapWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"

// Showing targets: the results of a search that a link asks for, and a map
// position that becomes the selected target.

namespace {

constexpr int32_t kMaxSearchKind = 4;
// x of GuideToMapPos that means the whole map.
constexpr int32_t kWholeMap = 1000;
constexpr size_t kTargetTextSize = 50;
constexpr uint16_t kAirshipRequest = 0x0A49;
constexpr size_t kAirshipMapNameSize = 16;

}  // namespace

bool CNaviMgr::SetTarget(const std::string& text, int32_t kind, bool hidden) {
    if (kind > kMaxSearchKind) return false;
    // RunSearch and GroupTargets read the text and kind from these members, so they are set first.
    m_searchText = text;
    m_windowless = hidden;
    m_searchKind = kind;
    // The result is not passed on: SetTarget returns true even if the text held no words.
    RunSearch();
    if (hidden) return true;
    if (UIMvMapWnd* worldMap = UIMvMapWnd::GetOpen()) worldMap->MarkNaviTargetMaps();
    UIWindow* window = g_windowMgr.GetWindow(kNavigationWndId);
    if (window == nullptr) window = g_windowMgr.MakeWindow(kNavigationWndId);
    if (window != nullptr) g_windowMgr.BringToTop(window);
    return true;
}

bool CNaviMgr::GuideToMapPos(const std::string& mapName, int32_t x, int32_t y) {
    NAVI_MAP_RECORD* map = FindMapByName(mapName.c_str());
    if (map == nullptr) return false;
    // Comes after the map lookup, so a position on an unknown map is not recorded.
    if (UIReplayRecorder* recorder = GetUIReplayRecorder(); recorder != nullptr && recorder->IsRecording()) {
        recorder->RecordPacket(MakeMapPosRecord(mapName, x, y), kReplayStampNone, 0);
    }
    char text[kTargetTextSize];
    m_selected.Reset();
    m_selected.map = map;
    // y is ignored in this case, and the text is the map name alone.
    if (x == kWholeMap) {
        m_selected.kind = kNaviTargetMap;
        std::snprintf(text, sizeof(text), "%s", map->GetName());
    } else {
        m_selected.kind = kNaviTargetCell;
        m_selected.x = x;
        m_selected.y = y;
        // Yields a text like "name 150,180", cut at 49 characters to leave room for the
        // terminator.
        std::snprintf(text, sizeof(text), "%s %d,%d", map->GetName(), x, y);
    }
    m_selected.text = text;
    m_guideState = 0;
    m_compactWindow = false;
    m_windowless = false;
    // View mode 2 is kept; any other becomes 1.
    if (m_viewMode != 2) m_viewMode = 1;
    LoadTargetPicture();
    if (!g_windowMgr.IsWindowOpen(kNavigationWndId)) g_windowMgr.MakeWindow(kNavigationWndId);
    if (UIWindow* window = g_windowMgr.GetWindow(kNavigationWndId)) window->Invalidate();
    if (UIMvMapWnd* worldMap = UIMvMapWnd::GetOpen()) {
        worldMap->ShowNaviTargetMap();
        worldMap->MarkNaviTargetMaps();
    }
    return true;
}

void CNaviMgr::SendAirshipRequest(const std::string& mapName, int32_t value) {
    if (mapName.empty()) return;
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    const int32_t length = connection->GetPacketSize(kAirshipRequest);
    if (length <= 0) return;
    platform::ByteWriter out;
    out.U16(kAirshipRequest);
    std::vector<uint8_t> name(kAirshipMapNameSize, 0);
    // Copies at most 15 characters into the zeroed field, so its last byte remains a terminator.
    std::copy_n(mapName.begin(), std::min(mapName.size(), kAirshipMapNameSize - 1), name.begin());
    out.Append(name);
    out.U32(static_cast<uint32_t>(value));
    std::vector<uint8_t> bytes = out.Bytes();
    // Send is given length, so the buffer must be exactly that long: a shorter packet is padded
    // with zeros, a longer one cut.
    bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}
