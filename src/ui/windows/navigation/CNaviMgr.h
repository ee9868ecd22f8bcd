#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"

class CLuaBridge;

// The navigation guide. Stand-in: start-up hands it the script state with
// the navigation tables and the camera asks it to draw its location marks
// each frame; the navigation subsystem adds the tables, marks and drawing.
class CNaviMgr {
public:
    static CNaviMgr* CreateInstance();
    static void DestroyInstance();
    // Null until CreateInstance.
    static CNaviMgr* GetInstance();

    // Reads the navigation tables from the main script state once the
    // navigation scripts are loaded.
    void LoadTables(CLuaBridge& lua);

    // Draws the location marks into the 3D view of the frame.
    void DrawLocationMarks(const C3dMatrix& view);

    // How often the marks were asked for since creation.
    int32_t GetDrawCount() const { return m_drawCount; }
    // The script state the tables were last read from, or null.
    const CLuaBridge* GetTableSource() const { return m_tableSource; }

    // ---- Route guide requests (stand-ins: each records what it is asked;
    // the navigation subsystem starts the guide) ----
    struct NavigationRequest {
        std::string target;
        int32_t kind = 0;
        int32_t options = 0;
        int32_t toggle = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t value = 0;
    };
    // Stand-in: records the request in m_navigationRequests.
    void StartNavigation(const std::string& target, int32_t kind, int32_t options, int32_t toggle, int32_t x,
                         int32_t y, int32_t value);
    // Stand-in: records the request (target, kind, value) in m_navigationRequests.
    void SetTarget(const std::string& target, int32_t kind, int32_t value);
    std::vector<NavigationRequest> m_navigationRequests;
    // ---- end of the route guide requests ----

    // ---- Own character moves (stand-in: the navigation subsystem updates
    // the route guide while guiding) ----
    struct CellPos {
        int32_t x = 0;
        int32_t y = 0;
    };
    // Stand-in: records the cell in m_playerMoves.
    void OnPlayerMove(int32_t cellX, int32_t cellY) { m_playerMoves.push_back({cellX, cellY}); }
    std::vector<CellPos> m_playerMoves;
    // ---- end of the own character moves ----

    // The route guide's destination: a map and a position on it (x 1000:
    // the whole map).
    struct MapPos {
        std::string mapName;
        int32_t x = 0;
        int32_t y = 0;
    };
    // Stand-in: stores the destination; the navigation subsystem adds the
    // route, the navigation window and the world map refresh.
    void GuideToMapPos(const std::string& mapName, int32_t x, int32_t y);
    const MapPos& GetGuideTarget() const { return m_guideTarget; }

    // ---- Chat command fields (g30e) ----
    // The cell of a position word "x/y": both parts present and both numbers
    // (their leading digits) 0 to 500; (-1, -1) otherwise.
    static CellPos SplitSlashField(const std::string& text);
    // The switches of a flag word "a/b/c" (scroll, zido, plane): three
    // parts, each 0 or 1; nothing otherwise.
    struct ChatCommandFlags {
        bool scroll = false;
        bool zido = false;
        bool plane = false;
    };
    static std::optional<ChatCommandFlags> ParseChatCommand(const std::string& text);
    // Tells the player the outcome of a guide request (stand-in: records the
    // code and the message-box flag in m_reportedResults; the navigation
    // subsystem shows the texts).
    struct ReportedResult {
        int32_t code = 0;
        int32_t showBox = 0;
    };
    void ReportResult(int32_t code, int32_t showBox) { m_reportedResults.push_back({code, showBox}); }
    std::vector<ReportedResult> m_reportedResults;
    // ---- end of the chat command fields ----

    // ---- Guide reset (stand-ins: each records its call; the navigation
    // subsystem clears its guide and route search) ----
    void ResetGuide(int32_t mode) { m_guideResets.push_back(mode); }
    void ClearRouteSearch() { ++m_routeSearchClears; }
    std::vector<int32_t> m_guideResets;
    int32_t m_routeSearchClears = 0;
    // ---- end of the guide reset ----

private:
    MapPos m_guideTarget;
    int32_t m_drawCount = 0;
    const CLuaBridge* m_tableSource = nullptr;
};
