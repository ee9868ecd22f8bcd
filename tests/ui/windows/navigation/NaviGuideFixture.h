#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CClientState.h"
#include "resource/C3dAttr.h"
#include "script/MsgStr.h"
#include "support/AttrGrid.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "support/GroundAttributeWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace navitest {

// Two open maps of 12 x 12 cells: the meadow, where the player starts, with
// a gate at (10, 5) into the grove at (1, 5); the merchant stands at (6, 5)
// of the grove, five cells from where the gate puts the player. The message
// table gives every guide message the text "m<id>", and the result line
// "R:%s".
class NaviGuideFixture : public testkit::ClientFolderTest {
protected:
    NaviGuideFixture() {
        std::map<int32_t, std::string> texts;
        for (int32_t id = 2290; id <= 2320; ++id) texts[id] = "m" + std::to_string(id);
        texts[2315] = "R:%s";
        texts[2316] = "use %s";
        texts[2317] = "to%s";
        texts[3585] = "dest";
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable(texts));
        LoadMsgStringTable();
        testkit::DrawAttrGrid(m_meadowGrid, std::vector<std::string>(12, std::string(12, '.')));
        testkit::DrawAttrGrid(m_groveGrid, std::vector<std::string>(12, std::string(12, '.')));
        m_meadow = m_world.Map("meadow", kNaviFieldMapType, "Green Meadow");
        m_grove = m_world.Map("grove", kNaviFieldMapType, "Old Grove");
        m_gate = m_world.Portal("gate", m_meadow, 10, 5, m_grove, 1, 5);
        m_merchant = m_world.Npc(m_grove, "Merchant", 6, 5);
        m_merchant->AddLink({m_gate, 5});
        m_navi.SetPlayerSource(&m_player);
        StandOn("meadow", &m_meadowGrid, 2, 5);
        g_windowMgr.TakePendingChatLines();
    }

    ~NaviGuideFixture() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        GetClientState().m_curMapName.clear();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    void StandOn(const std::string& map, C3dAttr* grid, int32_t x, int32_t y) {
        GetClientState().m_curMapName = map;
        m_player.attr = grid;
        m_player.x = x;
        m_player.y = y;
    }

    std::vector<std::string> ChatLines() {
        std::vector<std::string> texts;
        for (const auto& line : g_windowMgr.TakePendingChatLines()) texts.push_back(line.text);
        return texts;
    }

    // The navigation window that the guide opens measures its texts.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    CNaviMgr m_navi;
    NaviWorldBuilder m_world{m_navi};
    FixedPlayerSource m_player;
    C3dAttr m_meadowGrid;
    C3dAttr m_groveGrid;
    NAVI_MAP_RECORD* m_meadow = nullptr;
    NAVI_MAP_RECORD* m_grove = nullptr;
    CNavi_Link* m_gate = nullptr;
    CNavi_Object* m_merchant = nullptr;
};

}  // namespace navitest
