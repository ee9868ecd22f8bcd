#pragma once

#include <cstdint>
#include <lua.hpp>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "script/CLuaBridge.h"
#include "script/MainStateNatives.h"

namespace lapinetest {

// Ids of the test items.
constexpr int32_t kLapineBoxItemId = 600;
constexpr int32_t kLapineApple = 512;
constexpr int32_t kLapineSword = 1101;
constexpr int32_t kLapineHelm = 2201;
constexpr uint32_t kLapineAppleColour = 0xFF20A040;
constexpr uint32_t kLapineSwordColour = 0xFF4060C0;
constexpr uint32_t kLapineHelmColour = 0xFFC04060;

// The box windows' messages as the message table gives them.
inline const std::map<int32_t, std::string>& LapineMessages() {
    static const std::map<int32_t, std::string> texts = {
        {2600, "%s [%d opt]"}, {2896, "Ingredients"}, {2897, "short of ingredients"}, {2898, "needs %d"},
        {2899, "refine low"},  {3644, "refine high"}, {3645, "above need"},           {3646, "cards in"},
    };
    return texts;
}

// An item window test with the main script state holding the box recipes:
// the box takes two apples a portion (refine 0 to 20) or a sword of refine 2
// to 7, and needs `need` items; the upgrade box takes swords and helms of
// refine 0 to 9 with at least one random option.
class LapineBoxTest : public itemwndtest::ItemWindowTest {
protected:
    LapineBoxTest()
        : m_lua(std::vector<LuaNativeFunction>(MainStateNatives().begin(), MainStateNatives().end())) {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable(LapineMessages()));
        LoadMsgStringTable();
        DescribeItem(kLapineApple, "Apple", kLapineAppleColour);
        DescribeItem(kLapineSword, "Sword", kLapineSwordColour);
        DescribeItem(kLapineHelm, "Helm", kLapineHelmColour);
        DescribeItem(kLapineBoxItemId, "Box", 0xFF808080);
        // Swords have two card slots.
        ITEM_DESC sword = GetItemDesc(kLapineSword);
        sword.slotCount = 2;
        SetItemDesc(kLapineSword, sword);
        m_lua.Init();
        GetClientState().m_luaState = &m_lua;
        SetNeedCount(2);
        EXPECT_EQ(luaL_dostring(m_lua.GetState(), R"(
            tblLapineUpgradeBox = {
              get_min_need_refine = function(id) return 0 end,
              get_max_need_refine = function(id) return 9 end,
              get_min_need_option_num = function(id) return upgradeMinOptions end,
              set_resource_item_list = function(id)
                add_ingredient_lapine_upgrade_box(1101)
                add_ingredient_lapine_upgrade_box(2201)
                add_ingredient_lapine_upgrade_box(1101)
              end,
              get_need_source_string = function(id) return "one weapon" end,
            }
            upgradeMinOptions = 1
        )"),
                  0);
    }
    ~LapineBoxTest() override {
        g_windowMgr.RemoveAllWindows();
        GetClientState().m_luaState = nullptr;
    }

    // The lapine box recipe with this need count.
    void SetNeedCount(int32_t need) {
        const std::string chunk = R"(
            tblLapineDdukddakBox = {
              set_resource_item_list = function(id)
                add_ingredient(512, 2)
                add_ingredient(1101, 1)
                add_ingredient(512, 9)
              end,
              get_min_need_refine = function(id) return minRefine end,
              get_max_need_refine = function(id) return maxRefine end,
              get_need_item_count = function(id) return )" +
                                  std::to_string(need) + R"( end,
              get_need_source_string = function(id) return "apples or a sword" end,
            }
            minRefine = 0
            maxRefine = 20
        )";
        EXPECT_EQ(luaL_dostring(m_lua.GetState(), chunk.c_str()), 0);
    }
    void SetLuaNumber(const char* name, int32_t value) {
        lua_pushinteger(m_lua.GetState(), value);
        lua_setglobal(m_lua.GetState(), name);
    }

    // Adds an inventory item.
    static ITEM_RECORD& Stock(int32_t index, int32_t id, int32_t count, int32_t refine = 0,
                              int32_t type = 3) {
        ITEM_RECORD item = Item(index, id, type, count);
        item.m_refine = refine;
        GetClientState().AddItem(item, false);
        return LastAdded(index);
    }
    static ITEM_RECORD& LastAdded(int32_t index) {
        static ITEM_RECORD none;
        for (ITEM_RECORD& item : GetClientState().m_itemList)
            if (item.m_index == index) return item;
        return none;
    }

    // The packets sent so far, as byte lists.
    std::vector<std::vector<uint8_t>> Sent() { return m_server.SentPackets(); }

    CLuaBridge m_lua;
};

}  // namespace lapinetest
