/*
 * Shows the route held by CNaviMgr as list rows and keeps no copy of it beyond their text.
 * FillRouteList rebuilds the rows from the manager when the window is created, when a route change
 * is announced and on commands other than close. It does nothing without the list, so OnCreate
 * makes the list before the first fill.
 */
#include "ui/windows/navigation/UINavigationRuideWnd.h"

#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviWindowText.h"
#include "ui/windows/navigation/UIListBox_NaviSearch.h"

namespace {

constexpr int32_t kRouteMsgCloseTip = 3045;
constexpr int32_t kRouteMsgRouteTitle = 3204;
constexpr int32_t kRouteListTop = 20;
constexpr int32_t kRouteListHeight = 293;
// The back box covers the navigation window's size; this window cuts it.
constexpr int32_t kRouteBackWidth = 272;
constexpr int32_t kRouteBackHeight = 338;
constexpr uint32_t kRouteBackColour = 0xCCCCCC;

}  // namespace

UINavigationRuideWnd::UINavigationRuideWnd() = default;

UINavigationRuideWnd::~UINavigationRuideWnd() = default;

void UINavigationRuideWnd::OnCreate(int32_t w, int32_t /*h*/) {
    MakeCloseButton(MsgStr(kRouteMsgCloseTip), 0);
    m_routeList = new UIListBox_NaviSearch();
    m_routeList->Create(2, kRouteListTop, w - 4, kRouteListHeight, 0);
    m_routeList->m_backColorR = 255;
    m_routeList->m_backColorG = 255;
    m_routeList->m_backColorB = 255;
    m_routeList->m_id = kListId;
    AddChild(m_routeList);
    FillRouteList();
}

void UINavigationRuideWnd::FillRouteList() {
    if (m_routeList == nullptr) return;
    // Clearing comes before the manager check, so without a manager the list ends up empty instead
    // of showing an old route.
    m_routeList->ClearItems();
    const CNaviMgr* navi = CNaviMgr::GetInstance();
    if (navi == nullptr) return;
    const int32_t steps = navi->GetRouteStepCount();
    for (int32_t i = 0; i < steps; ++i) {
        const CNavi_Link* step = navi->GetRouteStep(i);
        if (step == nullptr) continue;
        const NAVI_MAP_RECORD* owner = step->GetOwnerMap();
        const std::string row = navitext::Format("%s (%d %d)", owner != nullptr ? owner->GetName() : "",
                                                 step->GetPos().x, step->GetPos().y);
        // The first link gets kind 100 and later ones 200, which select different icons in the
        // list.
        m_routeList->AddRow(i == 0 ? kFirstStepKind : kStepKind, row.c_str());
    }
    const NAVI_MAP_RECORD* goal = navi->GetGoalMap();
    const char* goalName = goal != nullptr ? goal->GetName() : "";
    const NaviCell cell = navi->GetGoalPos();
    // A goal x below 1 means there is no cell to show: x 0 gives just the map name, while x 120
    // and y 80 give the name and "(120 80)".
    const std::string row =
        cell.x < 1 ? navitext::Format("%s", goalName) : navitext::Format("%s (%d %d)", goalName, cell.x, cell.y);
    m_routeList->AddRow(kGoalKind, row.c_str());
}

void UINavigationRuideWnd::OnDraw() {
    FillBox(0, 0, kRouteBackWidth, kRouteBackHeight, kRouteBackColour);
    const int32_t title = DrawTitleBar(false, MsgStr(kRouteMsgRouteTitle), 0);
    DrawPanelBack(title, 0, nullptr);
    DrawButtonBar(0, 0, 1);
}

intptr_t UINavigationRuideWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                       intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message == kWndMsgCommand) {
        if (a1 == kCloseButtonId) {
            // The handler returns straight after this call, so it uses no member once the window
            // has been given up.
            g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        }
        FillRouteList();
        Invalidate();
    } else if (message == kMsgRouteChanged) {
        FillRouteList();
        Invalidate();
    }
    return 0;
}
