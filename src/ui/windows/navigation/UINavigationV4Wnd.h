#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class CNaviMgr;
class CNavi_Object;
class NavigationPlacement;
class UIBitmapButton;
class UIBitmapEditCtrl;
class UICheckBox;
class UIComboBox_BmpWnd;
class UIListBox_NaviSearch;
class UIStaticText;
struct NAVI_TARGET;

// The route guide's main window: a search field with a category, the
// grouped results and the rows of the chosen group, the picture and info
// of the selected target, the guide page with the route on the map picture,
// the map page where a click shares a cell as a chat link, and the buttons
// of the companion windows. Its state is the navigation manager's.
class UINavigationV4Wnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 203;
    static constexpr int32_t kWidth = 272;
    static constexpr int32_t kHeight = 338;
    static constexpr int32_t kCompactWidth = 134;
    static constexpr int32_t kCompactHeight = 61;

    // Control ids.
    static constexpr int32_t kIdMaximize = 185;
    static constexpr int32_t kIdRoadIcon = 174;
    static constexpr int32_t kIdDataFileLoaded = 175;
    static constexpr int32_t kIdDataFile = 176;
    static constexpr int32_t kIdService = 198;
    static constexpr int32_t kIdBack = 269;
    static constexpr int32_t kIdSearch = 306;
    static constexpr int32_t kIdResultList = 321;
    static constexpr int32_t kIdHelp = 328;
    static constexpr int32_t kIdShare = 339;
    static constexpr int32_t kIdFind = 415;
    static constexpr int32_t kIdGroupList = 426;
    static constexpr int32_t kIdRouteList = 427;
    static constexpr int32_t kIdMove = 484;
    static constexpr int32_t kIdSearchField = 501;

    // Messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgChoice = 39;
    static constexpr int32_t kMsgSetRoadIcon = 40;

    // The map page's picture: corner and side.
    static constexpr int32_t kMapX = 3;
    static constexpr int32_t kMapY = 46;
    static constexpr int32_t kMapSize = 266;

    UINavigationV4Wnd();
    ~UINavigationV4Wnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void SaveInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Compact or full size, the page's layout, the lists, the picture and
    // the guide texts, from the manager's state.
    void ApplyLayoutMode();
    void LayoutResultsPage();
    void LayoutGuidePage();
    // One row per group of the target list: "[count]name".
    void FillResultList();
    // The rows of group g (-1: none).
    void FillGroupList(int32_t g);
    void SelectStep(int32_t n);
    // Road-icon set 1 to 8; other values change nothing.
    void SetRoadIcon(int32_t n);
    // Sends a position link of the map cell to the chat input.
    void InsertPositionLink(const std::string& mapName, int32_t x, int32_t y);

    // Texts of the list rows.
    static std::string TargetDisplayName(const NAVI_TARGET& entry);
    static std::string TargetLocationText(const NAVI_TARGET& entry);
    static std::string TargetNameWithPopulation(const CNavi_Object& object);
    static std::string PopulationText(const CNavi_Object& object);

    // The map cell under a click of the map page on a map of w x h cells;
    // false outside the picture or the map.
    static bool MapCellAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t& cellX, int32_t& cellY);

    // ---- Navigationdata files (UINavigationV4WndFiles.cpp) ----
    // Lists "Navigationdata\*.txt" in the drop-down list window.
    void ListNaviDataFiles();
    // Loads listed file i into the target list; false for nothing loaded.
    bool LoadNaviDataFile(int32_t i);
    // The words of a Navigationdata line: separated by tabs, blanks, commas
    // and line feeds.
    static std::vector<std::string> SplitDataLine(const std::string& line);

    std::vector<std::string> m_fileList;
    NavigationPlacement* m_placement = nullptr;  // the window manager's
    uint32_t m_hintUntil = 0;

    // Children.
    UIBitmapButton* m_compactClose = nullptr;
    UIBitmapButton* m_maximize = nullptr;
    UICheckBox* m_minimizeCheck = nullptr;
    UIBitmapButton* m_roadIcon = nullptr;
    UIBitmapButton* m_routeList = nullptr;
    UIListBox_NaviSearch* m_resultList = nullptr;
    UIListBox_NaviSearch* m_groupList = nullptr;
    UICheckBox* m_serviceCheck = nullptr;
    UIBitmapButton* m_share = nullptr;
    UIBitmapButton* m_find = nullptr;
    UIBitmapButton* m_move = nullptr;
    UIStaticText* m_countText = nullptr;
    UIBitmapButton* m_frameClose = nullptr;
    UIBitmapButton* m_frameMinimize = nullptr;
    UIBitmapButton* m_help = nullptr;
    UIBitmapButton* m_dataFile = nullptr;
    UIBitmapEditCtrl* m_searchField = nullptr;
    UIBitmapButton* m_search = nullptr;
    UIBitmapButton* m_back = nullptr;
    UIComboBox_BmpWnd* m_category = nullptr;

    // The guide texts, refreshed by every layout.
    std::string m_stepMapName;
    std::string m_nextStepText;
    std::string m_goalLine;
    std::string m_stepTargetText;
    std::string m_goalText;

private:
    void OnCommand(int32_t id, intptr_t b);
    void OnFind();
    void OnSearch();
    void OnResultListClick(intptr_t b);
    void OnGroupListClick(intptr_t b);
    void OnBack();
    void OnShare();
    void OnClose();
    void ToggleWindow(int32_t id);
    void AttachPlacement(NavigationPlacement* placement);
    void Fade(uint32_t alpha);
    void HideAll();
    void RefreshGuideTexts(CNaviMgr& navi);

    void DrawCompact();
    void DrawGuidePage(CNaviMgr& navi);
    void DrawMapPage(CNaviMgr& navi);
    void DrawResultsPage(CNaviMgr& navi);
    void DrawTargetTexture(CNaviMgr& navi, int32_t x, int32_t y, int32_t size);
};
