/*
 * Runs the navigation window: builds its controls once, then switches pages by moving children
 * into view or far outside it. The state that picks the page lives in the CNaviMgr singleton:
 * m_compactWindow gives the small form, m_guideState 0 the results page and other values the guide
 * page. Presses arrive in SendMsg and go through OnCommand to a handler, which updates the manager
 * and lays out or refills the window. A search fills the groups, a result row opens one group, and
 * a row of that group selects the target that OnFind guides to.
 */
#include "ui/windows/navigation/UINavigationV4Wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/CWorldViewData.h"
#include "net/UIReplayRecorder.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/UIMvMapWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviWindowText.h"
#include "ui/windows/navigation/UIListBox_NaviSearch.h"
#include "ui/windows/navigation/UINavigationRuideWnd.h"
#include "ui/windows/navigation/UIPrivateAirplaneWnd.h"

namespace {

constexpr int32_t kWndHidden = -1000;
constexpr int32_t kWndRoadIconWnd = 306;
constexpr int32_t kWndHelpWnd = 229;
constexpr int32_t kWndRouteWnd = UINavigationRuideWnd::kWindowId;
constexpr int32_t kWndCommandFromRouteWnd = UINavigationRuideWnd::kMsgRouteChanged;
constexpr uint32_t kWndCompactAlpha = 153;
constexpr uint32_t kWndMinimizedAlpha = 170;
constexpr uint32_t kWndFullAlpha = 255;
constexpr uint32_t kWndMapHintMs = 5000;
constexpr int32_t kWndMapClickSpan = 266;
constexpr float kWndMapPictureSpan = 265.0f;
// Stands in for both x and y of a position link when the shared object is not an NPC, so the link
// names no single cell.
constexpr int32_t kWndWholeMap = 1000;
constexpr int32_t kWndAnswerYes = 172;

constexpr int32_t kWndMsgCloseTip = 3045;
constexpr int32_t kWndMsgMaximizeTip = 2203;
constexpr int32_t kWndMsgMinimizeTip = 2204;
constexpr int32_t kWndMsgRoadIconTip = 3211;
constexpr int32_t kWndMsgRouteListTip = 3205;
constexpr int32_t kWndMsgServiceTip = 3212;
constexpr int32_t kWndMsgShareTip = 3206;
constexpr int32_t kWndMsgFindTip = 2197;
constexpr int32_t kWndMsgCountText = 3207;
constexpr int32_t kWndMsgHelpTip = 2205;
constexpr int32_t kWndMsgDataFileTip = 2201;
constexpr int32_t kWndMsgSearchTip = 2196;
constexpr int32_t kWndMsgBackTip = 3208;
// First of four consecutive texts, 2206 to 2209, one for each search kind from 0 to 3.
constexpr int32_t kWndMsgFirstCategory = 2206;
constexpr int32_t kWndMsgResultCount = 3210;
constexpr int32_t kWndMsgStopGuide = 2239;
constexpr int32_t kWndMsgPopulationFew = 2453;
constexpr int32_t kWndMsgPopulationSome = 2452;
constexpr int32_t kWndMsgPopulationMany = 2451;
constexpr int32_t kWndMsgPopulationLots = 2450;
constexpr int32_t kWndMsgPopulationHorde = 2449;

constexpr const char* kWndCheckOn = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kWndCheckOff = "유저인터페이스\\checkbox_0.bmp";

bool WndIsPlayingBack() {
    const UIReplayRecorder* recorder = GetUIReplayRecorder();
    // Without a recorder the window counts as live, not as playing back.
    return recorder != nullptr && recorder->IsPlayingBack();
}

// A button of three faces: base + "_normal.bmp", "_over.bmp", "_press.bmp".
UIBitmapButton* WndMakeButton(const std::string& base, int32_t id, int32_t toolTip) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName((base + "_normal.bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_over.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_press.bmp").c_str(), UIButton::kStatePressed);
    // The button takes its size from its largest face, so the faces must be set before Create.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    // A tooltip number of 0 leaves the button without one, as the move button does.
    if (toolTip > 0) button->SetToolTip(MsgStr(toolTip));
    return button;
}

UIBitmapButton* WndMakeFacedButton(const char* normal, const char* over, const char* press, const char* disabled,
                                int32_t id, int32_t toolTip) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(normal, UIButton::kStateNormal);
    button->SetBitmapName(over, UIButton::kStateHover);
    button->SetBitmapName(press, UIButton::kStatePressed);
    // Null leaves the disabled face unset; the help button uses this.
    if (disabled != nullptr) button->SetBitmapName(disabled, UIBitmapButton::kDisabledFace);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    button->SetToolTip(MsgStr(toolTip));
    return button;
}

UICheckBox* WndMakeCheck(const char* label, int32_t id, int32_t toolTip, bool on) {
    auto* check = new UICheckBox();
    check->SetBitmapsAndLabel(kWndCheckOn, kWndCheckOff, label);
    check->Create(110, 12);
    check->m_id = id;
    check->SetToolTip(MsgStr(toolTip));
    check->SetCheckSilent(on ? 1 : 0);
    return check;
}

UIListBox_NaviSearch* WndMakeList(int32_t w, int32_t h, int32_t id, int32_t r, int32_t g, int32_t b) {
    auto* list = new UIListBox_NaviSearch();
    list->Create(0, 0, w, h, 0);
    list->m_backColorR = r;
    list->m_backColorG = g;
    list->m_backColorB = b;
    list->m_id = id;
    return list;
}

void WndPlace(UIWindow* child, int32_t x, int32_t y) {
    if (child != nullptr) child->Move(x, y);
}

}  // namespace

UINavigationV4Wnd::UINavigationV4Wnd() = default;

UINavigationV4Wnd::~UINavigationV4Wnd() = default;

void UINavigationV4Wnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // The manager is dereferenced without a check here and in most handlers, which rely on
    // CreateInstance to return one.
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    const std::string faces = "유저인터페이스\\navigation_interface3\\";
    // This button and the frame's own close button are handled under the same id, so the compact
    // and the full form both close through OnClose.
    m_compactClose = WndMakeButton(faces + "btn_close", kCloseButtonId, kWndMsgCloseTip);
    AddChild(m_compactClose);
    m_maximize = WndMakeButton(faces + "btn_maximize", kIdMaximize, kWndMsgMaximizeTip);
    AddChild(m_maximize);
    m_minimizeCheck = WndMakeCheck("Minimize", kNoWindowId, kWndMsgMinimizeTip, false);
    AddChild(m_minimizeCheck);
    m_roadIcon = new UIBitmapButton();
    m_roadIcon->m_id = kIdRoadIcon;
    m_roadIcon->SetToolTip(MsgStr(kWndMsgRoadIconTip));
    AddChild(m_roadIcon);
    // The icon has no face or size until this call, which loads the faces of the stored set and
    // then creates the button from them.
    SetRoadIcon(navi.m_gridSet);
    m_routeList = WndMakeButton(faces + "btn_roadlistwnd", kIdRouteList, kWndMsgRouteListTip);
    AddChild(m_routeList);
    m_resultList = WndMakeList(138, 244, kIdResultList, 255, 255, 255);
    AddChild(m_resultList);
    m_groupList = WndMakeList(132, 80, kIdGroupList, 240, 244, 253);
    AddChild(m_groupList);
    // The check starts from m_useZido, one of the two flags that the service command sets
    // together.
    m_serviceCheck = WndMakeCheck("service", kIdService, kWndMsgServiceTip, navi.m_useZido);
    AddChild(m_serviceCheck);
    const std::string plane = "유저인터페이스\\private_airplane\\";
    m_share = WndMakeButton(plane + "btn_share", kIdShare, kWndMsgShareTip);
    AddChild(m_share);
    m_find = WndMakeButton(plane + "btn_find", kIdFind, kWndMsgFindTip);
    AddChild(m_find);
    m_move = WndMakeButton(plane + "btn_move", kIdMove, 0);
    AddChild(m_move);
    m_countText = new UIStaticText();
    m_countText->Create(100, 20);
    m_countText->SetText(MsgStr(kWndMsgCountText), 0);
    AddChild(m_countText);
    m_frameClose = MakeCloseButton(MsgStr(kWndMsgCloseTip), 0);
    m_frameMinimize = MakeMiniButton(MsgStr(kWndMsgMinimizeTip), 0);
    m_help = WndMakeFacedButton("유저인터페이스\\navigation_interface\\NaviHelp_off.bmp",
                             "유저인터페이스\\navigation_interface\\NaviHelp_on.bmp",
                             "유저인터페이스\\navigation_interface\\NaviHelp_on.bmp", nullptr, kIdHelp, kWndMsgHelpTip);
    AddChild(m_help);
    m_dataFile = WndMakeButton(faces + "btn_Navidata_Open", kIdDataFile, kWndMsgDataFileTip);
    AddChild(m_dataFile);
    m_searchField = new UIBitmapEditCtrl();
    m_searchField->Create(113, 18);
    m_searchField->SetBitmapName((faces + "bg_search.bmp").c_str());
    m_searchField->m_maxLength = 30;
    m_searchField->m_id = kIdSearchField;
    AddChild(m_searchField);
    // The search button reuses its normal face as its disabled face, and so does the back button
    // below.
    const std::string searchNormal = faces + "btn_searchbar_normal.bmp";
    m_search = WndMakeFacedButton(searchNormal.c_str(), (faces + "btn_searchbar_over.bmp").c_str(),
                               (faces + "btn_searchbar_press.bmp").c_str(), searchNormal.c_str(), kIdSearch,
                               kWndMsgSearchTip);
    AddChild(m_search);
    const std::string backNormal = faces + "bt_back.bmp";
    const std::string backOn = faces + "bt_back_on.bmp";
    m_back = WndMakeFacedButton(backNormal.c_str(), backOn.c_str(), backOn.c_str(), backNormal.c_str(), kIdBack,
                             kWndMsgBackTip);
    AddChild(m_back);
    m_category = new UIComboBox_BmpWnd();
    m_category->m_listHeight = 67;
    m_category->m_backColorR = m_category->m_backColorG = m_category->m_backColorB = 232;
    m_category->m_borderColorR = m_category->m_borderColorG = m_category->m_borderColorB = 100;
    m_category->Create(61, 18, (faces + "dropdown_on").c_str(), (faces + "bg_combo.bmp").c_str());
    // The item order must match the search kinds: the row number is stored as m_searchKind on a
    // choice, and that number selects the row again here.
    for (int32_t kind = 0; kind < 4; ++kind) m_category->AddItem(MsgStr(kWndMsgFirstCategory + kind), 0);
    m_category->SelectItem(navi.m_searchKind);
    AddChild(m_category);
    // Layout comes last because it fills the result list, the group list and the count text
    // through their pointers without checking them.
    ApplyLayoutMode();
}

void UINavigationV4Wnd::HideAll() {
    // Children stay alive and keep their contents; they are only moved to -1000, -1000, outside
    // the window. A page then brings back just the children it places, so each layout starts from
    // here.
    for (UIWindow* child : GetChildren()) child->Move(kWndHidden, kWndHidden);
}

// Brings the whole window in line with the manager's state: size, page, visibility, lists, picture
// and texts. Handlers change the manager's flags first and call this afterwards, since it reads
// them again.
void UINavigationV4Wnd::ApplyLayoutMode() {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    if (navi.m_compactWindow) {
        Resize(kCompactWidth, kCompactHeight);
        HideAll();
        // The offsets count from the right edge, so Resize has to run before m_width is used.
        WndPlace(m_compactClose, m_width - 15, 2);
        WndPlace(m_maximize, m_width - 32, 2);
    } else {
        Resize(kWidth, kHeight);
        // States 1 and 2 share this layout; they differ in how a mouse release on the map is
        // treated.
        if (navi.m_guideState != 0) {
            LayoutGuidePage();
        } else {
            LayoutResultsPage();
        }
    }
    // A windowless guide hides the window, but the steps below still run, so its contents are
    // current when it is shown again.
    SetShow(navi.m_windowless ? 0 : 1);
    FillResultList();
    // Refilling with the stored index restores the open group after a page change; an index
    // without a group leaves the list empty.
    FillGroupList(navi.m_groupIndex);
    navi.LoadTargetPicture();
    RefreshGuideTexts(navi);
    Invalidate();
}

void UINavigationV4Wnd::RefreshGuideTexts(CNaviMgr& navi) {
    // These are copies taken at layout time. A change in the manager reaches them when this runs
    // again, not by a redraw alone.
    m_stepMapName = navi.GetStepMapSecondName();
    m_nextStepText = navi.GetNextStepText();
    m_goalLine = navi.GetGoalLine();
    m_stepTargetText = navi.GetStepTargetText();
    m_goalText = navi.GetGoalText();
}

void UINavigationV4Wnd::LayoutGuidePage() {
    // The top bar, the search row and the bottom icons placed here are common to both full-size
    // pages, because the results page starts with this layout too.
    HideAll();
    WndPlace(m_help, m_width - 42, 3);
    WndPlace(m_frameClose, m_width - 14, 3);
    WndPlace(m_frameMinimize, m_width - 28, 3);
    WndPlace(m_back, 4, 21);
    WndPlace(m_category, 29, 21);
    WndPlace(m_searchField, 94, 21);
    WndPlace(m_search, 207, 21);
    WndPlace(m_dataFile, 236, 21);
    WndPlace(m_routeList, 203, 317);
    WndPlace(m_roadIcon, 237, 317);
    WndPlace(m_minimizeCheck, 9, 321);
    Invalidate();
}

void UINavigationV4Wnd::LayoutResultsPage() {
    // This must come first: it hides every child, so anything placed before it would be moved away
    // again.
    LayoutGuidePage();
    WndPlace(m_countText, 20, 48);
    WndPlace(m_resultList, 1, 70);
    WndPlace(m_groupList, 139, 166);
    WndPlace(m_serviceCheck, 146, 247);
    WndPlace(m_share, 145, 263);
    WndPlace(m_find, 207, 263);
    WndPlace(m_move, 145, 288);
    Invalidate();
}

// ---- The lists ----

std::string UINavigationV4Wnd::PopulationText(const CNavi_Object& object) {
    // The sub id serves as the head count, and 0 gives no text at all. Counts 1 to 4, 5 to 19, 20
    // to 49 and 50 to 99 each have a word, and 100 or more takes the default. A count of 20, for
    // example, fails the first two tests and gets the "many" text in brackets.
    const uint32_t population = object.GetSubId();
    if (population == 0) return "";
    int32_t message = kWndMsgPopulationHorde;
    if (population <= 4) {
        message = kWndMsgPopulationFew;
    } else if (population <= 19) {
        message = kWndMsgPopulationSome;
    } else if (population <= 49) {
        message = kWndMsgPopulationMany;
    } else if (population <= 99) {
        message = kWndMsgPopulationLots;
    }
    return navitext::Format(" (%s)", MsgStr(message));
}

std::string UINavigationV4Wnd::TargetNameWithPopulation(const CNavi_Object& object) {
    return std::string(object.GetName()) + PopulationText(object);
}

// Gives the name shown for a whole group. A cell target prefers its own text and falls back to its
// map's name; missing maps or objects and unknown kinds give an empty text, so callers need no
// null checks.
std::string UINavigationV4Wnd::TargetDisplayName(const NAVI_TARGET& entry) {
    switch (entry.kind) {
        case kNaviTargetCell:
            if (!entry.text.empty()) return entry.text;
            return entry.map != nullptr ? entry.map->GetName() : "";
        case kNaviTargetMap:
            return entry.map != nullptr ? entry.map->GetName() : "";
        case kNaviTargetNpc:
        case kNaviTargetMonster:
            return entry.object != nullptr ? entry.object->GetName() : "";
        default:
            return "";
    }
}

// Tells entries of one group apart by place, as their names are already in the result list. An NPC
// at 120, 80 gives its map name and " [120,80]", a monster its map name and population word, and a
// cell or map target the map's second name.
std::string UINavigationV4Wnd::TargetLocationText(const NAVI_TARGET& entry) {
    // The owner is null when the object is null, so the owner checks below also guard the uses of
    // entry.object.
    const NAVI_MAP_RECORD* owner = entry.object != nullptr ? entry.object->GetOwnerMap() : nullptr;
    switch (entry.kind) {
        case kNaviTargetNpc:
            if (owner == nullptr) return "";
            return owner->GetName() +
                   navitext::Format(" [%d,%d]", entry.object->GetPos().x, entry.object->GetPos().y);
        case kNaviTargetMonster:
            if (owner == nullptr) return "";
            return owner->GetName() + PopulationText(*entry.object);
        case kNaviTargetCell:
        case kNaviTargetMap:
            return entry.map != nullptr ? entry.map->GetSecondName() : "";
        default:
            return "";
    }
}

// Writes one row per group, not per entry: a group of three appears once as "[3]" and the name of
// its first entry, whose kind also picks the icon. The row number is later used as the group's
// index.
void UINavigationV4Wnd::FillResultList() {
    const CNaviMgr& navi = *CNaviMgr::CreateInstance();
    m_resultList->ClearItems();
    for (const std::vector<int32_t>& group : navi.m_targetGroups) {
        if (group.empty()) continue;
        const NAVI_TARGET entry = navi.GetSearchResult(group.front());
        const std::string row =
            navitext::Format("[%d]%s", static_cast<int32_t>(group.size()), TargetDisplayName(entry).c_str());
        m_resultList->AddRow(entry.kind, row.c_str());
    }
    // The count is the number of groups, so two groups of three entries each show 2.
    const std::string count =
        navitext::FillNumber(MsgStr(kWndMsgResultCount), static_cast<int32_t>(navi.m_targetGroups.size()));
    m_countText->SetText(count.c_str(), 0);
    Invalidate();
}

// Opens group g in the lower list and remembers it in the manager. While groups exist, even -1 is
// stored, and the list then stays empty; with no groups the old index is kept.
void UINavigationV4Wnd::FillGroupList(int32_t g) {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    m_groupList->Invalidate();
    m_groupList->ClearItems();
    if (!navi.m_targetGroups.empty()) navi.m_groupIndex = g;
    if (g < 0 || g >= static_cast<int32_t>(navi.m_targetGroups.size())) return;
    for (int32_t index : navi.m_targetGroups[static_cast<size_t>(g)]) {
        const NAVI_TARGET entry = navi.GetSearchResult(index);
        std::string text;
        // Entries with this marker in both coordinates have no cell of their own to print, so they
        // show the object's name and population instead of its location.
        if (entry.x == kNaviListedUnderMap && entry.y == kNaviListedUnderMap && entry.object != nullptr) {
            text = TargetNameWithPopulation(*entry.object);
        } else {
            text = TargetLocationText(entry);
            // TargetLocationText gives only the map for a cell target, so the coordinates are
            // added here.
            if (entry.kind == kNaviTargetCell) text += navitext::Format(" [%d,%d]", entry.x, entry.y);
        }
        m_groupList->AddRow(entry.kind, text.c_str());
    }
    m_groupList->Invalidate();
}

// Selects row n of the open group and shows it in the list and on an open world map; -1 means no
// row and changes nothing.
void UINavigationV4Wnd::SelectStep(int32_t n) {
    if (n == -1) return;
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    navi.m_rowIndex = n;
    // SelectGroupedEntry reads the row from the manager, so m_rowIndex is set first. If it refuses
    // the row, the first row is tried instead.
    if (!navi.SelectGroupedEntry()) {
        navi.m_rowIndex = 0;
        navi.SelectGroupedEntry();
    }
    // The list takes its row from the manager, not from n, because the fallback may have moved it
    // to 0.
    m_groupList->m_selected = navi.m_rowIndex;
    m_groupList->Invalidate();
    if (UIMvMapWnd* worldMap = UIMvMapWnd::GetOpen()) worldMap->ShowNaviTargetMap();
    Invalidate();
}

void UINavigationV4Wnd::SetRoadIcon(int32_t n) {
    // Only sets 1 to 8 are accepted; other numbers leave the current icon and m_gridSet as they
    // were.
    if (n < 1 || n > 8) return;
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    navi.m_gridSet = n;
    // The set number becomes part of the file name: set 3 loads "btn_roadIocn_select3_normal.bmp"
    // and its two companions.
    const std::string base = navitext::Format("유저인터페이스\\navigation_interface3\\btn_roadIocn_select%d", n);
    m_roadIcon->SetBitmapName((base + "_normal.bmp").c_str(), UIButton::kStateNormal);
    m_roadIcon->SetBitmapName((base + "_over.bmp").c_str(), UIButton::kStateHover);
    m_roadIcon->SetBitmapName((base + "_press.bmp").c_str(), UIButton::kStatePressed);
    // Only the first call finds a width of 0 and creates the button; later calls just swap the
    // faces of the existing one.
    if (m_roadIcon->m_width == 0 && m_roadIcon->m_maxBitmapWidth > 0)
        m_roadIcon->Create(m_roadIcon->m_maxBitmapWidth, m_roadIcon->m_maxBitmapHeight);
    m_roadIcon->Invalidate();
    // Runs after m_gridSet has been changed, so the image names are rebuilt for the new set.
    navi.BuildGridImageNames();
}

// Puts a link to a map cell into an edit field. A focused field other than this window's search
// field receives it directly; otherwise the chat input is focused or its line is toggled first.
void UINavigationV4Wnd::InsertPositionLink(const std::string& mapName, int32_t x, int32_t y) {
    const std::string link = CTagMgr::BuildNaviLink(mapName, x, y);
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    UIWindow* chatInput = chat != nullptr ? chat->GetInput(0) : nullptr;
    if (focus != nullptr && focus != m_searchField) {
        // The chat input can hold the focus while its line is closed, so the line is toggled to
        // match before the text arrives.
        if (chat != nullptr && focus == chatInput && g_windowMgr.m_chatInputOpen == 0) chat->ToggleInputLine();
    } else if (chat != nullptr) {
        if (g_windowMgr.m_chatInputOpen != 0) {
            g_windowMgr.SetFocusEdit(chatInput);
        } else {
            chat->ToggleInputLine();
        }
    }
    // The focus is read again because the steps above may have moved it. The link's text belongs
    // to a local string, so the receiver must copy it during the call.
    if (UIWindow* target = g_windowMgr.GetFocusEdit())
        target->SendMsg(this, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>(link.c_str()));
}

// Turns a point in the window into a map cell. The square picture spans the map's larger side,
// with the shorter side centred. For a map 200 wide and 400 high the scale is 400 / 265, about
// 1.51: a point 132 right and 100 down in the picture gives x 199 - 100 = 99 and y 400 - 151 =
// 249, after rounding down.
bool UINavigationV4Wnd::MapCellAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t& cellX,
                                  int32_t& cellY) {
    const int32_t px = x - kMapX;
    const int32_t py = y - kMapY;
    if (px < 0 || px > kWndMapClickSpan || py < 0 || py > kWndMapClickSpan) return false;
    const int32_t larger = std::max(width, height);
    const float scale = static_cast<float>(larger) / kWndMapPictureSpan;
    float cx = scale * static_cast<float>(px);
    // Screen y grows downwards and cell y upwards, so the value is taken from the far end.
    float cy = static_cast<float>(larger) - scale * static_cast<float>(py);
    // Half the difference of the sides is the empty margin on each side of the shorter one; it is
    // removed from that axis only.
    const int32_t offset = std::abs((width - height) / 2);
    if (width <= height) {
        cx -= static_cast<float>(offset);
    } else {
        cy -= static_cast<float>(offset);
    }
    cellX = static_cast<int32_t>(cx);
    cellY = static_cast<int32_t>(cy);
    // A point in the margin is refused here: on the 200 by 400 map, 30 pixels from the left gives
    // 45 - 100, which is below 0.
    return cellX >= 0 && cellY >= 0 && cellX <= width && cellY <= height;
}

// ---- Window operations ----

void UINavigationV4Wnd::OnProcess() {
    // GetInstance is enough here, as without a manager there is nothing to redraw. In state 2
    // every call asks for a redraw, so that page does not depend on input to be refreshed.
    const CNaviMgr* navi = CNaviMgr::GetInstance();
    if (navi != nullptr && navi->m_guideState == 2) Invalidate();
}

void UINavigationV4Wnd::OnLBtnUp(int32_t x, int32_t y) {
    // The frame handles the release first, whatever this window does with it afterwards.
    UIFrameWnd::OnLBtnUp(x, y);
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    if (navi.m_compactWindow) {
        // In the compact form a release only starts the fade to alpha 153; there is no map to pick
        // from.
        Fade(kWndCompactAlpha);
        return;
    }
    if (navi.m_guideState != 2) return;
    const NAVI_MAP_RECORD* map = CNaviMgr::TargetMap(navi.GetSelectedTarget());
    if (map == nullptr) return;
    int32_t cellX = 0;
    int32_t cellY = 0;
    // This completes what OnShare began for a cell or map target: the released point becomes the
    // shared cell. Points outside the map insert nothing.
    if (MapCellAt(x, y, map->GetWidth(), map->GetHeight(), cellX, cellY))
        InsertPositionLink(map->GetName(), cellX, cellY);
}

void UINavigationV4Wnd::SaveInfo() {
    if (m_placement == nullptr) return;
    const ScreenSize screen = CurrentScreenSize();
    // The window's width for the limit depends on the isScreen flag of the placement, not on the
    // current m_width.
    const int32_t maxX = screen.width - (m_placement->isScreen != 0 ? NavigationPlacement::kWideWidth
                                                                      : NavigationPlacement::kNarrowWidth);
    // The lower bound is applied last. If the window is wider than the screen, maxX is negative
    // and the result is still 0, which keeps the left edge visible.
    m_x = std::max(0, std::min(m_x, maxX));
    m_y = std::max(0, std::min(m_y, screen.height - NavigationPlacement::kHeight));
    m_placement->x = m_x;
    m_placement->y = m_y;
    // The current size is saved, so closing in the compact form stores the compact size.
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UINavigationV4Wnd::AttachPlacement(NavigationPlacement* placement) {
    // Only the pointer is kept, and SaveInfo writes through it later, so the placement must
    // outlive its use here. Null detaches it.
    m_placement = placement;
    if (placement == nullptr) return;
    // Clamping comes before Move, so a stored position outside the limits is corrected before the
    // window takes it.
    placement->ClampNavigation();
    Move(placement->x, placement->y);
    Invalidate();
}

void UINavigationV4Wnd::Fade(uint32_t alpha) {
    // This only records the goal and the starting time of the fade; the alpha itself is not
    // changed here.
    m_targetAlpha = alpha;
    m_fadeStart = platform::GetClock().TimeGetTime();
}

intptr_t UINavigationV4Wnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    switch (message) {
        case kMsgPlacement:
            // The sender must pass a WindowPlacement pointer as a1, since the value is read back
            // as that type. Another kind of placement makes the cast give null, which detaches the
            // current one.
            AttachPlacement(dynamic_cast<NavigationPlacement*>(reinterpret_cast<WindowPlacement*>(a1)));
            break;
        case 0:
            // Message 0 from a search field with text acts like a press on the search button. It
            // goes through SendMsg, not straight to OnCommand, so that the search is recorded too.
            if (sender != nullptr && sender == m_searchField && m_searchField->GetTextLength() > 0)
                SendMsg(sender, kWndMsgCommand, kIdSearch);
            break;
        case kMsgChoice:
            if (sender != nullptr && sender == m_category) {
                navi.m_searchKind = static_cast<int32_t>(a1);
                // The rows come from the groups, so the groups are rebuilt for the new kind before
                // the list is filled.
                navi.GroupTargets();
                FillResultList();
                Invalidate();
                if (WndIsPlayingBack()) m_category->SendMsg(this, UIComboBoxDefWnd::kMsgShowRow, a1);
            } else if (!WndIsPlayingBack()) {
                LoadNaviDataFile(static_cast<int32_t>(a1));
            }
            break;
        case kMsgSetRoadIcon:
            SetRoadIcon(static_cast<int32_t>(a1));
            break;
        case kWndMsgCommand:
            // The two lists are left out because their click handlers record the press themselves,
            // with the row they acted on. Recording here as well would replay each press twice.
            if (a1 != kIdResultList && a1 != kIdGroupList)
                RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                                  static_cast<int32_t>(a4));
            OnCommand(static_cast<int32_t>(a1), a2);
            break;
        default:
            break;
    }
    return 0;
}

void UINavigationV4Wnd::ToggleWindow(int32_t id) {
    if (g_windowMgr.IsWindowOpen(id)) {
        g_windowMgr.DeleteWindow(id);
    } else {
        g_windowMgr.MakeWindow(id);
    }
}

void UINavigationV4Wnd::OnCommand(int32_t id, intptr_t b) {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    switch (id) {
        case kIdFind:
            OnFind();
            break;
        case kIdSearch:
            OnSearch();
            break;
        case kIdService:
            // Either state of the check turns scrolls off, while planes and m_useZido both follow
            // the check.
            navi.m_useScroll = false;
            navi.m_usePlane = navi.m_useZido = b != 0;
            break;
        case kMiniButtonId:
            // The flag is set before the world map places its buttons and before ApplyLayoutMode,
            // which reads it to choose the small form.
            navi.m_compactWindow = true;
            Fade(kWndMinimizedAlpha);
            if (UIMvMapWnd* worldMap = UIMvMapWnd::GetOpen()) worldMap->PlaceNaviButtons();
            ApplyLayoutMode();
            break;
        case kIdMaximize:
            navi.m_compactWindow = false;
            Fade(kWndFullAlpha);
            // Without clearing this flag too, ApplyLayoutMode would lay out the full window but
            // keep it hidden.
            navi.m_windowless = false;
            ApplyLayoutMode();
            break;
        case kIdRoadIcon:
            ToggleWindow(kWndRoadIconWnd);
            break;
        case kIdDataFile:
            ListNaviDataFiles();
            break;
        case kIdHelp:
            ToggleWindow(kWndHelpWnd);
            break;
        case kIdRouteList:
            // Closing is possible at any time, but the route window opens only when the route has
            // at least one step.
            if (g_windowMgr.IsWindowOpen(kWndRouteWnd)) {
                g_windowMgr.DeleteWindow(kWndRouteWnd);
            } else if (navi.GetRouteStepCount() != 0) {
                g_windowMgr.MakeWindow(kWndRouteWnd);
            }
            break;
        case kIdResultList:
            OnResultListClick(b);
            break;
        case kIdGroupList:
            OnGroupListClick(b);
            break;
        case kIdBack:
            OnBack();
            break;
        case kIdShare:
            OnShare();
            break;
        case kCloseButtonId:
            OnClose();
            break;
        case kIdMove:
            UIPrivateAirplaneWnd::Open();
            break;
        default:
            break;
    }
}

void UINavigationV4Wnd::OnFind() {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    Invalidate();
    // Only a result of 0 leads on to the route search. Other values skip it and are reported as
    // they are.
    int32_t result = navi.GuideToSelected();
    if (result == 0) {
        const NAVI_TARGET guide = navi.GetGuideTarget();
        result = navi.FindRouteTo(guide.x, guide.y);
        // A negative result leaves m_guideState alone, so a failed search stays on the page that
        // was open. On success, state 1 makes ApplyLayoutMode choose the guide page, and the
        // current step becomes the selected target.
        if (result >= 0) {
            navi.m_guideState = 1;
            navi.SelectRouteStep(navi.GetStepIndex());
            if (UIMvMapWnd* worldMap = UIMvMapWnd::GetOpen()) worldMap->ShowNaviDestination();
        }
    }
    navi.ReportResult(result, CNaviMgr::kReportChat);
    ApplyLayoutMode();
    // An open route window builds its rows from the manager, so it is told to refill after the
    // search has finished.
    if (UIWindow* route = g_windowMgr.GetWindow(kWndRouteWnd)) route->SendMsg(this, kWndCommandFromRouteWnd);
}

void UINavigationV4Wnd::OnSearch() {
    if (m_searchField->GetTextLength() <= 0) return;
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    navi.m_searchText = m_searchField->GetText();
    // The search uses the text stored in the manager, so the field is copied there first; an empty
    // field never gets this far and keeps the old results.
    navi.RunSearch();
    m_groupList->ClearItems();
    m_groupList->Invalidate();
    // The old target is dropped before the picture is loaded, so the picture does not stay with a
    // target from the previous search.
    navi.ClearSelectedTarget();
    navi.LoadTargetPicture();
    FillResultList();
    navi.m_guideState = 0;
    if (UIMvMapWnd* worldMap = UIMvMapWnd::GetOpen()) worldMap->MarkNaviTargetMaps();
    // The page is laid out directly, since ApplyLayoutMode would also fill the group list from the
    // stored index, and that list has just been emptied.
    LayoutResultsPage();
}

void UINavigationV4Wnd::OnResultListClick(intptr_t b) {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    // During playback the row comes from the message, because no real press has set the list's
    // selection.
    const int32_t n = WndIsPlayingBack() ? static_cast<int32_t>(b) : m_resultList->m_selected;
    // This stores n as the open group, so it must run before the group's first entry is selected
    // below. With -1 it empties the group list.
    FillGroupList(n);
    if (n != -1) {
        navi.m_rowIndex = 0;
        if (!navi.SelectGroupedEntry()) {
            navi.m_rowIndex = 0;
            navi.SelectGroupedEntry();
        }
        m_groupList->m_selected = navi.m_rowIndex;
        m_groupList->Invalidate();
        if (UIMvMapWnd* worldMap = UIMvMapWnd::GetOpen()) worldMap->ShowNaviTargetMap();
        Invalidate();
        // Only a real row is recorded, together with the list's id, and playback hands that row
        // back through `b`.
        RecordReplayEvent(kIdResultList, n, 0, 0);
    }
    Invalidate();
}

void UINavigationV4Wnd::OnGroupListClick(intptr_t b) {
    // As with the result list, playback supplies the row in the message while live use reads the
    // selection.
    const int32_t n = WndIsPlayingBack() ? static_cast<int32_t>(b) : m_groupList->m_selected;
    if (n != -1) {
        SelectStep(n);
        RecordReplayEvent(kIdGroupList, n, 0, 0);
    }
    Invalidate();
}

void UINavigationV4Wnd::OnBack() {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    // Without an object in the guide target, back only leaves the map page of state 2. It goes to
    // the guide page in view mode 2 and to the results otherwise; in states 0 and 1 nothing
    // happens.
    if (!navi.GetGuideTarget().HasObject()) {
        if (navi.m_guideState != 2) return;
        if (navi.m_viewMode == 2) {
            LayoutGuidePage();
            navi.m_guideState = 1;
            navi.SelectRouteStep(navi.GetStepIndex());
        } else {
            LayoutResultsPage();
            navi.m_guideState = 0;
            navi.SelectGroupedEntry();
        }
        return;
    }
    // With an object, back switches between the two pages. State 1, or state 2 outside view mode
    // 2, goes to the results; state 0, or state 2 in view mode 2, goes to the guide page.
    if (navi.m_guideState == 1 || (navi.m_guideState == 2 && navi.m_viewMode != 2)) {
        navi.m_guideState = 0;
        // The selected target has to follow the page: a group's entry for the results, the current
        // route step for the guide page. It is selected before ApplyLayoutMode loads the picture
        // and texts.
        navi.SelectGroupedEntry();
    } else {
        navi.m_guideState = 1;
        navi.SelectRouteStep(navi.GetStepIndex());
    }
    ApplyLayoutMode();
}

void UINavigationV4Wnd::OnShare() {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    if (navi.GetTargetMapName().empty()) return;
    const int32_t kind = navi.GetSelectedKind();
    // A cell or map target is not shared at once. State 2 opens the map page, and the cell the
    // user then picks is inserted by OnLBtnUp; the hint time runs for 5000 ms.
    if (kind == kNaviTargetCell || kind == kNaviTargetMap) {
        LayoutGuidePage();
        navi.m_guideState = 2;
        m_hintUntil = platform::GetClock().TimeGetTime() + kWndMapHintMs;
        return;
    }
    const CNavi_Object* object = navi.GetSelectedTarget().object;
    const NAVI_MAP_RECORD* owner = object != nullptr ? object->GetOwnerMap() : nullptr;
    if (owner == nullptr) return;
    // An NPC is shared with its own cell, so one at 120, 80 sends those numbers. Other objects
    // send 1000 for both, as their map is what matters.
    const bool npc = kind == kNaviTargetNpc;
    InsertPositionLink(owner->GetName(), npc ? object->GetPos().x : kWndWholeMap, npc ? object->GetPos().y : kWndWholeMap);
}

void UINavigationV4Wnd::OnClose() {
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    CWorldViewData& worldView = CWorldViewData::GetInstance();
    // In view mode 2 closing first offers to stop the guide. An answer other than 172 changes
    // nothing, and after a yes the window stays open on its results page.
    if (navi.m_viewMode == 2) {
        const int32_t answer = g_windowMgr.ModalMsgBox(MsgStr(kWndMsgStopGuide), 2, 1, 0, 0, "메시지", 280, 120);
        if (answer != kWndAnswerYes) return;
        navi.SetSearchMode(1);
        // State and target are reset before ApplyLayoutMode, so it lays out the results and copies
        // texts without the old guide.
        navi.m_guideState = 0;
        navi.ClearGuideTarget();
        g_windowMgr.DeleteWindow(kWndRouteWnd);
        ApplyLayoutMode();
        worldView.ClearRoute();
        return;
    }
    // The world map shows its own route guide controls again.
    if (UIMvMapWnd::GetOpen() != nullptr) SendMsg(nullptr, kWndMsgCommand, kMiniButtonId);
    navi.m_guideState = 0;
    // The minimize command sent above may have set this flag, so it is cleared only afterwards;
    // otherwise the next window would open in the compact form.
    navi.m_compactWindow = false;
    navi.ResetGuide(true);
    worldView.ClearRoute();
    worldView.ClearSecondRoute();
    worldView.ResetRouteState();
    g_windowMgr.DeleteWindow(kWndRouteWnd);
    // The window gives itself up last, after the manager, the world view and the route window have
    // been dealt with, and no member is used after it.
    g_windowMgr.DeleteWindow(kWindowId);
}
