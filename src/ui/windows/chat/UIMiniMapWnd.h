#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "ui/UIFrameWnd.h"

class MiniMapPlacement;
class UIBitmapButton;
class UICheckBox;
class UIHeadsprButton;

// The mini-map window (id 273): the current map's picture fitted into a
// 512 x 512 area with the player, a boss, warps, party and guild members,
// the town's information icons, quest marks and up to 20 memos on it. The
// game pushes the positions by messages; the town icons and the memos the
// window reads itself. A click on a town icon or a quest mark starts the
// route guide to that cell.
class UIMiniMapWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 273;
    static constexpr int32_t kMemoWindowId = 274;

    // Controls.
    static constexpr int32_t kQuestBoxId = 346;
    static constexpr int32_t kTownBoxId = 179;
    static constexpr int32_t kMemberBoxId = 358;
    static constexpr int32_t kPlayerId = 185;
    static constexpr int32_t kBossId = 190;
    static constexpr int32_t kMemoButtonId = 341;
    static constexpr int32_t kFirstMemoId = 552;
    static constexpr int32_t kMemoCount = 20;
    static constexpr int32_t kFirstTownIconId = 1000;
    static constexpr int32_t kLastTownIconId = 1999;
    static constexpr int32_t kFirstQuestMarkId = 2001;

    // Messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgPlayerCell = 466;
    static constexpr int32_t kMsgBossCell = 467;
    static constexpr int32_t kMsgMarkerCell = 468;
    static constexpr int32_t kMsgMarkerCount = 469;
    static constexpr int32_t kMsgAddQuestMark = 470;
    static constexpr int32_t kMsgClearQuestMarks = 471;

    // Marker vectors of messages 468 and 469.
    static constexpr int32_t kPartyMarkers = 0;
    static constexpr int32_t kGuildMarkers = 1;
    static constexpr int32_t kWarpMarkers = 2;

    static constexpr int32_t kAreaX = 2;
    static constexpr int32_t kAreaY = 19;
    static constexpr int32_t kAreaSize = 512;
    static constexpr int32_t kUnusedPosition = -100;

    static constexpr int32_t kMsgStrDeleteMemo = 2751;

    struct Point {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Point&) const = default;
    };

    // How cells map onto the window: pixels per cell and the pixel of cell
    // (0, 0), rows growing upward.
    struct Projection {
        float scale = 1.0f;
        float originX = 2.0f;
        float originY = 531.0f;
        // The window pixel of a marker of half size m on cell (cx, cy).
        Point Place(int32_t cx, int32_t cy, int32_t halfSize) const;
    };
    static Projection ProjectionFor(int32_t mapWidth, int32_t mapHeight);

    UIMiniMapWnd();
    ~UIMiniMapWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Hides every memo marker and places the memos of the current map's
    // file again; answers their number.
    int32_t LoadMemos();
    // The memo file of the current map (empty when the map has none).
    static std::string CurrentMemoPath();

    MiniMapPlacement* m_record = nullptr;  // the manager's record, not owned
    Projection m_projection;
    std::array<UIBitmapButton*, kMemoCount> m_memoButtons{};
    int32_t m_memoCount = 0;
    uint8_t m_placingMemo = 0;
    UICheckBox* m_questBox = nullptr;
    UICheckBox* m_townBox = nullptr;
    UICheckBox* m_memberBox = nullptr;
    UIHeadsprButton* m_player = nullptr;
    UIBitmapButton* m_boss = nullptr;
    std::map<int32_t, UIBitmapButton*> m_townIcons;
    std::map<int32_t, UIBitmapButton*> m_questMarks;
    std::map<int32_t, Point> m_questMarkCells;
    std::array<std::vector<Point>, 3> m_markers;

private:
    void OnCommand(int32_t id);
    void TakeRecord(MiniMapPlacement* record);
    void MakeCheckBoxes(int32_t w, int32_t h);
    void MakeTownIcons();
    void MakePlayerMarker();
    void AddQuestMark(int32_t a, int32_t b, int32_t cx, int32_t cy);
    void ClearQuestMarks();
    void SetMarker(int32_t vector, int32_t index, int32_t cx, int32_t cy);
    void ResizeMarkers(int32_t vector, int32_t size);
    void DeleteMemo(int32_t index);
    void GuideTo(int32_t x, int32_t y);
    void DrawMapPicture();
    void DrawMarkers(const char* bitmapName, const std::vector<Point>& positions, bool positiveOnly);
    static bool IsTicked(const UICheckBox* box);
};
