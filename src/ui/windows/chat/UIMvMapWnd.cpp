/*
 * Shows the world map page by page, with marks for the party and the route guide's maps, and turns
 * clicks into guide targets. The pages, the current page index and the route marks live in the
 * shared world view data, the target and its steps in CNaviMgr; this window moves names between
 * the two, adding ".rsw" for the world view and cutting the extension for the guide. Mouse moves
 * record the map under the pointer, and a button release acts on that record or opens a list of
 * floors. Choices, commands and party changes arrive through SendMsg, and drawing is left to
 * DrawWorldView.
 */
#include "ui/windows/chat/UIMvMapWnd.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CWorldViewData.h"
#include "net/CReplayMgr.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/UINavigationV4Wnd.h"

namespace {

// The game mode's answer to this message is the current world file name.
constexpr int kMvMapModeMsgWorldName = 9;

// True when a shown top-level window above `map` lies under the screen
// point (x, y): a mouse there is over that window, not over the map.
bool MvMapCoveredAt(const UIWindow& map, int32_t x, int32_t y) {
    // The list is walked from its back, the top of the window stack, and stops at the map, so
    // windows below it are not tested. A hit on a window whose m_isShown is 0 does not count and
    // the search goes on.
    const std::vector<UIWindow*>& windows = g_windowMgr.GetWindowList();
    for (auto above = windows.rbegin(); above != windows.rend() && *above != &map; ++above) {
        const UIWindow* answer = (*above)->HitTest(x, y);
        if (answer != nullptr && answer->m_isShown != 0) return true;
    }
    return false;
}

constexpr int32_t kMvMapNavigationWnd = 203;
// Messages of the drop-down list window.
constexpr int32_t kMvMapListMsgAddText = 31;
constexpr int32_t kMvMapListMsgSelect = 40;
constexpr int32_t kMvMapListMsgOwner = 83;
constexpr int32_t kMvMapPopupRowHeight = 16;
// A longer list keeps this height: 3 floors give 16 * 3 = 48 pixels, 12 floors give 16 * 10 = 160.
constexpr int32_t kMvMapPopupMaxRows = 10;
constexpr int32_t kMvMapPopupFontHeight = 14;

// Texts.
constexpr int32_t kMvMapMsgMonsterLabel = 2440;
constexpr int32_t kMvMapMsgSearchTip = 2196;
constexpr int32_t kMvMapMsgListTip = 3213;
constexpr int32_t kMvMapMsgSearchPrompt = 2210;

constexpr const char* kMvMapCloseOff = "유저인터페이스\\basic_interface\\world_close_off.bmp";
constexpr const char* kMvMapCloseOn = "유저인터페이스\\basic_interface\\world_close_on.bmp";
constexpr const char* kMvMapSearchFaces[3] = {
    "유저인터페이스\\navigation_interface\\NaviSearch_A.bmp",
    "유저인터페이스\\navigation_interface\\NaviSearch_B.bmp",
    "유저인터페이스\\navigation_interface\\NaviSearch_C.bmp",
};
constexpr const char* kMvMapListFace = "유저인터페이스\\scroll0down.bmp";

// Where the route guide's controls wait while the navigation window shows them.
constexpr int32_t kMvMapHiddenPlace = -100;

CWorldViewData& MvMapWorldView() { return CWorldViewData::GetInstance(); }

// A bitmap button with one bitmap per face, sized to its largest one.
UIBitmapButton* MakeMvMapButton(int32_t id, const char* normal, const char* hover, const char* pressed,
                               const std::string& toolTip) {
    // The bitmaps must be set before Create, which takes the button's size from the largest of
    // them. The caller still has to move the button and add it as a child.
    auto* button = new UIBitmapButton();
    button->SetBitmapName(normal, 0);
    button->SetBitmapName(hover, 1);
    button->SetBitmapName(pressed, 2);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    button->m_toolTip = toolTip;
    return button;
}

}  // namespace

// A route's kind is not its index: entry 0 has kind 1 and entry 1 has kind 0. Both share one line
// picture and colour.
UIMvMapWnd::UIMvMapWnd() {
    m_airRoutes[0].m_routeKind = 1;
    m_airRoutes[1].m_routeKind = 0;
    for (CFlyingShipRouteInfo& route : m_airRoutes) {
        route.m_linePicture = "유저인터페이스\\worldview_interface\\wv_Airf3.bmp";
        route.m_lineColour = 0xAAFFFFFF;
    }
}

UIMvMapWnd::~UIMvMapWnd() = default;

// Answers null when no window has this id, and also when the window found is of another class.
UIMvMapWnd* UIMvMapWnd::GetOpen() { return dynamic_cast<UIMvMapWnd*>(g_windowMgr.GetWindow(kWindowId)); }

// Answers an empty string when there is no game mode or the mode has no name to give. The name is
// copied, so the caller does not depend on the mode's buffer.
std::string UIMvMapWnd::CurrentMapName() {
    CMode* gameMode = g_modeHost.GetGameMode();
    if (gameMode == nullptr) return std::string();
    const char* name = reinterpret_cast<const char*>(gameMode->SendMsg(kMvMapModeMsgWorldName, 0, 0, 0));
    return name != nullptr ? std::string(name) : std::string();
}

// Cuts the last four characters without looking at them: "abcde.rsw" becomes "abcde". A name of
// four characters or fewer comes back whole, so the result is empty only for an empty name.
std::string UIMvMapWnd::WithoutExtension(const std::string& mapName) {
    return mapName.size() > 4 ? mapName.substr(0, mapName.size() - 4) : mapName;
}

const WorldViewWorld* UIMvMapWnd::CurrentPage() { return MvMapWorldView().GetCurrentWorld(); }

// ---- Creation ----

void UIMvMapWnd::OnCreate(int32_t w, int32_t /*h*/) {
    CWorldViewData& worldView = MvMapWorldView();
    m_pageCombo = new UIComboBoxDefWnd();
    m_pageCombo->m_listHeight = 67;
    m_pageCombo->m_borderColorR = m_pageCombo->m_borderColorG = m_pageCombo->m_borderColorB = 100;
    m_pageCombo->m_backColorR = m_pageCombo->m_backColorG = m_pageCombo->m_backColorB = 232;
    m_pageCombo->Create(110, m_comboHeight);
    m_pageCombo->Move(17, 0);
    AddChild(m_pageCombo);
    // Items are added in page order, so an item's index in the combo box is also the page's index.
    // SendMsg relies on this when it passes the choice straight to SetCurrentWorldIndex.
    for (const std::unique_ptr<WorldViewWorld>& page : worldView.GetWorlds()) m_pageCombo->AddItem(page->GetName().c_str(), 0);

    m_pageCombo->SelectItem(worldView.SelectCurrentWorld());
    worldView.PrepareTextures();
    Invalidate();

    const CNaviMgr* navi = CNaviMgr::GetInstance();
    const std::string target = navi != nullptr ? navi->GetTargetMapName() : std::string();
    // The guide works with names without an extension while the world view looks maps up by file
    // name, hence the added ".rsw". With no target, the route state left in the shared data is
    // reset.
    if (!target.empty()) {
        worldView.SetSelectedMap((target + ".rsw").c_str());
    } else {
        worldView.ResetRouteState();
    }
    MarkNaviTargetMaps();
    ShowNaviDestination();
    MakeControls(w);
    // Has to follow MakeControls: the guide's controls are created at the hidden place, and this
    // call brings them into view if the navigation window is not showing them.
    PlaceNaviButtons();
    RebuildPartyMarks();
}

void UIMvMapWnd::MakeControls(int32_t w) {
    UIBitmapButton* close = MakeMvMapButton(kCloseButtonId, kMvMapCloseOff, kMvMapCloseOn, kMvMapCloseOn, "ctrl+`");
    // The button's place is counted from the right edge, so it follows the window's width.
    close->Move(w - 18, 0);
    AddChild(close);

    m_monsterInfoBox = MakeCheckBox(kMonsterInfoBoxId, 80, 12, MsgStr(kMvMapMsgMonsterLabel), w - 100, 3,
                                    m_monsterInfo ? 1 : 0, "Tab");

    m_naviSearchButton = MakeMvMapButton(kNaviSearchButtonId, kMvMapSearchFaces[0], kMvMapSearchFaces[1],
                                        kMvMapSearchFaces[2], MsgStr(kMvMapMsgSearchTip));
    m_naviSearchButton->Move(kMvMapHiddenPlace, kMvMapHiddenPlace);
    AddChild(m_naviSearchButton);

    m_listButton = MakeMvMapButton(kListButtonId, kMvMapListFace, kMvMapListFace, kMvMapListFace, MsgStr(kMvMapMsgListTip));
    m_listButton->Move(kMvMapHiddenPlace, kMvMapHiddenPlace);
    AddChild(m_listButton);

    m_searchEdit = new UIEditCtrl();
    m_searchEdit->Create(200, 18);
    m_searchEdit->Move(kMvMapHiddenPlace, kMvMapHiddenPlace);
    m_searchEdit->m_maxLength = 60;
    m_searchEdit->SetBackColor(232, 232, 232);
    m_searchEdit->SetBorderColor(200, 100, 100);
    m_searchEdit->m_fillOnly = 0;
    m_searchEdit->SetText(MsgStr(kMvMapMsgSearchPrompt));
    // A replay being played back drives the windows itself.
    if (CReplayMgr::GetInstance().IsInterfaceLocked()) m_searchEdit->m_readOnly = 1;
    AddChild(m_searchEdit);
}

// ---- Party marks ----

bool UIMvMapWnd::LocateMark(WORLD_MAP_MARK& mark) const {
    // Fills in the page and rectangle of the first page that has the mark's map; a map present on
    // several pages is marked on the first one only. On false the mark is unchanged, and
    // RebuildPartyMarks drops it.
    const std::vector<std::unique_ptr<WorldViewWorld>>& pages = MvMapWorldView().GetWorlds();
    for (size_t i = 0; i < pages.size(); ++i) {
        const WorldViewMap* map = pages[i]->FindMap(mark.mapName);
        if (map == nullptr) continue;
        mark.pageIndex = static_cast<int32_t>(i);
        mark.mapRect = map->rect;
        return true;
    }
    return false;
}

// Appends to m_partyMarks without clearing it, so a refresh must call ClearPartyMarks first or
// names would appear twice. Without a party, the player's own character gets the single mark.
void UIMvMapWnd::RebuildPartyMarks() {
    const CClientState& state = GetClientState();
    if (state.m_partyList.empty()) {
        WORLD_MAP_MARK mark;
        mark.mapName = CurrentMapName();
        mark.names.push_back(state.m_charName);
        if (LocateMark(mark)) m_partyMarks.push_back(std::move(mark));
        return;
    }
    for (const PARTY_MEMBER_RECORD& member : state.m_partyList) {
        // Unused records and offline members get no mark.
        if (member.m_valid == 0 || member.m_offline != 0) continue;
        const auto sameMap = [&member](const WORLD_MAP_MARK& mark) { return mark.mapName == member.m_mapName; };
        const auto found = std::find_if(m_partyMarks.begin(), m_partyMarks.end(), sameMap);
        // Members on the same map share one mark: with A and B on one map and C on another, the
        // result is two marks, the first holding two names.
        if (found != m_partyMarks.end()) {
            found->names.push_back(member.m_name);
            continue;
        }
        WORLD_MAP_MARK mark;
        mark.mapName = member.m_mapName;
        mark.names.push_back(member.m_name);
        if (LocateMark(mark)) m_partyMarks.push_back(std::move(mark));
    }
}

void UIMvMapWnd::ClearPartyMarks() {
    m_partyMarks.clear();
    m_previewTexture = nullptr;
    // m_hoveredParty is an index into the list just emptied, so it must go back to -1, the value
    // for no mark.
    m_hoveredParty = -1;
    m_hoveredMap.reset();
    m_tooltipBox.reset();
    m_previewBox.reset();
}

// ---- Mouse ----

void UIMvMapWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UIMvMapWnd::OnMouseMove(int32_t x, int32_t y) {
    // While this window holds the mouse capture, the hover state stays as it was. A repeated
    // report of the same position is dropped as well, which spares a redraw.
    if (g_windowMgr.GetCapture() == this) return;
    if (x == m_lastMouseX && y == m_lastMouseY) return;
    m_lastMouseX = x;
    m_lastMouseY = y;
    m_hoveredParty = -1;
    // The manager's last move after the mouse went onto a window above the
    // map (the route guide's, a popup): no map is under the mouse any more,
    // and the preview goes.
    int32_t screenX = x;
    int32_t screenY = y;
    // Turns the window position into a screen position in place, because MvMapCoveredAt compares
    // with other windows. The page tests below keep using x and y.
    GetGlobalCoor(screenX, screenY);
    if (MvMapCoveredAt(*this, screenX, screenY)) {
        m_hoveredMap.reset();
        Invalidate();
        return;
    }
    const int32_t page = MvMapWorldView().GetCurrentWorldIndex();
    for (size_t i = 0; i < m_partyMarks.size(); ++i) {
        const WORLD_MAP_MARK& mark = m_partyMarks[i];
        // Rectangles are relative to their own page, so marks of different pages can overlap in
        // numbers; the page index has to match too. The first matching mark wins.
        if (mark.pageIndex == page && mark.mapRect.ContainsStrictly(x, y)) {
            m_hoveredParty = static_cast<int32_t>(i);
            break;
        }
    }
    Invalidate();
    UpdateHoveredMap(x, y);
}

void UIMvMapWnd::UpdateHoveredMap(int32_t x, int32_t y) {
    // Cleared first, so each early return below leaves no map hovered, and a click there sets no
    // target.
    m_hoveredMap.reset();
    const WorldViewWorld* page = CurrentPage();
    if (page == nullptr) return;
    int32_t groupIndex = 0;
    const WorldViewMap* map = page->HitTest(x, y, groupIndex);
    if (map == nullptr) return;
    // HitTest also reports the index of the field that holds the map, which is valid only when it
    // found one.
    const WorldViewField& group = *page->GetFields()[static_cast<size_t>(groupIndex)];
    WORLD_MAP_MARK mark;
    mark.pageIndex = MvMapWorldView().GetCurrentWorldIndex();
    mark.groupKey = group.id;
    mark.groupRect = group.rect;
    mark.mapName = map->mapName;
    mark.mapRect = map->rect;
    m_hoveredMap = std::move(mark);
    Invalidate();
}

// A town field takes precedence over the hovered map: if it has floors, the click opens their list
// and sets no target yet. Otherwise the map recorded by the last mouse move becomes the target.
void UIMvMapWnd::OnLBtnUp(int32_t x, int32_t y) {
    m_popupTexts.clear();
    if (const WorldViewWorld* page = CurrentPage()) {
        int32_t groupIndex = 0;
        if (const WorldViewField* group = page->TownFieldAtPoint(x, y, groupIndex)) {
            m_popupGroup = groupIndex;
            // Rows are added in the order of the field's maps, so the row chosen later is also the
            // map's index. m_popupGroup keeps the field for OnPopupChoice.
            for (const std::unique_ptr<WorldViewMap>& floor : group->maps) m_popupTexts.push_back(floor->secondText);
        }
    }
    if (!m_popupTexts.empty()) {
        OpenFloorPopup(x, y);
        return;
    }
    if (!m_hoveredMap) return;
    TargetMap(WithoutExtension(m_hoveredMap->mapName));
    PlaceNaviButtons();
}

void UIMvMapWnd::OpenFloorPopup(int32_t x, int32_t y) {
    // The list of an earlier click is removed first, so its rows cannot mix with the new ones.
    g_windowMgr.DeleteWindow(kPopupListWnd);
    UIWindow* list = g_windowMgr.MakeWindow(kPopupListWnd);
    if (list == nullptr) return;
    int32_t width = 0;
    for (const std::string& text : m_popupTexts) {
        list->SendMsg(nullptr, kMvMapListMsgAddText, reinterpret_cast<intptr_t>(text.c_str()));
        width = std::max(width, GetTextWidth(text.c_str(), 0, 0, kMvMapPopupFontHeight, 0, 0));
    }
    list->SendMsg(nullptr, kMvMapListMsgSelect, 0);
    const auto count = static_cast<int32_t>(m_popupTexts.size());
    const int32_t height = count < kMvMapPopupMaxRows ? kMvMapPopupRowHeight * count : kMvMapPopupRowHeight * kMvMapPopupMaxRows;
    list->Resize(width, height);
    // Names this window as the list's owner by id; the choice then reaches SendMsg as kMsgChoice.
    list->SendMsg(nullptr, kMvMapListMsgOwner, kWindowId);
    // The list opens just right of and below the pointer, or is pushed back against the edge when
    // it would not fit. With m_width 600 and a list 80 wide, x = 500 gives left 502, while x = 530
    // gives 600 - 80 = 520.
    const int32_t left = x + width + 2 <= m_width ? x + 2 : m_width - width;
    const int32_t top = y + height <= m_height ? y + 1 : m_height - height;
    list->Move(left, top);
}

void UIMvMapWnd::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) {
    g_windowMgr.DeleteWindow(kPopupListWnd);
    m_popupGroup = 0;
}

void UIMvMapWnd::TargetMap(const std::string& mapName) {
    // Choosing a target needs a manager, so it is created here; the display methods use
    // GetInstance and accept null. Turning the compact mode off matters to PlaceNaviButtons, which
    // callers run afterwards.
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    navi.m_compactWindow = false;
    navi.SetTarget(mapName, 0, false);
    RefreshNavigationWindow();
}

void UIMvMapWnd::RefreshNavigationWindow() {
    // Does nothing when the navigation window is not open. The list is filled before its first
    // step is selected.
    auto* navigation = dynamic_cast<UINavigationV4Wnd*>(g_windowMgr.GetWindow(kMvMapNavigationWnd));
    if (navigation == nullptr) return;
    navigation->FillResultList();
    navigation->SelectStep(0);
}

// ---- Messages ----

intptr_t UIMvMapWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t a4) {
    switch (message) {
        case kWndMsgEnter:
            // Enter in the search field acts like the search button, but only with text in it; an
            // empty field leaves the message to the base class.
            if (sender != nullptr && sender == m_searchEdit && m_searchEdit->GetText()[0] != 0) {
                OnCommand(kNaviSearchButtonId);
                return 0;
            }
            break;
        case kWndMsgCommand:
            OnCommand(static_cast<int32_t>(a1));
            return 0;
        case kMsgChoice:
            // Two senders use this message: the combo box, whose a1 is a page index, and otherwise
            // the floor list, whose a1 is a row.
            if (sender != nullptr && sender == m_pageCombo) {
                MvMapWorldView().SetCurrentWorldIndex(static_cast<int32_t>(a1));
                Invalidate();
            } else {
                OnPopupChoice(a1);
            }
            return 0;
        case kMsgPartyChanged:
            ClearPartyMarks();
            RebuildPartyMarks();
            Invalidate();
            return 0;
        default:
            break;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIMvMapWnd::OnCommand(int32_t id) {
    switch (id) {
        case kMonsterInfoBoxId:
            // The member is the actual state and the box is set to follow it, so both agree
            // however the command was sent.
            m_monsterInfo = !m_monsterInfo;
            if (m_monsterInfoBox != nullptr) {
                m_monsterInfoBox->SetCheckSilent(m_monsterInfo ? 1 : 0);
                m_monsterInfoBox->Invalidate();
            }
            Invalidate();
            break;
        case kListButtonId:
            // The command is passed on to the navigation window under the same id.
            // PlaceNaviButtons has to come after, since it checks whether that window is open.
            if (UIWindow* navigation = g_windowMgr.MakeWindow(kMvMapNavigationWnd))
                navigation->SendMsg(nullptr, kWndMsgCommand, kListButtonId);
            PlaceNaviButtons();
            break;
        case kCloseButtonId:
            // This deletes the window the method is running on, so no member may be used after it
            // on the way out.
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kNaviSearchButtonId: {
            const std::string text = m_searchEdit != nullptr ? m_searchEdit->GetText() : "";
            if (text.empty()) break;
            if (CNaviMgr::CreateInstance()->SetTarget(text, 0, true)) MarkNaviTargetMaps();
            break;
        }
        default:
            break;
    }
}

void UIMvMapWnd::OnPopupChoice(intptr_t index) {
    // The row and the stored field index are both checked against the current page, because the
    // page may have changed while the list was open.
    if (index < 0 || static_cast<size_t>(index) >= m_popupTexts.size()) return;
    const WorldViewWorld* page = CurrentPage();
    if (page == nullptr || m_popupGroup < 0 || static_cast<size_t>(m_popupGroup) >= page->GetFields().size()) return;
    const WorldViewField& group = *page->GetFields()[static_cast<size_t>(m_popupGroup)];
    if (static_cast<size_t>(index) >= group.maps.size()) return;
    TargetMap(WithoutExtension(group.maps[static_cast<size_t>(index)]->mapName));
    PlaceNaviButtons();
    Invalidate();
}

// ---- Route guide ----

void UIMvMapWnd::PlaceNaviButtons() {
    CNaviMgr* navi = CNaviMgr::GetInstance();
    // The controls are shown here when the navigation window is closed or compact, and parked off
    // the window otherwise, so they do not appear in both places.
    const bool compact = navi != nullptr && navi->m_compactWindow;
    if (!g_windowMgr.IsWindowOpen(kMvMapNavigationWnd) || compact) {
        if (m_naviSearchButton != nullptr) m_naviSearchButton->Move(335, 0);
        if (m_listButton != nullptr) m_listButton->Move(375, 3);
        if (m_searchEdit != nullptr) m_searchEdit->Move(131, 0);
        if (navi != nullptr) navi->m_windowless = true;
    } else {
        for (UIWindow* control : {static_cast<UIWindow*>(m_naviSearchButton), static_cast<UIWindow*>(m_listButton),
                                  static_cast<UIWindow*>(m_searchEdit)}) {
            if (control != nullptr) control->Move(kMvMapHiddenPlace, kMvMapHiddenPlace);
        }
    }
    Invalidate();
}

void UIMvMapWnd::ShowNaviDestination() {
    CWorldViewData& worldView = MvMapWorldView();
    // Cleared before the check, so the old route disappears even when the guide is not running.
    worldView.ClearRoute();
    // The manager guides while its view mode is 2; its guide state is only
    // the navigation window's page.
    CNaviMgr* navi = CNaviMgr::GetInstance();
    if (navi == nullptr || navi->m_viewMode != 2) return;
    for (int32_t n = 0; n < navi->GetRouteStepCount(); ++n) {
        const CNavi_Link* step = navi->GetRouteStep(n);
        const NAVI_MAP_RECORD* map = step != nullptr ? step->GetOwnerMap() : nullptr;
        if (map != nullptr) worldView.AddRouteMark((std::string(map->GetName()) + ".rsw").c_str());
    }
    // The player's own map is added after the steps, so it is marked even with no steps at all.
    if (const NAVI_MAP_RECORD* here = navi->GetPlayerMapRecord())
        worldView.AddRouteMark((std::string(here->GetName()) + ".rsw").c_str());
    Invalidate();
}

void UIMvMapWnd::ShowNaviTargetMap() {
    Invalidate();
    const CNaviMgr* navi = CNaviMgr::GetInstance();
    const std::string target = navi != nullptr ? navi->GetTargetMapName() : std::string();
    if (target.empty()) {
        MvMapWorldView().ResetRouteState();
        return;
    }
    MvMapWorldView().SetSelectedMap((target + ".rsw").c_str());
}

void UIMvMapWnd::MarkNaviTargetMaps() {
    CWorldViewData& worldView = MvMapWorldView();
    // Old marks go first, so an empty target list leaves none behind. Entries without a name are
    // skipped, and each weight is handed on with its map.
    worldView.ClearSecondRoute();
    const CNaviMgr* navi = CNaviMgr::GetInstance();
    if (navi == nullptr || navi->GetTargetListCount() == 0) return;
    for (int32_t i = 0; i < navi->GetTargetListCount(); ++i) {
        const CNaviMgr::TargetMapName entry = navi->GetTargetListMapName(i);
        if (!entry.name.empty()) worldView.AddTargetMark((entry.name + ".rsw").c_str(), entry.weight);
    }
    Invalidate();
}

// Answers true without filling the rectangle, so the caller's values stay as they were.
bool UIMvMapWnd::GetAltBackRect(BackRect& /*rect*/) { return true; }

void UIMvMapWnd::DrawAltBack() { DrawWorldView(); }
