#pragma once

#include <map>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "resource/C3dAttr.h"
#include "support/AttrGrid.h"
#include "support/DiskFiles.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"
#include "ui/windows/navigation/UIListBox_NaviSearch.h"

namespace navitest {

// The navigation windows' fixture: the window test's screen, fonts and
// numbered message table (with a few texts of their own), and the process's
// navigation manager holding two open maps of 12 x 12 cells: the meadow
// ("Green Meadow"), where the player stands at (2, 5), with a gate at
// (10, 5) into the grove ("Old Grove") at (1, 5); the merchant stands at
// (6, 5) of the grove.
class NaviWindowTest : public basicwindowtest::BasicWindowTest {
protected:
    NaviWindowTest() {
        std::map<int32_t, std::string> texts;
        texts[3210] = "%d found";
        texts[2453] = "few";
        texts[2452] = "some";
        texts[2451] = "many";
        texts[2450] = "lots";
        texts[2449] = "horde";
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable(texts));
        LoadMsgStringTable();
        testkit::DrawAttrGrid(m_meadowGrid, std::vector<std::string>(12, std::string(12, '.')));
        testkit::DrawAttrGrid(m_groveGrid, std::vector<std::string>(12, std::string(12, '.')));
        m_meadow = m_world.Map("meadow", kNaviFieldMapType, "Green Meadow");
        m_grove = m_world.Map("grove", kNaviFieldMapType, "Old Grove");
        m_gate = m_world.Portal("gate", m_meadow, 10, 5, m_grove, 1, 5);
        m_merchant = m_world.Npc(m_grove, "Merchant", 6, 5);
        m_merchant->AddLink({m_gate, 5});
        StandOn("meadow", &m_meadowGrid, 2, 5);
        g_windowMgr.TakePendingChatLines();
    }
    ~NaviWindowTest() override { g_windowMgr.RemoveAllWindows(); }

    void StandOn(const std::string& map, C3dAttr* grid, int32_t x, int32_t y) {
        m_scope.StandAt(map, x, y);
        m_scope.player.attr = grid;
    }

    // The rows of a navigation list: "<kind>:<text>".
    static std::vector<std::string> Rows(const UIListBox_NaviSearch& list) {
        std::vector<std::string> rows;
        for (size_t i = 0; i < list.m_items.size(); ++i)
            rows.push_back(std::to_string(list.GetRowKind(static_cast<int32_t>(i))) + ":" + list.m_items[i]);
        return rows;
    }

    NaviInstanceScope m_scope;
    CNaviMgr& m_navi = m_scope.navi;
    NaviWorldBuilder m_world{m_navi};
    C3dAttr m_meadowGrid;
    C3dAttr m_groveGrid;
    NAVI_MAP_RECORD* m_meadow = nullptr;
    NAVI_MAP_RECORD* m_grove = nullptr;
    CNavi_Link* m_gate = nullptr;
    CNavi_Object* m_merchant = nullptr;
};

}  // namespace navitest
